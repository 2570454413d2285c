#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis contas-bancarias [--entidade N]": the bank accounts the annexes
// take (conta, entidade, descrição).
const Comando &comandoContasBancarias();

// "sigfis vinculos": the links (group, code, names) Annex IX filters on, as
// the link lookup's tree shows them.
const Comando &comandoVinculos();

} // namespace tcerj::cli
