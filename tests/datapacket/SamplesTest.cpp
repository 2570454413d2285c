// Real datapackets written by other programs: every one must load with the
// right values, characters included. Read in place from the shared samples.
#include "datapacket/DataPacket.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using tcerj::DataPacket;
using tcerj::FieldKind;

namespace {

QString sample(const char *relative)
{
    return QDir(tcerj::test::samplesDir()).filePath(QLatin1String(relative));
}

DataPacket load(const char *relative)
{
    DataPacket p;
    EXPECT_TRUE(p.loadFromFile(sample(relative))) << p.errorString().toStdString();
    return p;
}

std::string s(const QString &text)
{
    return text.toStdString();
}

// The shared samples live outside the repository. A machine that lacks them
// says so loudly instead of failing every reader test.
class Samples : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDir(tcerj::test::samplesDir()).exists())
            GTEST_SKIP() << "shared sample files not found at "
                         << tcerj::test::samplesDir().toStdString()
                         << " (configure with -DTCERJ_SAMPLES_DIR=...)";
    }
};

} // namespace

TEST_F(Samples, Cp1252WithoutDeclarationAppliesChangeLogAndKeepsMemoCharacters)
{
    const DataPacket p = load("datapackets/xml/cp1252_noencoding_changelog_memo.xml");
    EXPECT_EQ(p.loadedFormat(), DataPacket::Format::Xml);
    ASSERT_EQ(p.fieldNames(), (QStringList{"Id", "Descricao", "Programa"}));
    EXPECT_EQ(p.field(0).subtype, "Autoinc");
    EXPECT_TRUE(p.field(0).readOnly);
    EXPECT_EQ(p.field(2).kind(), FieldKind::Text); // bin.hex SUBTYPE="Text"
    EXPECT_EQ(p.params().value("AUTOINCVALUE"), "9");
    EXPECT_FALSE(p.params().contains("CHANGE_LOG"));

    // 34 stored versions; only the current, not deleted ones show.
    ASSERT_EQ(p.rowCount(), 4);
    QStringList ids;
    for (int r = 0; r < p.rowCount(); ++r)
        ids << p.text(r, "Id");
    EXPECT_EQ(ids, (QStringList{"5", "6", "7", "8"}));
    EXPECT_EQ(p.value(0, "Id").toLongLong(), 5);

    bool sawQuotes = false;
    for (int r = 0; r < p.rowCount(); ++r) {
        const QString memo = p.value(r, "Programa").toString();
        if (memo.contains(QString::fromUtf8("printf(“última execução”);")))
            sawQuotes = true;
        EXPECT_FALSE(memo.contains(QChar(0xFFFD))) << s(memo);
    }
    EXPECT_TRUE(sawQuotes);
    // Character references keep CR LF and TAB; entities decode.
    const QString first = p.value(0, "Programa").toString();
    EXPECT_TRUE(first.contains("\r\n")) << s(first);
    EXPECT_TRUE(first.contains("\t"));
    EXPECT_TRUE(first.contains("i<2"));
}

TEST_F(Samples, Utf8DeclaredKeepsAccentsAndMissingAttributeIsNull)
{
    const DataPacket p = load("datapackets/xml/utf8_ptbr_clientes.xml");
    ASSERT_EQ(p.fieldCount(), 13);
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.field(p.fieldIndex("Nome")).width, 50);
    EXPECT_EQ(p.value(0, "Logradouro").toString(),
              QString::fromUtf8("Avenida João de Souza Celestino"));
    EXPECT_EQ(p.value(0, "cidade").toString(), QString::fromUtf8("Muriaé"));
    EXPECT_TRUE(p.isNull(0, p.fieldIndex("Complemento")));
    EXPECT_EQ(p.value(0, "CEP").toString(), "36884195");
}

TEST_F(Samples, FixedBcdValuesAreExactAndAbsentKeyIsNull)
{
    const DataPacket p = load("datapackets/xml/fixed_bcd_changelog.xml");
    ASSERT_EQ(p.rowCount(), 2);
    const int valor = p.fieldIndex("valor");
    EXPECT_EQ(p.field(valor).kind(), FieldKind::Decimal);
    EXPECT_EQ(p.field(valor).decimals, 2);
    EXPECT_EQ(p.value(0, valor).toString(), "646.00");
    EXPECT_EQ(p.value(1, valor).toString(), "54165.00");
    EXPECT_TRUE(p.isNull(0, p.fieldIndex("id")));
    EXPECT_EQ(p.value(1, "nome").toString(), "xzvxzbvzx");
}

