// The chart of accounts relationship without a screen, on the sample
// municipality's chart (every state the window draws) and the sample TCE
// chart of the fixture definition tables.
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "relations/PlanoContas.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Converts a UTF-8 literal to QString. The accented texts the tests expect, such as "Atenção",
// then compare equal to what the relationship produces.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

using Estado = RelacionamentoPlanoContas::Estado;
using Filtro = RelacionamentoPlanoContas::Filtro;

// Each test gets a fresh installation built from three sample scripts and an open session on it. A
// recorder is installed as the message sink, so every dialog becomes an entry the test can read
// and, for questions, answer in advance.
class PlanoContasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs first so the Qt application object exists before the installation, session or files
        // below are used.
        test::ensureCoreApplication();
        // A fatal failure here stops the test before it runs against a database that was never
        // built.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
        // Data folder first, tabdef folder second. The tests below find the TCE chart and the
        // working copy in the first, and the standard model in the second.
        pastas = {inst.dataFolder(), inst.tabdefFolder()};
        recorded.clear(); // what the session said on creation
    }

    // Runs a statement directly on the session connection, outside the relationship, to add
    // triggers or wipe codes. As in any gtest helper, a failed ASSERT returns only from this
    // function, so the calling test keeps running.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(session.conexao());
        ASSERT_TRUE(q.exec(sql, values))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    // BALCO=CODIGO_TCE of every account of the database, NULL as "-".
    QStringList codigosBanco()
    {
        QStringList out;
        db::Query q(session.conexao());
        // Ordering by account keeps the snapshots comparable, so "antes" and a later call can be
        // compared list to list.
        EXPECT_TRUE(q.exec(u("SELECT BALCO, CODIGO_TCE FROM CONPLA_TCE ORDER BY BALCO")));
        while (q.next())
            out << q.text(0) + u'=' + (q.isNull(1) ? u("-") : q.text(1));
        return out;
    }

    // BALCO=CODIGO_TCE of every row the view shows.
    static QStringList codigosLista(const RelacionamentoPlanoContas &p)
    {
        QStringList out;
        // Walks the view rows, so the result follows the active filter rather than the whole
        // database.
        for (int r = 0; r < p.rowCount(); ++r)
            out << p.balco(r) + u'=' + p.codigoTce(r);
        return out;
    }

    // Account numbers of the visible rows, in view order. Compared with the expected list of each
    // filter case.
    static QStringList contas(const RelacionamentoPlanoContas &p)
    {
        QStringList out;
        for (int r = 0; r < p.rowCount(); ++r)
            out << p.balco(r);
        return out;
    }

    // Returns -1 and records a non-fatal failure when the account is filtered out or absent. A
    // caller that goes on to use -1 as a row has its failure already reported.
    static int linha(const RelacionamentoPlanoContas &p, const QString &balco)
    {
        for (int r = 0; r < p.rowCount(); ++r) {
            if (p.balco(r) == balco)
                return r;
        }
        ADD_FAILURE() << "no row " << balco.toStdString();
        return -1;
    }

    // Any error text counts as a failure even when abre returns false. The missing-chart test
    // relies on abre failing with an empty error text, because that message goes to the sink
    // instead.
    bool abre(RelacionamentoPlanoContas &p)
    {
        QString erro;
        const bool ok = p.abre(session.conexao(), pastas, session.textoExercicio(), &erro);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return ok;
    }

    // Returns an empty array when the file cannot be opened. A before/after comparison therefore
    // also catches a file that disappeared.
    QByteArray conteudo(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The three sample scripts build the database every test in this fixture starts from.
    test::TestInstallation inst{
        {u("sample-2013.sql"), u("sample-2013-execucao.sql"), u("sample-2013-plano.sql")}};
    Sessao session;
    RecordingMessages recorded;
    // Declared after recorded, so it is built with a pointer to an existing recorder and destroyed
    // before that recorder.
    ScopedMessages scoped{&recorded};
    // Filled in SetUp, once the installation's folders are known.
    PastasPlanoContas pastas;
};

} // namespace

