/*
 * Writes files so that a destination is only replaced once its new content is fully on disk.
 * ArquivoNovo is a write-only QIODevice that puts the bytes into a fresh temporary file beside the
 * destination, in checked 64 KiB blocks. The calls go abre, then write as often as needed, then
 * completa (flush, sync, size check, close), then instala or conclui, which replaces the
 * destination and syncs its folder. Any failure removes the temporary. gravaArquivo and
 * copiaArquivo wrap a single file; instalaJuntos installs several together and puts the older
 * files back when one of them fails; tests can make any step fail through defineFalha.
 */
#include "util/Gravacao.h"

#include "util/platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace tcerj {

namespace {

// Writes reach the file in blocks of this size.
constexpr qint64 kBloco = 64 * 1024;

// Guards falhaDeTeste, which defineFalha writes and falhaSimulada reads.
std::mutex mutexFalha;
ArquivoNovo::Falha falhaDeTeste;

// The system error number a test wants at this step; 0 for none.
int falhaSimulada(const QString &destino, ArquivoNovo::Etapa etapa, qint64 gravados)
{
    // The hook is copied under the lock and called after the lock is released, so it runs without
    // holding the mutex.
    ArquivoNovo::Falha falha;
    {
        const std::lock_guard<std::mutex> trava(mutexFalha);
        falha = falhaDeTeste;
    }
    return falha ? falha(destino, etapa, gravados) : 0;
}

QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// "Orgao.txt.<process>-<random><suffix>" beside `destino`.
QString nomeTemporario(const QString &destino, const QString &sufixo)
{
    // With pid 4321 and a random value of 0x1a2b, this gives "Orgao.txt.4321-00001a2b.parcial":
    // always eight zero-padded hex digits.
    return QStringLiteral("%1.%2-%3%4")
        .arg(destino)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .arg(sufixo);
}

} // namespace

// An empty function turns the simulation off, because falhaSimulada then returns 0.
void ArquivoNovo::defineFalha(Falha falha)
{
    const std::lock_guard<std::mutex> trava(mutexFalha);
    falhaDeTeste = std::move(falha);
}

QString ArquivoNovo::sufixoTemporario()
{
    return QStringLiteral(".parcial");
}

// A file that was never installed is discarded, and its temporary is removed.
ArquivoNovo::~ArquivoNovo()
{
    abandona();
}

// abandona runs first, so a reused object drops the temporary left from its previous use. A link
// to a folder passes the folder check and goes on to the temporary file.
bool ArquivoNovo::abre(const QString &destino)
{
    abandona();
    destino_ = destino;
    erro_.clear();
    recebidos_ = noDisco_ = 0;
    completo_ = false;
    const QFileInfo alvo(destino_);
    if (destino_.isEmpty()) {
        erro_ = QStringLiteral("Não foi possível criar o arquivo: o nome está em branco.");
        return false;
    }
    if (alvo.isDir() && !alvo.isSymLink()) {
        erro_ = QStringLiteral("Não foi possível gravar o arquivo %1: é uma pasta.")
                    .arg(nativo(destino_));
        return false;
    }
    if (!QFileInfo(alvo.absolutePath()).isDir()) {
        erro_ = QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                    .arg(nativo(destino_), nativo(alvo.absolutePath()));
        return false;
    }
    // A name already taken (by anything, a link included) is never opened:
    // another is drawn.
    QString motivo;
    // After 16 failed draws, motivo holds the reason given by the last attempt.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const QString nome = nomeTemporario(destino_, sufixoTemporario());
        fd_ = platform::createNewFile(nome, &motivo);
        if (fd_ >= 0) {
            temporario_ = nome;
            break;
        }
    }
    if (fd_ < 0) {
        erro_ =
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(nativo(destino_), motivo);
        return false;
    }
    platform::keepPermissions(fd_, destino_);
    buffer_.clear();
    buffer_.reserve(kBloco);
    // Opened Unbuffered, so every write() reaches writeData at once and buffer_ is the only
    // buffer.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 ArquivoNovo::readData(char *, qint64)
{
    return -1;
}

// Once an error is recorded, every later write fails. recebidos_ counts bytes accepted, and
// noDisco_ counts bytes already written.
qint64 ArquivoNovo::writeData(const char *data, qint64 size)
{
    if (fd_ < 0 || !erro_.isEmpty())
        return -1;
    buffer_.append(data, size);
    recebidos_ += size;
    if (buffer_.size() >= kBloco && !despeja())
        return -1;
    return size;
}

