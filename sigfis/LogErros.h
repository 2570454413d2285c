#pragma once

#include "sigfis/StatusGeracao.h"

#include <QString>

#include <memory>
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

class QLockFile;

namespace tcerj::sigfis {

// The error log of the program's folder as one run uses it, while other
// runs (into other month folders, from other windows or tools) may be using
// it too. The run starts the log afresh only when no other run is under
// way, and its rows are written after those the log already holds from
// runs that overlapped it: no run loses the rows of another. Every reading
// and writing of the log is done under its lock file (LOG_ERROS.XML.trava).
class LogDaExecucao {
public:
    explicit LogDaExecucao(QString arquivo);
    ~LogDaExecucao(); // the run is over
    LogDaExecucao(const LogDaExecucao &) = delete;
    LogDaExecucao &operator=(const LogDaExecucao &) = delete;

    // The start of the run: the run is registered, and the log is emptied
    // when no other run is registered. False with the reason in *erro.
    bool inicia(QString *erro);
    // The run's rows, after those of the runs that overlapped it (once, at
    // the end of the run). False with the reason in *erro.
    bool grava(const std::vector<LinhaErro> &erros, QString *erro);

private:
    bool outrasExecucoes() const;

    QString arquivo_;
    std::unique_ptr<QLockFile> registro_; // this run, while it lasts
    bool iniciada_ = false;
};

} // namespace tcerj::sigfis
