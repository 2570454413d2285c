// The relationship files: fixture folder, seeding of the exercise's chart,
// the signature check and the error log.
#include "config/RelationshipFiles.h"
#include "support/TestSupport.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Turns a QString into std::string so it can be streamed into gtest failure messages.
std::string s(const QString &text)
{
    return text.toStdString();
}
// Every table and template file below is read from this fixture folder; the seeding tests also use
// it as the template folder.
QString tabdef()
{
    return QDir(test::fixturesDir()).filePath("tabdef");
}

// An unreadable or missing file gives an empty array, so comparing two missing files passes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in this void helper only returns from the helper when the open fails; the calling
// test keeps running.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Keeps the declared order, so comparing with fieldNames() also checks field order.
QStringList names(const QList<FieldDef> &fields)
{
    QStringList out;
    for (const FieldDef &f : fields)
        out << f.name;
    return out;
}

// The question expected for entity "0012": the entity shows as "12", the form NumeroEntidade
// gives, and the lines are separated by bare carriage returns.
const QString kPergunta = QString::fromUtf8(
    "Relatório sem Assinatura definida para a Entidade: \"12\" \rDeseja definir as assinaturas "
    "agora?\r\r"
    "Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.");

} // namespace

// Each fixture must load, report its stored format (only the fonteRecurso file is binary), declare
// every field its field list names with the same kind, and hold more than ten rows.
TEST(TabdefFixtures, EveryFileLoadsWithTheFieldsTheSystemReads)
{
    const struct {
        QString file;
        QList<FieldDef> fields;
        DataPacket::Format format;
    } cases[] = {
        {arquivos::planoContasModelo, camposPlanoContas(), DataPacket::Format::Xml},
        {arquivos::especificacaoReceita, camposEspecificacao(), DataPacket::Format::Xml},
        {arquivos::especificacaoDespesa, camposEspecificacao(), DataPacket::Format::Xml},
        {arquivos::fonteRecurso, camposFonteRecurso(), DataPacket::Format::Binary},
        {arquivos::planoPadrao, camposPlanoPadrao(), DataPacket::Format::Xml},
    };
    for (const auto &c : cases) {
        DataPacket p;
        // ASSERT inside the loop stops the whole test at the first file that fails to load.
        ASSERT_TRUE(p.loadFromFile(QDir(tabdef()).filePath(c.file))) << s(p.errorString());
        EXPECT_EQ(p.loadedFormat(), c.format) << s(c.file);
        for (const FieldDef &f : c.fields) {
            // fieldIndex gives a negative index for a missing field, so it is checked before
            // field(i) is used.
            const int i = p.fieldIndex(f.name);
            ASSERT_GE(i, 0) << s(c.file) << " " << s(f.name);
            EXPECT_EQ(p.field(i).kind(), f.kind()) << s(c.file) << " " << s(f.name);
        }
        EXPECT_GT(p.rowCount(), 10) << s(c.file);
    }
}

