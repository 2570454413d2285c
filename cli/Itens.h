#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis itens receita|despesa --pdf ARQUIVO [--pesquisa TEXTO]": the
// printed listing of the court's revenue or expenditure item list of the
// exercise (as "Consultas" prints it), written to a PDF.
const Comando &comandoItens();

} // namespace tcerj::cli
