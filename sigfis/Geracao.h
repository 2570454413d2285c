#pragma once

#include "sigfis/Arquivos.h"
#include "sigfis/CicloArquivo.h"
#include "sigfis/ContextoArquivo.h"
#include "sigfis/Entrada.h"
#include "sigfis/LogGeracao.h"
#include "sigfis/StatusGeracao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tcerj::sigfis {

class Verificacao;

// Connections a run uses by default: one per core of the machine, two at
// most (1: the files one after another on the run's own connection).
int ParaleloPadrao();

// Empty when the database's exercise (CADCLI.MEXER) is the exercise of the
// configuration (Ano of KELM.INI, whose ARQyyyy folder holds the database);
// otherwise why no run may write from it, naming both years. Without a
// configured year there is nothing to compare and the answer is empty.
QString ConfereExercicio(const QSqlDatabase &db);

// How a run ended, with its final bookkeeping: what the window shows and the
// command-line tool prints.
struct FimGeracao {
    ResultadoGeracao resultado = ResultadoGeracao::Falha;
    bool houveErro = false;
    bool precondicaoFalhou = false;
    QString caminhoArquivos;
    QString erroFatal;
    std::vector<LinhaStatus> linhasStatus;
    std::vector<LinhaErro> erros;
    QStringList arquivosComErro;
    // The check of the month's folder after the last file ("Verificação: …");
    // empty when it was not made.
    QString resumoVerificacao;
};

// The run driver: one run of the files of a table, from the inputs to the
// end. It resolves and checks the inputs and the database's exercise,
// checks the folders and locks the month folder, starts the error log,
// checks the two preconditions of the data (the chart relationship, the
// journal of the period), hands each file to its cycle (CicloArquivo),
// checks the written folder and ends with the run's message. The window
// runs it on a thread of its own (ExecucaoGeracao), the command-line tool
// where it stands, once per entity; both take its end from fim().
class Geracao {
public:
    using Resultado = ResultadoGeracao;

    // `exercicio` is the open exercise (CADCLI.MEXER).
    Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio);
    ~Geracao();
    Geracao(const Geracao &) = delete;
    Geracao &operator=(const Geracao &) = delete;

    void setObservador(ObservadorGeracao *observador);
    void setHoje(std::function<QDate()> hoje) { ciclo_.setHoje(std::move(hoje)); }
    // The files the run writes; the SIGFIS files unless replaced.
    void setTabela(const TabelaArquivos &tabela) { ciclo_.setTabela(tabela); }
    // Read-only run: each file's statements are executed and every row is
    // fetched, and nothing more: no formatting, no checks, no file. What the
    // database alone needs to hand the rows over.
    void setSomenteLeitura(bool somenteLeitura) { ciclo_.setSomenteLeitura(somenteLeitura); }
    // Whether the run ends by checking the folder it wrote (the window and
    // the command-line tool ask for it). Each file is checked as soon as it
    // is written, beside the files still to come; the end of the run reads
    // only the rest and the references between files.
    void setVerificaAoFim(bool verifica) { verificaAoFim_ = verifica; }
    // How many connections make the files: more than 1 opens that many
    // worker connections, each in a thread of its own, and makes the files
    // on them at once; the status rows, the error log and the files are
    // those of a run on one connection. 1 (the default): the files one
    // after another on the run's own connection.
    void setParalelo(int conexoes) { paralelo_ = std::max(1, conexoes); }
    int paralelo() const { return paralelo_; }

    Resultado executa();
    // The end of the last run, as the window and the tool take it.
    FimGeracao fim() const;
    // Stops the run before the next file (and soon within a long file).
    // Safe to call from another thread.
    void cancela()
    {
        cancelado_ = true;
        parar_ = true;
    }
    // The run is stopping (cancelled, or a precondition failed).
    bool parando() const { return parar_; }

    std::optional<ProblemaEntrada> problemaEntrada() const { return problema_; }
    QString erroFatal() const { return erroFatal_; }
    // The run stopped before any file because the chart relationship or the
    // journal of the period was missing.
    bool precondicaoFalhou() const { return precondicaoFalhou_; }
    // The line the check of the written folder left at the end of the run
    // ("Verificação: ..."); empty when no check ran.
    const QString &resumoVerificacao() const { return resumoVerificacao_; }
    // The files of the folder the check found something in, by name.
    const QStringList &arquivosVerificacao() const { return arquivosVerificacao_; }
    const std::vector<LinhaStatus> &linhasStatus() const { return ciclo_.linhasStatus(); }
    const std::vector<TempoArquivo> &tempos() const { return ciclo_.tempos(); }
    // The error log and the statements of the run.
    const LogGeracao &log() const { return log_; }
    const std::vector<LinhaErro> &erros() const { return log_.erros(); }
    // Some error row was recorded in the run.
    bool houveErro() const { return log_.houveErro(); }
    // The status the file being written (or the last one) has so far.
    StatusArquivo statusArquivo() const { return ciclo_.statusArquivo(); }

    const EntradaGeracao &entrada() const { return entrada_; }
    // The resolved values of the run (before executa(): the inputs as given).
    const ValoresExecucao &valores() const { return valores_; }
    const PastasGeracao &pastas() const { return pastas_; }
    QSqlDatabase banco() const { return ciclo_.banco(); }
    // Output folder of the run (set by executa()).
    const QString &caminhoArquivos() const { return ciclo_.pasta(); }

private:
    friend class ContextoArquivo;

    Resultado encerra(Resultado resultado);
    Resultado falha(const QString &erro);
    bool verificaPrecondicoes();
    void precondicaoFaltando(const QString &aviso, const QString &arquivo, const QString &erro,
                             const QString &solucao);
    void verificaPasta();
    // The files of the table, one after another or on the worker
    // connections.
    void geraArquivos();
    // The files this run wrote (with or without data errors), by name.
    QStringList arquivosGravados() const;

    EntradaGeracao entrada_;
    PastasGeracao pastas_;
    int exercicio_ = 0;
    ValoresExecucao valores_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> cancelado_{false};
    LogGeracao log_;
    CicloArquivo ciclo_;
    Resultado resultado_ = Resultado::Falha;
    std::optional<ProblemaEntrada> problema_;
    QString erroFatal_;
    QString resumoVerificacao_;
    QStringList arquivosVerificacao_;
    bool verificaAoFim_ = false;
    bool precondicaoFalhou_ = false;
    int paralelo_ = 1;
    // The check of the folder of the run under way, fed as files are written.
    std::unique_ptr<Verificacao> verificacao_;
};

} // namespace tcerj::sigfis
