/*
 * Formats and writes one file's records on a second thread while the calling thread keeps queuing
 * values. The caller adds values with valor() and ends each record with fechaRegistro(), which
 * fills the current batch. A full batch is handed over to fila_ under mutex_, and a recycled batch
 * from devolvidos_ takes its place. The writer thread, grava(), takes batches in order, builds
 * each record with MontaRegistro and writes it to saida_. The first bad record or write error sets
 * falhou_, empties the queue and wakes the caller. termina() drains the queue and joins the
 * writer, while the destructor stops it at once.
 */
#include "sigfis/EscritaParalela.h"

#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

// Records per hand-over, and hand-overs that may wait: what the writer may
// lag behind is bounded, whatever the size of the file.
constexpr std::size_t registrosPorLote = 256;
// With batches of 256 records and 8 of them waiting, at most 2048 records sit in the queue, plus
// the batch being filled and the one being written.
constexpr std::size_t lotesNaFila = 8;

} // namespace

EscritaParalela::EscritaParalela(ArquivoSaida &saida, const Layout &layout)
    : saida_(saida), layout_(layout)
{
    // porRegistro_ must be known before novoLote() reserves storage and before the writer starts,
    // because grava() reads it without the lock.
    for (const Campo &c : layout_.campos)
        porRegistro_ += std::size_t(ValoresDoCampo(c));
    novoLote({});
    // The thread starts last, so every member it reads is already set.
    escritor_ = std::thread([this] { grava(); });
}

void EscritaParalela::novoLote(Lote usado)
{
    lote_ = std::move(usado);
    // clear() keeps the capacity of a recycled batch, so refilling it does not allocate again.
    lote_.valores.clear();
    lote_.registros = 0;
    // For example, with 12 values per record this reserves 256 × 12 = 3072 values, a whole batch
    // at once.
    lote_.valores.reserve(registrosPorLote * porRegistro_);
}

EscritaParalela::~EscritaParalela()
{
    {
        // Setting abandona_ makes grava() return even while batches are still queued, so their
        // records are dropped.
        std::lock_guard trava(mutex_);
        abandona_ = true;
        fim_ = true;
    }
    mudou_.notify_all();
    if (escritor_.joinable())
        escritor_.join();
}

bool EscritaParalela::fechaRegistro()
{
    // A record short of values (cannot happen with the caller's loop) is
    // completed with nulls, so that the next one starts in its place.
    lote_.valores.resize((lote_.registros + 1) * porRegistro_);
    if (++lote_.registros >= registrosPorLote)
        enviaLote();
    // falhou_ is atomic, so it can be read here without taking the lock.
    return !falhou_;
}

void EscritaParalela::enviaLote()
{
    Lote usado;
    {
        std::unique_lock trava(mutex_);
        // Blocks the caller while 8 batches are waiting. After a failure the batch is not queued,
        // and its values are discarded when novoLote() clears it.
        mudou_.wait(trava, [this] { return fila_.size() < lotesNaFila || falhou_; });
        if (!falhou_)
            fila_.push_back(std::move(lote_));
        // Reuses the storage of a batch the writer already finished. With none handed back, the
        // default Lote starts empty and allocates anew.
        if (!devolvidos_.empty()) {
            usado = std::move(devolvidos_.back());
            devolvidos_.pop_back();
        }
    }
    // Wakes the writer, which may be waiting for a batch.
    mudou_.notify_all();
    novoLote(std::move(usado));
}

bool EscritaParalela::termina()
{
    // Sends the last, partly filled batch. An empty one is not queued.
    if (lote_.registros > 0)
        enviaLote();
    {
        std::lock_guard trava(mutex_);
        fim_ = true;
    }
    mudou_.notify_all();
    if (escritor_.joinable())
        escritor_.join();
    // Read after join(), so every failure the writer could record is already set.
    return !falhou_;
}

QString EscritaParalela::erro() const
{
    std::lock_guard trava(mutex_);
    return erro_;
}

std::optional<RegistroInvalido> EscritaParalela::registroInvalido() const
{
    std::lock_guard trava(mutex_);
    return invalido_;
}

void EscritaParalela::grava()
{
    for (;;) {
        Lote lote;
        {
            std::unique_lock trava(mutex_);
            // When fim_ is set but batches remain, the wait still ends; the queue is drained
            // before the empty check below returns.
            mudou_.wait(trava, [this] { return !fila_.empty() || fim_; });
            if (abandona_ || fila_.empty())
                return;
            lote = std::move(fila_.front());
            fila_.pop_front();
        }
        // Wakes a caller blocked in enviaLote() on a full queue.
        mudou_.notify_all();
        for (std::size_t r = 0; r < lote.registros; ++r) {
            // Records lie back to back in the batch: record r starts at r × porRegistro_.
            const QVariant *valores = lote.valores.data() + r * porRegistro_;
            CampoInvalido errado;
            const QString registro = MontaRegistro(layout_, valores, &errado);
            // The counter includes the bad record, so numero is that record's 1-based position in
            // the file.
            ++escritos_;
            if (errado.campo) {
                RegistroInvalido invalido;
                invalido.numero = escritos_;
                // The key is the first value whose text, after TrocaControles and simplified(), is
                // not empty.
                for (std::size_t v = 0; v < porRegistro_ && invalido.chave.isEmpty(); ++v)
                    invalido.chave = TrocaControles(textoDe(valores[v])).simplified();
                invalido.campo = errado.campo->fonte;
                invalido.posicao = errado.campo->posicao;
                invalido.largura = errado.campo->largura;
                invalido.comprimento = errado.comprimento;
                invalido.esperado = layout_.comprimento;
                std::lock_guard trava(mutex_);
                falhou_ = true;
                erro_ = QStringLiteral("%1: registro %2 com %3 posições em vez de %4 (campo %5, "
                                       "posição %6-%7)")
                            .arg(layout_.arquivo)
                            .arg(invalido.numero)
                            .arg(invalido.comprimento)
                            .arg(invalido.esperado)
                            .arg(invalido.campo)
                            .arg(invalido.posicao)
                            .arg(invalido.posicao + invalido.largura - 1);
                invalido_ = std::move(invalido);
                // Emptying the queue and notifying releases a caller blocked on a full queue;
                // nothing after this record is written.
                fila_.clear();
                mudou_.notify_all();
                return;
            }
            if (!saida_.escreveRegistro(registro)) {
                std::lock_guard trava(mutex_);
                falhou_ = true;
                erro_ = saida_.erro();
                fila_.clear();
                mudou_.notify_all();
                return;
            }
        }
        std::lock_guard trava(mutex_);
        // At most 8 batches are kept for reuse. Any other batch is freed here when lote goes out
        // of scope.
        if (devolvidos_.size() < lotesNaFila)
            devolvidos_.push_back(std::move(lote));
    }
}

} // namespace tcerj::sigfis