// Opening ignores whatever working copy is on disk and rebuilds it from CONPLA_TCE in the current
// five-field layout.
TEST_F(PlanoContasTest, OpeningRebuildsTheWorkingCopyFromTheDatabase)
{
    // A copy of an older structure (no ERRO) with an account the database lacks.
    const QString arquivo = inst.dataFolder() + u("CONFIG_PLANO_CONTAS_RJ_2013.XML");
    {
        // Old layout: only BALCO and CODIGO_TCE, with no TITCO, TIPO or ERRO.
        DataPacket velha({FieldDef::text(u("BALCO"), 30), FieldDef::text(u("CODIGO_TCE"), 255)});
        // An account the database does not have. Its absence after opening shows the copy was
        // rebuilt, not merged.
        velha.appendRow({{u("BALCO"), u("999999999")}, {u("CODIGO_TCE"), u("9.9")}});
        ASSERT_TRUE(velha.saveToFile(arquivo));
    }
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    // Replacing an old-layout copy raises no message at all.
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();
    // Fourteen is the number of accounts in the sample database, the same rows checked one by one
    // below.
    EXPECT_EQ(p.textoContagem(), u("14 Registro Encontrados..."));

    DataPacket copia;
    ASSERT_TRUE(copia.loadFromFile(arquivo));
    EXPECT_EQ(copia.fieldNames(),
              (QStringList{u("BALCO"), u("TITCO"), u("CODIGO_TCE"), u("TIPO"), u("ERRO")}));
    ASSERT_EQ(copia.rowCount(), 14);
    // locate gives -1: the stale account did not survive the rebuild.
    EXPECT_EQ(copia.locate(u("BALCO"), {u("999999999")}), -1);

    // BALCO, TIPO, ERRO, state of the code cell: ordered by account.
    const struct {
        const char *balco, *tipo;
        bool erro;
        Estado estado;
    } esperado[] = {
        {"100000000", "0", true, Estado::Sintetica}, // synthetic, with a synthetic TCE code
        {"110000000", "0", false, Estado::Sintetica},
        {"111110100", "1", false, Estado::Valido},
        {"111111900", "1", false, Estado::Valido},
        {"111915000", "1", false, Estado::Valido},
        {"112110100", "1", false, Estado::SemCodigo}, // NULL
        {"112910100", "1", true, Estado::TceSintetica},
        {"123110100", "1", false, Estado::SemCodigo},
        {"211110100", "1", false, Estado::Valido},
        {"213110100", "1", false, Estado::SemCodigo}, // empty text
        {"311110100", "1", false, Estado::Valido},
        {"332310100", "1", true, Estado::NaoEncontrado},
        {"399990100", "1", true, Estado::NaoEncontrado},
        {"622130100", "1", false, Estado::Valido},
    };
    // The copy and the view share the same account order, so row r of both is checked against
    // entry r. In this sample, ERRO is true only for 100000000, 112910100, 332310100 and
    // 399990100.
    for (int r = 0; r < 14; ++r) {
        SCOPED_TRACE(esperado[r].balco);
        EXPECT_EQ(copia.text(r, u("BALCO")), u(esperado[r].balco));
        EXPECT_EQ(copia.text(r, u("TIPO")), u(esperado[r].tipo));
        EXPECT_EQ(copia.value(r, u("ERRO")).toBool(), esperado[r].erro);
        EXPECT_EQ(p.balco(r), u(esperado[r].balco));
        EXPECT_EQ(p.estado(r), esperado[r].estado);
    }
    // Row 3 is 111111900. TITCO holds the municipality's title, while faixaTce below shows the TCE
    // chart's own title for the same code.
    EXPECT_EQ(copia.text(3, u("TITCO")), u("BANCOS CONTA MOVIMENTO"));
    EXPECT_EQ(copia.text(3, u("CODIGO_TCE")), u("1.1.1.1.1.19.00"));

    // The strip under the grid: the code's title, or nothing when the chart lacks it.
    EXPECT_EQ(p.faixaTce(linha(p, u("111111900"))),
              QString(17, u' ') + u("1.1.1.1.1.19.00  BANCOS CONTA MOVIMENTO - DEMAIS CONTAS"));
    // The strip is 17 spaces, the code, two spaces and the title. A code absent from the chart
    // (399990100) and a row with no code (112110100) both give an empty string, not padding.
    EXPECT_EQ(p.faixaTce(linha(p, u("399990100"))), QString());
    EXPECT_EQ(p.faixaTce(linha(p, u("112110100"))), QString());
}

