/*
 * Resolves where the installation keeps its configuration and data: the folder of KELM.INI (an
 * override, else the program folder, else on non-Windows systems the per-user folder), the
 * per-user copy of a configuration file under APPDATA when TERMINAL_SERVICES is S, and the folder
 * behind each path code. Each reader of KELM.INI here finds the file through arquivoKelm, which
 * goes through PastaConfiguracao and configurationFolder, so setConfigurationFolder affects all of
 * them. Caminho reads the KELM section once per call and joins the configured roots, fixed
 * subfolder names and the exercise year, creating some folders on the way. File names are matched
 * without regard to case through arquivoSemCaixa.
 */
#include "config/Configuration.h"

#include "config/IniFile.h"
#include "util/Gravacao.h"
#include "util/platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcerj {

namespace {

// Set only by setConfigurationFolder: absolute with a trailing separator when not empty, and empty
// when there is no override.
QString configFolderOverride;

// Appends "/" unless the text already ends with either separator, so "/opt/k" gives "/opt/k/" and
// "C:\K\" stays as it is. An empty text stays empty, so callers can still test for emptiness.
QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

// Separator to append to a folder text: the one the text already uses;
// the platform's own when it has none.
QString separatorOf(const QString &path)
{
    // A backslash wins when the text holds both separators: "C:\a/b" gives "\".
    if (path.contains(u'\\'))
        return QStringLiteral("\\");
    if (path.contains(u'/'))
        return QStringLiteral("/");
    return QDir::separator() == u'\\' ? QStringLiteral("\\") : QStringLiteral("/");
}

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(u'\\') || path.endsWith(u'/');
}

// Sets the message only when the caller asked for one, and always returns an empty text, so a path
// function can return the result of fail directly.
QString fail(QString *errorString, const QString &text)
{
    if (errorString)
        *errorString = text;
    return QString();
}

QString invalidInteger(const QString &value)
{
    return QStringLiteral("\"%1\" não é um valor inteiro válido").arg(value);
}

// "create": one level, as the folder may sit on a share whose parent exists.
bool createFolder(const QString &folder, QString *errorString)
{
    // A folder that already exists counts as success. mkdir makes only the last level, so a
    // missing parent fails with the message.
    if (QFileInfo(folder).isDir() || QDir().mkdir(folder))
        return true;
    fail(errorString, QStringLiteral("Não é possível criar o diretório: ") + folder);
    return false;
}

} // namespace

QString programFolder()
{
    // Without a QCoreApplication instance the current folder is used instead.
    QString dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return withSeparator(dir);
}

QString pastaInstalacaoUsuario()
{
    // XDG_CONFIG_HOME is used only when it is absolute, as the XDG base-directory rules require;
    // an empty or relative value falls back to ~/.config. cleanPath removes a doubled "/", so
    // "/home/u/.config/" gives "/home/u/.config/tcerj" before the trailing "/" is added.
    QString base = VariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return withSeparator(QDir::cleanPath(base + QStringLiteral("/tcerj")));
}

QString configurationFolder()
{
    // The override wins over any search, on every platform.
    if (!configFolderOverride.isEmpty())
        return configFolderOverride;
    const QString programa = programFolder();
#ifndef Q_OS_WIN
    // A program installed by the package (/usr/bin) keeps no configuration
    // beside itself: its installation folder is the user's, when it holds a
    // KELM.INI and the program's own folder does not.
    if (!QFileInfo::exists(arquivoSemCaixa(programa, arquivos::kelm))) {
        const QString usuario = pastaInstalacaoUsuario();
        if (QFileInfo::exists(arquivoSemCaixa(usuario, arquivos::kelm)))
            return usuario;
    }
#endif
    // On Windows, and when neither folder holds the file, the program folder is returned even
    // without a KELM.INI, so later reads simply find no keys.
    return programa;
}

void setConfigurationFolder(const QString &folder)
{
    // A relative folder is resolved against the current folder at the time of this call, not of
    // later reads.
    configFolderOverride =
        folder.isEmpty() ? QString() : withSeparator(QDir(folder).absolutePath());
}