TEST_F(Samples, NestedDatasetFromAnotherWriterLoads)
{
    const DataPacket p = load("datapackets/xml/nested_aspel_pedido.xml");
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.value(0, "CVE_CLPV").toString(), "         1");
    EXPECT_EQ(p.value(0, "MODULO").toString(), "FACT");
    EXPECT_EQ(p.value(0, "NUM_ALMA").toLongLong(), 1);
    EXPECT_EQ(p.value(0, "TIPCAMB").toDouble(), 1.0);

    const int dt = p.fieldIndex("dtfield");
    ASSERT_EQ(p.field(dt).kind(), FieldKind::Nested);
    const auto detail = p.value(0, dt).value<tcerj::DataPacketPtr>();
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(detail->value(0, "CVE_ART").toString(), "ALS.1");
    EXPECT_EQ(detail->value(1, "PREC").toDouble(), 699.0);
    EXPECT_TRUE(detail->isNull(0, detail->fieldIndex("PREC_SINREDO"))); // r8 written as ""
    EXPECT_TRUE(detail->isNull(0, detail->fieldIndex("REG_GPOPROD")));  // declared, never written
    EXPECT_EQ(detail->fieldIndex("G_GPOPROD"), -1);                     // written, never declared

    // The nested table survives a save and a new load.
    DataPacket again;
    ASSERT_TRUE(again.loadFromData(p.toXml())) << s(again.errorString());
    const auto detail2 = again.value(0, "dtfield").value<tcerj::DataPacketPtr>();
    ASSERT_TRUE(detail2);
    EXPECT_EQ(detail2->rowCount(), 2);
    EXPECT_EQ(detail2->value(1, "STR_OBS").toString(), "fdewfwe");
}

TEST_F(Samples, BinaryCp1252WithChangeLogAndUnchangedValues)
{
    const DataPacket p = load("datapackets/binary/cp1252_ptbr_clientes_changelog.cds");
    EXPECT_EQ(p.loadedFormat(), DataPacket::Format::Binary);
    ASSERT_EQ(p.fieldNames(),
              (QStringList{"Codigo", "Nome", "Endereco", "Cidade", "Estado", "Fone"}));
    EXPECT_EQ(p.field(0).type, "i4");
    EXPECT_EQ(p.field(0).subtype, "Autoinc");
    EXPECT_EQ(p.field(1).type, "string");
    EXPECT_EQ(p.field(1).width, 50);
    EXPECT_EQ(p.field(5).width, 15);
    EXPECT_EQ(p.params().value("AUTOINCVALUE"), "8");

    // 18 stored versions of 7 records.
    ASSERT_EQ(p.rowCount(), 7);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(p.value(r, "Codigo").toLongLong(), r + 1);
    EXPECT_EQ(p.value(0, "Nome").toString(), QString::fromUtf8("Carlos Maçaranduba"));
    EXPECT_EQ(p.value(0, "Estado").toString(), "SP");
    // Fone was "not changed" in the last version: it comes from the earlier one.
    EXPECT_EQ(p.value(0, "Fone").toString(), "(999)999-9999");
    EXPECT_EQ(p.value(4, "Cidade").toString(), QString::fromUtf8("Ribeirão Preto"));
    EXPECT_EQ(p.value(4, "Estado").toString(), "MG"); // the later of two edits ("Mg", then "MG")
    EXPECT_TRUE(p.isNull(1, p.fieldIndex("Fone")));
    EXPECT_TRUE(p.isNull(6, p.fieldIndex("Nome")));
    EXPECT_EQ(p.value(6, "Estado").toString(), "MG");

    // A binary file reads the same under any name, and saves as XML.
    DataPacket again;
    ASSERT_TRUE(again.loadFromData(p.toXml(), "PLANO_CONTAS_RJ.XML"));
    EXPECT_EQ(again.value(0, "Nome").toString(), QString::fromUtf8("Carlos Maçaranduba"));
    EXPECT_EQ(again.rowCount(), 7);
}
