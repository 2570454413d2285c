#include "sigfis/GeracaoParalela.h"

#include "config/Database.h"
#include "sigfis/LogGeracao.h"
#include "util/Texto.h"

#include <QFileInfo>

namespace tcerj::sigfis {

namespace {

// Record counts of a file are passed on every so many records: the window's
// bar and the tool's count move as often as anyone can read them, and a file
// of a million records does not wake the run's thread a million times.
constexpr int passoProgresso = 100;

} // namespace

// What a worker's cycle reports for the row it is making, kept for the run.
class GeracaoParalela::Gravador : public ObservadorGeracao {
public:
    Gravador(GeracaoParalela &g, const CicloArquivo &ciclo) : g_(g), ciclo_(ciclo) {}

    std::size_t posicao = 0;

    void arquivoIniciado(const LinhaStatus &linha) override
    {
        ultimoProgresso_ = 0;
        g_.grava(posicao, [c = &g_.ciclo_, linha] { inicio(*c, linha); });
    }

    void progressoArquivo(int atual, int total) override
    {
        if (atual - ultimoProgresso_ < passoProgresso)
            return;
        ultimoProgresso_ = atual;
        g_.grava(
            posicao, [c = &g_.ciclo_, atual, total] { progresso(*c, atual, total); }, true);
    }

    void arquivoConcluido(const LinhaStatus &linha) override
    {
        g_.grava(posicao, [c = &g_.ciclo_, linha, tempo = ciclo_.tempos().back()] {
            conclusao(*c, linha, tempo);
        });
    }

    void linhaRemovida(const LinhaStatus &linha) override
    {
        g_.grava(posicao, [c = &g_.ciclo_, linha, tempo = ciclo_.tempos().back()] {
            remocao(*c, linha, tempo);
        });
    }

    void adia(std::shared_ptr<ArquivoSaida> saida, bool instala)
    {
        g_.grava(posicao, [g = &g_, saida, instala] { g->instala(*saida, instala); });
    }

    void progressoGeral(int, int) override
    {
        g_.grava(posicao, [c = &g_.ciclo_] { c->avancaGeral(); });
    }

    void erroRegistrado(const LinhaErro &e, int) override
    {
        // Recorded again in the run's log, which keeps each error once per
        // file and counts them as one connection would.
        g_.grava(posicao, [log = &g_.log_, e] {
            log->registraErro(e.tipo, e.seq, e.id, e.erro, e.solucao);
        });
    }

    void sqlRegistrado(const QString &sql) override
    {
        g_.grava(posicao, [log = &g_.log_, sql] { log->registraSqlMontado(sql); });
    }

    void mensagem(MessageSink::Kind tipo, const QString &texto) override
    {
        g_.grava(posicao, [c = &g_.ciclo_, tipo, texto] { c->avisa(tipo, texto); });
    }

    void mensagemTitulada(MessageSink::Kind tipo, const QString &texto,
                          const QString &titulo) override
    {
        g_.grava(posicao, [c = &g_.ciclo_, tipo, texto, titulo] { c->avisa(tipo, texto, titulo); });
    }

private:
    GeracaoParalela &g_;
    const CicloArquivo &ciclo_;
    int ultimoProgresso_ = 0;
};

GeracaoParalela::GeracaoParalela(CicloArquivo &ciclo, LogGeracao &log, std::atomic<bool> &parar,
                                 int conexoes)
    : ciclo_(ciclo), log_(log), parar_(parar), conexoes_(std::max(1, conexoes)),
      falhaEm_(std::numeric_limits<std::size_t>::max())
{
    const std::vector<ArquivoSigfis> &linhas = ciclo_.tabela().linhas();
    posicoes_.resize(linhas.size());
    // Each row is a task of its own, but a row made after another one joins
    // that one's task, after it.
    std::vector<std::ptrdiff_t> tarefaDaLinha(linhas.size(), -1);
    std::vector<std::vector<std::size_t>> tarefas;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::ptrdiff_t tarefa = -1;
        if (!linhas[i].apos.isEmpty()) {
            const QString anterior = Maiusculas(linhas[i].apos);
            for (std::size_t j = 0; j < i && tarefa < 0; ++j)
                if (Maiusculas(linhas[j].nome) == anterior)
                    tarefa = tarefaDaLinha[j];
        }
        if (tarefa < 0) {
            tarefa = std::ptrdiff_t(tarefas.size());
            tarefas.emplace_back();
        }
        tarefas[std::size_t(tarefa)].push_back(i);
        tarefaDaLinha[i] = tarefa;
    }
    tarefas_.assign(tarefas.begin(), tarefas.end());
}