QString PastaInicialDialogo(const QString &digitada)
{
    // Native separators become "/" before the test. A typed file name or a missing folder falls
    // back to the configuration folder.
    const QString pasta = QDir::fromNativeSeparators(digitada.trimmed());
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        return withSeparator(QDir(pasta).absolutePath());
    return configurationFolder();
}

QString VariavelAmbiente(const QString &name)
{
    // The name is passed in the local 8-bit encoding.
    return platform::environment(name.toLocal8Bit().constData());
}

QString arquivoSemCaixa(const QString &folder, const QString &name)
{
    // The exact name is tried first, so the common case needs no folder listing.
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    // An empty folder is listed as the current folder, while the returned path stays relative
    // (folder + entry). When several entries differ only in case, the first one in the listing
    // wins.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    // With no match the exact path is returned even though it does not exist, so a writer creates
    // the file under the requested spelling.
    return exact;
}

QString PastaConfiguracao(const QString &name, bool force)
{
    const QString installed = configurationFolder();

    const QString appData = VariavelAmbiente(QStringLiteral("APPDATA"));
    // Without APPDATA there is no per-user folder; the copy would otherwise
    // land in whatever the current folder is.
    if (appData.trimmed().isEmpty())
        return installed;
    // The separator follows the one APPDATA already uses.
    const QString sep = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
    const QString perUser =
        appData + sep + QStringLiteral("Kastrelo") + sep + QStringLiteral("KELM_8") + sep;

    // TERMINAL_SERVICES is always read from the installed KELM.INI, never from a per-user copy,
    // and only the exact upper-case "S" turns the copy on.
    const QString terminal = IniFile::read(arquivoSemCaixa(installed, arquivos::kelm), secaoKelm,
                                           QStringLiteral("TERMINAL_SERVICES"));
    if (terminal != QStringLiteral("S"))
        return installed;

    if (!QFileInfo::exists(arquivoSemCaixa(perUser, name)) || force) {
        // An existing copy is never overwritten, as the original copy does;
        // a new one is written whole or not at all.
        const QString copia = perUser + name;
        // Any refusal falls back to the installed folder: a file or link already at the target, a
        // folder that cannot be made, or a failed copy. copiaArquivo reports success with an empty
        // text.
        if (QFileInfo::exists(copia) || ehLink(copia) || !QDir().mkpath(perUser) ||
            !copiaArquivo(arquivoSemCaixa(installed, name), copia).isEmpty())
            return installed;
    }
    // A copy whose name differs only in case, found by arquivoSemCaixa, is used as it is.
    return QFileInfo::exists(arquivoSemCaixa(perUser, name)) ? perUser : installed;
}

QString arquivoKelm()
{
    // Resolved again at each call, so a change of TERMINAL_SERVICES is seen at once; this call may
    // create the per-user copy.
    return arquivoSemCaixa(PastaConfiguracao(arquivos::kelm, false), arquivos::kelm);
}

QString leKelm(const QString &section, const QString &key)
{
    return IniFile::read(arquivoKelm(), section, key);
}

QString cortaPastaProduto(const QString &text)
{
    static const QString product = QStringLiteral("KELM_8");
    // Tries each start position and cuts at the first match, compared in upper case. The result
    // ends with the product folder's name in upper case and no separator, even when the text wrote
    // it in lower case.
    for (qsizetype i = 0; i + product.size() <= text.size(); ++i) {
        if (text.mid(i, product.size()).toUpper() == product)
            return text.left(i) + product;
    }
    return text;
}

