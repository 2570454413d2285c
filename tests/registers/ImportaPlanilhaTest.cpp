// The importer of the court's code lists: the three workbook formats, the
// per-row rules and the refusals that leave the old lists alone.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "support/ZipTeste.h"

#include "datapacket/DataPacket.h"
#include "registers/ImportaPlanilha.h"
#include "registers/PastaTrabalho.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Runs the importer of the court's code lists end to end. A fixture workbook in .xls, .xlsx and
// .ods form goes through importaPlanilha into a temporary TD and D folder, and the six output XML
// files are either loaded back as DataPackets or compared byte for byte. Lower-level tests call
// lePastaTrabalho to read a workbook into a PastaTrabalho and converteListas to turn it into
// ListasTce, so a sheet can be altered in memory between the two steps. Refusal cases first make a
// good import, snapshot every output with saidas(), and then check the snapshot after each failed
// attempt.
QString workbook(const char *ext)
{
    // All three formats are the same fixture, listas-tce, so their outputs can be compared file by
    // file.
    return test::fixturesDir() + QStringLiteral("/workbooks/listas-tce.") + QLatin1String(ext);
}

QByteArray readAll(const QString &name)
{
    QFile f(name);
    // A file that cannot be opened gives an empty array, so saidas() records a missing output as
    // empty instead of failing, and snapshots compare without special cases.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The six files one good import writes, relative to the temporary root: five go under TD and one
// under D, which is why the refusal test expects five files in TD.
const QStringList kSaidas = {QStringLiteral("TD/ESP_RECEITA_RJ_2013.XML"),
                             QStringLiteral("TD/ESP_DESPESA_RJ_2013.XML"),
                             QStringLiteral("TD/FONTE_RECURSO_RJ_2013.XML"),
                             QStringLiteral("TD/PLANO_CONTAS_RJ.XML"),
                             QStringLiteral("TD/CONFIG_PLANO_CONTAS_RJ_2013.XML"),
                             QStringLiteral("D/PLANO_CONTAS_RJ.XML")};

class ImportaPlanilhaTest : public ::testing::Test {
protected:
    // Creates the TD and D subfolders the importer writes into; QTemporaryDir removes itself with
    // the fixture, so each test starts with no outputs.
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("TD"));
        QDir(dir.path()).mkpath(QStringLiteral("D"));
    }
    QString td() const { return dir.path() + QStringLiteral("/TD/"); }
    QString d() const { return dir.path() + QStringLiteral("/D/"); }

    // Both folder arguments end with a slash, as td() and d() build them.
    ResultadoImportacao importa(const QString &arquivo)
    {
        return importaPlanilha(arquivo, td(), d());
    }
    // Contents of every output file, by name.
    QMap<QString, QByteArray> saidas() const
    {
        QMap<QString, QByteArray> m;
        for (const QString &s : kSaidas)
            m.insert(s, readAll(dir.path() + u'/' + s));
        return m;
    }
    // A failed load is reported with the file name but still returns an empty packet, so a
    // following ASSERT_EQ on rowCount stops the test.
    DataPacket carrega(const QString &nome)
    {
        DataPacket p;
        EXPECT_TRUE(p.loadFromFile(dir.path() + u'/' + nome)) << nome.toStdString();
        return p;
    }

    QTemporaryDir dir;
};

} // namespace

// The table shows how the column is split: 0102 and 01/02 give 01 and 02, a lone 7 goes to the
// second code with impostos set, 10203 keeps only 10 as the second code with impostos set, and
// empty or non-digit text gives nothing.
TEST(FonteDoPlano, DigitsOfTheFundSourceColumn)
{
    struct Caso {
        const char *coluna, *f1, *f2;
        bool impostos;
    };
    const Caso casos[] = {{"0102", "01", "02", false},  {"7", "", "7", true},
                          {"", "", "", false},          {"10203", "", "10", true},
                          {"01/02", "01", "02", false}, {"x", "", "", false}};
    for (const Caso &c : casos) {
        const FonteDoPlano f = fonteDoPlano(QString::fromUtf8(c.coluna));
        EXPECT_EQ(f.fonCodigo1, QString::fromUtf8(c.f1)) << c.coluna;
        EXPECT_EQ(f.fonCodigo2, QString::fromUtf8(c.f2)) << c.coluna;
        EXPECT_EQ(f.impostos, c.impostos) << c.coluna;
    }
}

