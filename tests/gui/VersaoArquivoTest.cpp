/*
 * Checks the file-version reader on PE images built in memory by buildPe or written to disk by
 * writePe. readFileVersion returns an optional version that prints either concatenated or dotted;
 * VersaoArquivo gives the concatenated text for a file path, with "0" when there is none, and
 * versionAtLeast compares such a text with a numeric minimum.
 */
#include "PeBuilder.h"

#include "util/VersaoArquivo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;
using tcerj::test::buildPe;
using tcerj::test::PeOptions;

// Concatenated means the four numbers in decimal run together with no padding or separator: {8, 2,
// 116, 445} gives "8"+"2"+"116"+"445" = "82116445". The cases cover both the PE32 and PE32+
// layouts and the largest 16-bit parts.
TEST(VersaoArquivo, ReadsTheFixedFileVersionOfPeImages)
{
    struct Case {
        std::array<quint16, 4> version;
        bool pe32Plus;
        const char *expected;
    } cases[] = {
        {{8, 0, 1, 67}, false, "80167"},
        {{8, 0, 0, 167}, false, "800167"},
        {{8, 0, 0, 166}, true, "800166"},
        {{8, 2, 116, 445}, true, "82116445"},
        {{65535, 65535, 65535, 65535}, false, "65535655356553565535"},
    };
    for (const Case &c : cases) {
        PeOptions o;
        o.version = c.version;
        o.pe32Plus = c.pe32Plus;
        const auto v = readFileVersion(buildPe(o));
        ASSERT_TRUE(v.has_value()) << c.expected;
        EXPECT_EQ(v->concatenated(), QString::fromLatin1(c.expected));
    }
    PeOptions o;
    o.version = std::array<quint16, 4>{8, 2, 116, 445};
    EXPECT_EQ(readFileVersion(buildPe(o))->dotted(), QStringLiteral("8.2.116.445"));
}

// Each option spoils one part of an otherwise good image, and every one of them must give no
// value.
TEST(VersaoArquivo, ImagesWithoutAVersionBlockGiveNothing)
{
    PeOptions noDirectory;
    noDirectory.resourceDirectory = false;
    PeOptions otherResource;
    otherResource.resourceType = 3; // icons only
    PeOptions spoilt;
    spoilt.badSignature = true;
    PeOptions empty;
    empty.version.reset();
    for (const PeOptions &o : {noDirectory, otherResource, spoilt, empty})
        EXPECT_FALSE(readFileVersion(buildPe(o)).has_value());

    EXPECT_FALSE(readFileVersion(QByteArray()).has_value());
    EXPECT_FALSE(readFileVersion(QByteArray("MZ")).has_value());
    EXPECT_FALSE(readFileVersion(QByteArray("\x7f"
                                            "ELF\x02\x01\x01",
                                            7))
                     .has_value());
    // Every truncation that cuts into the version block is refused without
    // reading past the end (the block ends 0x460 + 92 bytes into the image).
    const QByteArray good = buildPe();
    // 0x460 + 92 is 1212, so sizes 0, 3, ... 1209 are sampled, each shorter than the block's end.
    for (int size = 0; size < 0x460 + 92; size += 3)
        EXPECT_FALSE(readFileVersion(good.left(size)).has_value()) << size;
}

TEST(VersaoArquivo, FileResultIsZeroWhenMissingOrWithoutVersion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("quivra8.exe"));
    ASSERT_TRUE(test::writePe(good));
    // The default PeOptions version concatenates to "80167", which the file read returns
    // unchanged.
    EXPECT_EQ(VersaoArquivo(good), QStringLiteral("80167"));

    EXPECT_EQ(VersaoArquivo(dir.filePath(QStringLiteral("absent.exe"))), QStringLiteral("0"));
    PeOptions none;
    none.resourceDirectory = false;
    const QString bare = dir.filePath(QStringLiteral("bare.exe"));
    ASSERT_TRUE(test::writePe(bare, none));
    EXPECT_EQ(VersaoArquivo(bare), QStringLiteral("0"));
}

// Compared as whole numbers: "80167" is below 800167, a leading zero changes nothing, and empty or
// dotted text is never at least the minimum. A 20-digit text larger than any quint64 still counts
// as at least 82116445.
TEST(VersaoArquivo, VersionsCompareAsIntegers)
{
    struct Case {
        const char *version;
        quint64 minimum;
        bool atLeast;
    } cases[] = {
        {"800167", 800167, true},
        {"800166", 800167, false},
        {"800168", 800167, true},
        {"80167", 800167, false}, // fewer digits: smaller
        {"0800167", 800167, true},
        {"0", 800167, false},
        {"", 800167, false},
        {"8.0.0.167", 800167, false},
        {"82116445", 82116445, true},
        {"82116444", 82116445, false},
        {"65535655356553565535", 82116445, true}, // beyond 64 bits
    };
    for (const Case &c : cases)
        EXPECT_EQ(versionAtLeast(QString::fromLatin1(c.version), c.minimum), c.atLeast)
            << c.version;
}

TEST(VersaoArquivo, VersaoSistemaHasFourNumbers)
{
    EXPECT_EQ(VersaoSistema().split(QLatin1Char('.')).size(), 4);
}