QString Caminho(const QString &code, QString *errorString)
{
    if (errorString)
        errorString->clear();
    // KELM.INI is read once here, and every key of this call comes from that one reading.
    const IniFile ini(arquivoKelm());
    auto key = [&](const char *name) { return ini.value(secaoKelm, QString::fromLatin1(name)); };
    const QString ano = key("Ano");
    const QString servidor = key("Servidor");
    QString servidorTabdef = key("ServidorTABDEF");
    // Empty TABDEF settings fall back: the TABDEF server to the data server, its base path to the
    // data path cut after the product folder, and its server folder to the server folder (for this
    // key a blank value also counts as empty).
    if (servidorTabdef.isEmpty())
        servidorTabdef = servidor;
    QString soServidor = key("SO_Servidor");
    if (soServidor.isEmpty())
        soServidor = QStringLiteral("WINDOWS");
    const QString baseDados = key("Caminho_Base_Dados");
    const QString dirServidor = key("Diretorio_Servidor");
    QString baseTabdef = key("Caminho_Base_Dados_TABDEF");
    if (baseTabdef.isEmpty())
        baseTabdef = cortaPastaProduto(baseDados);
    QString dirTabdef = key("Diretorio_Servidor_TABDEF");
    if (dirTabdef.trimmed().isEmpty())
        dirTabdef = dirServidor;

    const QString t = cortaPastaProduto(baseDados);
    const QString tdRoot = cortaPastaProduto(dirTabdef);
    const QString e = cortaPastaProduto(dirServidor);

    // Server-side separator: "/" for a Linux server, and also when the data
    // root is written with "/" only (a Windows-style default would leave a
    // stray "\" on such a path).
    const QString s = (soServidor.toUpper() == QStringLiteral("LINUX") ||
                       (baseDados.contains(u'/') && !baseDados.contains(u'\\')))
                          ? QStringLiteral("/")
                          : QStringLiteral("\\");

    // Codes are trimmed and compared in upper case, so " bk " means BK.
    const QString c = code.trimmed().toUpper();

    // Years back for the "A" codes: DA, DAn, BA, BAn, B2A, B3A, B4A.
    auto yearBack = [&](int n, bool *ok) -> QString {
        bool yearOk = false;
        const int year = ano.toInt(&yearOk);
        *ok = yearOk;
        if (!yearOk) {
            fail(errorString, invalidInteger(ano));
            return QString();
        }
        return QString::number(year - n);
    };
    int back = -1;
    // DA and BA take an optional count of years after the two letters: "DA" is one year back,
    // "DA3" is three years back, and "DAX" fails with the message about "X".
    if (c.startsWith(QStringLiteral("DA")) || c.startsWith(QStringLiteral("BA"))) {
        const QString rest = c.mid(2);
        bool ok = true;
        back = rest.isEmpty() ? 1 : rest.toInt(&ok);
        if (!ok)
            return fail(errorString, invalidInteger(rest));
    } else if (c == QStringLiteral("B2A") || c == QStringLiteral("B3A") ||
               c == QStringLiteral("B4A")) {
        // B2A, B3A and B4A take the count from their middle digit.
        back = c.at(1).digitValue();
    }
    QString pastAno;
    // Only these codes compute a past year here, so an Ano that is not a number fails them but not
    // codes that do not need it.
    if (back >= 0) {
        bool ok = false;
        pastAno = yearBack(back, &ok);
        if (!ok)
            return QString();
    }

    // A configured server means the D codes are paths as this workstation sees the server folder
    // (separator w, taken from that folder), and the B codes are paths as the database server sees
    // them (server:path with separator s).
    if (!servidor.isEmpty()) {
        const QString w = separatorOf(dirServidor);
        // With Servidor "srv", Caminho_Base_Dados "C:\K\" and Ano 2024, B gives
        // "srv:C:\K\ARQ2024\", and BK gives the same path without "srv:".
        const QString arqD = dirServidor + QStringLiteral("ARQ") + ano + w;
        const QString arqB = baseDados + QStringLiteral("ARQ") + ano + s;
        const QString remote = servidor + u':' + baseDados;
        if (c == QStringLiteral("D"))
            return arqD;
        if (c == QStringLiteral("B"))
            return remote + QStringLiteral("ARQ") + ano + s;
        if (c.startsWith(QStringLiteral("DA")))
            return dirServidor + QStringLiteral("ARQ") + pastAno + w;
        if (c.startsWith(QStringLiteral("BA")) || c == QStringLiteral("B2A") ||
            c == QStringLiteral("B3A") || c == QStringLiteral("B4A"))
            return remote + QStringLiteral("ARQ") + pastAno + s;
        // Uses the TABDEF server folder cut after the product folder, so the separator is added
        // only when missing.
        if (c == QStringLiteral("TD")) {
            const QString tw = separatorOf(tdRoot);
            return tdRoot + (tdRoot.endsWith(tw) ? QString() : tw) + QStringLiteral("TABDEF") + tw;
        }
        if (c == QStringLiteral("TB"))
            return servidorTabdef + u':' + baseTabdef +
                   (endsWithSeparator(baseTabdef) ? QString() : s) + QStringLiteral("TABDEF") + s;
        if (c == QStringLiteral("BK"))
            return arqB;
        // The previous year's folder on the server's own path, with no server prefix.
        if (c == QStringLiteral("BKA")) {
            bool ok = false;
            const QString year = yearBack(1, &ok);
            return ok ? baseDados + QStringLiteral("ARQ") + year + s : QString();
        }
        if (c == QStringLiteral("BKT"))
            return arqB + QStringLiteral("TEMP") + s;
        // The BCK folder is created through the workstation's view (arqD) even for BKAB, which
        // returns the server's view of the same folder. A failed creation fails both codes.
        if (c == QStringLiteral("BKAD") || c == QStringLiteral("BKAB")) {
            const QString folder = arqD + QStringLiteral("BCK") + w;
            if (!createFolder(folder, errorString))
                return QString();
            return c == QStringLiteral("BKAD") ? folder : arqB + QStringLiteral("BCK") + s;
        }
        if (c == QStringLiteral("AP"))
            return dirServidor;
        if (c == QStringLiteral("TPD") || c == QStringLiteral("TPB")) {
            const QString folder = arqD + QStringLiteral("TEMP") + w;
            if (!createFolder(folder, errorString))
                return QString();
            return c == QStringLiteral("TPD") ? folder : arqB + QStringLiteral("TEMP") + s;
        }
        if (c == QStringLiteral("DE") || c == QStringLiteral("DI")) {
            const QString folder = arqD +
                                   (c == QStringLiteral("DE") ? QStringLiteral("EXPORTA")
                                                              : QStringLiteral("IMPORTA")) +
                                   w;
            return createFolder(folder, errorString) ? folder : QString();
        }
        if (c == QStringLiteral("RTM")) {
            const QString folder = dirServidor + QStringLiteral("RTM") + w;
            return createFolder(folder, errorString) ? folder : QString();
        }
        if (c == QStringLiteral("EXE")) {
            const QString ew = separatorOf(e);
            return e + (e.endsWith(ew) ? QString() : ew);
        }
        // An unknown code gives an empty text and leaves no error message.
        return QString();
    }

    // Local installation: the data root R as seen from this workstation.
    const QString &r = baseDados;
    const QString w = separatorOf(r);
    const QString arq = r + QStringLiteral("ARQ") + ano + w;
    if (c == QStringLiteral("B") || c == QStringLiteral("D") || c == QStringLiteral("BK"))
        return arq;
    // Any DA, BA or BnA code maps to the past year's folder, whatever its first letter.
    if (back >= 0)
        return r + QStringLiteral("ARQ") + pastAno + w;
    if (c == QStringLiteral("AP"))
        return r;
    if (c == QStringLiteral("BKAD") || c == QStringLiteral("BKAB")) {
        const QString folder = arq + QStringLiteral("BCK") + w;
        return createFolder(folder, errorString) ? folder : QString();
    }
    if (c == QStringLiteral("TPB") || c == QStringLiteral("TPD")) {
        const QString folder = arq + QStringLiteral("TEMP") + w;
        return createFolder(folder, errorString) ? folder : QString();
    }
    if (c == QStringLiteral("DE") || c == QStringLiteral("DI")) {
        const QString folder =
            arq +
            (c == QStringLiteral("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + w;
        return createFolder(folder, errorString) ? folder : QString();
    }
    if (c == QStringLiteral("RTM")) {
        const QString folder = r + QStringLiteral("RTM") + w;
        return createFolder(folder, errorString) ? folder : QString();
    }
    // TD and any unknown code fall to the definition-tables folder under the data root cut after
    // the product folder, so here an unknown code does not give an empty text.
    const QString tw = separatorOf(t);
    if (c == QStringLiteral("EXE"))
        return t + (t.endsWith(tw) ? QString() : tw);
    // "TD" and any other code: the definition-tables folder.
    return t + (t.endsWith(tw) ? QString() : tw) + QStringLiteral("TABDEF") + tw;
}

} // namespace tcerj
