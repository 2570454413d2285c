#include "sigfis/EscritaParalela.h"

namespace tcerj::sigfis {

namespace {

// Records per hand-over, and hand-overs that may wait: what the writer may
// lag behind is bounded, whatever the size of the file.
constexpr std::size_t registrosPorLote = 256;
constexpr std::size_t lotesNaFila = 8;

} // namespace

EscritaParalela::EscritaParalela(ArquivoSaida &saida, const Layout &layout)
    : saida_(saida), layout_(layout), escritor_([this] { grava(); })
{
    lote_.reserve(registrosPorLote);
}

EscritaParalela::~EscritaParalela()
{
    {
        std::lock_guard trava(mutex_);
        abandona_ = true;
        fim_ = true;
    }
    mudou_.notify_all();
    if (escritor_.joinable())
        escritor_.join();
}

bool EscritaParalela::adiciona(std::vector<QVariant> valores)
{
    lote_.push_back(std::move(valores));
    if (lote_.size() >= registrosPorLote)
        enviaLote();
    std::lock_guard trava(mutex_);
    return !falhou_;
}

void EscritaParalela::enviaLote()
{
    std::unique_lock trava(mutex_);
    mudou_.wait(trava, [this] { return fila_.size() < lotesNaFila || falhou_; });
    if (!falhou_)
        fila_.push_back(std::move(lote_));
    trava.unlock();
    mudou_.notify_all();
    lote_ = {};
    lote_.reserve(registrosPorLote);
}

bool EscritaParalela::termina()
{
    if (!lote_.empty())
        enviaLote();
    {
        std::lock_guard trava(mutex_);
        fim_ = true;
    }
    mudou_.notify_all();
    if (escritor_.joinable())
        escritor_.join();
    return !falhou_;
}

QString EscritaParalela::erro() const
{
    std::lock_guard trava(mutex_);
    return erro_;
}

void EscritaParalela::grava()
{
    for (;;) {
        Lote lote;
        {
            std::unique_lock trava(mutex_);
            mudou_.wait(trava, [this] { return !fila_.empty() || fim_; });
            if (abandona_ || fila_.empty())
                return;
            lote = std::move(fila_.front());
            fila_.pop_front();
        }
        mudou_.notify_all();
        for (const std::vector<QVariant> &valores : lote) {
            std::size_t i = 0;
            const QString registro = MontaRegistro(layout_, [&](const QString &) {
                return i < valores.size() ? valores[i++] : QVariant();
            });
            if (!saida_.escreveRegistro(registro)) {
                std::lock_guard trava(mutex_);
                falhou_ = true;
                erro_ = saida_.erro();
                fila_.clear();
                mudou_.notify_all();
                return;
            }
        }
    }
}

} // namespace tcerj::sigfis