// Always returns false, so callers can write "return falhou(...)" or "ok = falhou(...)". Only the
// Substituicao step gets the "substituir" wording.
bool ArquivoNovo::falhou(Etapa etapa, const QString &motivo)
{
    const QString texto = motivo.isEmpty() ? QStringLiteral("erro desconhecido") : motivo;
    erro_ = etapa == Etapa::Substituicao
                ? QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                      .arg(nativo(destino_), texto)
                : QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(nativo(destino_), texto);
    setErrorString(erro_);
    return false;
}

// A 150 KiB buffer goes out as slices of 64, 64 and 22 KiB. The simulated failure is asked before
// each slice, with the bytes already on disk. On failure the buffer is kept.
bool ArquivoNovo::despeja()
{
    // A block at a time, each checked.
    for (qint64 inicio = 0; inicio < buffer_.size(); inicio += kBloco) {
        const qint64 tamanho = std::min<qint64>(kBloco, buffer_.size() - inicio);
        if (const int e = falhaSimulada(destino_, Etapa::Escrita, noDisco_))
            return falhou(Etapa::Escrita, platform::errorText(e));
        QString motivo;
        if (!platform::writeAll(fd_, buffer_.constData() + inicio, tamanho, &motivo))
            return falhou(Etapa::Escrita, motivo);
        noDisco_ += tamanho;
    }
    buffer_.clear();
    return true;
}

// Only the device is closed: bytes still in buffer_ stay there until completa writes them.
void ArquivoNovo::close()
{
    QIODevice::close();
}

// Once it has succeeded it returns true at once. The descriptor is closed even after an earlier
// step failed, but a close error is reported only when nothing failed before it. Any failure ends
// in limpa, which removes the temporary.
bool ArquivoNovo::completa()
{
    if (completo_)
        return true;
    if (fd_ < 0) {
        if (erro_.isEmpty())
            erro_ = QStringLiteral("O arquivo %1 não foi aberto.").arg(nativo(destino_));
        return false;
    }
    QIODevice::close();
    bool ok = erro_.isEmpty() && despeja();
    QString motivo;
    if (ok) {
        const int e = falhaSimulada(destino_, Etapa::Sincronia, noDisco_);
        if (e || !platform::syncFile(fd_, &motivo))
            ok = falhou(Etapa::Sincronia, e ? platform::errorText(e) : motivo);
    }
    if (ok) {
        const qint64 tamanho = platform::fileSize(fd_);
        // A size that differs from the bytes written counts as a failed sync.
        if (tamanho != noDisco_)
            ok =
                falhou(Etapa::Sincronia,
                       QStringLiteral("o disco guardou %1 de %2 bytes").arg(tamanho).arg(noDisco_));
    }
    const int e = ok ? falhaSimulada(destino_, Etapa::Fechamento, noDisco_) : 0;
    const bool fechado = platform::closeFile(fd_, &motivo);
    fd_ = -1;
    if (ok && (e || !fechado))
        ok = falhou(Etapa::Fechamento, e ? platform::errorText(e) : motivo);
    if (!ok) {
        limpa();
        return false;
    }
    completo_ = true;
    return true;
}

// On success the temporary name is cleared, so neither limpa nor the destructor removes the
// installed file. completo_ is reset, so a second instala reports that the file was not opened.
// The result of the folder sync is not checked.
bool ArquivoNovo::instala()
{
    if (!completa())
        return false;
    QString motivo;
    const int e = falhaSimulada(destino_, Etapa::Substituicao, noDisco_);
    if (e || !platform::replaceFile(temporario_, destino_, &motivo)) {
        falhou(Etapa::Substituicao, e ? platform::errorText(e) : motivo);
        limpa();
        return false;
    }
    temporario_.clear();
    completo_ = false;
    platform::syncFolder(QFileInfo(destino_).absolutePath());
    return true;
}

bool ArquivoNovo::conclui()
{
    return instala();
}

// erro_ is left as it is, so erro() still explains the failure after cleanup.
void ArquivoNovo::limpa()
{
    if (fd_ >= 0) {
        platform::closeFile(fd_, nullptr);
        fd_ = -1;
    }
    if (!temporario_.isEmpty()) {
        QFile::remove(temporario_);
        temporario_.clear();
    }
    buffer_.clear();
    completo_ = false;
}

