#pragma once

#include "sigfis/CicloArquivo.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace tcerj::sigfis {

class LogGeracao;

// The files of a run made on several connections at once. Each worker opens
// a connection of its own in its own thread (a copy of the run's) and takes
// the next file of the table; a file that reads what another one writes
// (ArquivoSigfis::apos) is made by the same worker right after it. What a
// file reports (its status row, its error rows, its statements, its
// messages) is held until every file before it in the table has been
// reported, then handed to the run's cycle on the run's own thread: the
// window, the tool and the error log see the run as one connection gives it.
class GeracaoParalela {
public:
    // `ciclo` is the run's cycle (its inputs, table and observer), `log` its
    // error log and `parar` its stop flag; `conexoes` workers at most.
    GeracaoParalela(CicloArquivo &ciclo, LogGeracao &log, std::atomic<bool> &parar, int conexoes);
    ~GeracaoParalela();
    GeracaoParalela(const GeracaoParalela &) = delete;
    GeracaoParalela &operator=(const GeracaoParalela &) = delete;

    // Makes every row of the table and returns once all were reported.
    // False when no worker connection could be opened: nothing was done and
    // the run makes the rows on its own connection.
    bool executa();
    // The error that stopped the run, of the first file in table order that
    // met one; empty when none did.
    const QString &erroFatal() const { return erroFatal_; }
    // Why the worker connections that did not open failed (the first).
    const QString &erroConexao() const { return erroConexao_; }

private:
    class Gravador;

    // One row of the table: what it reported, not yet handed to the run.
    struct Posicao {
        std::vector<std::function<void()>> eventos;
        bool progressoNoFim = false; // the last event is a record count
        bool concluida = false;
        QString falha;
    };

    void trabalha(int numero);
    void geraTarefa(const std::vector<std::size_t> &tarefa, CicloArquivo &ciclo, LogGeracao &log,
                    Gravador &gravador);
    bool proximaTarefa(std::vector<std::size_t> &tarefa);
    void grava(std::size_t posicao, std::function<void()> evento, bool progresso = false);
    void conclui(std::size_t posicao, const QString &falha = QString());
    // The last step of a file on the disk, when the run reaches it: its new
    // file takes the final name (`instala`), or the older file of a file
    // without records goes. A failure ends the run there.
    void instala(ArquivoSaida &saida, bool instala);

    // The reports of a worker's file, replayed on the run's cycle.
    static void inicio(CicloArquivo &c, const LinhaStatus &linha);
    static void progresso(CicloArquivo &c, int atual, int total);
    static void conclusao(CicloArquivo &c, const LinhaStatus &linha, const TempoArquivo &tempo);
    static void remocao(CicloArquivo &c, const LinhaStatus &linha, const TempoArquivo &tempo);

    CicloArquivo &ciclo_;
    LogGeracao &log_;
    std::atomic<bool> &parar_;
    int conexoes_;
    QString erroFatal_;
    QString erroConexao_;
    QString falhaInstalacao_; // of the run's own thread

    std::mutex mutex_;
    std::condition_variable sinal_;
    std::deque<std::vector<std::size_t>> tarefas_; // rows of the table, in run order
    std::vector<Posicao> posicoes_;                // one per row of the table
    // The first row (in table order) that met an error ending the run: no
    // row after it starts, the rows before it are made.
    std::atomic<std::size_t> falhaEm_;
    int relatadas_ = 0; // workers that tried their connection
    int abertas_ = 0;   // and opened it
    int ativos_ = 0;    // workers not yet finished
    std::vector<std::thread> trabalhadores_;
};

} // namespace tcerj::sigfis
