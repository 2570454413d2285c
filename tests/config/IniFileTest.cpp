/*
 * Checks the Windows-1252 text conversion and the INI reader and writer built on it. Reads must
 * behave like the Windows profile functions: section and key names ignore case, values are
 * trimmed, a present but empty key beats the default, and a missing file or section reads as
 * empty. The static write changes one key in place and leaves every other line, comment and line
 * ending as it was. An IniFile object can also drop keys in memory and save, losing any section
 * that ends up empty.
 */
#include "config/IniFile.h"
#include "support/FixtureDatabase.h"
#include "util/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// content.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file; QFile closes it on leaving scope, so the bytes are on disk before the
// code under test opens it.
void writeAll(const QString &name, const QByteArray &content)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(Cp1252, MapsTheWholeCodePage)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {{'A', u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
                          {0x93, 0x201C}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xC7, u'Ç'},
                          {0xE3, u'ã'},   {0xFF, 0x00FF}};
    for (const Case &c : cases) {
        const QByteArray b(1, char(c.byte));
        EXPECT_EQ(fromCp1252(b), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.unicode))), b) << int(c.byte);
    }
    // All 256 bytes must survive decoding and re-encoding unchanged, so no byte value is lost or
    // merged with another.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    // The emoji takes two UTF-16 units yet yields a single '?', as does the one-unit U+0100,
    // giving a?b?c.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u0100b\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_FALSE(isCp1252(QStringLiteral("\u0100")));
    EXPECT_TRUE(isCp1252(QStringLiteral("São José €")));
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir{test::testWorkDir() + QStringLiteral("/ini-XXXXXX")};
    QString file() const { return dir.filePath(QStringLiteral("KELM.INI")); }
};