TEST_F(PlanoContasTest, MissingTceChartIsReportedAndTheWindowStaysEmpty)
{
    // Without the TCE chart in the data folder, opening fails before any row is loaded.
    ASSERT_TRUE(QFile::remove(inst.dataFolder() + u("PLANO_CONTAS_RJ.XML")));
    RelacionamentoPlanoContas p;
    EXPECT_FALSE(abre(p));
    EXPECT_FALSE(p.aberto());
    EXPECT_EQ(p.rowCount(), 0);
    // A single information box is the whole report; the error text passed to abre stays empty.
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_EQ(recorded.entries()[0].title, u("Atenção"));
    EXPECT_EQ(recorded.entries()[0].text,
              u("Plano de Contas do TCE não encontrado.\rNecessário Importa-lo novamente ou "
                "digita-lo manualmente!"));
    // No working copy is written for the year when the chart is missing.
    EXPECT_FALSE(QFile::exists(inst.dataFolder() + u("CONFIG_PLANO_CONTAS_RJ_2013.XML")));
}

TEST_F(PlanoContasTest, ViewFilters)
{
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    // Turns literal account numbers into the QStringList the view helpers return.
    const auto l = [](std::initializer_list<const char *> nomes) {
        QStringList out;
        for (const char *n : nomes)
            out << u(n);
        return out;
    };
    // Filtro is three check boxes and a search text. The cases show the first box keeps rows with
    // ERRO set and the third keeps rows without a code; together they form a union. The second
    // keeps analytic rows and narrows what the other two keep, for example first plus second gives
    // 112910100, 332310100 and 399990100. A blank or space-only text matches every row, and the
    // text is trimmed before matching the account or its code.
    const struct {
        Filtro filtro;
        QStringList contas;
    } casos[] = {
        {{false, false, false, u("  ")}, contas(p)},
        {{true, false, false, {}}, l({"100000000", "112910100", "332310100", "399990100"})},
        {{false, false, true, {}}, l({"110000000", "112110100", "123110100", "213110100"})},
        {{true, false, true, {}},
         l({"100000000", "110000000", "112110100", "112910100", "123110100", "213110100",
            "332310100", "399990100"})},
        {{false, true, false, {}},
         l({"111110100", "111111900", "111915000", "112110100", "112910100", "123110100",
            "211110100", "213110100", "311110100", "332310100", "399990100", "622130100"})},
        {{true, true, false, {}}, l({"112910100", "332310100", "399990100"})},
        {{false, true, true, {}}, l({"112110100", "123110100", "213110100"})},
        // All three boxes and a search text: analytic, unrelated or invalid, and
        // the account or its code contains the text.
        {{true, true, true, u("3")}, l({"123110100", "213110100", "332310100", "399990100"})},
        {{false, false, false, u("1.1.1")},
         l({"111110100", "111111900", "111915000", "211110100", "311110100"})},
        {{false, false, false, u(" 1119 ")}, l({"111111900", "111915000"})},
        // What is typed is a value of the filter, never part of it.
        {{false, false, false, u("1' OR BALCO <> '")}, {}},
        {{false, false, false, u("%")}, contas(p)},
    };
    for (const auto &c : casos) {
        // Each case's filter expression goes into the trace, so a failing case identifies itself.
        SCOPED_TRACE(RelacionamentoPlanoContas::expressaoFiltro(c.filtro).toStdString());
        p.filtra(c.filtro);
        EXPECT_EQ(contas(p), c.contas);
        // The count text follows the visible rows, not the database total.
        EXPECT_EQ(p.textoContagem(),
                  QString::number(c.contas.size()) + u(" Registro Encontrados..."));
    }
    EXPECT_TRUE(recorded.entries().empty());

    // A check box asks whether to save first; No changes nothing in the database.
    const QStringList antes = codigosBanco();
    // The recorder answers the save question with No. The new display (third box only, 4 rows) is
    // still applied, and nothing is written.
    recorded.setNextAnswers({false});
    p.mudaExibicao(session.conexao(), {false, false, true, {}});
    EXPECT_EQ(recorded.texts(),
              QStringList{u("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?")});
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Question);
    EXPECT_EQ(p.rowCount(), 4);
    EXPECT_EQ(codigosBanco(), antes);
}

