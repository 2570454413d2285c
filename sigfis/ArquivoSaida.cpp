/*
 * Implements the run's output file on top of ArquivoNovo. prepara opens a new temporary file, and
 * escreveRegistro converts each record to Windows-1252 and appends CR LF. The file then ends in
 * one of three ways: conclui (or completa followed by instala), descarta, or abandona. Failures
 * never throw; each stores its text in erro_ and returns false. A process-wide hook set by
 * defineFalhaEscrita can make any write fail as a full disk would.
 */
#include "sigfis/ArquivoSaida.h"

#include "util/Cp1252.h"
#include "util/platform/Platform.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace tcerj::sigfis {

namespace {

// Shared by every ArquivoSaida in the process with no lock, so a test sets it before any write
// starts; left empty, no failure is simulated.
ArquivoSaida::FalhaEscrita falhaEscrita;

} // namespace

void ArquivoSaida::defineFalhaEscrita(FalhaEscrita falha)
{
    falhaEscrita = std::move(falha);
}

QString ArquivoSaida::sufixoTemporario()
{
    return ArquivoNovo::sufixoTemporario();
}

ArquivoSaida::~ArquivoSaida()
{
    abandona();
}

bool ArquivoSaida::prepara(const QString &caminhoCompleto)
{
    // Drops a temporary file left by an earlier prepara, so one object can be reused for the next
    // file; the older final file is not touched.
    abandona();
    destino_ = caminhoCompleto;
    erro_.clear();
    gravados_ = 0;
    // "Orgao.txt.<process>-<random>.parcial": unique to this run and file.
    if (!file_.abre(destino_)) {
        erro_ = file_.erro();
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
    // Asked before the real write, with the bytes written so far, so a test can fail the file at a
    // chosen offset; the message uses the system's text for ENOSPC.
    if (falhaEscrita && !falhaEscrita(destino_, gravados_)) {
        erro_ = QStringLiteral("Erro ao gravar o arquivo %1: %2")
                    .arg(destino_, platform::errorText(ENOSPC));
        return false;
    }
    // A short write counts as failure, and gravados_ grows only after a full record is written.
    if (file_.write(bytes) != bytes.size()) {
        erro_ = file_.erro();
        return false;
    }
    gravados_ += bytes.size();
    return true;
}

bool ArquivoSaida::conclui()
{
    // Reached after abandona or a failed prepara: the error names the destination instead of
    // passing the call on to ArquivoNovo.
    if (!file_.isOpen()) {
        erro_ = QStringLiteral("O arquivo %1 não foi aberto.").arg(destino_);
        return false;
    }
    if (!file_.conclui()) {
        erro_ = file_.erro();
        return false;
    }
    return true;
}

bool ArquivoSaida::completa()
{
    if (!file_.isOpen()) {
        erro_ = QStringLiteral("O arquivo %1 não foi aberto.").arg(destino_);
        return false;
    }
    if (!file_.completa()) {
        erro_ = file_.erro();
        return false;
    }
    return true;
}

bool ArquivoSaida::instala()
{
    if (!file_.instala()) {
        erro_ = file_.erro();
        return false;
    }
    return true;
}

bool ArquivoSaida::descarta()
{
    // Never prepared (empty destino_) means nothing to delete, so this succeeds.
    abandona();
    if (destino_.isEmpty())
        return true;
    const QFileInfo antigo(destino_);
    // QFileInfo::exists follows links and is false for a dangling one; isSymLink makes such a link
    // at the final name get removed too.
    if ((antigo.exists() || antigo.isSymLink()) && !QFile::remove(destino_)) {
        erro_ = QStringLiteral("Não foi possível apagar o arquivo %1").arg(destino_);
        return false;
    }
    return true;
}

void ArquivoSaida::abandona()
{
    file_.abandona();
}

} // namespace tcerj::sigfis
