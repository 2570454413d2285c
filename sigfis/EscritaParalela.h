#pragma once

#include "sigfis/ArquivoSaida.h"
#include "sigfis/Layout.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tcerj::sigfis {

// A record that came out of another length than its layout's: it is not
// written, and the file stops there.
struct RegistroInvalido {
    qint64 numero = 0; // 1-based, in the file
    QString chave;     // the first value of the record that is not empty
    QString campo;     // source of the field that did not hold its width
    int posicao = 0;
    int largura = 0;
    int comprimento = 0; // length the record came out with
    int esperado = 0;    // the layout's
};

// Formats and writes the records of one file on a second thread while the
// thread that owns the database connection goes on fetching rows, so that
// the two kinds of work overlap. Each record arrives as the values the
// layout's fields read (ValoresDoCampo), in layout order; derived fields are
// worked out here, and the record is written exactly as MontaRegistro would
// build it. Records keep their order.
class EscritaParalela {
public:
    EscritaParalela(ArquivoSaida &saida, const Layout &layout);
    // Stops the writer; records not yet written are dropped.
    ~EscritaParalela();
    EscritaParalela(const EscritaParalela &) = delete;
    EscritaParalela &operator=(const EscritaParalela &) = delete;

    // The next value of the record being queued, in layout order.
    void valor(QVariant v) { lote_.valores.push_back(std::move(v)); }
    // Ends the record being queued. False once writing has failed (see
    // erro()).
    bool fechaRegistro();
    // Waits until every queued record is written. False when writing failed.
    bool termina();
    QString erro() const;
    // Set when the writing stopped at a record of the wrong length (then
    // erro() says so too); empty when it stopped for the disk's sake.
    std::optional<RegistroInvalido> registroInvalido() const;

private:
    // Records one after another, each the same number of values: one
    // allocation per batch, not per record.
    struct Lote {
        std::vector<QVariant> valores;
        std::size_t registros = 0;
    };
    void enviaLote();
    void novoLote(Lote usado); // empties a handed-back batch for the next records
    void grava();

    ArquivoSaida &saida_;
    const Layout &layout_;
    std::size_t porRegistro_ = 0; // values per record
    Lote lote_;                   // filled by the caller's thread, handed over when full
    mutable std::mutex mutex_;
    std::condition_variable mudou_;
    std::deque<Lote> fila_;
    // Batches written, handed back: their values are let go on the caller's
    // thread, which made them (cheaper for the allocator than on this one),
    // and their storage is filled again.
    std::vector<Lote> devolvidos_;
    bool fim_ = false;      // no more records will come
    bool abandona_ = false; // stop at once
    std::atomic<bool> falhou_{false};
    QString erro_;
    std::optional<RegistroInvalido> invalido_;
    qint64 escritos_ = 0; // records written, on the writer's thread
    std::thread escritor_;
};

} // namespace tcerj::sigfis
