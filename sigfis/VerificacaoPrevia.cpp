#include "sigfis/VerificacaoPrevia.h"
#include "config/ArquivosInstalacao.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "sigfis/Entrada.h"
#include "sigfis/PastaSaida.h"
#include "util/platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcerj::sigfis {

QString VerificaPastaGravavel(const QString &pasta)
{
    const QString nativa = QDir::toNativeSeparators(pasta);
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("A pasta %1 não existe.").arg(nativa);
    // The one sure test is to create a file there (permissions, a read-only
    // volume, a full disk of inodes).
    const QString prova = QDir(pasta).filePath(QStringLiteral(".sigfis-teste-%1%2")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(QStringLiteral(".parcial")));
    QFile::remove(prova);
    QString motivo;
    const int fd = platform::createNewFile(prova, &motivo);
    if (fd < 0)
        return QStringLiteral("Não é possível gravar na pasta %1: %2").arg(nativa, motivo);
    QFile f;
    if (f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        f.close();
    QFile::remove(prova);
    return QString();
}

QString VerificaArquivoGravavel(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString nativo = QDir::toNativeSeparators(arquivo);
    if (info.isDir() && !info.isSymLink())
        return QStringLiteral("Não é possível gravar o arquivo %1: é uma pasta.").arg(nativo);
    // A link of that name is replaced by the new file, never written through:
    // what counts is the folder.
    if (info.exists() && !info.isSymLink()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
            return QStringLiteral("Não é possível gravar o arquivo %1: %2")
                .arg(nativo, f.errorString());
        return QString();
    }
    const QString pasta = info.absolutePath();
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("Não é possível gravar o arquivo %1: a pasta %2 não existe.")
            .arg(nativo, QDir::toNativeSeparators(pasta));
    const QString problema = VerificaPastaGravavel(pasta);
    return problema.isEmpty()
               ? QString()
               : QStringLiteral("Não é possível gravar o arquivo %1.\r%2").arg(nativo, problema);
}

QString VerificaAntesDeGerar(const PastasGeracao &pastas, const QString &pastaMensal)
{
    // The relationship files, as the generators load them.
    for (const QString &tipo : {QStringLiteral("FONTREC"), QStringLiteral("ESPDES"),
                                QStringLiteral("ESPREC"), QStringLiteral("PLANO")}) {
        OrigemXML origem;
        if (!OrigemCarregaXML(tipo, &origem))
            continue;
        const QString pasta = origem.pasta == QLatin1String("D") ? pastas.dados : pastas.tabdef;
        const QString arquivo = ArquivoNaPasta(pasta, origem.arquivo);
        DataPacket dados;
        if (!dados.loadFromFile(arquivo) ||
            (!origem.filtro.trimmed().isEmpty() && !dados.setFilter(origem.filtro)))
            return QStringLiteral("O arquivo de parâmetros %1 não pôde ser lido:\r%2")
                .arg(QDir::toNativeSeparators(arquivo), dados.errorString());
    }

    // The month folder is never a link: a test file would be written through it.
    if (const QString link = PastaEhLink(pastaMensal); !link.isEmpty())
        return link;
    // The output folder: the month folder when it exists, else the folder it
    // will be made in.
    const QString saida = QFileInfo(pastaMensal).isDir()
                              ? pastaMensal
                              : QFileInfo(QDir::cleanPath(pastaMensal)).absolutePath();
    if (const QString p = VerificaPastaGravavel(saida); !p.isEmpty())
        return p;

    const QString log = QDir(pastas.programa).filePath(arquivos::logErros);
    if (const QString p = VerificaArquivoGravavel(log); !p.isEmpty())
        return QStringLiteral("O log de erros não pode ser gravado.\r") + p;
    return QString();
}

} // namespace tcerj::sigfis