TEST_F(IniFileTest, ReadsLikeTheWindowsProfileFunctions)
{
    // Covers a leading comment, a mixed-case section, spaces around key and value, an empty value,
    // a blank-only value and raw Windows-1252 bytes that must decode to the accented letters.
    writeAll(file(),
             "; installation\r\n[Kelm]\r\nAno = 2013 \r\nServidor=\r\n"
             "Diretorio_Servidor=   \r\nCidade=S\xC3O JOS\xC9\r\n[ZIVOV]\r\nBLOCO_NOTAS=x\r\n");
    const IniFile ini(file());
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.value(QStringLiteral("KELM"), QStringLiteral("ANO")), QStringLiteral("2013"));
    EXPECT_EQ(ini.value(QStringLiteral("kelm"), QStringLiteral("ano")), QStringLiteral("2013"));
    // The key exists with no value, so the empty string wins over the default "d".
    EXPECT_EQ(ini.value(QStringLiteral("KELM"), QStringLiteral("Servidor"), QStringLiteral("d")),
              QString());
    // A value made only of spaces trims to empty.
    EXPECT_EQ(ini.value(QStringLiteral("KELM"), QStringLiteral("Diretorio_Servidor")), QString());
    EXPECT_EQ(ini.value(QStringLiteral("KELM"), QStringLiteral("CIDADE")),
              QStringLiteral("SÃO JOSÉ"));
    EXPECT_EQ(ini.value(QStringLiteral("KELM"), QStringLiteral("Nada"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(ini.value(QStringLiteral("NADA"), QStringLiteral("Ano")), QString());

    const IniFile missing(dir.filePath(QStringLiteral("NONE.INI")));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.value(QStringLiteral("KELM"), QStringLiteral("Ano")), QString());
}

TEST_F(IniFileTest, WritingAKeyKeepsTheRestOfTheFile)
{
    writeAll(file(), "; configuration of the suite\r\n"
                     "[KELM]\r\n"
                     "; data root\r\n"
                     "Caminho_Base_Dados=C:\\KELM_8\\CIDADES\\X\\\r\n"
                     "Ano=2013\r\n"
                     "\r\n"
                     "[ZIVOV]\r\n"
                     "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n"
                     "; last comment\r\n");
    // Lower-case names find ZIVOV/BLOCO_NOTAS; the line keeps its original key spelling and the
    // value is stored in Windows-1252.
    ASSERT_TRUE(IniFile::write(file(), QStringLiteral("zivov"), QStringLiteral("bloco_notas"),
                               QStringLiteral("C:\\Editores\\Ação.exe")));
    // A new key goes right after the last key of its section, before the blank line that separates
    // it from the next section.
    ASSERT_TRUE(IniFile::write(file(), QStringLiteral("KELM"), QStringLiteral("Servidor"),
                               QStringLiteral("srv")));
    // A missing section is appended after a blank line. Each CR and LF in the value turns into a
    // space, so both line breaks become double spaces and the text cannot open a new section or
    // replace KELM/Ano, as the reread below confirms.
    ASSERT_TRUE(IniFile::write(file(), QStringLiteral("PCERJ"), QStringLiteral("ZERAR_CONCILIA"),
                               QStringLiteral("N\r\n[KELM]\r\nAno=1999")));

    EXPECT_EQ(readAll(file()), QByteArray("; configuration of the suite\r\n"
                                          "[KELM]\r\n"
                                          "; data root\r\n"
                                          "Caminho_Base_Dados=C:\\KELM_8\\CIDADES\\X\\\r\n"
                                          "Ano=2013\r\n"
                                          "Servidor=srv\r\n"
                                          "\r\n"
                                          "[ZIVOV]\r\n"
                                          "BLOCO_NOTAS=C:\\Editores\\A\xE7\xE3o.exe\r\n"
                                          "; last comment\r\n"
                                          "\r\n"
                                          "[PCERJ]\r\n"
                                          "ZERAR_CONCILIA=N  [KELM]  Ano=1999\r\n"));

    const IniFile reread(file());
    EXPECT_EQ(reread.value(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")),
              QStringLiteral("C:\\Editores\\Ação.exe"));
    EXPECT_EQ(reread.value(QStringLiteral("KELM"), QStringLiteral("Ano")), QStringLiteral("2013"));
    // keys() lists names as spelled in the file, in file order, including the appended one.
    EXPECT_EQ(reread.keys(QStringLiteral("KELM")),
              (QStringList{QStringLiteral("Caminho_Base_Dados"), QStringLiteral("Ano"),
                           QStringLiteral("Servidor")}));
}

TEST_F(IniFileTest, NewFileAndLinuxLineEndings)
{
    ASSERT_TRUE(IniFile::write(file(), QStringLiteral("PCERJ"), QStringLiteral("NOME"),
                               QStringLiteral("José")));
    EXPECT_EQ(readAll(file()), QByteArray("[PCERJ]\r\nNOME=Jos\xE9\r\n"));

    // With LF-only endings the write keeps LF and changes only the first of the two Ano lines.
    writeAll(file(), "[KELM]\nAno=2013\nAno=2014\n");
    EXPECT_EQ(IniFile::read(file(), QStringLiteral("KELM"), QStringLiteral("ANO")),
              QStringLiteral("2013")); // the first of two equal keys, as on Windows
    ASSERT_TRUE(IniFile::write(file(), QStringLiteral("KELM"), QStringLiteral("ano"),
                               QStringLiteral("2015")));
    EXPECT_EQ(readAll(file()), QByteArray("[KELM]\nAno=2015\nAno=2014\n"));
}

TEST_F(IniFileTest, SaveFailureIsReportedAndLeavesNoFile)
{
    // The parent folder does not exist, so the write fails, the message names the full path and no
    // file appears.
    const QString name = dir.filePath(QStringLiteral("missing-folder/TCERJPARAM.INI"));
    QString error;
    EXPECT_FALSE(IniFile::write(name, QStringLiteral("PCERJ"), QStringLiteral("NOME"),
                                QStringLiteral("x"), &error));
    EXPECT_TRUE(error.contains(name)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(IniFileTest, RemovingKeysKeepsTheRestAndDropsAnEmptiedSection)
{
    writeAll(file(), QByteArray("[KELM]\r\nAno=2013\r\n\r\n[ZIVOV]\r\nCONT_RESP=ANA\r\n"
                                "bloco_notas=/usr/bin/kate\r\n\r\n[OUTRA]\r\nX=1\r\n"));
    IniFile ini(file());
    EXPECT_FALSE(ini.removeKey(QStringLiteral("ZIVOV"), QStringLiteral("ELABORADOR")));
    EXPECT_FALSE(ini.removeKey(QStringLiteral("NADA"), QStringLiteral("X")));
    EXPECT_TRUE(ini.removeKey(QStringLiteral("zivov"), QStringLiteral("CONT_RESP")));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(file()), QByteArray("[KELM]\r\nAno=2013\r\n\r\n[ZIVOV]\r\n"
                                          "bloco_notas=/usr/bin/kate\r\n\r\n[OUTRA]\r\nX=1\r\n"));
    // The object keeps its contents after save, so reads need no reload.
    EXPECT_EQ(ini.value(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")),
              QStringLiteral("/usr/bin/kate"));

    // Emptying ZIVOV and OUTRA drops their headers and the blank lines around them, so the file
    // ends right after the last KELM key.
    EXPECT_TRUE(ini.removeKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")));
    EXPECT_TRUE(ini.removeKey(QStringLiteral("OUTRA"), QStringLiteral("X")));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(file()), QByteArray("[KELM]\r\nAno=2013\r\n"));
}