// Loads each generator source and checks the rows and values the generators look up, with and
// without the filters they apply.
TEST(TabdefFixtures, ValuesAndLookupsTheGeneratorsRelyOn)
{
    DataPacket plano;
    ASSERT_TRUE(plano.loadFromFile(QDir(tabdef()).filePath(arquivos::planoContasModelo)));
    OrigemXML origem;
    ASSERT_TRUE(OrigemCarregaXML("PLANO", &origem));
    EXPECT_EQ(origem.pasta, "D");
    // The PLANO filter is " TIPO = '1' " (see CarregaXmlSources); once it is applied, locate no
    // longer finds rows it hides, such as the next one.
    ASSERT_TRUE(plano.setFilter(origem.filtro));
    EXPECT_EQ(plano.locate("ANO;CODIGO", {"2013", "1.1.1.1.1.00.00"}),
              -1); // synthetic: filtered out
    // Keys are given as one ";"-separated list with values in the same order; the lower-case
    // "foncodigo2" finds the same field that value() reads as "FONCODIGO2".
    const int banco = plano.locate("ANO;CODIGO;foncodigo2", {"2013", "1.1.1.1.1.19.00", "02"});
    ASSERT_GE(banco, 0);
    EXPECT_EQ(plano.value(banco, "FONCODIGO2").toString(), "02");
    EXPECT_EQ(plano.value(banco, "DESCRCONTA").toString(), "FONTE DE RECURSO");
    const int caixa2012 = plano.locate("ANO;CODIGO", {"2012", "1.1.1.1.1.01.00"});
    const int caixa2013 = plano.locate("ANO;CODIGO", {"2013", "1.1.1.1.1.01.00"});
    ASSERT_GE(caixa2012, 0);
    ASSERT_GE(caixa2013, 0);
    // The same account code in 2012 and in 2013 is two rows with different SEQ, so ANO must be
    // part of the key.
    EXPECT_NE(plano.value(caixa2012, "SEQ"), plano.value(caixa2013, "SEQ"));
    const int inss = plano.locate("ANO;CODIGO", {"2013", "2.1.8.8.1.01.01"});
    ASSERT_GE(inss, 0);
    EXPECT_EQ(plano.value(inss, "IMPOSTOS"), QVariant(true));

    DataPacket receita;
    ASSERT_TRUE(receita.loadFromFile(QDir(tabdef()).filePath(arquivos::especificacaoReceita)));
    const int itbi = receita.locate("ANO;CODIGO", {"2013", "11120800"});
    ASSERT_GE(itbi, 0);
    EXPECT_EQ(receita.value(itbi, "DESCRICAO").toString(),
              QString::fromUtf8("IMPOSTO SOBRE TRANSMISSÃO “INTER VIVOS” DE BENS IMÓVEIS – ITBI"));

    DataPacket despesa;
    ASSERT_TRUE(despesa.loadFromFile(QDir(tabdef()).filePath(arquivos::especificacaoDespesa)));
    // An absent key, like 33903999 below, makes locate return -1.
    EXPECT_EQ(despesa.value(despesa.locate("ANO;CODIGO", {"2013", "33903000"}), "TIPO").toString(),
              "0");
    EXPECT_EQ(despesa.value(despesa.locate("ANO;CODIGO", {"2013", "33903900"}), "TIPO").toString(),
              "1");
    EXPECT_EQ(despesa.locate("ANO;CODIGO", {"2013", "33903999"}), -1);

    DataPacket fontes;
    ASSERT_TRUE(fontes.loadFromFile(QDir(tabdef()).filePath(arquivos::fonteRecurso)));
    // Filters use the same quoted SQL-like syntax as the PLANO source, leading space included.
    ASSERT_TRUE(fontes.setFilter(" ANO = '2013'"));
    EXPECT_EQ(fontes.value(fontes.locate("CODIGO", {"09"}), "DESCRICAO").toString(),
              QString::fromUtf8("ALIENAÇÃO DE BENS"));
}

// The first call copies the 2013 template byte for byte to PLANO_CONTAS_RJ.XML and reports criado;
// a second call leaves an existing chart untouched.
TEST(RelationshipFiles, SeedingCopiesTheTemplateOnlyWhenTheChartIsMissing)
{
    QTemporaryDir d;
    const QString destino = QDir(d.path()).filePath("PLANO_CONTAS_RJ.XML");

    ResultadoSemeadura r = SemeiaPlanoContas(d.path(), tabdef());
    ASSERT_TRUE(r.ok) << s(r.erro);
    EXPECT_TRUE(r.criado);
    EXPECT_EQ(readAll(destino), readAll(QDir(tabdef()).filePath("PLANO_CONTAS_RJ_2013.XML")));

    // An existing chart (edited by the user) is never replaced.
    writeAll(destino, DataPacket(camposPlanoContas()).toXml());
    const QByteArray edited = readAll(destino);
    // A destination path with a trailing slash must find the same file.
    r = SemeiaPlanoContas(d.path() + "/", tabdef());
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.criado);
    EXPECT_EQ(readAll(destino), edited);
}

// Covers two failures: the template folder lacks the file, then it holds a copy cut in half, which
// cannot parse.
TEST(RelationshipFiles, SeedingWithAMissingOrBrokenTemplateFailsClearlyAndCreatesNothing)
{
    QTemporaryDir d, td;
    ResultadoSemeadura r = SemeiaPlanoContas(d.path(), td.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("PLANO_CONTAS_RJ_2013.XML")) << s(r.erro);
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8("não encontrado"))) << s(r.erro);

    const QByteArray good = readAll(QDir(tabdef()).filePath("PLANO_CONTAS_RJ_2013.XML"));
    writeAll(QDir(td.path()).filePath("PLANO_CONTAS_RJ_2013.XML"), good.left(good.size() / 2));
    r = SemeiaPlanoContas(d.path(), td.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("PLANO_CONTAS_RJ_2013.XML")) << s(r.erro);
    // After a failed seeding no file, partial or not, remains in the destination.
    EXPECT_TRUE(QDir(d.path()).entryList(QDir::Files).isEmpty());
}

