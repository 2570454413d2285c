#include "sigfis/ArquivoSaida.h"

#include "util/Cp1252.h"

#include <QFileInfo>

#include <algorithm>

namespace tcerj::sigfis {

ArquivoSaida::~ArquivoSaida()
{
    if (file_.isOpen())
        descarta();
}

QString ArquivoSaida::nomeTemporario(const QString &caminhoCompleto)
{
    return caminhoCompleto + QStringLiteral(".parcial");
}

bool ArquivoSaida::prepara(const QString &caminhoCompleto)
{
    if (file_.isOpen())
        descarta();
    destino_ = caminhoCompleto;
    erro_.clear();
    if (QFile::exists(destino_) && !QFile::remove(destino_)) {
        erro_ = QStringLiteral("Não foi possível apagar o arquivo %1").arg(destino_);
        return false;
    }
    file_.setFileName(nomeTemporario(destino_));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        erro_ = QStringLiteral("Não foi possível criar o arquivo %1: %2")
                    .arg(file_.fileName(), file_.errorString());
        return false;
    }
    return true;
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
    if (file_.write(bytes) != bytes.size()) {
        erro_ =
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(destino_, file_.errorString());
        return false;
    }
    return true;
}

bool ArquivoSaida::conclui()
{
    if (!file_.isOpen())
        return false;
    const bool gravado = file_.flush();
    file_.close();
    if (!gravado || file_.error() != QFileDevice::NoError) {
        erro_ =
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(destino_, file_.errorString());
        QFile::remove(file_.fileName());
        return false;
    }
    QFile::remove(destino_);
    if (!QFile::rename(file_.fileName(), destino_)) {
        erro_ =
            QStringLiteral("Não foi possível renomear %1 para %2").arg(file_.fileName(), destino_);
        return false;
    }
    return true;
}

void ArquivoSaida::descarta()
{
    if (file_.isOpen())
        file_.close();
    if (!file_.fileName().isEmpty())
        QFile::remove(file_.fileName());
    if (!destino_.isEmpty())
        QFile::remove(destino_);
}

} // namespace tcerj::sigfis
