#include "sigfis/ArquivoSaida.h"

#include "util/Cp1252.h"
#include "util/platform/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace tcerj::sigfis {

namespace {

ArquivoSaida::FalhaEscrita falhaEscrita;

} // namespace

void ArquivoSaida::defineFalhaEscrita(FalhaEscrita falha)
{
    falhaEscrita = std::move(falha);
}

QString ArquivoSaida::sufixoTemporario()
{
    return QStringLiteral(".parcial");
}

ArquivoSaida::~ArquivoSaida()
{
    abandona();
}

bool ArquivoSaida::prepara(const QString &caminhoCompleto)
{
    abandona();
    destino_ = caminhoCompleto;
    erro_.clear();
    gravados_ = 0;
    // "Orgao.txt.<process>-<random>.parcial": unique to this run and file; a
    // name already taken (by anything) is never opened, another is drawn.
    QString motivo;
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const QString nome =
            QStringLiteral("%1.%2-%3%4")
                .arg(destino_)
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                .arg(sufixoTemporario());
        const int fd = platform::createNewFile(nome, &motivo);
        if (fd < 0)
            continue;
        if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            motivo = file_.errorString();
            QFile::remove(nome);
            continue;
        }
        temporario_ = nome;
        return true;
    }
    erro_ = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino_, motivo);
    return false;
}

bool ArquivoSaida::escreveRegistro(const QString &registro)
{
    // The fields were cut and padded counting UTF-16 units; a character
    // outside the Basic Multilingual Plane takes two of them, so it becomes
    // "??" and the record keeps its exact length.
    QByteArray bytes;
    if (std::any_of(registro.cbegin(), registro.cend(), [](QChar c) { return c.isSurrogate(); })) {
        QString texto = registro;
        for (QChar &c : texto)
            if (c.isSurrogate())
                c = QLatin1Char('?');
        bytes = toCp1252(texto);
    } else {
        bytes = toCp1252(registro);
    }
    bytes.append("\r\n", 2);
    if (falhaEscrita && !falhaEscrita(destino_, gravados_)) {
        erro_ = QStringLiteral("Erro ao gravar o arquivo %1: %2")
                    .arg(destino_, QStringLiteral("No space left on device"));
        return false;
    }
    if (file_.write(bytes) != bytes.size()) {
        erro_ =
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(destino_, file_.errorString());
        return false;
    }
    gravados_ += bytes.size();
    return true;
}

bool ArquivoSaida::conclui()
{
    if (!file_.isOpen()) {
        erro_ = QStringLiteral("O arquivo %1 não foi aberto.").arg(destino_);
        return false;
    }
    bool gravado = file_.flush() && platform::syncFile(file_.handle());
    const QString motivo = file_.errorString();
    file_.close();
    gravado = gravado && file_.error() == QFileDevice::NoError;
    if (!gravado) {
        erro_ = QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(destino_, motivo);
        abandona();
        return false;
    }
    QString falha;
    if (!platform::replaceFile(temporario_, destino_, &falha)) {
        erro_ = QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(destino_, falha);
        abandona();
        return false;
    }
    temporario_.clear();
    return true;
}

bool ArquivoSaida::descarta()
{
    abandona();
    if (destino_.isEmpty())
        return true;
    const QFileInfo antigo(destino_);
    if ((antigo.exists() || antigo.isSymLink()) && !QFile::remove(destino_)) {
        erro_ = QStringLiteral("Não foi possível apagar o arquivo %1").arg(destino_);
        return false;
    }
    return true;
}

void ArquivoSaida::abandona()
{
    if (file_.isOpen())
        file_.close();
    if (!temporario_.isEmpty()) {
        QFile::remove(temporario_);
        temporario_.clear();
    }
}

} // namespace tcerj::sigfis
