#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace tcerj {

// The file version of a Windows executable: major, minor, release, build.
struct FileVersion {
    std::array<quint16, 4> parts{};

    // The four numbers in decimal, one after another with no separator
    // (8.0.1.67 gives "80167").
    QString concatenated() const;
    // The four numbers joined by dots.
    QString dotted() const;
};

// Reads the fixed file-info block (VS_FIXEDFILEINFO) of the version resource
// of a PE executable from its bytes. The file is parsed, not loaded, so the
// result is the same on every operating system. Empty when the bytes are not
// a PE image or it has no version resource.
std::optional<FileVersion> readFileVersion(const QByteArray &image);

// The version of the file written as concatenated(); "0" when the file is
// missing, unreadable or carries no version block.
QString VersaoArquivo(const QString &fileName);

// The running program's version as four decimal numbers joined by dots.
QString VersaoSistema();

// True when `version` (a VersaoArquivo result: decimal digits) is at least
// `minimum` read as an integer. Compared as digit strings, so a result too long
// for any integer type is still ordered correctly; anything that is not a
// digit string counts as 0.
bool versionAtLeast(const QString &version, quint64 minimum);

} // namespace tcerj