TEST_F(PlanoContasTest, F2AndTypedCodes)
{
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    // Path of the working copy, read back after a choice to show it was written.
    const QString copia = p.arquivoCopia();

    // F2 does nothing on a synthetic row; a double click tells why.
    const int sintetica = linha(p, u("110000000"));
    // On a synthetic row, the lookup, the choice and cell editing are all refused without any
    // message. Only podeEditar, the double click, explains why.
    EXPECT_FALSE(p.podeLocalizar(sintetica));
    EXPECT_FALSE(p.aplicaEscolha(sintetica, u("1.1.2.1.1.01.00"), u("1")));
    EXPECT_FALSE(p.flags(p.index(sintetica, RelacionamentoPlanoContas::ColCodigoTce)) &
                 Qt::ItemIsEditable);
    EXPECT_TRUE(recorded.entries().empty());
    EXPECT_FALSE(p.podeEditar(sintetica));
    EXPECT_EQ(recorded.texts(),
              QStringList{u("CONTAS do Tipo \"0\" não podem Receber Lançamento.!")});
    // The refused choice left the synthetic account without a code.
    EXPECT_EQ(p.codigoTce(sintetica), QString());

    // On an analytic row the chosen account becomes its code and the copy is written at once.
    recorded.clear();
    // 112110100 starts without a code (SemCodigo in the first test).
    const int analitica = linha(p, u("112110100"));
    EXPECT_TRUE(p.podeLocalizar(analitica));
    EXPECT_EQ(p.tituloLocalizar(analitica), u("112110100 - CRÉDITOS TRIBUTÁRIOS A RECEBER"));
    // aplicaEscolha takes the TCE account chosen in the lookup and its type. Type "1" is analytic
    // and is accepted.
    ASSERT_TRUE(p.aplicaEscolha(analitica, u("1.1.2.1.1.01.00"), u("1")));
    EXPECT_EQ(p.estado(analitica), Estado::Valido);
    EXPECT_TRUE(conteudo(copia).contains("1.1.2.1.1.01.00"));
    // A synthetic TCE account from the lookup is refused.
    EXPECT_FALSE(p.aplicaEscolha(analitica, u("1.1.2.0.0.00.00"), u("0")));
    // The same message as the double click on a synthetic row. The previous choice stays in the
    // cell, as the next line checks.
    EXPECT_EQ(recorded.texts(),
              QStringList{u("CONTAS do Tipo \"0\" não podem Receber Lançamento.!")});
    EXPECT_EQ(p.codigoTce(analitica), u("1.1.2.1.1.01.00"));

    // Typed by hand: an unknown code is flagged red, a synthetic TCE code
    // flagged as well; a cleared code is simply empty.
    const int desconhecida = linha(p, u("123110100"));
    // The blanks around the typed code are trimmed before it is stored and checked.
    ASSERT_TRUE(p.setData(p.index(desconhecida, RelacionamentoPlanoContas::ColCodigoTce),
                          u(" 1.2.3.9.9.99.00 ")));
    EXPECT_EQ(p.codigoTce(desconhecida), u("1.2.3.9.9.99.00"));
    // A code the TCE chart lacks is kept, but marked NaoEncontrado with ERRO set.
    EXPECT_EQ(p.estado(desconhecida), Estado::NaoEncontrado);
    EXPECT_TRUE(p.erro(desconhecida));
    const int sinteticaTce = linha(p, u("213110100"));
    // The chart has this code, but as a synthetic account, so it is flagged too.
    ASSERT_TRUE(p.setData(p.index(sinteticaTce, RelacionamentoPlanoContas::ColCodigoTce),
                          u("2.0.0.0.0.00.00")));
    EXPECT_EQ(p.estado(sinteticaTce), Estado::TceSintetica);
    EXPECT_TRUE(p.erro(sinteticaTce));
    const int limpa = linha(p, u("311110100"));
    // Clearing the cell gives SemCodigo with ERRO unset: a missing code is not flagged as an
    // error.
    ASSERT_TRUE(p.setData(p.index(limpa, RelacionamentoPlanoContas::ColCodigoTce), QString()));
    EXPECT_EQ(p.estado(limpa), Estado::SemCodigo);
    EXPECT_FALSE(p.erro(limpa));
    // 399990100 started as NaoEncontrado with ERRO set. A code the chart has clears the flag.
    const int invalida = linha(p, u("399990100"));
    ASSERT_TRUE(p.setData(p.index(invalida, RelacionamentoPlanoContas::ColCodigoTce),
                          u("3.3.2.3.1.01.00")));
    EXPECT_FALSE(p.erro(invalida));

    // The save writes the chosen code, the synthetic TCE code (the chart has
    // it) and the corrected one; never the unknown code nor the cleared one.
    recorded.clear();
    // One success message for the whole save.
    ASSERT_TRUE(p.salva(session.conexao()));
    EXPECT_EQ(recorded.texts(), QStringList{u("Alteração Salva Com Sucesso!")});
    const QStringList banco = codigosBanco();
    EXPECT_TRUE(banco.contains(u("112110100=1.1.2.1.1.01.00")));
    // The unknown code is not written, so the account stays NULL.
    EXPECT_TRUE(banco.contains(u("123110100=-")));
    EXPECT_TRUE(banco.contains(u("213110100=2.0.0.0.0.00.00")));
    // The cleared code is not written either, so the database keeps the code this account had
    // before.
    EXPECT_TRUE(banco.contains(u("311110100=3.1.1.1.1.01.00")));
    EXPECT_TRUE(banco.contains(u("399990100=3.3.2.3.1.01.00")));
    // Synthetic accounts are left untouched by the save.
    EXPECT_TRUE(banco.contains(u("110000000=-")));

    // Opened again, the rows show what was saved, and the unknown code is gone.
    RelacionamentoPlanoContas outra;
    // A second relationship rebuilds from the database, so it shows only what was saved: no
    // unknown code, and the synthetic TCE code still flagged.
    ASSERT_TRUE(abre(outra));
    EXPECT_EQ(outra.codigoTce(linha(outra, u("123110100"))), QString());
    EXPECT_EQ(outra.estado(linha(outra, u("213110100"))), Estado::TceSintetica);
}