TEST_F(ImportaPlanilhaTest, TheThreeFormatsGiveTheSameFiles)
{
    // The .xls is imported first, and its outputs become the reference that the other two formats
    // must match byte for byte.
    ResultadoImportacao r = importa(workbook("xls"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    // gravados lists the written files, one per entry of kSaidas.
    EXPECT_EQ(r.gravados.size(), 6);
    const auto doXls = saidas();

    // Receita: the blank first cell ends the sheet; the kind's first letter in upper case.
    DataPacket receita = carrega(QStringLiteral("TD/ESP_RECEITA_RJ_2013.XML"));
    ASSERT_EQ(receita.rowCount(), 3);
    EXPECT_EQ(receita.text(0, QStringLiteral("ANO")), QStringLiteral("2013"));
    EXPECT_EQ(receita.text(0, QStringLiteral("CODIGO")), QStringLiteral("11120200"));
    EXPECT_EQ(receita.text(0, QStringLiteral("TIPO")), QStringLiteral("S"));
    EXPECT_EQ(receita.text(1, QStringLiteral("TIPO")), QStringLiteral("A"));
    EXPECT_EQ(receita.text(2, QStringLiteral("DESCRICAO")),
              QStringLiteral("Cota-Parte do Fundo de Participação dos Municípios"));
    EXPECT_EQ(carrega(QStringLiteral("TD/FONTE_RECURSO_RJ_2013.XML")).rowCount(), 4);

    DataPacket plano = carrega(QStringLiteral("D/PLANO_CONTAS_RJ.XML"));
    ASSERT_EQ(plano.rowCount(), 5);
    // Each chart row is reduced to FONCODIGO1|FONCODIGO2|IMPOSTOS|TIPO, so one comparison covers
    // the fund-source split and the type of all five rows; IMPOSTOS is written as the text True or
    // False.
    QStringList fontes;
    for (int i = 0; i < plano.rowCount(); ++i)
        fontes << plano.text(i, QStringLiteral("FONCODIGO1")) + u'|' +
                      plano.text(i, QStringLiteral("FONCODIGO2")) + u'|' +
                      plano.text(i, QStringLiteral("IMPOSTOS")) + u'|' +
                      plano.text(i, QStringLiteral("TIPO"));
    // Rows 2 and 3 follow the fonteDoPlano table above: 7 gives an empty first code, 7 and True,
    // and a five-digit source keeps 10 with True; row 0 shows that an empty source gives False.
    EXPECT_EQ(fontes, (QStringList{QStringLiteral("||False|0"), QStringLiteral("01|02|False|1"),
                                   QStringLiteral("|7|True|A"), QStringLiteral("|10|True|S"),
                                   QStringLiteral("01|02|False|1")}));
    // SEQ is stored as an integer value, not as text, so it is compared as a qlonglong QVariant.
    EXPECT_EQ(plano.value(1, QStringLiteral("SEQ")), QVariant(qlonglong(2)));
    EXPECT_EQ(plano.text(1, QStringLiteral("DESCRCONTA")), QStringLiteral("Conta Bancária"));

    // The working copy under TD carries the same five chart rows under its own field names, and
    // CODIGO_TCE is left null rather than empty.
    DataPacket copia = carrega(QStringLiteral("TD/CONFIG_PLANO_CONTAS_RJ_2013.XML"));
    ASSERT_EQ(copia.rowCount(), 5);
    EXPECT_EQ(copia.text(1, QStringLiteral("BALCO")), QStringLiteral("111110100"));
    EXPECT_EQ(copia.text(1, QStringLiteral("TITCO")),
              QStringLiteral("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"));
    EXPECT_EQ(copia.text(1, QStringLiteral("TIPO")), QStringLiteral("1"));
    EXPECT_TRUE(copia.isNull(1, copia.fieldIndex(QStringLiteral("CODIGO_TCE"))));

    // Importing again into the same folders overwrites the .xls outputs, so byte equality shows
    // that the three readers yield identical lists.
    for (const char *ext : {"xlsx", "ods"}) {
        r = importa(workbook(ext));
        ASSERT_TRUE(r.ok) << ext << ": " << r.mensagem.toStdString();
        const auto outros = saidas();
        for (const QString &s : kSaidas)
            EXPECT_EQ(outros.value(s), doXls.value(s)) << ext << " " << s.toStdString();
    }
}

TEST_F(ImportaPlanilhaTest, RefusedWorkbooksLeaveTheOldListsAsTheyWere)
{
    // A good .ods import first gives outputs that every refused case must leave unchanged byte for
    // byte.
    ASSERT_TRUE(importa(workbook("ods")).ok);
    const auto antes = saidas();
    const QByteArray xlsx = readAll(workbook("xlsx"));
    const QByteArray xls = readAll(workbook("xls"));

    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *trecho; // of the message
    };
    // A cut-off zip, a cut-off or empty .xls, and a semicolon text file must each be named as
    // damaged or as no workbook. A short binary header with a marker must be reported as password
    // protected.
    const Caso casos[] = {
        {"cortado.xlsx", xlsx.left(xlsx.size() / 2), "está danificado"},
        {"cortado.xls", xls.left(2000), "está danificado"},
        {"vazio.xls", QByteArray(), "está danificado"},
        {"texto.xls", QByteArray("ANO;CODIGO\r\n2013;1\r\n"), "não é uma pasta de trabalho"},
        {"senha.xlsx",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0') +
             QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
         "protegida por senha"},
    };
    // The bad files are written to the temporary root, not to TD, so the final count of TD files
    // sees only outputs.
    for (const Caso &c : casos) {
        const QString arquivo = dir.path() + u'/' + QLatin1String(c.nome);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        const ResultadoImportacao r = importa(arquivo);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.trecho))) << r.mensagem.toStdString();
        // Every refusal ends with the same cancel text, whatever its cause.
        EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("Importação Cancelada!!!")));
        EXPECT_EQ(saidas(), antes) << c.nome;
    }
    // A path that does not exist gets the fixed not-found message rather than a damaged-file one.
    const ResultadoImportacao r = importa(dir.path() + QStringLiteral("/nada.xls"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));
    EXPECT_EQ(saidas(), antes);
    // Nothing of the refused imports is left behind.
    EXPECT_EQ(QDir(td()).entryList(QDir::Files).size(), 5);
}

