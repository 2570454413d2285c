#include "config/IniFile.h"

#include "util/Cp1252.h"
#include "util/Gravacao.h"

#include <QFile>

// The values are Windows-1252 bytes; SimpleIni keeps them as they are and the
// conversion happens here, so no UTF conversion layer is wanted.
#define SI_NO_CONVERSION
// Debian's header keeps the member definitions behind SI_IMPLEMENTATION (they
// are also built into libsimpleini); this is the only file that includes it,
// so the templates are instantiated here and no library is linked.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace tcerj {

struct IniFile::Data {
    // CSimpleIniA compares section and key names without regard to case.
    // Multi-key so that, as with the Windows functions, the first of two
    // equal keys is the one read (and the one setValue() changes).
    CSimpleIniA ini{false, true, false};
};

namespace {

std::string bytes(const QString &text)
{
    const QByteArray b = toCp1252(text);
    return std::string(b.constData(), size_t(b.size()));
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Name of a "[section]" line; empty when the line is not a section header.
QByteArray sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return QByteArray();
    const qsizetype end = t.indexOf(']');
    return end < 0 ? QByteArray() : t.mid(1, end - 1).trimmed();
}

bool isComment(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    return t.startsWith(';') || t.startsWith('#');
}

} // namespace

IniFile::IniFile(const QString &fileName) : fileName_(fileName), d_(std::make_unique<Data>())
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        content_ = file.readAll();
        exists_ = true;
    }
    parse();
}

IniFile::~IniFile() = default;

void IniFile::parse()
{
    d_->ini.Reset();
    d_->ini.LoadData(content_.constData(), size_t(content_.size()));
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const char *v = d_->ini.GetValue(bytes(section).c_str(), bytes(key).c_str(), nullptr);
    if (!v)
        return defaultValue;
    return fromCp1252(QByteArray(v)).trimmed();
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return d_->ini.GetValue(bytes(section).c_str(), bytes(key).c_str(), nullptr) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    CSimpleIniA::TNamesDepend names;
    d_->ini.GetAllKeys(bytes(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const auto &n : names)
        result << fromCp1252(QByteArray(n.pItem));
    return result;
}

// The line of the key is changed where it stands, as the Windows profile
// functions do; a library rewrite of the whole file would drop comments
// that follow the last key and reflow blank lines.
void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray eol = content_.contains("\r\n") || content_.isEmpty() ? "\r\n" : "\n";
    const QByteArray sec = toCp1252(section);
    // A line break inside a key or value would start a new line of the file
    // (a new key or section); it is written as a space.
    auto oneLine = [](QString text) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        return toCp1252(text);
    };
    const QByteArray k = oneLine(key);
    const QByteArray v = oneLine(value);

    QList<QByteArray> lines;
    if (!content_.isEmpty())
        lines = content_.split('\n');
    if (content_.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }

    qsizetype sectionLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sameName(sectionName(lines[i]), sec)) {
            sectionLine = i;
            break;
        }
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << '[' + sec + ']' << k + '=' + v;
    } else {
        qsizetype lastEntry = sectionLine;
        bool done = false;
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            if (!sectionName(line).isEmpty())
                break;
            if (isComment(line) || line.trimmed().isEmpty())
                continue;
            lastEntry = i;
            const qsizetype eq = line.indexOf('=');
            if (eq >= 0 && sameName(line.left(eq), k)) {
                lines[i] = line.left(eq).trimmed() + '=' + v;
                done = true;
                break;
            }
        }
        if (!done)
            lines.insert(lastEntry + 1, k + '=' + v);
    }
    content_ = lines.join(eol);
    content_ += eol;
    parse();
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    const QByteArray eol = content_.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray sec = toCp1252(section);
    const QByteArray k = toCp1252(key);
    QList<QByteArray> lines = content_.split('\n');
    const bool finalBreak = content_.endsWith('\n');
    if (finalBreak)
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    qsizetype sectionLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sameName(sectionName(lines[i]), sec)) {
            sectionLine = i;
            break;
        }
    }
    if (sectionLine < 0)
        return false;
    qsizetype end = sectionLine + 1;
    while (end < lines.size() && sectionName(lines[end]).isEmpty())
        ++end;
    bool removed = false;
    bool othersLeft = false;
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        const QByteArray &line = lines[i];
        if (isComment(line) || line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        if (!removed && eq >= 0 && sameName(line.left(eq), k)) {
            lines.removeAt(i);
            --i;
            --end;
            removed = true;
            continue;
        }
        othersLeft = true;
    }
    if (!removed)
        return false;
    if (!othersLeft) {
        // The header goes with the section's blank lines and comments; a
        // section that ended the file leaves no blank line behind.
        lines.remove(sectionLine, end - sectionLine);
        if (sectionLine == lines.size()) {
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
        }
    }
    content_ = lines.join(eol);
    if (finalBreak && !lines.isEmpty())
        content_ += eol;
    parse();
    return true;
}

bool IniFile::save(QString *errorString)
{
    if (const QString falha = gravaArquivo(fileName_, content_); !falha.isEmpty()) {
        if (errorString)
            *errorString = falha;
        return false;
    }
    exists_ = true;
    return true;
}

QString IniFile::read(const QString &fileName, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    return IniFile(fileName).value(section, key, defaultValue);
}

bool IniFile::write(const QString &fileName, const QString &section, const QString &key,
                    const QString &value, QString *errorString)
{
    IniFile ini(fileName);
    ini.setValue(section, key, value);
    return ini.save(errorString);
}

} // namespace tcerj
