#pragma once

#include "config/Cadastros.h"

#include "sigfis/ApoioGeracao.h"
#include "sigfis/StatusGeracao.h"
#include "util/report/Report.h"

#include <vector>

namespace tcerj::sigfis {

inline const QString tituloRelatorioErros = QStringLiteral("RELATÓRIO DE ERROS EXPORTAÇÃO SIGFIS");

// The printed error log (A4): on every page the client's name, address, CGC,
// "Exercício: " + exercise, the title and "Página X de Y"; the rows, in the
// order given, grouped on TIPO and ID under a box "Tipo:" / "ID:", each with
// "Erro:" and "Solução:" growing with their text; a line at the foot of each
// page. Without rows: one blank page.
report::Report RelatorioErros(const Cliente &cliente, const std::vector<LinhaErro> &erros);

} // namespace tcerj::sigfis
