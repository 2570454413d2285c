#pragma once

#include "sigfis/Geracao.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// A run of the generators on a worker thread with a connection of its own, so
// the window that started it stays responsive. Everything the run reports
// arrives as signals on the thread that owns this object; messages for the
// user are shown on that thread through tcerj::messages() while the run
// waits for them, as a modal message box would make it wait.
namespace tcerj::sigfis {

class ExecucaoGeracao : public QObject {
    Q_OBJECT
public:
    // Opens the named connection in the worker thread; true when it opened.
    using AbreConexao = std::function<bool(const QString &nome, QString *erro)>;

    explicit ExecucaoGeracao(QObject *parent = nullptr);
    // A run still going is cancelled and waited for.
    ~ExecucaoGeracao() override;

    // db::openConfiguredConnection unless replaced.
    void setAbreConexao(AbreConexao abre) { abreConexao_ = std::move(abre); }
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
    // Checks the month's folder after the last file (Geracao::setVerificaAoFim).
    void setVerificaAoFim(bool verifica) { verificaAoFim_ = verifica; }
    // Connections the run makes its files on (Geracao::setParalelo);
    // ParaleloPadrao() unless replaced.
    void setParalelo(int conexoes) { paralelo_ = conexoes; }

    // Starts a run; false when one is going on already.
    bool inicia(const EntradaGeracao &entrada, const PastasGeracao &pastas,
                const QString &exercicio);
    // The file being written is completed (the engine abandons it when that
    // takes long), its status row shows the cancellation and no further file
    // starts. Returns at once.
    void cancela() { cancelar_ = true; }
    bool emExecucao() const { return thread_ != nullptr; }

signals:
    void arquivoIniciado(const tcerj::sigfis::LinhaStatus &linha);
    void progressoArquivo(int atual, int total);
    void arquivoConcluido(const tcerj::sigfis::LinhaStatus &linha);
    void linhaRemovida(const tcerj::sigfis::LinhaStatus &linha);
    void progressoGeral(int atual, int total);
    void erroRegistrado(const tcerj::sigfis::LinhaErro &linha, int totalErros);
    void sqlRegistrado(const QString &sql);
    void terminou(const tcerj::sigfis::FimGeracao &fim);

private:
    class Observador;
    friend class Observador;

    void executa(EntradaGeracao entrada, PastasGeracao pastas, QString exercicio);
    // Runs `f` on this object's thread (queued).
    void posta(std::function<void()> f);
    // Shows a message on this object's thread and waits until it was shown.
    void mostraMensagem(MessageSink::Kind tipo, const QString &texto,
                        const QString &titulo = QStringLiteral("Atenção"));

    AbreConexao abreConexao_;
    std::function<QDate()> hoje_;
    bool verificaAoFim_ = false;
    int paralelo_ = ParaleloPadrao();
    QThread *thread_ = nullptr;
    std::atomic<bool> cancelar_{false};
    // Set when this object goes away during a run: nothing waits for the
    // user any more.
    std::shared_ptr<std::atomic<bool>> abandonada_;
    std::atomic<int> parteAtual_{0};
    std::atomic<int> parteTotal_{0};
    std::atomic<bool> partePendente_{false};
    int numeroExecucao_ = 0;
};

} // namespace tcerj::sigfis