TEST_F(PlanoContasTest, RefusedStatementRollsTheWholeSaveBackAndTellsTheUser)
{
    // Together with the trigger below, the database refuses the update of one account only, so the
    // save fails partway through its statements.
    exec(u("CREATE EXCEPTION E_PLANO 'conta bloqueada pela contabilidade'"));
    exec(u("CREATE TRIGGER T_PLANO FOR CONPLA_TCE BEFORE UPDATE AS BEGIN "
           "IF (NEW.BALCO = '399990100') THEN EXCEPTION E_PLANO; END"));
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    const QStringList antes = codigosBanco();
    // 112110100 is written before 399990100: it must be rolled back too.
    ASSERT_TRUE(p.aplicaEscolha(linha(p, u("112110100")), u("1.1.2.1.1.01.00"), u("1")));
    ASSERT_TRUE(p.aplicaEscolha(linha(p, u("399990100")), u("3.3.2.3.1.01.00"), u("1")));
    // salva reports failure, and the snapshot equality shows the earlier update of the same save
    // was undone as well.
    EXPECT_FALSE(p.salva(session.conexao()));
    EXPECT_EQ(codigosBanco(), antes);
    // Exactly one warning, and it carries the database's own exception text.
    ASSERT_EQ(recorded.entries().size(), 1u) << recorded.texts().join('|').toStdString();
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
    EXPECT_TRUE(recorded.entries()[0].text.startsWith(
        u("Problemas ao salvar o Plano de Contas! Nenhum código foi gravado.\r\rO seguinte erro "
          "ocorreu: \"")));
    EXPECT_TRUE(recorded.entries()[0].text.contains(u("conta bloqueada pela contabilidade")));
    // The codes stay in the list for another try.
    EXPECT_EQ(p.codigoTce(linha(p, u("399990100"))), u("3.3.2.3.1.01.00"));

    // Once the database accepts it, the same save goes through.
    exec(u("DROP TRIGGER T_PLANO"));
    // After the trigger is dropped, the same unchanged list saves without re-entering any code.
    recorded.clear();
    EXPECT_TRUE(p.salva(session.conexao()));
    EXPECT_TRUE(codigosBanco().contains(u("399990100=3.3.2.3.1.01.00")));
}

