#pragma once

#include "sigfis/StatusGeracao.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace tcerj::sigfis {

class LogDaExecucao;

// The logs of one run: the error log (each error once per file: TIPO, ID and
// text ignoring case), the files it names, the statements as they were run
// with their bound values, and the saving of the error log to LOG_ERROS.XML
// in the program's folder.
class LogGeracao {
public:
    LogGeracao();
    ~LogGeracao();
    LogGeracao(const LogGeracao &) = delete;
    LogGeracao &operator=(const LogGeracao &) = delete;

    // Told of each row and statement logged.
    void setObservador(ObservadorGeracao *observador) { observador_ = observador; }

    // Empties the logs for a new run.
    void limpa();
    // A file starts: its own count of errors starts again.
    void iniciaArquivo() { contaErrosArquivo_ = 0; }

    // Records an error row of `arquivo` unless the file has it already.
    void registraErro(const QString &arquivo, int seq, const QString &id, const QString &erro,
                      const QString &solucao);
    // Adds a row the check of the written folder found (a warning).
    void registraAviso(const LinhaErro &linha);
    // Logs a statement of `arquivo` with its bound values, as the SQL tab
    // shows it.
    void registraSql(const QString &arquivo, const QString &descricao, const QString &sql,
                     const QVariantList &parametros);
    // Logs a statement as registraSql() wrote it (a file made on another
    // connection of the run).
    void registraSqlMontado(const QString &registro);

    const std::vector<LinhaErro> &erros() const { return erros_; }
    const QStringList &arquivosComErro() const { return arquivosComErro_; }
    const QStringList &sql() const { return sql_; }
    // Data errors of the run and of the file being written (the warnings of
    // the folder check are not counted).
    int contaErrosTotal() const { return contaErrosTotal_; }
    int contaErrosArquivo() const { return contaErrosArquivo_; }
    // Some error of the data was met (recorded, or already recorded).
    bool houveErro() const { return houveErro_; }

    // LOG_ERROS.XML of `pastaPrograma` for this run, while other runs may
    // be using it (LogDaExecucao): the start of the run, the saving of its
    // rows at the end, and the end of the run. An empty text, or why not.
    QString abreArquivo(const QString &pastaPrograma);
    QString gravaArquivo();
    void fechaArquivo();

private:
    QString falhaArquivo(const QString &erro) const;

    ObservadorGeracao *observador_ = nullptr;
    std::vector<LinhaErro> erros_;
    QSet<QString> chaves_;
    QStringList arquivosComErro_;
    QStringList sql_;
    int contaErrosTotal_ = 0;
    int contaErrosArquivo_ = 0;
    bool houveErro_ = false;
    QString arquivo_;
    std::unique_ptr<LogDaExecucao> execucao_;
};

} // namespace tcerj::sigfis