TEST_F(ImportaPlanilhaTest, SheetsOfTheWrongShapeAreNamedWithTheirRow)
{
    // The workbook is read once and each case alters a copy, so converteListas sees sheet shapes
    // the fixture files never have.
    PastaTrabalho pasta;
    FalhaPasta falha;
    QString detalhe;
    ASSERT_TRUE(lePastaTrabalho(workbook("xlsx"), &pasta, &falha, &detalhe))
        << detalhe.toStdString();
    ListasTce listas;
    QString erro;

    PastaTrabalho semPlano = pasta;
    semPlano.planilhas.pop_back();
    // Dropping the last sheet leaves three, and the message counts the sheets found and names the
    // missing fourth one by its role.
    EXPECT_FALSE(converteListas(semPlano, &listas, &erro));
    EXPECT_EQ(erro, QStringLiteral("A pasta de trabalho tem 3 planilha(s): a planilha 4 (Plano de "
                                   "Contas) não foi encontrada. Importação Cancelada!!!"));

    PastaTrabalho estreita = pasta;
    for (auto &linha : estreita.planilhas[3].linhas)
        linha.resize(5);
    // Cutting every chart row to five cells is reported with the sheet's role, its own tab name
    // and the eight columns required.
    EXPECT_FALSE(converteListas(estreita, &listas, &erro));
    EXPECT_EQ(erro, QStringLiteral("A planilha 4 (Plano de Contas, \"Plano\") tem 5 coluna(s); são "
                                   "necessárias 8. Importação Cancelada!!!"));

    PastaTrabalho letra = pasta;
    letra.planilhas[3].linhas[2][3] = QStringLiteral("dois");
    // Row index 2 and column index 3 appear as linha 3, coluna 4, so positions are told one-based;
    // the bad cell is named by its value and by the field SEQ it feeds.
    EXPECT_FALSE(converteListas(letra, &listas, &erro));
    EXPECT_EQ(erro, QStringLiteral("A planilha 4 (Plano de Contas, \"Plano\"), linha 3, coluna 4, "
                                   "tem o valor \"dois\", que não serve para o campo SEQ. "
                                   "Importação Cancelada!!!"));
}

