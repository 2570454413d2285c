#include "sigfis/PastaSaida.h"

#include "sigfis/ArquivoSaida.h"
#include "util/Gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace tcerj::sigfis {

PastaSaida::PastaSaida() = default;

PastaSaida::~PastaSaida()
{
    fecha();
}

QString PastaEhLink(const QString &pasta)
{
    if (!ehLink(QDir::cleanPath(pasta)))
        return QString();
    return QStringLiteral("A pasta %1 é um link simbólico: os arquivos não são gravados através "
                          "de links.\r\rApague o link ou escolha outra pasta.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(pasta)));
}

QString PastaSaida::nomeTrava()
{
    return QStringLiteral(".sigfis-geracao.lock");
}

bool PastaSaida::abre(const QString &pasta, QString *erro)
{
    fecha();
    const QString nativa = QDir::toNativeSeparators(pasta);
    if (const QString link = PastaEhLink(pasta); !link.isEmpty()) {
        *erro = link;
        return false;
    }
    // Two runs started together may both find the folder missing: the one
    // that loses the race finds it made.
    if (!QFileInfo(pasta).isDir() && !QDir().mkdir(pasta) && !QFileInfo(pasta).isDir()) {
        *erro = QStringLiteral("Não foi possível criar a pasta %1").arg(nativa);
        return false;
    }
    auto trava = std::make_unique<QLockFile>(QDir(pasta).filePath(nomeTrava()));
    // A run may take long: the lock is never stale by age, only when the
    // process that holds it is gone.
    trava->setStaleLockTime(0);
    bool travada = trava->tryLock(0);
    if (!travada && trava->error() == QLockFile::LockFailedError) {
        // A lock that names no process is one whose run was killed while it
        // was writing it (or one being written this instant): after a moment
        // with nothing in it, it holds the folder for nobody.
        qint64 pid = 0;
        QString maquina, programa;
        for (int tentativa = 0; tentativa < 10 && !trava->getLockInfo(&pid, &maquina, &programa);
             ++tentativa)
            QThread::msleep(100);
        if (!trava->getLockInfo(&pid, &maquina, &programa) && trava->removeStaleLockFile())
            travada = trava->tryLock(0);
    }
    if (!travada) {
        if (trava->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString maquina, programa;
            trava->getLockInfo(&pid, &maquina, &programa);
            *erro = QStringLiteral("A pasta %1 está sendo usada por outra geração de arquivos "
                                   "(processo %2 \"%3\" em %4).\r\rAguarde o fim dessa geração "
                                   "ou escolha outra pasta.")
                        .arg(nativa)
                        .arg(pid)
                        .arg(programa, maquina);
        } else {
            *erro = QStringLiteral("Não foi possível gravar na pasta %1.").arg(nativa);
        }
        return false;
    }
    trava_ = std::move(trava);

    // Temporary files of a run that was killed: no run holds the folder now.
    const QFileInfoList restos =
        QDir(pasta).entryInfoList({QStringLiteral("*") + ArquivoSaida::sufixoTemporario()},
                                  QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &resto : restos)
        QFile::remove(resto.filePath());
    return true;
}

void PastaSaida::fecha()
{
    if (trava_)
        trava_->unlock();
    trava_.reset();
}

} // namespace tcerj::sigfis
