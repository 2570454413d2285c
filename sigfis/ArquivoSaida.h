#pragma once

#include <QFile>
#include <QString>

// The one output file of a run. Records are written in Windows-1252 ('?' for
// characters the code page cannot hold), each followed by CR LF. The file is
// written under a temporary name beside its final name and renamed only when
// complete, so an interrupted run never leaves a half file that looks finished.
namespace tcerj::sigfis {

class ArquivoSaida {
public:
    ArquivoSaida() = default;
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida &) = delete;
    ArquivoSaida &operator=(const ArquivoSaida &) = delete;

    // Deletes an older file of that name and starts the new one empty.
    bool prepara(const QString &caminhoCompleto);
    bool escreveRegistro(const QString &registro);
    // Flushes, closes and gives the file its final name.
    bool conclui();
    // Closes and deletes both the temporary and the final file.
    void descarta();

    bool aberto() const { return file_.isOpen(); }
    QString caminho() const { return destino_; }
    QString erro() const { return erro_; }
    static QString nomeTemporario(const QString &caminhoCompleto);

private:
    QFile file_;
    QString destino_;
    QString erro_;
};

} // namespace tcerj::sigfis
