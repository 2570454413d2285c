#pragma once

#include "util/report/Report.h"

namespace tcerj::report {

// The print of a text listing (the text viewer's inconsistency and import
// lists), on "Carta" paper: on every page the title, the subtitle, the
// client's name and "Página X de Y"; the text in a typewriter face, broken at
// characters where a line is too long for the page; "F I M" after it.
Report ListaTexto(const QString &titulo, const QString &subtitulo, const QString &cliente,
                  const QString &texto);

} // namespace tcerj::report
