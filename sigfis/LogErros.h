#pragma once

#include "sigfis/Geracao.h"

#include <QString>
#include <vector>

namespace tcerj::sigfis {

// Writes the error log of a run (LOG_ERROS.XML) as an XML datapacket with the
// fields SEQ, STATUS, TIPO, ID, ERRO and SOLUCAO.
bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro);

// The error log as a CSV a spreadsheet opens as it stands: UTF-8 with a byte
// order mark, ';' between fields, every text in double quotes (a quote in it
// doubled), CR LF between rows, a title row first (SEQ, STATUS, TIPO, CHAVE,
// ERRO, SOLUÇÃO; STATUS is "Erro" or "Advertência"). A text the spreadsheet
// would take for a formula gets an apostrophe first.
QByteArray LogErrosCsv(const std::vector<LinhaErro> &erros);
// Writes LogErrosCsv to `arquivo`, whole or not at all.
bool SalvaLogErrosCsv(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro);

} // namespace tcerj::sigfis