GeracaoParalela::~GeracaoParalela()
{
    for (std::thread &t : trabalhadores_)
        if (t.joinable())
            t.join();
}

bool GeracaoParalela::executa()
{
    ativos_ = conexoes_;
    for (int i = 0; i < conexoes_; ++i)
        trabalhadores_.emplace_back([this, i] { trabalha(i); });
    std::unique_lock<std::mutex> trava(mutex_);
    sinal_.wait(trava, [this] { return relatadas_ == conexoes_; });
    if (abertas_ == 0) {
        trava.unlock();
        for (std::thread &t : trabalhadores_)
            t.join();
        trabalhadores_.clear();
        return false;
    }
    // The rows are handed to the run in table order, each as soon as every
    // row before it was: the one being made streams its reports as they come.
    for (std::size_t cabeca = 0; cabeca < posicoes_.size();) {
        Posicao &p = posicoes_[cabeca];
        sinal_.wait(trava, [&p] { return !p.eventos.empty() || p.concluida; });
        std::vector<std::function<void()>> eventos;
        eventos.swap(p.eventos);
        p.progressoNoFim = false;
        const bool concluida = p.concluida;
        trava.unlock();
        // Outside the lock: a message may wait for the user while the
        // workers go on.
        for (const std::function<void()> &evento : eventos) {
            evento();
            if (!falhaInstalacao_.isEmpty())
                break;
        }
        trava.lock();
        if (!falhaInstalacao_.isEmpty()) {
            erroFatal_ = falhaInstalacao_;
            break;
        }
        if (concluida && p.eventos.empty()) {
            if (!p.falha.isEmpty()) {
                erroFatal_ = p.falha;
                break;
            }
            ++cabeca;
        }
    }
    // A run that failed ends at the file that failed, as on one connection:
    // the files after it are stopped, and those already complete never
    // take their final names (the older files stay) nor report.
    if (!erroFatal_.isEmpty())
        parar_ = true;
    trava.unlock();
    for (std::thread &t : trabalhadores_)
        t.join();
    trabalhadores_.clear();
    posicoes_.clear();
    return true;
}

void GeracaoParalela::trabalha(int numero)
{
    const QString nome =
        QStringLiteral("GeracaoParalela-%1-%2").arg(quintptr(this), 0, 16).arg(numero);
    QString erro;
    const bool aberta = db::openCopyOf(ciclo_.banco().connectionName(), nome, &erro);
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        ++relatadas_;
        if (aberta)
            ++abertas_;
        else if (erroConexao_.isEmpty())
            erroConexao_ = erro;
    }
    sinal_.notify_all();
    if (aberta) {
        LogGeracao log;
        CicloArquivo ciclo(QSqlDatabase::database(nome, false), ciclo_.entrada_, ciclo_.valores_,
                           ciclo_.pastas_, log, parar_);
        ciclo.setTabela(ciclo_.tabela());
        ciclo.setHoje(ciclo_.hoje_);
        ciclo.setSomenteLeitura(ciclo_.somenteLeitura());
        // The run says it once, after the last row it reports.
        ciclo.avisaCancelamento_ = false;
        ciclo.inicia(ciclo_.pasta());
        Gravador gravador(*this, ciclo);
        ciclo.setObservador(&gravador);
        ciclo.adiaInstalacao_ = [&gravador](std::shared_ptr<ArquivoSaida> saida, bool instala) {
            gravador.adia(std::move(saida), instala);
        };
        log.setObservador(&gravador);
        std::vector<std::size_t> tarefa;
        while (proximaTarefa(tarefa))
            geraTarefa(tarefa, ciclo, log, gravador);
    }
    db::closeConnection(nome);
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        // The last worker out closes the rows nobody will make (the run
        // was stopped): the run does not wait for them.
        if (--ativos_ == 0)
            for (Posicao &p : posicoes_)
                p.concluida = true;
    }
    sinal_.notify_all();
}