TEST_F(ImportaPlanilhaTest, SampleWorkbooksOpenOrAreRefusedPlainly)
{
    const QDir amostras(test::samplesDir() + QStringLiteral("/workbooks"));
    // The sample folder is optional; without it the test is skipped rather than failed.
    if (!amostras.exists())
        GTEST_SKIP() << "no sample workbooks";
    ASSERT_TRUE(importa(workbook("xls")).ok);
    const auto antes = saidas();
    const QStringList arquivos = amostras.entryList(QDir::Files);
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString &nome : arquivos) {
        PastaTrabalho pasta;
        FalhaPasta falha;
        QString detalhe;
        // Every sample must at least be read into one or more sheets; only the conversion may
        // refuse it.
        EXPECT_TRUE(lePastaTrabalho(amostras.filePath(nome), &pasta, &falha, &detalhe))
            << nome.toStdString() << ": " << detalhe.toStdString();
        EXPECT_FALSE(pasta.planilhas.empty()) << nome.toStdString();
        const ResultadoImportacao r = importa(amostras.filePath(nome));
        // A refused sample passes as long as it ends with the cancel text and the earlier outputs
        // stay as they were.
        if (!r.ok) {
            EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("Importação Cancelada!!!")))
                << r.mensagem.toStdString();
            EXPECT_EQ(saidas(), antes) << nome.toStdString();
        }
    }
}

namespace {

// A minimal ODF content.xml header with one sheet named Receita; ods() places the given rows
// between it and kFimOds and zips the result as content.xml alone.
const char *const kCabecalhoOds =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
    "<office:spreadsheet><table:table table:name=\"Receita\">";
const char *const kFimOds = "</table:table></office:spreadsheet></office:body>"
                            "</office:document-content>";

QByteArray ods(const QByteArray &linhas)
{
    return test::zipCom({{QStringLiteral("content.xml"), kCabecalhoOds + linhas + kFimOds}});
}

// A minimal xlsx package: a workbook with one sheet linked through rId1 to sheet1.xml, whose
// sheetData receives the given rows; no shared-strings part is written, and the rows used here
// hold inline strings.
QByteArray xlsx(const QByteArray &linhas)
{
    return test::zipCom(
        {{QStringLiteral("xl/workbook.xml"),
          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships\"><sheets><sheet name=\"Receita\" sheetId=\"1\" r:id=\"rId1\"/>"
          "</sheets></workbook>"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
          "</Relationships>"},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          "<worksheet><sheetData>" + linhas + "</sheetData></worksheet>"}});
}

} // namespace