TEST_F(PlanoContasTest, ExportThenImportGivesBackTheSameRelationship)
{
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    // Codes the chart has, for every analytic account.
    for (const auto &[balco, codigo] : {std::pair{"112110100", "1.1.2.1.1.01.00"},
                                        {"123110100", "1.2.3.1.1.01.00"},
                                        {"213110100", "2.1.3.1.1.01.00"},
                                        {"332310100", "3.3.2.3.1.01.00"},
                                        {"399990100", "3.3.2.3.1.01.00"}})
        ASSERT_TRUE(p.aplicaEscolha(linha(p, u(balco)), u(codigo), u("1")));
    // Snapshot of the relationship in the view, compared with the imported list later.
    const QStringList relacao = codigosLista(p);

    // A folder that does not exist: nothing, and nothing said.
    EXPECT_FALSE(p.exporta(inst.folder() + u("nao-existe/plano.xml")));
    EXPECT_TRUE(recorded.entries().empty());

    const QString arquivo = inst.folder() + u("plano.xml");
    // The success message shows the path with native separators between CRLF pairs.
    ASSERT_TRUE(p.exporta(arquivo));
    EXPECT_EQ(recorded.texts(),
              QStringList{u("Arquivo:\r\n\r\n") + QDir::toNativeSeparators(arquivo) +
                          u("\r\n\r\nSalvo com Sucesso!")});
    DataPacket exportado;
    ASSERT_TRUE(exportado.loadFromFile(arquivo));
    // Export layout: the account, its TCE code under SIGFIS, and SEQTCE.
    EXPECT_EQ(exportado.fieldNames(), (QStringList{u("BALCO"), u("SIGFIS"), u("SEQTCE")}));
    EXPECT_EQ(exportado.rowCount(), 13); // every account with a code, 110000000 has none

    // A database without codes: the standard model is offered (No), then the file is imported.
    exec(u("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL"));
    recorded.clear();
    recorded.setNextAnswers({false});
    RelacionamentoPlanoContas outra;
    ASSERT_TRUE(abre(outra));
    EXPECT_EQ(recorded.texts(), QStringList{u("Plano de Contas não Parametrizado\rDeseja "
                                              "parametrizar pelo nosso modelo?")});
    recorded.clear();
    // The import fills the view from the exported file and reports success.
    ASSERT_TRUE(outra.importa(arquivo));
    EXPECT_EQ(recorded.texts(), QStringList{u("Operação Concluída com Sucesso!")});
    // The imported list matches the exported relationship row for row, including the account that
    // had no code to export.
    EXPECT_EQ(codigosLista(outra), relacao);
    // The database changes only with the save.
    EXPECT_TRUE(codigosBanco().contains(u("111110100=-")));
    ASSERT_TRUE(outra.salva(session.conexao()));
    EXPECT_TRUE(codigosBanco().contains(u("111110100=1.1.1.1.1.01.00")));
    EXPECT_TRUE(codigosBanco().contains(u("100000000=-"))); // synthetic rows are never written
}

TEST_F(PlanoContasTest, BadImportFilesChangeNothing)
{
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    // Snapshots of the working copy's bytes and of the list. Every bad import must leave both
    // unchanged.
    const QString copia = p.arquivoCopia();
    const QByteArray antes = conteudo(copia);
    const QStringList lista = codigosLista(p);

    // Writes raw bytes, for files that are not valid packets.
    const auto escreve = [&](const QString &nome, const QByteArray &bytes) {
        const QString arquivo = inst.folder() + nome;
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return arquivo;
    };
    // Writes a packet with the given fields and rows, for files that parse but hold the wrong
    // data.
    const auto pacote = [&](const QString &nome, const QList<FieldDef> &campos,
                            const QList<QList<QPair<QString, QVariant>>> &linhas) {
        DataPacket d(campos);
        for (const auto &l : linhas)
            d.appendRow(l);
        const QString arquivo = inst.folder() + nome;
        EXPECT_TRUE(d.saveToFile(arquivo));
        return arquivo;
    };
    // A header cut off mid-tag, so loading fails.
    const QString danificado = escreve(u("danificado.xml"), "<?xml version=\"1.0\"?><DATAPACKET");
    // The right fields but no rows.
    const QString vazio = pacote(u("vazio.xml"), camposPlanoPadrao(), {});
    // A real definition table whose layout lacks BALCO and SIGFIS.
    const QString outroLeiaute = inst.tabdefFolder() + u("FONTE_RECURSO_RJ_2013.XML");
    // Every code of this file is unknown to the chart. The message lists each refused row as
    // "account - code".
    const QString foraDoPlano =
        pacote(u("fora.xml"), camposPlanoPadrao(),
               {{{u("BALCO"), u("112110100")}, {u("SIGFIS"), u("1.1.2.9.9.99.00")}},
                {{u("BALCO"), u("123110100")}, {u("SIGFIS"), u("X")}}});
    // An account the database does not have.
    const QString nenhumaConta =
        pacote(u("contas.xml"), camposPlanoPadrao(),
               {{{u("BALCO"), u("888888888")}, {u("SIGFIS"), u("1.1.2.1.1.01.00")}}});

    // Each case gives false and one warning starting with the expected text, and leaves the list
    // and the working copy as they were.
    const struct {
        QString arquivo;
        QString inicio;
    } casos[] = {
        {inst.folder() + u("nao-existe.xml"), u("Arquivo não encontrado:")},
        {danificado, u("O arquivo não pôde ser lido:")},
        {vazio, u("O arquivo não contém nenhum relacionamento:")},
        {outroLeiaute,
         u("O arquivo não é um Relacionamento do Plano de Contas (faltam os campos BALCO e "
           "SIGFIS):")},
        {foraDoPlano, u("Nenhum código foi importado: o código não existe no Plano de Contas do "
                        "TCE de 2013.\r\r112110100 - 1.1.2.9.9.99.00\r123110100 - X")},
        {nenhumaConta, u("Nenhuma conta do arquivo existe no Plano de Contas do banco de dados:")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        recorded.clear();
        EXPECT_FALSE(p.importa(c.arquivo));
        ASSERT_EQ(recorded.entries().size(), 1u);
        EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Warning);
        EXPECT_TRUE(recorded.entries()[0].text.startsWith(c.inicio))
            << recorded.entries()[0].text.toStdString();
        EXPECT_EQ(codigosLista(p), lista);
        EXPECT_EQ(conteudo(copia), antes);
    }

    // A file with good and bad rows: the good ones are taken, the others listed.
    const QString misto =
        pacote(u("misto.xml"), camposPlanoPadrao(),
               {{{u("BALCO"), u("112110100")}, {u("SIGFIS"), u("1.1.2.1.1.01.00")}},
                {{u("BALCO"), u("123110100")}, {u("SIGFIS"), u("1.2.3.9.9.99.00")}},
                {{u("BALCO"), u("213110100")}, {u("SIGFIS"), u("")}}});
    // One good row, one unknown code, one empty SIGFIS. Only the good row is taken, and only the
    // unknown code is listed as refused; the empty one is neither imported nor listed.
    recorded.clear();
    EXPECT_TRUE(p.importa(misto));
    EXPECT_EQ(recorded.texts(),
              QStringList{u("Operação Concluída com Sucesso!\r\r1 código(s) importado(s). Linhas "
                            "recusadas (conta - código), pois o código não existe no Plano de "
                            "Contas do TCE de 2013.\r\r123110100 - 1.2.3.9.9.99.00")});
    EXPECT_EQ(p.codigoTce(linha(p, u("112110100"))), u("1.1.2.1.1.01.00"));
    EXPECT_EQ(p.codigoTce(linha(p, u("123110100"))), QString());
    EXPECT_EQ(p.codigoTce(linha(p, u("213110100"))), QString());
}

