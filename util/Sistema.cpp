/*
 * Small file and system helpers: counting a text file's records, deleting files by a
 * folder-and-mask pattern, and passing three system queries straight to the platform layer.
 */
#include "util/Sistema.h"

#include "util/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcerj {

int ContaLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // An empty file, or one with only its first line, gives 0; a last line without a line break
    // still counts.
    f.readLine(); // the first line is not counted
    int linhas = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++linhas;
    }
    return linhas;
}

int ApagaArquivos(const QString &mascara)
{
    QString m = mascara;
    m.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype barra = m.lastIndexOf(QLatin1Char('/'));
    // With no folder part the mask applies to the current folder; "C:\\PASTA\\*.TXT" splits into
    // folder "C:/PASTA/" and filter "*.TXT".
    const QString pasta = barra < 0 ? QStringLiteral(".") : m.left(barra + 1);
    const QString filtro = barra < 0 ? m : m.mid(barra + 1);
    QDir dir(pasta);
    int apagados = 0;
    const auto arquivos = dir.entryInfoList({filtro}, QDir::Files | QDir::Hidden | QDir::System);
    // Files that cannot be removed are skipped and not counted.
    for (const QFileInfo &info : arquivos)
        if (QFile::remove(info.absoluteFilePath()))
            ++apagados;
    return apagados;
}

QString DiretorioWindows()
{
    return platform::windowsDirectory();
}

QString SerieVolume(const QString &raiz)
{
    return platform::volumeSerial(raiz);
}

QString UsuarioWindows()
{
    return platform::userName();
}

} // namespace tcerj