// From the table: spaces are trimmed, non-digits are dropped ("1.2" gives "12"), only the last
// four digits are kept ("12345" gives "2345", "10000" gives "0") and leading zeros go; empty or
// letter-only input gives "0".
TEST(RelationshipFiles, EntityNumberAsTheSignatureFileKeepsIt)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"0012", "12"},    {"12", "12"},  {"0003", "3"}, {"0", "0"},   {"", "0"},
                 {"12345", "2345"}, {"  7 ", "7"}, {"1.2", "12"}, {"abc", "0"}, {"10000", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(NumeroEntidade(c.in), QLatin1String(c.out)) << c.in;
}

// Without a signature file the check creates it empty, asks once, and sets the caller's filter to
// the entity; "No" prints at once, "Yes" does not.
TEST(RelationshipFiles, SignatureCheckCreatesTheFileAndAsksWithNoAsDefault)
{
    QTemporaryDir d;
    const QString arquivo = QDir(d.path()).filePath("ASSINATURA_RELATORIO.XML");
    RecordingMessages rec;
    ScopedMessages scope(&rec);

    DataPacket assinaturas;
    ResultadoAssinatura r = VerificaAssinatura(assinaturas, arquivo, "0012");
    ASSERT_TRUE(r.ok) << s(r.erro);
    // RecordingMessages with no queued answer returns the question's default button.
    EXPECT_TRUE(r.imprimir); // no answer given: the default button, "Não"
    ASSERT_EQ(rec.entries().size(), 1u);
    EXPECT_EQ(rec.entries()[0].kind, MessageSink::Kind::Question);
    EXPECT_EQ(rec.entries()[0].title, "Definir Assinaturas?");
    EXPECT_EQ(rec.entries()[0].text, kPergunta);
    // The filter holds the normalised entity "12", not the raw "0012".
    EXPECT_EQ(assinaturas.filter(), " COD_EMPRESA = '12'");

    // The file now exists, empty, with the signature fields.
    DataPacket criado;
    ASSERT_TRUE(criado.loadFromFile(arquivo)) << s(criado.errorString());
    EXPECT_EQ(criado.fieldNames(), names(camposAssinatura()));
    EXPECT_EQ(criado.totalRowCount(), 0);

    rec.clear();
    // Queues a Yes for the next question.
    rec.setNextAnswers({true});
    r = VerificaAssinatura(assinaturas, arquivo, "12");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.imprimir); // Yes: the caller opens the signature window

    // With the entity's row the report prints at once, filtered to it.
    assinaturas.clearFilter();
    assinaturas.appendRow({{"COD_EMPRESA", "12"},
                           {"FAZ_ESQUERDA", true},
                           {"NOME_ESQUERDA", QString::fromUtf8("Ana Lúcia")}});
    // Entity "120" shares the prefix "12"; getting one row back below shows the filter compares
    // the whole value.
    assinaturas.appendRow({{"COD_EMPRESA", "120"}, {"FAZ_ESQUERDA", true}});
    ASSERT_TRUE(assinaturas.saveToFile(arquivo));
    rec.clear();
    DataPacket outra;
    // A fresh packet and the raw "0012": the entity's row exists, so nothing is asked and the
    // packet comes back filtered to it.
    r = VerificaAssinatura(outra, arquivo, "0012");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.imprimir);
    EXPECT_TRUE(rec.entries().empty());
    ASSERT_EQ(outra.rowCount(), 1);
    EXPECT_EQ(outra.value(0, "NOME_ESQUERDA").toString(), QString::fromUtf8("Ana Lúcia"));
}

// A truncated file is reported with its name, no message box is shown, and the file keeps its
// bytes.
TEST(RelationshipFiles, SignatureCheckOnABrokenFileReportsAndKeepsIt)
{
    QTemporaryDir d;
    const QString arquivo = QDir(d.path()).filePath("ASSINATURA_RELATORIO.XML");
    writeAll(arquivo, "<DATAPACKET><METADATA><FIELDS>");
    RecordingMessages rec;
    ScopedMessages scope(&rec);
    DataPacket assinaturas;
    const ResultadoAssinatura r = VerificaAssinatura(assinaturas, arquivo, "1");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("ASSINATURA_RELATORIO.XML")) << s(r.erro);
    EXPECT_TRUE(rec.entries().empty());
    EXPECT_EQ(readAll(arquivo), QByteArray("<DATAPACKET><METADATA><FIELDS>"));
}

