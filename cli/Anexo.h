#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis anexo MODELO ...": one printed annex of the deliberation to a PDF.
const Comando &comandoAnexo();
// "sigfis anexos ...": every printed model of the month, one PDF each.
const Comando &comandoAnexos();

} // namespace tcerj::cli
