/*
 * Runs a Geracao on a QThread with a named connection of its own and relays what it reports.
 * inicia() creates the thread, which runs executa(). Each callback of the Observador is queued
 * through posta() onto this object's thread and emitted there as a signal. Messages block the
 * worker until they have been shown. cancela() only sets cancelar_; the observer turns it into
 * Geracao::cancela() at the engine's next report. The last queued call deletes the thread and
 * emits terminou.
 */
#include "sigfis/ExecucaoGeracao.h"

#include "config/Database.h"

#include <QPointer>
#include <QSemaphore>

namespace tcerj::sigfis {

namespace {
const QString textoCancelada = QStringLiteral("Operação Cancelada!!");
}

// Lives in the worker thread: passes the engine's reports on and turns a
// cancel request into the engine's stop flag at the next report.
class ExecucaoGeracao::Observador : public ObservadorGeracao {
public:
    Observador(ExecucaoGeracao &execucao, Geracao &geracao) : e_(execucao), g_(geracao) {}

    void arquivoIniciado(const LinhaStatus &linha) override
    {
        verificaCancelamento();
        // linha is copied into the lambda, because the engine's reference need not outlive the
        // queued call.
        e_.posta([e = &e_, linha] { emit e->arquivoIniciado(linha); });
    }

    void progressoArquivo(int atual, int total) override
    {
        verificaCancelamento();
        // One pending repaint at a time: a fast file does not flood the
        // window's queue, and the bar always shows the latest record.
        e_.parteAtual_ = atual;
        e_.parteTotal_ = total;
        if (!e_.partePendente_.exchange(true)) {
            e_.posta([e = &e_] {
                e->partePendente_ = false;
                emit e->progressoArquivo(e->parteAtual_, e->parteTotal_);
            });
        }
    }

    void arquivoConcluido(const LinhaStatus &linha) override
    {
        e_.posta([e = &e_, linha] { emit e->arquivoConcluido(linha); });
    }

    void linhaRemovida(const LinhaStatus &linha) override
    {
        e_.posta([e = &e_, linha] { emit e->linhaRemovida(linha); });
    }

    void progressoGeral(int atual, int total) override
    {
        // Called as a file's status row is completed, right before the engine
        // looks at its stop flag: a cancel takes effect between files here.
        verificaCancelamento();
        e_.posta([e = &e_, atual, total] { emit e->progressoGeral(atual, total); });
    }

    void erroRegistrado(const LinhaErro &linha, int totalErros) override
    {
        e_.posta([e = &e_, linha, totalErros] { emit e->erroRegistrado(linha, totalErros); });
    }

    void sqlRegistrado(const QString &sql) override
    {
        e_.posta([e = &e_, sql] { emit e->sqlRegistrado(sql); });
    }

    void mensagem(MessageSink::Kind tipo, const QString &texto) override
    {
        // Records that the engine itself announced the cancel, so executa() does not repeat the
        // message.
        if (texto == textoCancelada)
            avisouCancelamento = true;
        e_.mostraMensagem(tipo, texto);
    }

    void mensagemTitulada(MessageSink::Kind tipo, const QString &texto,
                          const QString &titulo) override
    {
        e_.mostraMensagem(tipo, texto, titulo);
    }

    bool avisouCancelamento = false;

private:
    void verificaCancelamento()
    {
        // The parando() check means cancela() is called only while the engine is not already
        // stopping.
        if (e_.cancelar_ && !g_.parando())
            g_.cancela();
    }

    ExecucaoGeracao &e_;
    Geracao &g_;
};

ExecucaoGeracao::ExecucaoGeracao(QObject *parent)
    : QObject(parent), abreConexao_(&db::openConfiguredConnection),
      abandonada_(std::make_shared<std::atomic<bool>>(false))
{}

ExecucaoGeracao::~ExecucaoGeracao()
{
    // abandonada_ releases a worker waiting in mostraMensagem(). The wait would otherwise never
    // end, because the queued message cannot run while this thread is blocked in wait().
    if (thread_) {
        *abandonada_ = true;
        cancelar_ = true;
        thread_->wait();
        delete thread_;
    }
}

void ExecucaoGeracao::posta(std::function<void()> f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void ExecucaoGeracao::mostraMensagem(MessageSink::Kind tipo, const QString &texto,
                                     const QString &titulo)
{
    // Shared ownership keeps the semaphore alive in the queued lambda even after this call has
    // returned on abandonment.
    auto mostrada = std::make_shared<QSemaphore>();
    posta([tipo, texto, titulo, mostrada] {
        MostraMensagem(tipo, texto, titulo);
        mostrada->release();
    });
    const auto abandonada = abandonada_;
    // Polls every 50 ms, so that abandonment by the destructor can end the wait.
    while (!mostrada->tryAcquire(1, 50)) {
        if (*abandonada)
            return;
    }
}

bool ExecucaoGeracao::inicia(const EntradaGeracao &entrada, const PastasGeracao &pastas,
                             const QString &exercicio)
{
    // Only one run at a time: thread_ goes back to null only in the queued end of executa().
    if (thread_)
        return false;
    cancelar_ = false;
    partePendente_ = false;
    thread_ = QThread::create(
        [this, entrada, pastas, exercicio] { executa(entrada, pastas, exercicio); });
    thread_->setObjectName(QStringLiteral("GeracaoSIGFIS"));
    thread_->start();
    return true;
}

void ExecucaoGeracao::executa(EntradaGeracao entrada, PastasGeracao pastas, QString exercicio)
{
    FimGeracao fim;
    // The name is unique per object and per run, for example "GeracaoSIGFIS-<hex address>-2" for
    // this object's second run.
    const QString nome =
        QStringLiteral("GeracaoSIGFIS-%1-%2").arg(quintptr(this), 0, 16).arg(++numeroExecucao_);
    QString erro;
    // An empty AbreConexao counts as a connection that did not open.
    if (!abreConexao_ || !abreConexao_(nome, &erro)) {
        fim.erroFatal =
            erro.isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro;
        mostraMensagem(MessageSink::Kind::Error, fim.erroFatal);
    } else {
        {
            Geracao geracao(QSqlDatabase::database(nome, false), std::move(entrada),
                            std::move(pastas), std::move(exercicio));
            if (hoje_)
                geracao.setHoje(hoje_);
            geracao.setVerificaAoFim(verificaAoFim_);
            geracao.setParalelo(paralelo_);
            Observador observador(*this, geracao);
            geracao.setObservador(&observador);
            // A cancel seen only while files outside the choice were passed
            // over ends the run without the engine's notice: give it here.
            if (geracao.executa() == Geracao::Resultado::Cancelada &&
                !observador.avisouCancelamento)
                mostraMensagem(MessageSink::Kind::Information, textoCancelada);
            fim = geracao.fim();
        }
        db::closeConnection(nome);
    }
    // The lambda runs on the owner's thread and waits for the worker to leave executa() before
    // deleting it. thread_ is already null when terminou is emitted, so a slot may call inicia()
    // again.
    posta([this, fim] {
        if (thread_) {
            thread_->wait();
            delete thread_;
            thread_ = nullptr;
        }
        emit terminou(fim);
    });
}

} // namespace tcerj::sigfis
