#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

// Every file the system writes is written whole or not at all. The new file
// is created beside its target under a temporary name of its own (never an
// existing file, never through a link); every write is checked, then the
// file is written out, synced to the disk, its size on disk compared with
// what was written, and closed. Only then does it take the target's name in
// one step (a rename), replacing the file of that name, or a link of that
// name (never what the link points to). Until then the older file stays
// whole, and on any failure it stays as it was: the failure comes back as
// the user's text, naming the file and the reason ("disco cheio").
namespace tcerj {

class ArquivoNovo : public QIODevice {
public:
    ArquivoNovo() = default;
    explicit ArquivoNovo(QString destino) : destino_(std::move(destino)) {}
    ~ArquivoNovo() override; // abandons a file not installed
    ArquivoNovo(const ArquivoNovo &) = delete;
    ArquivoNovo &operator=(const ArquivoNovo &) = delete;

    // Creates the temporary file for `destino` (or the target given to the
    // constructor) and opens this device on it for writing. False with erro().
    bool abre(const QString &destino);
    bool abre() { return abre(destino_); }
    // Writes out what is buffered, syncs it to the disk, compares the size on
    // disk and closes it: the file is complete under its temporary name.
    bool completa();
    // Gives the complete file the target's name, replacing the older file.
    bool instala();
    // completa() and instala(); on failure the temporary file goes.
    bool conclui();
    // The temporary file goes; the target stays as it was.
    void abandona();

    const QString &destino() const { return destino_; }
    const QString &temporario() const { return temporario_; }
    // Why the last step failed, for the user (names the target).
    const QString &erro() const { return erro_; }
    // Bytes taken by write() so far.
    qint64 gravados() const { return recebidos_; }

    bool isSequential() const override { return true; }
    void close() override; // closes the device only: the file is kept for completa()

    // Temporary files end with this.
    static QString sufixoTemporario();

    // For tests: where a failure can be made to happen, and the system error
    // number (errno) it fails with; 0 lets the step go on.
    enum class Etapa { Escrita, Sincronia, Fechamento, Substituicao };
    using Falha = std::function<int(const QString &destino, Etapa etapa, qint64 gravados)>;
    static void defineFalha(Falha falha);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool despeja();
    bool falhou(Etapa etapa, const QString &motivo = QString());
    void limpa();

    QString destino_;
    QString temporario_;
    QString erro_;
    QByteArray buffer_;
    int fd_ = -1;
    qint64 recebidos_ = 0;
    qint64 noDisco_ = 0;
    bool completo_ = false;
};

// Writes `dados` to `destino` whole or not at all: the empty text, or why not.
QString gravaArquivo(const QString &destino, const QByteArray &dados);
// Copies `origem` to `destino` the same way.
QString copiaArquivo(const QString &origem, const QString &destino);

// Complete files (completa() done) that replace their targets as one step:
// each is renamed into place in turn, and if one cannot be, those already
// renamed are put back (the older file, or no file where there was none).
// The empty text, or why not (and, should putting one back fail too, which
// and where its older file was kept: then *comoEra becomes false).
QString instalaJuntos(const std::vector<ArquivoNovo *> &arquivos, bool *comoEra = nullptr);

// Whether `caminho` is a symbolic link (dangling or not); the system's own
// shortcuts count too.
bool ehLink(const QString &caminho);

} // namespace tcerj
