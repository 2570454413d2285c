#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace tcerj {

// An INI file (KELM.INI, TCERJPARAM.INI) read and written the way the
// Windows profile functions treat it, because the accounting suite edits the
// same files on Windows:
// - section and key names compare without regard to (ASCII) case;
// - values are trimmed; a missing file, section or key reads as the default;
// - the file is in the Windows-1252 code page;
// - writing a key keeps every other section, key and comment, keeps the
//   file's line endings, and replaces the file atomically.
class IniFile {
public:
    // Loads `fileName`; a file that is missing or unreadable reads as empty
    // (see exists()).
    explicit IniFile(const QString &fileName);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &fileName() const { return fileName_; }
    bool exists() const { return exists_; }

    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;

    // Changes the loaded copy; save() writes it.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Drops the key's line from the loaded copy (every other line stays as it
    // is); a section left without keys goes with its header. False when the
    // section has no such key.
    bool removeKey(const QString &section, const QString &key);

    // Writes the file through a temporary file and a rename.
    bool save(QString *errorString = nullptr);

    // One-shot helpers: read a key, or change one key and save.
    static QString read(const QString &fileName, const QString &section, const QString &key,
                        const QString &defaultValue = QString());
    static bool write(const QString &fileName, const QString &section, const QString &key,
                      const QString &value, QString *errorString = nullptr);

private:
    struct Data;
    void parse();

    QString fileName_;
    QByteArray content_; // the file as it is, edited in place by setValue()
    bool exists_ = false;
    std::unique_ptr<Data> d_;
};

} // namespace tcerj