TEST_F(PlanoContasTest, StandardModelIsOfferedOnlyWhileNoCodeIsSaved)
{
    // With every code NULL, the relationship counts as not parametrized, so opening asks about the
    // standard model.
    exec(u("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL"));
    const QString pergunta =
        u("Plano de Contas não Parametrizado\rDeseja parametrizar pelo nosso modelo?");
    // No: asked again at the next opening.
    for (int vez = 0; vez < 2; ++vez) {
        // Answering No is not remembered: each new opening asks again.
        recorded.clear();
        recorded.setNextAnswers({false});
        RelacionamentoPlanoContas p;
        ASSERT_TRUE(abre(p));
        EXPECT_EQ(recorded.texts(), QStringList{pergunta});
    }
    // Yes: the model of folder "TD" is imported and saved.
    recorded.clear();
    // Yes imports the model and saves it at once, giving three messages in order: the question,
    // the import and the save.
    recorded.setNextAnswers({true});
    {
        RelacionamentoPlanoContas p;
        ASSERT_TRUE(abre(p));
        EXPECT_EQ(recorded.texts(), (QStringList{pergunta, u("Operação Concluída com Sucesso!"),
                                                 u("Alteração Salva Com Sucesso!")}));
        EXPECT_EQ(p.codigoTce(linha(p, u("123110100"))), u("1.2.3.1.1.01.00"));
    }
    const QStringList banco = codigosBanco();
    EXPECT_TRUE(banco.contains(u("111111900=1.1.1.1.1.19.00")));
    EXPECT_TRUE(banco.contains(u("123110100=1.2.3.1.1.01.00")));
    EXPECT_TRUE(banco.contains(u("399990100=-"))); // not in the model
    // With a code saved the question is gone.
    recorded.clear();
    // Once any code is saved, opening no longer asks.
    RelacionamentoPlanoContas p;
    ASSERT_TRUE(abre(p));
    EXPECT_TRUE(recorded.entries().empty()) << recorded.texts().join('|').toStdString();

    // Without the model in "TD", Yes says so and saves nothing.
    exec(u("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL"));
    // Without the model, Yes leads to a second message, a file-not-found warning, and nothing is
    // saved.
    ASSERT_TRUE(QFile::remove(inst.tabdefFolder() + u("PLANO_PADRAO_RJ.XML")));
    recorded.clear();
    recorded.setNextAnswers({true});
    RelacionamentoPlanoContas semModelo;
    ASSERT_TRUE(abre(semModelo));
    ASSERT_EQ(recorded.entries().size(), 2u);
    EXPECT_TRUE(recorded.entries()[1].text.startsWith(u("Arquivo não encontrado:")));
    EXPECT_TRUE(codigosBanco().contains(u("111111900=-")));
}