// Small hostile workbooks (huge declared or repeated dimensions, cells far to
// the right, a part that inflates past any list, a forged .xls) are refused
// by their limit, quickly and without taking the machine's memory.
TEST_F(ImportaPlanilhaTest, WorkbooksPastTheLimitsAreRefused)
{
    QByteArray distantes; // a cell in column IV (the 256th) on each of 20 000 rows
    // The file holds 20 000 values, but placing them in column 256 spans a grid of 20 000 × 256 =
    // 5 120 000 cells, which the case expects to be named in células.
    for (int r = 1; r <= 20'000; ++r)
        distantes += QStringLiteral("<row r=\"%1\"><c r=\"IV%1\" t=\"inlineStr\"><is><t>x</t>"
                                    "</is></c></row>")
                         .arg(r)
                         .toLatin1();
    QByteArray xls = readAll(workbook("xls"));
    // The DIMENSION record of every sheet forged to a million rows.
    for (qsizetype i = xls.indexOf(QByteArray("\x00\x02\x0e\x00", 4)); i >= 0;
         i = xls.indexOf(QByteArray("\x00\x02\x0e\x00", 4), i + 1)) {
        // Bytes 8 to 11 after each match are overwritten; the case below expects the refusal to
        // mention 1.048.576 linhas.
        xls[i + 8] = 0;
        xls[i + 9] = 0;
        xls[i + 10] = 0x10;
        xls[i + 11] = 0;
    }
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *trecho; // of the explanation
    };
    // Each file is small on disk but declares or expands past the reader's limits: 1 048 576
    // repeated rows of 30 cells, one row of 1 000 repeated columns, cells far to the right, a 65
    // MiB content.xml of spaces, and the forged .xls.
    const Caso casos[] = {
        {"linhas-repetidas.ods",
         ods("<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
             "office:value-type=\"string\" table:number-columns-repeated=\"30\"><text:p>x"
             "</text:p></table:table-cell></table:table-row>"),
         "células"},
        {"colunas-repetidas.ods",
         ods("<table:table-row><table:table-cell office:value-type=\"float\" "
             "office:value=\"1\" table:number-columns-repeated=\"1000\"/></table:table-row>"),
         "coluna 256"},
        {"distantes.xlsx", xlsx(distantes), "células"},
        {"bomba.ods",
         test::zipCom({{QStringLiteral("content.xml"),
                        kCabecalhoOds + QByteArray(65 * 1024 * 1024, ' ') + kFimOds}}),
         "content.xml"},
        {"dimensoes.xls", xls, "1.048.576 linhas"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.path() + u'/' + QLatin1String(c.nome);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        // Every input stays under 2 MiB, so the refusal comes from what the file declares or
        // expands to, not from its size on disk.
        EXPECT_LT(c.conteudo.size(), 2 * 1024 * 1024);
        PastaTrabalho pasta;
        FalhaPasta falha;
        QString detalhe;
        // The reader itself refuses with GrandeDemais, and the full import turns that into the
        // limits message.
        EXPECT_FALSE(lePastaTrabalho(arquivo, &pasta, &falha, &detalhe));
        EXPECT_EQ(falha, FalhaPasta::GrandeDemais) << detalhe.toStdString();
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(c.trecho))) << detalhe.toStdString();
        const ResultadoImportacao r = importa(arquivo);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("passa dos limites da importação")))
            << r.mensagem.toStdString();
    }

    // A file larger than any workbook of lists is not even opened.
    const QString grande = dir.path() + QStringLiteral("/grande.xlsx");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04");
        // Only the zip signature and a length one byte past kMaxArquivo are written, so the
        // refusal can come only from the size check.
        ASSERT_TRUE(f.resize(limitesPasta::kMaxArquivo + 1));
    }
    PastaTrabalho pasta;
    FalhaPasta falha;
    QString detalhe;
    EXPECT_FALSE(lePastaTrabalho(grande, &pasta, &falha, &detalhe));
    EXPECT_EQ(falha, FalhaPasta::GrandeDemais);

    // The empty tail a spreadsheet program writes (typed cells repeated over
    // every column of every remaining row) is nothing, not a limit passed.
    const QString cauda = dir.path() + QStringLiteral("/cauda.ods");
    {
        QFile f(cauda);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One row holding ANO, then 1 048 575 repeated rows of 16 384 typed but empty cells; the
        // reader must drop this empty tail instead of counting it against the limits.
        f.write(ods("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>ANO"
                    "</text:p></table:table-cell></table:table-row><table:table-row "
                    "table:number-rows-repeated=\"1048575\"><table:table-cell "
                    "office:value-type=\"string\" table:number-columns-repeated=\"16384\"/>"
                    "</table:table-row>"));
    }
    ASSERT_TRUE(lePastaTrabalho(cauda, &pasta, &falha, &detalhe)) << detalhe.toStdString();
    ASSERT_EQ(pasta.planilhas.size(), 1u);
    // Only the ANO row remains, so trailing empty rows are not counted in numeroLinhas.
    EXPECT_EQ(pasta.planilhas[0].numeroLinhas(), 1);
    EXPECT_EQ(textoCelula(pasta.planilhas[0].celula(0, 0)), QStringLiteral("ANO"));
}