void GeracaoParalela::geraTarefa(const std::vector<std::size_t> &tarefa, CicloArquivo &ciclo,
                                 LogGeracao &log, Gravador &gravador)
{
    const std::vector<ArquivoSigfis> &linhas = ciclo.tabela().linhas();
    for (const std::size_t i : tarefa) {
        // A row whose run stopped (cancelled, or an earlier file failed) is
        // not started, as on one connection.
        if (parar_ || i > falhaEm_) {
            conclui(i);
            continue;
        }
        gravador.posicao = i;
        log.limpa();
        QString falha;
        try {
            ciclo.gera(linhas[i]);
        } catch (const ErroGeracao &e) {
            ciclo.abandona();
            falha = e.texto();
        } catch (const std::exception &e) {
            ciclo.abandona();
            falha = QString::fromLocal8Bit(e.what());
        }
        if (!falha.isEmpty()) {
            std::size_t antes = falhaEm_;
            while (i < antes && !falhaEm_.compare_exchange_weak(antes, i)) {
            }
        }
        conclui(i, falha);
    }
}

bool GeracaoParalela::proximaTarefa(std::vector<std::size_t> &tarefa)
{
    const std::lock_guard<std::mutex> trava(mutex_);
    if (parar_ || tarefas_.empty() || tarefas_.front().front() > falhaEm_)
        return false;
    tarefa = std::move(tarefas_.front());
    tarefas_.pop_front();
    return true;
}

void GeracaoParalela::grava(std::size_t posicao, std::function<void()> evento, bool progresso)
{
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        Posicao &p = posicoes_[posicao];
        // Only the latest count of records is worth handing over.
        if (progresso && p.progressoNoFim)
            p.eventos.back() = std::move(evento);
        else
            p.eventos.push_back(std::move(evento));
        p.progressoNoFim = progresso;
    }
    sinal_.notify_all();
}

void GeracaoParalela::conclui(std::size_t posicao, const QString &falha)
{
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        posicoes_[posicao].concluida = true;
        posicoes_[posicao].falha = falha;
    }
    sinal_.notify_all();
}

void GeracaoParalela::instala(ArquivoSaida &saida, bool instala)
{
    if (!(instala ? saida.instala() : saida.descarta())) {
        falhaInstalacao_ = saida.erro();
        return;
    }
    if (instala && ciclo_.aoGravar_)
        ciclo_.aoGravar_(QFileInfo(saida.caminho()).fileName());
}

void GeracaoParalela::inicio(CicloArquivo &c, const LinhaStatus &linha)
{
    c.log_.iniciaArquivo();
    c.nomeArquivo_ = linha.arquivo;
    c.statusArquivo_ = StatusGerado;
    c.status_.push_back(linha);
    if (c.observador_)
        c.observador_->arquivoIniciado(linha);
}

void GeracaoParalela::progresso(CicloArquivo &c, int atual, int total)
{
    if (c.observador_)
        c.observador_->progressoArquivo(atual, total);
}

void GeracaoParalela::conclusao(CicloArquivo &c, const LinhaStatus &linha,
                                const TempoArquivo &tempo)
{
    c.tempos_.push_back(tempo);
    c.statusArquivo_ = linha.status;
    if (!c.status_.empty())
        c.status_.back() = linha;
    if (c.observador_)
        c.observador_->arquivoConcluido(linha);
}

void GeracaoParalela::remocao(CicloArquivo &c, const LinhaStatus &linha, const TempoArquivo &tempo)
{
    c.tempos_.push_back(tempo);
    c.statusArquivo_ = linha.status;
    if (!c.status_.empty())
        c.status_.pop_back();
    if (c.observador_)
        c.observador_->linhaRemovida(linha);
}

} // namespace tcerj::sigfis