// CriaArquivoVazio writes an empty file with the given fields, or returns false with an error
// naming the file when its folder does not exist.
TEST(RelationshipFiles, EmptyFilesAndTheErrorLog)
{
    QTemporaryDir d;
    const QString config = QDir(d.path()).filePath(arquivos::configPlanoContas);
    QString erro;
    ASSERT_TRUE(CriaArquivoVazio(config, camposConfigPlano(), &erro)) << s(erro);
    DataPacket cfg;
    ASSERT_TRUE(cfg.loadFromFile(config));
    EXPECT_EQ(cfg.fieldNames(), (QStringList{"BALCO", "TITCO", "CODIGO_TCE", "TIPO", "ERRO"}));
    EXPECT_EQ(cfg.field(4).kind(), FieldKind::Boolean);
    EXPECT_FALSE(
        CriaArquivoVazio(QDir(d.path()).filePath("NAO/EXISTE.XML"), camposConfigPlano(), &erro));
    EXPECT_TRUE(erro.contains("EXISTE.XML"));

    // The run engine writes the error log with the same type.
    const QString log = QDir(d.path()).filePath(arquivos::logErros);
    DataPacket erros(camposLogErros());
    // Longer than 250 characters and holding CR LF, to show the log keeps the whole text while
    // CorrigirLogErros cuts it to 250.
    const QString solucao =
        QString::fromUtf8(
            "INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\"\r\nlinha 2 ") +
        QString(300, u'x');
    ASSERT_GE(erros.appendRow({{"SEQ", 27},
                               {"STATUS", "E"},
                               {"TIPO", "EspDesp.txt"},
                               {"ID", "33903999"},
                               {"ERRO", "CODIGO INVALIDO (33903999)"},
                               {"SOLUCAO", solucao}}),
              0);
    // This row sets no SOLUCAO, so after reloading that field is null.
    ASSERT_GE(erros.appendRow({{"SEQ", 0},
                               {"STATUS", "E"},
                               {"TIPO", QString::fromUtf8("DIARIO RAZÃO")},
                               {"ID", "VAZIO"},
                               {"ERRO", "x"}}),
              0);
    // ESCREVE_ERRO's duplicate check: TIPO, ID and ERRO ignoring case.
    EXPECT_EQ(erros.locate("TIPO;ID;ERRO",
                           {"ESPDESP.TXT", "33903999", "codigo invalido (33903999)"}, true),
              0);
    ASSERT_TRUE(erros.saveToFile(log));
    DataPacket lido;
    ASSERT_TRUE(lido.loadFromFile(log));
    ASSERT_EQ(lido.rowCount(), 2);
    EXPECT_EQ(lido.value(0, "SOLUCAO").toString(), solucao);
    EXPECT_EQ(lido.value(1, "TIPO").toString(), QString::fromUtf8("DIARIO RAZÃO"));
    EXPECT_TRUE(lido.isNull(1, lido.fieldIndex("SOLUCAO")));
    EXPECT_EQ(CorrigirLogErros(solucao).size(), 250);
    // Parentheses, "and" and extra spaces are accepted in the filter.
    ASSERT_TRUE(lido.setFilter("(STATUS = 'E')  and (TIPO = 'EspDesp.txt') "));
    EXPECT_EQ(lido.rowCount(), 1);
}

// Maps each generator source name to file, folder and filter; an unknown name returns false.
TEST(RelationshipFiles, CarregaXmlSources)
{
    const struct {
        const char *tipo, *arquivo, *pasta, *filtro;
    } cases[] = {{"ESPDES", "ESP_DESPESA_RJ_2013.XML", "TD", ""},
                 {"ESPREC", "ESP_RECEITA_RJ_2013.XML", "TD", ""},
                 {"FONTREC", "FONTE_RECURSO_RJ_2013.XML", "TD", ""},
                 {"PLANO", "PLANO_CONTAS_RJ.XML", "D", " TIPO = '1' "}};
    for (const auto &c : cases) {
        OrigemXML o;
        ASSERT_TRUE(OrigemCarregaXML(c.tipo, &o)) << c.tipo;
        EXPECT_EQ(o.arquivo, QLatin1String(c.arquivo));
        EXPECT_EQ(o.pasta, QLatin1String(c.pasta));
        EXPECT_EQ(o.filtro, QLatin1String(c.filtro));
    }
    OrigemXML o;
    EXPECT_FALSE(OrigemCarregaXML("OUTRO", &o));
}

// ArquivoNaPasta returns the existing file whose name matches ignoring case, or else the folder
// joined with the name as given.
TEST(RelationshipFiles, FileNamesDifferingOnlyInCaseAreFound)
{
    QTemporaryDir d;
    writeAll(QDir(d.path()).filePath("Plano_Contas_RJ_2013.xml"), "x");
    EXPECT_EQ(ArquivoNaPasta(d.path(), "PLANO_CONTAS_RJ_2013.XML"),
              QDir(d.path()).filePath("Plano_Contas_RJ_2013.xml"));
    EXPECT_EQ(ArquivoNaPasta(d.path(), "OUTRO.XML"), QDir(d.path()).filePath("OUTRO.XML"));
}