// The demo installation's run reports fewer relationship errors in
// CONTACONT and MOVCONTA once the window has tied the accounts and saved.
TEST(PlanoContasGeracao, SaveLowersTheRelationshipErrorsOfTheRun)
{
    // Sample data files of the demo installation; the test cannot run without them.
    const QStringList dados = test::arquivosAmostra();
    ASSERT_FALSE(dados.isEmpty());
    test::TestInstallation inst{dados};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    {
        // The demo's remembered inputs (scripts/lib/installation.sh).
        QFile f(inst.dataFolder() + u("TCERJPARAM.INI"));
        // Parameter file in the data folder, with CRLF line ends, in the section and keys the run
        // reads.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PCERJ]\r\nNOME=ANTONIO CARLOS DE OLIVEIRA\r\nCPF=52998224725\r\nDATA=01/01/"
                "2013\r\nUNIDADE=1701\r\nCOD_ENT=1\r\nCOMBOMES=2\r\nRELACIONA=True\r\n"
                "CONTACONTMES=True\r\n");
    }
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
    // Error rows of CONTACONT and MOVCONTA printed by `sigfis gerar`.
    const auto errosRelacionamento = [&](const QStringList &extra) {
        const QString saida = inst.folder() + u("saida/");
        QDir().mkpath(saida);
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo = cli::run(QStringList{u("gerar"), u("--config"), inst.folder(),
                                                u("--mes"), u("03"), u("--pasta"), saida,
                                                u("--arquivos"), u("CONTACONT.TXT,MOVCONTA.TXT")} +
                                        extra,
                                    o, e);
        o.flush();
        // Any exit code other than Stopped counts as a finished run, even when it reported errors.
        EXPECT_NE(codigo, int(cli::Stopped)) << err.toStdString();
        QStringList linhas;
        for (const QString &l : out.split(u'\n')) {
            if (l.startsWith(u("- ContaCont.txt | ")) || l.startsWith(u("- MovConta.txt | ")))
                linhas << l;
        }
        return linhas;
    };
    const QStringList antes = errosRelacionamento({});
    // The extra option also reports accounts without a relationship, which is where the "VAZIO"
    // line comes from.
    const QStringList antesTodas = errosRelacionamento({u("--exportar-contas-sem-relacionamento")});
    EXPECT_TRUE(antes.contains(
        u("- ContaCont.txt | 3.9.9.9.9.99.00 | Informação de Relacionamento de Código inválido.")))
        << antes.join('\n').toStdString();
    EXPECT_TRUE(antesTodas.contains(
        u("- MovConta.txt | VAZIO | Código do Plano não foi Parametrizado, Verifique!")))
        << antesTodas.join('\n').toStdString();

    {
        // A fresh session on the same installation. The folders are passed directly because no
        // fixture holds them here.
        Sessao session;
        ASSERT_TRUE(session.abre());
        RelacionamentoPlanoContas p;
        ASSERT_TRUE(p.abre(session.conexao(), {inst.dataFolder(), inst.tabdefFolder()},
                           session.textoExercicio()));
        // The standard model ties the accounts without a code; the invalid
        // code is replaced by one chosen in the lookup.
        ASSERT_TRUE(p.importa(p.arquivoModelo()));
        int invalida = -1;
        // Keeps the last row of 399990100, or -1 when it is absent, in which case the ASSERT on
        // aplicaEscolha stops the test.
        for (int r = 0; r < p.rowCount(); ++r)
            invalida = p.balco(r) == u("399990100") ? r : invalida;
        ASSERT_TRUE(p.aplicaEscolha(invalida, u("3.3.2.3.1.01.00"), u("1")));
        ASSERT_TRUE(p.salva(session.conexao()));
    }
    const QStringList depois = errosRelacionamento({});
    const QStringList depoisTodas =
        errosRelacionamento({u("--exportar-contas-sem-relacionamento")});
    // Both runs, with and without the extra option, must report strictly fewer lines after the
    // save.
    EXPECT_LT(depois.size(), antes.size()) << depois.join('\n').toStdString();
    EXPECT_LT(depoisTodas.size(), antesTodas.size()) << depoisTodas.join('\n').toStdString();
    // What is left is the account tied to a synthetic TCE account, which the
    // window flags and the save writes all the same.
    EXPECT_EQ(depois, QStringList{u("- ContaCont.txt | 1.1.2.0.0.00.00 | Informação de "
                                    "Relacionamento de Código inválido.")});
}