// The bar follows the whole build of the lists: a call at the start of
// each sheet, one per hundredth of the rows (not one per row), never going
// back, and 100 once, at the end.
TEST_F(ImportaPlanilhaTest, ProgressIsToldPerSheetAndPerBlockOfRowsUpTo100)
{
    PastaTrabalho pasta;
    FalhaPasta falha;
    QString detalhe;
    ASSERT_TRUE(lePastaTrabalho(workbook("xlsx"), &pasta, &falha, &detalhe))
        << detalhe.toStdString();
    // Adds 2 000 expense rows with codes 33900000 to 33901999 to the second sheet, so that sheet
    // is most of the work and the bar must move inside it.
    for (int i = 0; i < 2000; ++i)
        pasta.planilhas[1].linhas.push_back(
            {QStringLiteral("2013"), QStringLiteral("3390%1").arg(i, 4, 10, QChar(u'0')),
             QStringLiteral("ITEM %1").arg(i), QStringLiteral("A")});

    QStringList eventos; // "etapa" texts and percentages, in order
    QList<int> valores;
    AcompanhamentoImportacao acomp;
    // Both callbacks log into one list, so the order of stage texts and percentages can be
    // checked.
    acomp.etapa = [&](const QString &t) { eventos << t; };
    acomp.percentual = [&](int p) {
        eventos << QString::number(p);
        valores << p;
    };
    ListasTce listas;
    QString erro;
    ASSERT_TRUE(converteListas(pasta, &listas, &erro, acomp)) << erro.toStdString();
    // The three rows of the fixture plus the 2 000 added.
    EXPECT_EQ(listas.despesa.rowCount(), 2003);

    ASSERT_FALSE(valores.isEmpty());
    EXPECT_EQ(valores.first(), 0);
    EXPECT_EQ(valores.last(), 100);
    // 100 is told exactly once, and is_sorted checks that the values never fall, repeats allowed.
    EXPECT_EQ(valores.count(100), 1);
    EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
    // Between 90 and 106 calls means about one per hundredth of the rows plus one per start, not
    // one per row.
    EXPECT_GE(valores.size(), 90); // the rows of sheet 2 move the bar step by step
    EXPECT_LE(valores.size(), 106);
    // Each sheet (and the working copy of the chart) starts with where the
    // bar stands.
    int inicios = 0;
    // Each text that starts with Inicio must be followed at once by a number, the position of the
    // bar.
    for (int i = 0; i < eventos.size(); ++i) {
        if (!eventos[i].startsWith(QStringLiteral("Inicio")))
            continue;
        ++inicios;
        ASSERT_LT(i + 1, eventos.size());
        bool numero = false;
        eventos[i + 1].toInt(&numero);
        EXPECT_TRUE(numero) << eventos[i].toStdString();
    }
    // Five starts: four sheets and the working copy of the chart.
    EXPECT_EQ(inicios, 5);
    // The sheet of 2000 rows goes from the first sheet's share to past 90 %.
    const int inicioDespesa =
        int(eventos.indexOf(QStringLiteral("Inicio da ESPECIFICAÇÃO DA DESPESAS")));
    const int fimDespesa =
        int(eventos.indexOf(QStringLiteral("Fim da ESPECIFICAÇÃO DA DESPESAS ")));
    ASSERT_GE(inicioDespesa, 0);
    ASSERT_GT(fimDespesa, inicioDespesa);
    // The expense sheet starts near 0 because the first sheet has few rows, and reaches 98 or more
    // because its 2 000 rows are nearly all the work.
    EXPECT_LE(eventos[inicioDespesa + 1].toInt(), 1);
    EXPECT_GE(eventos[fimDespesa - 1].toInt(), 98);
}
