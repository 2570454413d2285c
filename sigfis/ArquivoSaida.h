#pragma once

#include "util/Gravacao.h"

#include <QString>

#include <functional>

// The one output file of a run. Records are written in Windows-1252 ('?' for
// characters the code page cannot hold), each followed by CR LF. The file is
// written under a temporary name of its own, created new in the target
// folder (never an existing file, never through a link), and takes its final
// name in one step only when complete: until then the older file of that
// name, if any, stays as it was.
namespace tcerj::sigfis {

class ArquivoSaida {
public:
    ArquivoSaida() = default;
    ~ArquivoSaida(); // abandons a file not concluded
    ArquivoSaida(const ArquivoSaida &) = delete;
    ArquivoSaida &operator=(const ArquivoSaida &) = delete;

    // Starts the new file of `caminhoCompleto` under a temporary name.
    bool prepara(const QString &caminhoCompleto);
    bool escreveRegistro(const QString &registro);
    // Writes out, closes and gives the file its final name, replacing the
    // older one. On failure the temporary file goes and the older one stays.
    bool conclui();
    // The two steps of conclui(): the new file written out and closed,
    // complete under its temporary name; then it takes the final name.
    bool completa();
    bool instala();
    // The file has no records: the temporary file goes and so does an older
    // file of the final name.
    bool descarta();
    // The run stopped within the file: the temporary file goes, the older
    // file stays.
    void abandona();

    bool aberto() const { return file_.isOpen(); }
    QString caminho() const { return destino_; }
    QString temporario() const { return file_.temporario(); }
    QString erro() const { return erro_; }

    // Temporary files end with this; one left in a month folder belongs to a
    // run that was killed (the folder's lock says no run is using it).
    static QString sufixoTemporario();

    // For tests: called before each write with the bytes written so far to
    // the file; false makes the write fail as a full disk would.
    using FalhaEscrita = std::function<bool(const QString &destino, qint64 gravados)>;
    static void defineFalhaEscrita(FalhaEscrita falha);

private:
    ArquivoNovo file_;
    QString destino_;
    QString erro_;
    qint64 gravados_ = 0;
};

} // namespace tcerj::sigfis