void ArquivoNovo::abandona()
{
    if (isOpen())
        QIODevice::close();
    limpa();
}

// An empty string means success. A short write count means that writeData refused the data.
QString gravaArquivo(const QString &destino, const QByteArray &dados)
{
    ArquivoNovo arquivo;
    if (!arquivo.abre(destino))
        return arquivo.erro();
    if (arquivo.write(dados) != dados.size() || !arquivo.conclui())
        return arquivo.erro();
    return QString();
}

// The whole source is read into memory before the new file is written.
QString copiaArquivo(const QString &origem, const QString &destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler o arquivo %1: %2")
            .arg(nativo(origem), entrada.errorString());
    const QByteArray dados = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        return QStringLiteral("Não foi possível ler o arquivo %1: %2")
            .arg(nativo(origem), entrada.errorString());
    return gravaArquivo(destino, dados);
}

// Every file is completed before any destination is touched. comoEra turns false only when an
// older file could not be put back.
QString instalaJuntos(const std::vector<ArquivoNovo *> &arquivos, bool *comoEra)
{
    if (comoEra)
        *comoEra = true;
    for (ArquivoNovo *a : arquivos)
        if (!a->completa())
            return a->erro();

    // The older file of each target keeps a second name (a hard link, no
    // copy) until every new file is in place.
    struct Anterior {
        ArquivoNovo *arquivo;
        QString copia; // empty: there was no older file
    };
    std::vector<Anterior> anteriores;
    const auto apagaCopias = [&anteriores] {
        for (const Anterior &a : anteriores)
            if (!a.copia.isEmpty())
                QFile::remove(a.copia);
    };
    for (ArquivoNovo *a : arquivos) {
        Anterior anterior{a, QString()};
        // ehLink also catches a dangling link, for which exists() is false, so that entry is kept
        // too.
        if (QFileInfo::exists(a->destino()) || ehLink(a->destino())) {
            QString motivo;
            bool guardada = false;
            for (int tentativa = 0; tentativa < 16 && !guardada; ++tentativa) {
                anterior.copia = nomeTemporario(a->destino(), QStringLiteral(".anterior"));
                guardada = platform::linkFile(a->destino(), anterior.copia, &motivo);
            }
            // A file system without second names gets a copy.
            if (!guardada) {
                motivo = copiaArquivo(a->destino(), anterior.copia);
                guardada = motivo.isEmpty();
            }
            // All temporaries and saved copies are removed here, and no destination has been
            // replaced yet.
            if (!guardada) {
                apagaCopias();
                for (ArquivoNovo *b : arquivos)
                    b->abandona();
                return QStringLiteral("Não foi possível guardar o arquivo %1 antes de "
                                      "substituí-lo: %2")
                    .arg(nativo(a->destino()), motivo);
            }
        }
        anteriores.push_back(anterior);
    }

    // Files are installed in the order given. When the one at index i fails, indexes 0..i-1 are
    // put back in reverse order, and the error texts are joined with '\r'.
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        if (arquivos[i]->instala())
            continue;
        QString erro = arquivos[i]->erro();
        // The ones already in place are put back, the last first.
        for (std::size_t j = i; j-- > 0;) {
            const Anterior &a = anteriores[j];
            const QString destino = a.arquivo->destino();
            QString motivo;
            // A target that had no older file counts as restored when the new file is removed or
            // nothing remains there.
            const bool devolvido = a.copia.isEmpty()
                                       ? (QFile::remove(destino) || !QFileInfo::exists(destino))
                                       : platform::replaceFile(a.copia, destino, &motivo);
            if (!devolvido) {
                erro += QStringLiteral("\rO arquivo %1 não pôde voltar a ser o anterior%2")
                            .arg(nativo(destino),
                                 a.copia.isEmpty() ? QStringLiteral(".")
                                                   : QStringLiteral(" (%1); o anterior está em %2.")
                                                         .arg(motivo, nativo(a.copia)));
                anteriores[j].copia.clear(); // kept for the user
                if (comoEra)
                    *comoEra = false;
            }
        }
        // The file that failed has already been cleaned up by its own instala, so only the later
        // ones are abandoned.
        for (std::size_t j = i + 1; j < arquivos.size(); ++j)
            arquivos[j]->abandona();
        apagaCopias();
        return erro;
    }
    apagaCopias();
    return QString();
}

bool ehLink(const QString &caminho)
{
    return QFileInfo(caminho).isSymLink();
}

} // namespace tcerj
