// The annexes of the deliberation on the sample municipality: the menu's
// values, the entity header, the model documents, and the laid-out pages of
// Models 2, 5 and 6 against values worked out by hand from the sample data
// (tests/fixtures/accounting/sample-2013-anexos.sql).

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "annexes/Anexos.h"
#include "annexes/Modelos.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "util/Messages.h"
#include "util/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::anexos;
using namespace tcerj::report;

namespace {

// Same UTF-8 helper as in the command-line tests; the page texts compared here carry accents.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The texts of a page hold `sequencia` one after the other (a printed row).
bool temLinha(const Page &pagina, const QStringList &sequencia)
{
    // texts() lists the page's text items in their order on the page, so a printed row shows up as
    // consecutive items.
    const QStringList textos = pagina.texts();
    // Slides a window of sequencia.size() items along the page; the bound keeps mid() inside the
    // list. An empty sequence matches at position 0, so it always returns true.
    for (qsizetype i = 0; i + sequencia.size() <= textos.size(); ++i) {
        if (textos.mid(i, sequencia.size()) == sequencia)
            return true;
    }
    // No window matched: the cells exist, if at all, apart or in another order.
    return false;
}

// Dumps every page as "--- página N" followed by its texts joined with '|'. It serves as the
// failure message, and also as a searchable string: several tests look for "A|B" to check that two
// cells are adjacent.
std::string textos(const Document &d)
{
    QString s;
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        s += QStringLiteral("--- página %1\n").arg(i + 1) + d.pages[i].texts().join(u'|') + u'\n';
    return s.toStdString();
}

// The signatures of entity 1: left and centre printed, right not.
DataPacket assinaturasEntidade1()
{
    // One signature row for entity 1. FAZ_ESQUERDA and FAZ_CENTRO are true and FAZ_DIREITA false,
    // so the right-hand name must never appear on a page even though its name field is filled.
    DataPacket a(camposAssinatura());
    a.appendRow({{QStringLiteral("COD_EMPRESA"), QStringLiteral("1")},
                 {QStringLiteral("FAZ_ESQUERDA"), true},
                 {QStringLiteral("NOME_ESQUERDA"), u("JOÃO DA CONTADORIA")},
                 {QStringLiteral("CARGO_ESQUERDA"), QStringLiteral("CONTADOR")},
                 {QStringLiteral("CPF_ESQUERDA"), QStringLiteral("111.444.777-35")},
                 {QStringLiteral("FAZ_CENTRO"), true},
                 {QStringLiteral("NOME_CENTRO"), QStringLiteral("ANA TESOURO")},
                 {QStringLiteral("CARGO_CENTRO"), QStringLiteral("TESOUREIRA")},
                 {QStringLiteral("FAZ_DIREITA"), false},
                 {QStringLiteral("NOME_DIREITA"), QStringLiteral("PEDRO PREFEITO")}});
    return a;
}

// Opens a session on the sample installation's database and reads the client row. Every test
// builds its report context from these.
class Anexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        // The session must be open before conexao() is taken; db is then used by every query and
        // context in the test.
        ASSERT_TRUE(sessao.abre());
        db = sessao.conexao();
        // leCliente returns an empty optional when the client cannot be read; the test stops
        // there.
        const auto c = leCliente(db);
        ASSERT_TRUE(c.has_value());
        cliente = *c;
    }

    // The context of the annex menu for March 2013 (or `mes`) and `codEmp`,
    // with the signatures given filtered on the entity.
    ContextoAnexo contexto(int codEmp, int mes = 3, DataPacket assinaturas = DataPacket())
    {
        // A packet given with no fields gets the signature fields, so the COD_EMPRESA filter below
        // always has a column to work on.
        if (assinaturas.fieldCount() == 0)
            assinaturas.setFields(camposAssinatura());
        // Keeps only the signature row of codEmp, with the code passed through NumeroEntidade. An
        // entity with no row therefore gets no signature block.
        assinaturas.setFilter(
            QStringLiteral(" COD_EMPRESA = '%1'").arg(NumeroEntidade(QString::number(codEmp))),
            true);
        // The exercise is always 2013 here; codEmp 0 becomes the consolidated choice through
        // entidadeDoCodigo.
        ValoresAnexo v = CalculaValores(2013, mes, entidadeDoCodigo(codEmp), cliente);
        CopiaRegioes(assinaturas, v);
        // The prepared context is dereferenced directly; every test expects it to exist for the
        // sample data.
        return *PreparaContexto(db, v, assinaturas);
    }

    // Lays out the report of a result. If the model refused, the message is reported and an empty
    // Document is returned, so the test's size checks fail instead of crashing.
    Document pagina(const ResultadoAnexo &r)
    {
        EXPECT_TRUE(r.relatorio.has_value()) << r.mensagem.toStdString();
        return r.relatorio ? layOut(*r.relatorio) : Document{};
    }

    // mensagens is declared before escopo, which holds its address, so it outlives the scope that
    // records into it.
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    test::TestInstallation inst{test::arquivosAmostra()};
    Sessao sessao;
    QSqlDatabase db;
    Cliente cliente;
};

} // namespace

// --- the menu's values ----------------------------------------------------------

TEST(ValoresAnexo, PeriodOfTheMonthAndPlaceAndDateLine)
{
    // Only the city and state are filled; they are all the place-and-date line needs.
    Cliente c;
    c.cidade = QStringLiteral("SANTA AURORA DA SERRA");
    c.estado = QStringLiteral("RJ");
    // March 2013 for entity 1: the period runs from 1 to 31 March, and the line reads
    // "<city>/<state>, 31 de março de 2013.".
    const ValoresAnexo marco = CalculaValores(2013, 3, EscolhaEntidade::uma(1), c);
    EXPECT_EQ(marco.inicioMes(), QDate(2013, 3, 1));
    EXPECT_EQ(marco.fimMes(), QDate(2013, 3, 31));
    EXPECT_EQ(marco.fimMesBarra(), "31/03/2013");
    EXPECT_EQ(marco.textoExercicio(), "2013");
    EXPECT_EQ(marco.textoMes(), "03");
    EXPECT_EQ(marco.entidade, EscolhaEntidade::uma(1));
    EXPECT_EQ(marco.localEData, u("SANTA AURORA DA SERRA/RJ, 31 de março de 2013."));
    // 0 in the menu's list and on the command line: every entity together.
    EXPECT_EQ(entidadeDoCodigo(0), EscolhaEntidade::consolidado());
    // Consolidated is the case where umaEntidade() is false.
    EXPECT_FALSE(CalculaValores(2013, 3, entidadeDoCodigo(0), c).umaEntidade());
    // No exercise: no period to print.
    EXPECT_FALSE(CalculaValores(0, 3, entidadeDoCodigo(0), c).periodo.valido());

    // February takes its last day from the exercise: 29 in a leap year.
    const struct {
        const char *ano;
        const char *fim;
    } fevereiros[] = {{"2012", "29.02.2012"},
                      {"2013", "28.02.2013"},
                      {"2000", "29.02.2000"},
                      {"2100", "28.02.2100"}};
    // Leap-year rule as the table shows it: 2012 and 2000 (divisible by 400) get the 29th, while
    // 2013 and 2100 (divisible by 100 but not by 400) get the 28th.
    for (const auto &f : fevereiros) {
        const ValoresAnexo v =
            CalculaValores(QString::fromLatin1(f.ano).toInt(), 2, entidadeDoCodigo(0), c);
        // The table is written with dots; fimMesBarra is checked against the same date with
        // slashes.
        EXPECT_EQ(v.fimMes().toString(QStringLiteral("dd.MM.yyyy")), QString::fromLatin1(f.fim))
            << f.ano;
        EXPECT_EQ(v.fimMesBarra(), QString::fromLatin1(f.fim).replace(u'.', u'/'));
        // left(2) takes the day, so the line must read, for example, ", 29 de fevereiro de ".
        EXPECT_TRUE(v.localEData.contains(
            QStringLiteral(", ") + QString::fromLatin1(f.fim).left(2) + u(" de fevereiro de ")));
    }
}

TEST(ValoresAnexo, ModelListAndItems)
{
    // There are 27 rows; the indices below depend on that order.
    ASSERT_EQ(tabelaModelos().size(), 27u);
    EXPECT_EQ(tabelaModelos()[3].modelo, "MODELO 6");
    EXPECT_EQ(tabelaModelos()[0].documento, "Modelo.01.doc");
    EXPECT_EQ(tabelaModelos()[24].modelo, "ANEXO IX");
    // Lookup ignores case ("ix" finds ANEXO IX) and returns -1 for a code that is not in the
    // table, such as 3.
    EXPECT_EQ(indiceModelo(QStringLiteral("ix")), 24);
    EXPECT_EQ(indiceModelo(QStringLiteral("5")), 2);
    EXPECT_EQ(indiceModelo(QStringLiteral("3")), -1);
    // Checked for null before the dereference on the next line.
    ASSERT_NE(modeloAnexo(QStringLiteral("ix")), nullptr);
    EXPECT_EQ(modeloAnexo(QStringLiteral("ix"))->arquivo, "anexo-IX.pdf");
    // Each row is a document of the word processor or a report printed by
    // this system with the PDF it is written to, each code and file once.
    QSet<QString> codigos, arquivos;
    // Each row is exactly one of word-processor document or printed report, and it is printed
    // exactly when it has a PDF name. Codes are unique ignoring case; file names are unique among
    // the printed rows.
    for (const ModeloAnexo &m : tabelaModelos()) {
        EXPECT_NE(m.ehDocumento(), m.ehImpresso()) << m.modelo.toStdString();
        EXPECT_EQ(m.ehImpresso(), !m.arquivo.isEmpty()) << m.modelo.toStdString();
        EXPECT_FALSE(codigos.contains(m.codigo.toUpper())) << m.codigo.toStdString();
        codigos.insert(m.codigo.toUpper());
        if (m.ehImpresso()) {
            EXPECT_FALSE(arquivos.contains(m.arquivo)) << m.arquivo.toStdString();
            arquivos.insert(m.arquivo);
        }
    }
    // The month list is zero-based: index 2 is March.
    EXPECT_EQ(itensMes().at(2), u("03 - Março"));
    // The code is read from the item's leading number, so "00 - CONSOLIDADO" gives 0.
    EXPECT_EQ(codEmpDoItem(QStringLiteral("00 - CONSOLIDADO")), 0);
    EXPECT_EQ(codEmpDoItem(QStringLiteral("12 - FUNDO DE PREVIDÊNCIA")), 12);
}

TEST_F(Anexos, EntityListAndHeader)
{
    // The name is bound through the ? placeholder. The two-digit code 12 makes a good test of both
    // the list's zero padding and its parsing back.
    ASSERT_TRUE(
        db::Query(db).exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, ?)"),
                           {u("FUNDO DE PREVIDÊNCIA")}));
    // The list has at least the consolidated item, the sample entities and the new one, each as
    // "NN - NAME".
    const QStringList itens = itensEntidade(db);
    ASSERT_GE(itens.size(), 5);
    // The consolidated item comes first and the new entity 12 last.
    EXPECT_EQ(itens.first(), "00 - CONSOLIDADO");
    EXPECT_EQ(itens.at(1), "01 - PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
    EXPECT_EQ(itens.last(), u("12 - FUNDO DE PREVIDÊNCIA"));
    EXPECT_EQ(codEmpDoItem(itens.last()), 12);

    // MNOME "T": the entity's own data; otherwise the client's, no CNPJ.
    const CabecalhoEntidade fundo = DadosEntidade(db, 3, cliente);
    // Retorna_Entidade picks a header field by its name.
    EXPECT_EQ(Retorna_Entidade(QStringLiteral("NOME"), fundo), u("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(Retorna_Entidade(QStringLiteral("ENDERECO"), fundo), u("AVENIDA DA SAÚDE, 400"));
    EXPECT_EQ(Retorna_Entidade(QStringLiteral("CNPJ"), fundo), "11.222.333/0001-81");
    EXPECT_EQ(Retorna_Entidade(QStringLiteral("CIDADE"), fundo), "SANTA AURORA DA SERRA");
    // Entity 2 falls back to the client's name and address. It has no CNPJ, and asking for "CGC"
    // gives a null string.
    const CabecalhoEntidade camara = DadosEntidade(db, 2, cliente);
    EXPECT_EQ(camara.nome, "PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
    EXPECT_EQ(camara.endereco, u("PRAÇA DA MATRIZ, 100 - CENTRO"));
    EXPECT_TRUE(camara.cnpj.isEmpty());
    EXPECT_EQ(Retorna_Entidade(QStringLiteral("CGC"), camara), QString());
    // Code 0, consolidated, uses the client's name.
    EXPECT_EQ(DadosEntidade(db, 0, cliente).nome, cliente.nome);
}

// --- model documents ---------------------------------------------------------------

TEST_F(Anexos, ModelDocumentIsCopiedOnceAndOpened)
{
    // The tabdef folder holds the masters; the data folder receives the user's copies.
    const QString td = inst.tabdefFolder();
    const QString d = inst.dataFolder();
    QStringList abertos;
    // A fake opener records the path and reports success, so no program is launched during the
    // test.
    const AbreDocumento abre = [&](const QString &arquivo, QString *) {
        abertos << arquivo;
        return true;
    };

    // No master exists yet: the failure is informational, carries the update notice, and the
    // opener is never called.
    const std::optional<FalhaDocumento> semMestre =
        abreDocumentoModelo(QStringLiteral("Modelo.07.doc"), td, d, abre);
    ASSERT_TRUE(semMestre);
    EXPECT_EQ(semMestre->texto, u("Arquivo Não encontrado, Efetue uma Atualização do Módulo: "
                                  "\"KELM - Auxiliares (Tabdef)\"!"));
    EXPECT_EQ(semMestre->titulo, u("ATENÇÃO"));
    EXPECT_TRUE(semMestre->informacao);
    EXPECT_TRUE(abertos.isEmpty());

    // The masters live in an "rj" subfolder; the copy keeps the same relative path under the data
    // folder.
    ASSERT_TRUE(QDir().mkpath(td + QStringLiteral("rj")));
    {
        QFile mestre(td + QStringLiteral("rj/Modelo.07.doc"));
        ASSERT_TRUE(mestre.open(QIODevice::WriteOnly));
        // The inner block closes the file before abreDocumentoModelo reads it.
        mestre.write("{\\rtf1 MODELO 7}");
    }
    const QString copia = d + QStringLiteral("rj/Modelo.07.doc");
    // An empty optional means success. The path opened is the copy in the data folder, never the
    // master.
    EXPECT_FALSE(abreDocumentoModelo(QStringLiteral("Modelo.07.doc"), td, d, abre));
    ASSERT_EQ(abertos, QStringList{copia});
    QFile editado(copia);
    ASSERT_TRUE(editado.open(QIODevice::ReadWrite));
    // The copy is byte-for-byte the master.
    EXPECT_EQ(editado.readAll(), "{\\rtf1 MODELO 7}");
    // Truncating and rewriting stands in for the user filling in the document.
    editado.resize(0);
    editado.write("{\\rtf1 MODELO 7 preenchido}");
    editado.close();

    // Opened again: the user's edited copy is kept.
    EXPECT_FALSE(abreDocumentoModelo(QStringLiteral("Modelo.07.doc"), td, d, abre));
    // The second call opened the document again but did not copy the master over the edited file.
    EXPECT_EQ(abertos.size(), 2);
    ASSERT_TRUE(editado.open(QIODevice::ReadOnly));
    EXPECT_EQ(editado.readAll(), "{\\rtf1 MODELO 7 preenchido}");

    // The copy could not be opened: the user is told where it is.
    const std::optional<FalhaDocumento> naoAbriu = abreDocumentoModelo(
        QStringLiteral("Modelo.07.doc"), td, d, [](const QString &, QString *) { return false; });
    ASSERT_TRUE(naoAbriu);
    EXPECT_FALSE(naoAbriu->informacao);
    EXPECT_TRUE(naoAbriu->texto.contains(QStringLiteral("Modelo.07.doc")));
    // The core says nothing itself: the menu tells the user.
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

// A fake xdg-open placed first on PATH stands in for a desktop with no application for the file
// type.
TEST_F(Anexos, ADocumentNoProgramOpensSaysWhy)
{
    // The desktop's opener finds no application for the type (xdg-open's
    // exit status 3), as on a machine without a word processor.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        // The script writes a complaint to standard error and exits with status 3.
        opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                     "exit 3\n");
        opener.close();
        // Without the owner's execute bit the fake could not run, and the real opener further down
        // PATH would be used.
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The fake's folder goes in front of the old PATH, joined with ':', so platform::openDocument
    // finds it first.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    const QString td = inst.tabdefFolder();
    ASSERT_TRUE(QDir().mkpath(td + QStringLiteral("rj")));
    {
        QFile mestre(td + QStringLiteral("rj/Modelo.01.doc"));
        ASSERT_TRUE(mestre.open(QIODevice::WriteOnly));
        mestre.write("{\\rtf1 MODELO 1}");
    }
    const QString copia = inst.dataFolder() + QStringLiteral("rj/Modelo.01.doc");
    const std::optional<FalhaDocumento> falha =
        abreDocumentoModelo(QStringLiteral("Modelo.01.doc"), td, inst.dataFolder(),
                            [](const QString &arquivo, QString *motivo) {
                                return platform::openDocument(arquivo, motivo);
                            });
    // PATH is restored before any ASSERT, so a failing check cannot leave the fake in place for
    // later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(falha);
    // The expected text uses the copy's path with native separators and explains that no program
    // opens this type of file.
    EXPECT_EQ(falha->texto, u("Não foi possível abrir \"") + QDir::toNativeSeparators(copia) +
                                u("\": nenhum programa instalado abre este tipo de arquivo."));
}

// --- Model 2 -------------------------------------------------------------------------

TEST_F(Anexos, Model2ListsTheAdvancesOfTheEntity)
{
    // Entity 1, March 2013: both advances fit on one page.
    const Document d = pagina(Modelo2(contexto(1)));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    // Model 2 is printed in landscape, unlike Model 6 below.
    EXPECT_TRUE(d.landscape);
    EXPECT_TRUE(p.contains(tituloModelo2));
    EXPECT_TRUE(p.contains(QStringLiteral("Exercício: 2013")));
    // The page number reads "Página x de y".
    EXPECT_TRUE(p.contains(u("Página 1 de 1")));
    // 15 January + 60 days: 16 March; accounted for on 10 March.
    EXPECT_TRUE(temLinha(p, {u("JOSÉ CARLOS DA SILVA"), u("1.500,00"), u("0015/2013"),
                             u("15/01/2013"), u("16/03/2013"), u("0015/2013"), u("10/03/2013"),
                             u("10/03/2013"), u("Prestação de contas aprovada sem ressalvas.")}))
        << textos(d);
    // Not accounted for: the accounting dates stay empty; the notes wrap.
    EXPECT_TRUE(temLinha(p, {u("MARIA D'ÁVILA SANTOS"), u("800,50"), u("0042/2013"),
                             u("20/02/2013"), u("21/04/2013"), u("0042/2013"),
                             u("Prazo de aplicação vencido; o responsável foi")}))
        << textos(d);
    // The wrapped tail of the note becomes a text item of its own.
    EXPECT_TRUE(p.contains(QStringLiteral("transporte.")));
    // An advance without an accounting record is not listed; nor another
    // entity's.
    EXPECT_FALSE(p.contains(QStringLiteral("999,99")));
    EXPECT_FALSE(p.contains(QStringLiteral("350,00")));
    // The place-and-date line uses the month's last day.
    EXPECT_TRUE(p.contains(u("SANTA AURORA DA SERRA/RJ, 31 de março de 2013.")));
    EXPECT_TRUE(p.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 2")));
}

TEST_F(Anexos, Model2ConsolidatedStartsEachEntityOnANewPage)
{
    // Consolidated: two entities with advances, each starting its own page.
    const Document d = pagina(Modelo2(contexto(0)));
    ASSERT_EQ(d.pages.size(), 2u) << textos(d);
    // Entities in name order: the Chamber first.
    EXPECT_TRUE(
        d.pages[1].contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(d.pages[1].contains(QStringLiteral("1.500,00")));
    EXPECT_TRUE(d.pages[1].contains(QStringLiteral("800,50")));
    // 350,00 belongs to the Câmara's page only.
    EXPECT_FALSE(d.pages[1].contains(QStringLiteral("350,00")));
    EXPECT_TRUE(d.pages[0].contains(u("CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(temLinha(d.pages[0],
                         {u("JOSÉ CARLOS DA SILVA"), u("350,00"), u("0007/2013"), u("28/01/2013"),
                          u("29/03/2013"), u("0007/2013"), u("25/02/2013"), u("25/02/2013")}))
        << textos(d);
    // Page numbers run across the whole document here, unlike Model 20's sectors.
    EXPECT_TRUE(d.pages[1].contains(u("Página 2 de 2")));

    // An entity without advances: the engine's no-data page.
    const ResultadoAnexo vazio = Modelo2(contexto(3));
    ASSERT_TRUE(vazio.relatorio.has_value());
    EXPECT_TRUE(vazio.relatorio->rows.empty());
    const Document nada = layOut(*vazio.relatorio);
    ASSERT_EQ(nada.pages.size(), 1u);
    // The layout engine puts its own no-data text on the single page.
    EXPECT_TRUE(nada.pages[0].contains(noDataMessage()));
}

// --- signatures ------------------------------------------------------------------------

TEST_F(Anexos, SignatureBlocksFollowTheEntityFlags)
{
    // Entity 1's filter keeps the signature row built above.
    const Document com = pagina(Modelo2(contexto(1, 3, assinaturasEntidade1())));
    const Page &p = com.pages.at(0);
    // The left and centre captions are adjacent texts of one row.
    EXPECT_TRUE(temLinha(p, {QStringLiteral("Elaborado por"), QStringLiteral("Conferido por")}))
        << textos(com);
    EXPECT_TRUE(p.contains(u("JOÃO DA CONTADORIA")));
    EXPECT_TRUE(p.contains(QStringLiteral("111.444.777-35")));
    EXPECT_TRUE(p.contains(QStringLiteral("TESOUREIRA")));
    // The right block is off, so neither its caption nor its name appears.
    EXPECT_FALSE(p.contains(QStringLiteral("Visto por")));
    EXPECT_FALSE(p.contains(QStringLiteral("PEDRO PREFEITO")));

    // Entity 2 has no signature record: no block at all.
    const Document sem = pagina(Modelo2(contexto(2, 3, assinaturasEntidade1())));
    // No caption at all appears on entity 2's page.
    for (const char *legenda : {"Elaborado por", "Conferido por", "Visto por"})
        EXPECT_FALSE(sem.pages.at(0).contains(QString::fromLatin1(legenda))) << textos(sem);
}

// --- Model 5 -------------------------------------------------------------------------------

TEST_F(Anexos, Model5ProcessedAndNotProcessed)
{
    // Still payable on 31/12/2013, processed: 1501 (1.000,00 less 5,00
    // cancelled and 390,00 paid), 1601 and 1604.
    EntradaModelo5 e;
    e.ano = QStringLiteral("2013");
    // Processed is the default, and the year 2013 is the one given.
    Document d = pagina(Modelo5(contexto(1), e));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    EXPECT_TRUE(p.contains(tituloModelo5));
    // The X before "Processados" marks which kind was chosen.
    EXPECT_TRUE(temLinha(
        p, {QStringLiteral("X"), QStringLiteral("Processados"), QStringLiteral("Não Processados")}))
        << textos(d);
    EXPECT_TRUE(p.contains(u("Inscrição"))) << textos(d);
    EXPECT_TRUE(temLinha(p, {u("1"), u("0230/2012"), u("PAPELARIA CENTRAL LTDA"), u("0004"),
                             u("100"), u("1501"), u("605,00")}))
        << textos(d);
    EXPECT_TRUE(temLinha(p, {u("2"), u("0101/2012"), u("CONSTRUTORA SERRA AZUL S/A"), u("0004"),
                             u("4"), u("100"), u("1601"), u("2.000,00")}));
    EXPECT_TRUE(temLinha(p, {u("3"), u("0190/2011"), u("JOSÉ CARLOS DA SILVA"), u("0004"), u("3"),
                             u("100"), u("1604"), u("310,00")}));
    // Label and amount are a single text with three spaces between them. The total is 605,00 +
    // 2.000,00 + 310,00 = 2.915,00.
    EXPECT_TRUE(p.contains(QStringLiteral("TOTAL / TRANSPORTE   2.915,00")));
    EXPECT_TRUE(p.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 5")));

    // Not processed, commitments of 2011, payable on 31/12/2011 (the
    // cancellation and payment of 1502 came in 2013).
    e.processados = false;
    e.filtraExercicio = true;
    e.ano = QStringLiteral("2011");
    d = pagina(Modelo5(contexto(1), e));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    // With processados false, the X moves to just before "Não Processados".
    EXPECT_TRUE(temLinha(d.pages[0], {QStringLiteral("Processados"), QStringLiteral("X"),
                                      QStringLiteral("Não Processados")}))
        << textos(d);
    // The header shows the exercise that was typed, 2011.
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("Exercício: 2011")));
    EXPECT_TRUE(temLinha(d.pages[0], {u("1"), u("0415/2011"), u("CONSTRUTORA SERRA AZUL S/A"),
                                      u("0010"), u("101"), u("1502"), u("800,00")}));
    EXPECT_TRUE(
        temLinha(d.pages[0], {u("2"), u("0088/2011"), u("ASSOCIAÇÃO DOS MORADORES DO BAIRRO ALTO"),
                              u("0010"), u("3"), u("101"), u("1603"), u("1.200,00")}));
    // 800,00 + 1.200,00 = 2.000,00.
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("TOTAL / TRANSPORTE   2.000,00")));

    // Two-digit years become four-digit ones; a year must be there and valid.
    EXPECT_EQ(NormalizaAno(QStringLiteral("12")), "2012");
    e.ano = QStringLiteral("12");
    d = pagina(Modelo5(contexto(1), e)); // 50, 1602 and 3504, payable on 31/12/2012
    EXPECT_TRUE(temLinha(d.pages.at(0), {u("2"), u("0133/2012"), u("PAPELARIA CENTRAL LTDA"),
                                         u("0010"), u("3"), u("101"), u("1602"), u("640,25")}))
        << textos(d);
    // The 2012 list totals 4.640,25.
    EXPECT_TRUE(d.pages.at(0).contains(QStringLiteral("TOTAL / TRANSPORTE   4.640,25")));
    e.ano = QString();
    // An empty year and a malformed one ("123") get different messages.
    EXPECT_EQ(Modelo5(contexto(1), e).mensagem, "Informe um Ano de Exercicio antes de Prosseguir!");
    e.ano = QStringLiteral("123");
    EXPECT_EQ(Modelo5(contexto(1), e).mensagem,
              u("Informe um Ano de Exercicio Válido antes de Prosseguir!"));
}

TEST_F(Anexos, Model5LongListCarriesTheRunningSumToTheNextPage)
{
    // Forty payable commitments of the Fund of 10,00, 20,00 ... 400,00.
    db::Query q(db);
    // A single allocation for entity 3 (ficha 950) carries all forty commitments.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, BALCO, FONCODIGO, PROGRAMA) VALUES "
        "(950, 3, 'S', 'S', '321110000', '01', '0010')")));
    for (int i = 1; i <= 40; ++i) {
        // Commitment i is worth i × 10,00 and has process "P<i>", so each row can be told apart
        // and valued.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, CODIF, "
                                          "VADEM, PROC) VALUES (?, ?, 950, '2012-05-02', 4, ?, ?)"),
                           {20000 + i, 5000 + i, i * 10.0, QStringLiteral("P%1").arg(i)}));
    }
    EntradaModelo5 e;
    e.ano = QStringLiteral("2013");
    // Entity 3, the fund, in the exercise 2013.
    const Document d = pagina(Modelo5(contexto(3), e));
    ASSERT_GE(d.pages.size(), 2u) << textos(d);
    // The first page's foot carries the sum of its own rows; the last one
    // the sum of all: 10 * (1 + ... + 40) = 8.200,00.
    double primeira = 0;
    // Sums the rows printed on the first page, found by their row number followed by their process
    // text.
    for (int i = 1; i <= 40; ++i) {
        if (d.pages[0].contains(QStringLiteral("P%1").arg(i)) &&
            temLinha(d.pages[0], {QString::number(i), QStringLiteral("P%1").arg(i)}))
            primeira += i * 10.0;
    }
    // A zero sum would mean page 0 had no rows, and the next check would prove nothing.
    ASSERT_GT(primeira, 0);
    // formatPicture with "#,0.00" formats the number the way the report does.
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("TOTAL / TRANSPORTE   ") +
                                    formatPicture(QStringLiteral("#,0.00"), primeira)))
        << textos(d);
    // 10 × (40 × 41 / 2) = 10 × 820 = 8.200,00.
    EXPECT_TRUE(d.pages.back().contains(QStringLiteral("TOTAL / TRANSPORTE   8.200,00")))
        << textos(d);
    // The last commitment is the last row and keeps its number 40.
    EXPECT_TRUE(
        temLinha(d.pages.back(), {u("40"), u("P40"), u("ASSOCIAÇÃO DOS MORADORES DO BAIRRO ALTO"),
                                  u("0010"), u("101"), u("5040"), u("400,00")}));
    // The column titles and the header come back on every page.
    EXPECT_TRUE(d.pages.back().contains(QStringLiteral("Nome / Razão Social")));
    EXPECT_TRUE(d.pages.back().contains(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")));
}

// --- Model 6 -------------------------------------------------------------------------------

TEST_F(Anexos, Model6ListsAndBalancesOfAnAccount)
{
    // One account of entity 1, reconciled as of the month's last day.
    EntradaModelo6 e;
    e.entidade = 1;
    e.conta = QStringLiteral("1234");
    e.data = QDate(2013, 3, 31);
    const Document d = pagina(Modelo6(contexto(1), e));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    // Portrait layout, unlike Models 2, 11 and 20.
    EXPECT_FALSE(d.landscape);
    EXPECT_TRUE(p.contains(tituloModelo6));
    // The account is printed formatted as "12.345-6".
    EXPECT_TRUE(temLinha(p, {u("Conta Bancária nº:"), u("12.345-6"), u("Banco:"), u("001")}));
    EXPECT_TRUE(temLinha(p, {u("Mês:"), u("Março de 2013")}));
    // List 1: the cheque of 2012 still out, two of March; the opening
    // balance and the reconciled cheque are not there.
    EXPECT_TRUE(temLinha(p, {u("000087"), u("R$ 150,00")}));
    EXPECT_TRUE(temLinha(p, {u("000101"), u("R$ 1.250,00")}));
    EXPECT_TRUE(temLinha(p, {u("000102"), u("R$ 300,00")}));
    // 150,00 + 1.250,00 + 300,00 = 1.700,00.
    EXPECT_TRUE(temLinha(p, {u("Total"), u("R$ 1.700,00")}));
    EXPECT_FALSE(p.contains(QStringLiteral("000099")));
    EXPECT_FALSE(p.contains(QStringLiteral("Saldo de Banco")));
    // List 2, 3, 4.
    EXPECT_TRUE(
        temLinha(p, {u("29/03/2013"), u("DEPÓSITO DA ARRECADAÇÃO DO IPTU"), u("R$ 820,40")}));
    EXPECT_TRUE(temLinha(p, {u("Total"), u("R$ 820,40")}));
    EXPECT_TRUE(temLinha(p, {u("02/04/2013"), u("IOF"), u("R$ 4,10")}));
    EXPECT_TRUE(temLinha(p, {u("TARIFA BANCÁRIA"), u("R$ 35,90")}));
    EXPECT_FALSE(p.contains(QStringLiteral("TARIFA DE FEVEREIRO")));
    // 4,10 + 35,90 = 40,00.
    EXPECT_TRUE(temLinha(p, {u("Total"), u("R$ 40,00")}));
    EXPECT_TRUE(temLinha(p, {u("RENDIMENTO DE APLICAÇÃO"), u("R$ 58,33")}));
    EXPECT_TRUE(temLinha(p, {u("Total"), u("R$ 58,33")}));
    // V3 = 58,33 - 35,90 - 4,10; V2 = 820,40 + 40,00; V4 = 1.700,00 + 58,33;
    // V5 = V2 - V4; V1 = 12.820,40 - 2.050,00.
    EXPECT_TRUE(temLinha(p, {u("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"), u("18,33")}));
    // The date in parentheses is the one given, not the month's end.
    EXPECT_TRUE(temLinha(p, {u("saldo dos Anexo I e Anexo II"), u("( 31/03/2013 )")}));
    EXPECT_TRUE(temLinha(
        p, {u("2 - Débitos vários não contabilizados - ANEXO II"), u("(SOMAR)"), u("860,40")}));
    EXPECT_TRUE(temLinha(p, {u("4 - Créditos vários não contabilizados - ANEXO III"),
                             u("(SUBTRAIR)"), u("1.758,33")}));
    EXPECT_TRUE(temLinha(p, {u("SUB-TOTAL"), u("-897,93")}));
    EXPECT_TRUE(
        temLinha(p, {u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"), u("10.770,40")}));
    EXPECT_TRUE(p.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 6")));
}

TEST_F(Anexos, Model6AllAccountsOnePageEachAndAnEarlierDate)
{
    // With todas set, every account of entity 1 gets its own page.
    EntradaModelo6 e;
    e.entidade = 1;
    e.todas = true;
    e.data = QDate(2013, 3, 31);
    const Document d = pagina(Modelo6(contexto(1), e));
    // The page is found by account number, because the order of the accounts is not what is
    // tested.
    int pagina5678 = -1;
    for (std::size_t i = 0; i < d.pages.size(); ++i) {
        if (d.pages[i].contains(QStringLiteral("56.789-0")))
            pagina5678 = int(i);
    }
    ASSERT_GE(pagina5678, 0) << textos(d);
    const Page &p = d.pages[std::size_t(pagina5678)];
    // Each page holds one account only.
    EXPECT_FALSE(p.contains(QStringLiteral("12.345-6")));
    EXPECT_TRUE(temLinha(p, {u("000201"), u("R$ 450,00")}));
    // A negative statement balance is printed with its sign.
    EXPECT_TRUE(temLinha(p, {u("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"), u("-11,25")}));
    EXPECT_TRUE(temLinha(p, {u("(SOMAR)"), u("3.018,50")}));
    EXPECT_TRUE(temLinha(p, {u("(SUBTRAIR)"), u("457,25")}));
    // 3.018,50 − 457,25 = 2.561,25.
    EXPECT_TRUE(temLinha(p, {u("SUB-TOTAL"), u("2.561,25")}));
    EXPECT_TRUE(
        temLinha(p, {u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"), u("2.550,00")}));

    // Reconciled up to 25/03: what came later is not in the lists; the
    // balances stay those of the month's end.
    e.todas = false;
    e.conta = QStringLiteral("1234");
    // A date inside the month limits the lists but not the balances.
    e.data = QDate(2013, 3, 25);
    const Document antes = pagina(Modelo6(contexto(1), e));
    const Page &a = antes.pages.at(0);
    EXPECT_TRUE(temLinha(a, {u("000101"), u("R$ 1.250,00")}));
    // The cheque and the entries dated after the 25th are left out of the lists.
    EXPECT_FALSE(a.contains(QStringLiteral("000102")));
    EXPECT_FALSE(a.contains(QStringLiteral("IPTU")));
    EXPECT_FALSE(a.contains(QStringLiteral("TARIFA BANCÁRIA")));
    EXPECT_TRUE(temLinha(a, {u("saldo dos Anexo I e Anexo II"), u("( 25/03/2013 )")}));
    // The balances are still those of 31/03, as in the run above.
    EXPECT_TRUE(temLinha(a, {u("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"), u("18,33")}));
    EXPECT_TRUE(
        temLinha(a, {u("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"), u("10.770,40")}));
}

TEST_F(Anexos, Model6RefusesWhatItCannotPrint)
{
    EntradaModelo6 e;
    e.data = QDate(2013, 3, 31);
    e.entidade = 3;
    e.todas = true;
    // Entity 3 has no account at all.
    EXPECT_EQ(Modelo6(contexto(3), e).mensagem, u("Nenhuma Conta Encontrada para Essa Entidade!"));
    e.entidade = 0; // consolidated: no account has entity 0
    EXPECT_EQ(Modelo6(contexto(0), e).mensagem, u("Nenhuma Conta Encontrada para Essa Entidade!"));
    e.todas = false;
    // The checks run in order: with todas off, the account is required first.
    EXPECT_EQ(Modelo6(contexto(0), e).mensagem, "Conta precisa ser Informada. Pesquise uma Conta!");
    e.conta = QStringLiteral("1234");
    e.data = QDate();
    // Then the date is required.
    EXPECT_EQ(Modelo6(contexto(0), e).mensagem, "Data precisa ser Informada.");
    // An account value never reaches the SQL text.
    e.entidade = 1;
    e.data = QDate(2013, 3, 31);
    // The quoted text is taken as an account number; none matches, so the answer is the usual
    // no-account message.
    e.conta = QStringLiteral("1234' OR '1'='1");
    EXPECT_EQ(Modelo6(contexto(1), e).mensagem, u("Nenhuma Conta Encontrada para Essa Entidade!"));
}

// --- Model 21: monthly statement of the stores ------------------------------------
// (tests/fixtures/accounting/sample-2013-almoxarifado.sql)

TEST_F(Anexos, Model21ProposesTheStockFiguresOfTheGroups)
{
    // Amounts are in centavos: 27550 is R$ 275,50.
    const struct {
        int codEmp;
        TipoModelo21 tipo;
        qint64 anterior, compras, requisicoes, estoque;
    } casos[] = {
        {1, TipoModelo21::Consumo, 27550, 40000, 19020, 48530},
        {1, TipoModelo21::Permanente, 139600, 69800, 34900, 174500},
        {1, TipoModelo21::Ambos, 167150, 109800, 53920, 223030},
        {2, TipoModelo21::Consumo, 0, 6000, 0, 6000},
        {0, TipoModelo21::Consumo, 27550, 46000, 19020, 54530},
    };
    // The stock is the entries minus the exits. For example, entity 1's consumption gives 27550 +
    // 40000 − 19020 = 48530. Both types add the two rows, and the consolidated row adds entity 2's
    // 6000 of purchases.
    for (const auto &c : casos) {
        const ContextoAnexo ctx = contexto(c.codEmp);
        const std::optional<RegistroModelo21> r = PropoeModelo21(ctx, c.tipo);
        ASSERT_TRUE(r.has_value());
        // The consolidated proposal carries −1 as its entity.
        EXPECT_EQ(r->empresa, c.codEmp == 0 ? -1 : c.codEmp);
        EXPECT_EQ(r->saldoAnterior, c.anterior) << c.codEmp;
        EXPECT_EQ(r->compras, c.compras) << c.codEmp;
        EXPECT_EQ(r->requisicaoUso, c.requisicoes) << c.codEmp;
        EXPECT_EQ(r->valoresEstoque, c.estoque) << c.codEmp;
        // The four editable lines are proposed as zero.
        EXPECT_EQ(r->doacoes + r->transferencias + r->devolucoes + r->baixas, 0);
        EXPECT_EQ(r->somaEntradas, c.anterior + c.compras);
        EXPECT_EQ(r->somaSaidas, c.requisicoes);
    }
}

TEST_F(Anexos, Model21EditedFiguresChangeTheSumsButNotTheStock)
{
    const ContextoAnexo ctx = contexto(1);
    RegistroModelo21 r = *PropoeModelo21(ctx, TipoModelo21::Consumo);
    // Donations of 100,00 and write-offs of 25,50, in centavos.
    r.doacoes = 10000;
    r.baixas = 2550;
    // FechaModelo21 recomputes the sums after the edit but leaves the stock value alone.
    FechaModelo21(r, ctx.valores, TipoModelo21::Consumo);
    EXPECT_EQ(r.somaEntradas, 27550 + 40000 + 10000);
    EXPECT_EQ(r.somaSaidas, 19020 + 2550);
    EXPECT_EQ(r.valoresEstoque, 48530);
    // The written amount follows the stock (485,30), not the edited sums.
    EXPECT_EQ(r.valorExtenso, u("Declaro que o estoque em 31/03/2013 de Material de Consumo, "
                                "importa em R$ 485,30 ( QUATROCENTOS E OITENTA E CINCO REAIS E "
                                "TRINTA CENTAVOS )"));

    // The edited record is printed as it stands.
    const Document d = pagina(Modelo21(ctx, TipoModelo21::Consumo, r));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    EXPECT_FALSE(d.landscape);
    EXPECT_TRUE(p.contains(QStringLiteral("BENS EM ALMOXARIFADO")));
    EXPECT_TRUE(p.contains(tituloModelo21));
    EXPECT_TRUE(p.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(p.contains(u("Mês de Março de 2013")));
    EXPECT_TRUE(p.contains(QStringLiteral("EM 31/03/2013")));
    EXPECT_TRUE(temLinha(p, {u("01 - SALDO DO MÊS ANTERIOR"), u("R$ 275,50")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u(" - Compras (1)"), u("R$ 400,00")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u(" - Doações (2)"), u("R$ 100,00")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u("03 - SOMA ENTRADAS (01 + 02)"), u("R$ 775,50")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u(" - Requisições para uso (5)"), u("R$ 190,20")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u(" - Baixas (6)"), u("R$ 25,50")})) << textos(d);
    EXPECT_TRUE(temLinha(p, {u("05 - SOMA SAIDAS (04)"), u("R$ 215,70")})) << textos(d);
    // The line labelled (03 − 05) shows the stock, 485,30, not 775,50 − 215,70 = 559,80.
    EXPECT_TRUE(temLinha(p, {u("(03 - 05)"), u("R$ 485,30")})) << textos(d);
    EXPECT_TRUE(p.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 21")));
    EXPECT_TRUE(p.contains(u("SANTA AURORA DA SERRA/RJ, 31 de março de 2013.")));
    // Consumption: the box beside 02 is marked, the one beside 01 is not.
    EXPECT_TRUE(temLinha(p, {u(""), u("01 - MATERIAL PERMANENTE"), u("X"),
                             u("02 - MATERIAL DE CONSUMO")}) ||
                temLinha(p, {u("01 - MATERIAL PERMANENTE"), u("X"), u("02 - MATERIAL DE CONSUMO")}))
        << textos(d);
}

// "06 - VALORES EM ESTOQUE" stays the stock's value; the warning names what
// the edited lines give instead, and by how much they miss it.
TEST_F(Anexos, Model21WarnsWhenTheEditedLinesNoLongerReachTheStock)
{
    const ContextoAnexo ctx = contexto(1);
    RegistroModelo21 r = *PropoeModelo21(ctx, TipoModelo21::Ambos);
    // The untouched proposal closes exactly, so no warning is given.
    EXPECT_EQ(DiferencaModelo21(r), 0);
    EXPECT_EQ(AvisoModelo21(r), QString());

    // In centavos. 223030 + 100050 = 323080 (3.230,80), a difference of +1.000,50. 223030 − 250000
    // = −26970 (−269,70), a difference of −2.500,00, read "a menos". Equal edits give 0 and no
    // warning.
    const struct {
        qint64 doacoes, baixas, diferenca;
        const char *aviso;
    } casos[] = {
        {100050, 0, 100050,
         "O demonstrativo não fecha: \"03 - SOMA ENTRADAS\" menos \"05 - SOMA SAIDAS\" dá R$ "
         "3.230,80, mas \"06 - VALORES EM ESTOQUE\" traz o valor do estoque, R$ 2.230,30. "
         "Diferença: R$ 1.000,50 a mais nas linhas editadas."},
        {0, 250000, -250000,
         "O demonstrativo não fecha: \"03 - SOMA ENTRADAS\" menos \"05 - SOMA SAIDAS\" dá R$ "
         "-269,70, mas \"06 - VALORES EM ESTOQUE\" traz o valor do estoque, R$ 2.230,30. "
         "Diferença: R$ 2.500,00 a menos nas linhas editadas."},
        {100050, 100050, 0, ""},
    };
    for (const auto &c : casos) {
        // Both edited fields are set on every pass, so the previous case's values do not carry
        // over into the shared record.
        r.doacoes = c.doacoes;
        r.baixas = c.baixas;
        FechaModelo21(r, ctx.valores, TipoModelo21::Ambos);
        EXPECT_EQ(DiferencaModelo21(r), c.diferenca);
        EXPECT_EQ(AvisoModelo21(r), u(c.aviso));
        // The stock stays 2.230,30 whatever is edited.
        EXPECT_EQ(r.valoresEstoque, 223030);
    }
}

TEST_F(Anexos, Model21BothTypesMarkBothBoxesAndPermanentReadsItsDeclaration)
{
    const ContextoAnexo ctx = contexto(1);
    RegistroModelo21 ambos = *PropoeModelo21(ctx, TipoModelo21::Ambos);
    const Document d = pagina(Modelo21(ctx, TipoModelo21::Ambos, ambos));
    // With both types, both boxes are marked.
    EXPECT_TRUE(temLinha(d.pages.at(0), {u("X"), u("01 - MATERIAL PERMANENTE"), u("X"),
                                         u("02 - MATERIAL DE CONSUMO")}))
        << textos(d);
    // The texts are joined with spaces because the declaration may be split over several text
    // items.
    EXPECT_TRUE(d.pages.at(0).texts().join(u' ').contains(
        u("Declaro que o estoque em 31/03/2013 de Material de "
          "Consumo, importa em R$ 2.230,30 ( DOIS MIL DUZENTOS E "
          "TRINTA REAIS E TRINTA CENTAVOS )")))
        << textos(d);
    // The permanent-material proposal declares its own stock, 174500 centavos.
    const RegistroModelo21 permanente = *PropoeModelo21(ctx, TipoModelo21::Permanente);
    EXPECT_EQ(permanente.valorExtenso,
              u("Declaro que o estoque em 31/03/2013 de Material Permanente, importa em R$ "
                "1.745,00 ( MIL SETECENTOS E QUARENTA E CINCO REAIS )"));
}

TEST(Modelo21, TypedAmounts)
{
    const struct {
        const char *texto;
        bool ok;
        qint64 centavos;
    } casos[] = {
        {"1.234,56", true, 123456},
        {"1234,5", true, 123450},
        {"1234.56", true, 123456},
        {"0", true, 0},
        {"-10,00", true, -1000},
        {"1.234.567", true, 123456700},
        {"12,345", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"1,", false, 0},
    };
    for (const auto &c : casos) {
        // The -7 shows whether a value was written. It is compared only when parsing succeeds.
        qint64 v = -7;
        EXPECT_EQ(LeValor(QString::fromUtf8(c.texto), &v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, c.centavos) << c.texto;
        }
    }
}

// --- Model 20: stores inventory ---------------------------------------------------

TEST_F(Anexos, Model20PerSectorStartsEachSectorOnPagesOfItsOwn)
{
    // The sample data keeps its stock per sector.
    EXPECT_TRUE(EstoquePorSetor(db));
    // With the flag set, each sector starts on pages of its own.
    const Document d = pagina(Modelo20(contexto(1), true));
    ASSERT_EQ(d.pages.size(), 2u) << textos(d);
    EXPECT_TRUE(d.landscape);
    const Page &central = d.pages[0];
    // The title runs straight into the place-and-date line.
    EXPECT_TRUE(central.contains(u("BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS EM "
                                   "SANTA AURORA DA SERRA/RJ, 31 de março de 2013.")))
        << textos(d);
    EXPECT_TRUE(central.contains(QStringLiteral("ALMOXARIFADO CENTRAL")));
    // Quantities have three decimals: 6 in, 1 out, 5 left × 349,00 = 1.745,00.
    EXPECT_TRUE(temLinha(central, {u("1.2.3.0.1.01"), u("CADEIRA GIRATÓRIA"), u("UN"), u("0,000"),
                                   u("6,000"), u("1,000"), u("5,000"), u("349,00"), u("1.745,00")}))
        << textos(d);
    EXPECT_TRUE(temLinha(central, {u("3.3.1.1.01.01"), u("PAPEL A4, RESMA"), u("PCT"), u("0,000"),
                                   u("30,000"), u("8,000"), u("22,000"), u("20,00"), u("440,00")}))
        << textos(d);
    // 1.745,00 + 440,00 = 2.185,00.
    EXPECT_TRUE(temLinha(central, {u("A TRANSPORTAR/TOTAL"), u("2.185,00")})) << textos(d);
    // Each sector numbers its own pages from 1.
    EXPECT_TRUE(central.contains(u("Página 1 de 1")));
    // The second sector, numbered from 1 again; the pens only.
    const Page &saude = d.pages[1];
    EXPECT_TRUE(saude.contains(u("ALMOXARIFADO DA SAÚDE")));
    // 45,30 is three times the 15,10 shown on the page.
    EXPECT_TRUE(temLinha(saude, {u("A TRANSPORTAR/TOTAL"), u("45,30")})) << textos(d);
    EXPECT_TRUE(saude.contains(u("15,10")));
    EXPECT_TRUE(saude.contains(u("Página 1 de 1")));
    EXPECT_FALSE(saude.contains(u("CADEIRA GIRATÓRIA")));
    EXPECT_TRUE(saude.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 20")));
}

TEST_F(Anexos, Model20ConsolidatedSumsEverySectorAndEntity)
{
    // With the flag off, the sectors and entities are added together even though the context names
    // entity 1.
    const Document d = pagina(Modelo20(contexto(1), false));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    EXPECT_TRUE(p.contains(QStringLiteral("GERAL")));
    // The paper of the Prefeitura (22) and of the Câmara (3), at one price.
    EXPECT_TRUE(temLinha(p, {u("3.3.1.1.01.01"), u("PAPEL A4, RESMA"), u("PCT"), u("0,000"),
                             u("33,000"), u("8,000"), u("25,000"), u("20,00"), u("500,00")}))
        << textos(d);
    // 2.185,00 + 45,30 + 60,00, the Câmara's 3 × 20,00.
    EXPECT_TRUE(temLinha(p, {u("A TRANSPORTAR/TOTAL"), u("2.290,30")})) << textos(d);
}

// --- Model 11: fixed assets inventory ----------------------------------------------
// (tests/fixtures/accounting/sample-2013-patrimonio.sql)

TEST_F(Anexos, Model11ValuesAtThePositionDateWithAndWithoutDepreciation)
{
    const struct {
        bool exercicioAtual, depreciacao;
        int codEmp;
        const char *total;
    } casos[] = {
        {true, true, 0, "342.910,00"},  {true, false, 0, "352.150,00"},
        {false, true, 0, "345.830,00"}, {false, false, 0, "350.450,00"},
        {true, true, 1, "341.160,00"},
    };
    // Each combination of position date, depreciation and entity must give its grand total on the
    // last page.
    for (const auto &c : casos) {
        EntradaModelo11 e;
        e.exercicioAtual = c.exercicioAtual;
        e.depreciacao = c.depreciacao;
        const Document d = pagina(Modelo11(contexto(c.codEmp), e));
        ASSERT_FALSE(d.pages.empty());
        EXPECT_TRUE(temLinha(d.pages.back(), {u("TOTAL GERAL"), u(c.total)})) << c.total << "\n"
                                                                              << textos(d);
    }
}

TEST_F(Anexos, Model11ListsEachOrganOnItsOwnPageWithItsTotal)
{
    EntradaModelo11 e;
    e.exercicioAtual = true;
    e.depreciacao = true;
    const Document d = pagina(Modelo11(contexto(0), e));
    // One page for each organ that holds assets.
    ASSERT_EQ(d.pages.size(), 4u) << textos(d);
    EXPECT_TRUE(d.landscape);
    const Page &pessoal = d.pages[0];
    EXPECT_TRUE(
        pessoal.contains(u("BENS PATRIMONIAIS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2013")));
    EXPECT_TRUE(pessoal.contains(u("DEPARTAMENTO DE PESSOAL")));
    EXPECT_TRUE(pessoal.contains(u("SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO")));
    // The entity's code is printed in the organ's header.
    EXPECT_TRUE(pessoal.contains(u("Entidade: 1")));
    // Written off in March: still listed, worth nothing.
    EXPECT_TRUE(temLinha(pessoal, {u("123110101"), u("001"), u("000105"), u("IMPRESSORA LASER"),
                                   u("UN"), u("1"), u("0,00"), u("0,00"), u("INSERVÍVEL")}))
        << textos(d);
    EXPECT_TRUE(temLinha(pessoal, {u("A TRANSPORTAR/TOTAL"), u("1.000,00")})) << textos(d);
    const Page &gabinete = d.pages[1];
    EXPECT_TRUE(temLinha(gabinete,
                         {u("123110101"), u("001"), u("000101"), u("MESA DE ESCRITÓRIO EM MADEIRA"),
                          u("UN"), u("1"), u("960,00"), u("960,00"), u("BOM ESTADO")}))
        << textos(d);
    // The four organ totals, 1.000,00 + 36.960,00 + 1.750,00 + 303.200,00, make 342.910,00, the
    // first case's grand total.
    EXPECT_TRUE(temLinha(gabinete, {u("A TRANSPORTAR/TOTAL"), u("36.960,00")})) << textos(d);
    EXPECT_FALSE(gabinete.contains(u("BEM SEM CLASSIFICAÇÃO")));
    EXPECT_TRUE(d.pages[2].contains(u("Entidade: 2")));
    EXPECT_TRUE(temLinha(d.pages[2], {u("A TRANSPORTAR/TOTAL"), u("1.750,00")})) << textos(d);
    EXPECT_TRUE(temLinha(d.pages[3], {u("A TRANSPORTAR/TOTAL"), u("303.200,00")})) << textos(d);
    EXPECT_TRUE(d.pages[3].contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 11")));
    // Without the separation, one type for every asset.
    EXPECT_TRUE(temLinha(gabinete, {u("TOTAL BENS MOVEIS E IMOVEIS "), u("36.960,00")}))
        << textos(d);

    // The order inside an organ: by classification the table (123110101)
    // comes before the car (123110201), by identification after it.
    const auto posicao = [](const Page &p, const QString &texto) {
        return p.texts().indexOf(texto);
    };
    EXPECT_LT(posicao(gabinete, u("MESA DE ESCRITÓRIO EM MADEIRA")),
              posicao(gabinete, u("AUTOMÓVEL SEDAN 1.6")));
    e.ordem = 2;
    // Order 2 is the one named "Identificação".
    ASSERT_EQ(ordensModelo11().at(e.ordem), u("Identificação"));
    // Page 1 is the cabinet's page.
    const Page porNome = pagina(Modelo11(contexto(0), e)).pages.at(1);
    EXPECT_GT(posicao(porNome, u("MESA DE ESCRITÓRIO EM MADEIRA")),
              posicao(porNome, u("AUTOMÓVEL SEDAN 1.6")));
    // The order is set back to 0 before the next check.
    e.ordem = 0;

    // On 31/12/2012 the computer bought in February 2013 is not there yet.
    e.exercicioAtual = false;
    // With exercicioAtual false, the position date is 31/12/2012.
    const Document antes = pagina(Modelo11(contexto(0), e));
    EXPECT_TRUE(antes.pages.at(0).contains(
        u("BENS PATRIMONIAIS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2012")));
    EXPECT_EQ(QString::fromStdString(textos(antes)).count(u("COMPUTADOR DESKTOP")), 0);
}

TEST_F(Anexos, Model11SeparatesMovableFromImmovableInBothLayouts)
{
    for (const bool colunas : {false, true}) {
        EntradaModelo11 e;
        e.exercicioAtual = true;
        e.depreciacao = true;
        e.separaMoveis = true;
        e.separaColunas = colunas;
        // Organs share pages in the plain layout.
        e.novaPaginaOrgao = false;
        const Document d = pagina(Modelo11(contexto(1), e));
        const std::string t = textos(d);
        const Page &ultima = d.pages.back();
        // 41.160,00 + 300.000,00 = 341.160,00.
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL BENS MÓVEIS"), u("41.160,00")})) << t;
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL BENS IMOVEIS"), u("300.000,00")})) << t;
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL"), u("341.160,00")})) << t;
        // The health post holds the building and the computer, one type each.
        const QString s = QString::fromStdString(t);
        // The '|' of the dump proves label and amount are adjacent texts.
        EXPECT_TRUE(s.contains(u("TOTAL BENS IMOVEIS|300.000,00"))) << t;
        EXPECT_TRUE(s.contains(u("TOTAL BENS MOVEIS|3.200,00"))) << t;
        // The column layout starts every organ on a page; the plain one, as asked, not.
        EXPECT_EQ(d.pages.at(0).contains(u("GABINETE DO SECRETÁRIO")), !colunas) << t;
        if (colunas) {
            EXPECT_EQ(d.pages.size(), 3u) << t;
        }
    }
}

TEST_F(Anexos, Model11ListsAnAssetOnceWhateverItsAcquisitions)
{
    // The health post's computer gets a second acquisition (a part bought in
    // May): it is one asset worth 3.200,00 + 800,00, listed once, and every
    // total is the sum of the rows listed.
    ASSERT_TRUE(db::Query(db).exec(
        QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, CODIGO_SET_MOV, "
                       "TIPO_MOV, DATA_MOV, VALOR_MOV, CODIGO_CPL_MOV) VALUES (90, 5, 21, 'A', "
                       "'2013-05-10', 800.00, '123110101')")));
    for (const bool colunas : {false, true}) {
        EntradaModelo11 e;
        e.exercicioAtual = true;
        e.depreciacao = true;
        e.separaMoveis = true;
        e.separaColunas = colunas;
        const Document d = pagina(Modelo11(contexto(1), e));
        const QString t = QString::fromStdString(textos(d));
        EXPECT_EQ(t.count(u("COMPUTADOR DESKTOP")), 1) << t.toStdString();
        // One row worth 3.200,00 + 800,00 = 4.000,00, shown in both value columns.
        EXPECT_TRUE(t.contains(u("COMPUTADOR DESKTOP|UN|1|4.000,00|4.000,00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(u("TOTAL BENS MOVEIS|4.000,00"))) << t.toStdString();
        // 300.000,00 + 4.000,00 = 304.000,00.
        EXPECT_TRUE(t.contains(u("A TRANSPORTAR/TOTAL|304.000,00"))) << t.toStdString();
        const Page &ultima = d.pages.back();
        // 41.160,00 + 800,00 = 41.960,00.
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL BENS MÓVEIS"), u("41.960,00")}))
            << t.toStdString();
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL BENS IMOVEIS"), u("300.000,00")}))
            << t.toStdString();
        EXPECT_TRUE(temLinha(ultima, {u("TOTAL GERAL"), u("341.960,00")})) << t.toStdString();
    }
    // Before the position date's year the second acquisition does not count.
    EntradaModelo11 e;
    e.depreciacao = true;
    const QString antes = QString::fromStdString(textos(pagina(Modelo11(contexto(1), e))));
    EXPECT_EQ(antes.count(u("COMPUTADOR DESKTOP")), 0) << antes.toStdString();
}

// --- Model 12: fixed assets movement statement -----------------------------------

TEST_F(Anexos, Model12AnalyticPerUnitWithTheFourAmounts)
{
    EntradaModelo12 e;
    e.depreciacao = true;
    // Consolidated, analytic, with depreciation in the balance.
    const Document d = pagina(Modelo12(contexto(0), e));
    // One page per unit.
    ASSERT_EQ(d.pages.size(), 4u) << textos(d);
    const Page &gabinete = d.pages[0];
    EXPECT_TRUE(gabinete.contains(
        u("BENS PATRIMONIAIS - DEMONSTRATIVO DA MOVIMENTAÇÃO DE 01/01/2013 A 31/12/2013")));
    EXPECT_TRUE(gabinete.contains(u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(gabinete.contains(u("GABINETE DO SECRETÁRIO")));
    // 31/12/2012 heads the opening balance.
    EXPECT_TRUE(gabinete.contains(u("31/12/2012")));
    // The cells are: classification, title, opening balance, additions, write-offs, closing
    // balance.
    EXPECT_TRUE(temLinha(gabinete, {u("123110101"), u("MÓVEIS E UTENSÍLIOS"), u("1.200,00"),
                                    u("0,00"), u("0,00"), u("1.200,00")}))
        << textos(d);
    // Vehicles have no title in the chart.
    EXPECT_TRUE(temLinha(gabinete, {u("123110201"), u("SEM DENOMINAÇÃO"), u("45.000,00"), u("0,00"),
                                    u("0,00"), u("45.000,00")}))
        << textos(d);
    // The closing amount differs from the opening one even though both movement columns are zero.
    EXPECT_TRUE(temLinha(gabinete, {u("123810101"), u("DEPRECIAÇÃO ACUMULADA DE BENS MÓVEIS"),
                                    u("-4.620,00"), u("0,00"), u("0,00"), u("-9.240,00")}))
        << textos(d);
    // 1.200,00 + 45.000,00 − 4.620,00 = 41.580,00, and 1.200,00 + 45.000,00 − 9.240,00 =
    // 36.960,00.
    EXPECT_TRUE(temLinha(
        gabinete, {u("A TRANSPORTAR/TOTAL"), u("41.580,00"), u("0,00"), u("0,00"), u("36.960,00")}))
        << textos(d);
    // The movement of zero value without classification is not printed.
    EXPECT_FALSE(gabinete.contains(u("000000000")));
    // 1.750,00 + 150,00 − 900,00 = 1.000,00.
    EXPECT_TRUE(temLinha(d.pages[1], {u("123110101"), u("MÓVEIS E UTENSÍLIOS"), u("1.750,00"),
                                      u("150,00"), u("-900,00"), u("1.000,00")}))
        << textos(d);
    EXPECT_TRUE(temLinha(d.pages[2], {u("A TRANSPORTAR/TOTAL"), u("300.000,00"), u("3.200,00"),
                                      u("0,00"), u("303.200,00")}))
        << textos(d);
    const Page &camara = d.pages[3];
    EXPECT_TRUE(camara.contains(u("CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(camara.contains(u("Entidade: 2")));
    EXPECT_TRUE(temLinha(camara, {u("123110101"), u("MÓVEIS E UTENSÍLIOS"), u("2.500,00"),
                                  u("0,00"), u("-750,00"), u("1.750,00")}))
        << textos(d);
    // The sums of the units: 41.580 + 1.750 + 300.000 + 2.500 = 345.830; 150 + 3.200 = 3.350; −900
    // − 750 = −1.650; 36.960 + 1.000 + 303.200 + 1.750 = 342.910.
    EXPECT_TRUE(temLinha(camara, {u("TOTAL GERAL"), u("345.830,00"), u("3.350,00"), u("-1.650,00"),
                                  u("342.910,00")}))
        << textos(d);
    EXPECT_TRUE(camara.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 12")));

    // Without depreciation in the balance, and all units on one page.
    e.depreciacao = false;
    e.novaPaginaUnidade = false;
    // Without depreciation, the depreciation row closes at 0,00. Without a page per unit, there
    // are fewer pages.
    const Document sem = pagina(Modelo12(contexto(0), e));
    EXPECT_TRUE(
        temLinha(sem.pages.at(0), {u("123810101"), u("DEPRECIAÇÃO ACUMULADA DE BENS MÓVEIS"),
                                   u("-4.620,00"), u("0,00"), u("0,00"), u("0,00")}))
        << textos(sem);
    EXPECT_LT(sem.pages.size(), d.pages.size());
}

TEST_F(Anexos, Model12SyntheticSumsEveryUnitPerClassification)
{
    EntradaModelo12 e;
    e.sintetico = true;
    e.depreciacao = true;
    const Document d = pagina(Modelo12(contexto(0), e));
    // The summary fits on one page.
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    const Page &p = d.pages[0];
    EXPECT_TRUE(p.contains(u(
        "BENS PATRIMONIAIS - DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE 01/01/2013 A 31/12/2013")));
    // The summary's date uses dots.
    EXPECT_TRUE(p.contains(u("31.12.2013")));
    // 1.200,00 + 1.750,00 + 2.500,00 = 5.450,00; 5.450,00 + 3.350,00 − 1.650,00 = 7.150,00.
    // Negatives appear in parentheses here, with a minus sign in the analytic layout.
    EXPECT_TRUE(temLinha(p, {u("123110101"), u("MÓVEIS E UTENSÍLIOS"), u("5.450,00"), u("3.350,00"),
                             u("(1.650,00)"), u("7.150,00")}))
        << textos(d);
    EXPECT_TRUE(temLinha(p, {u("A TRANSPORTAR/TOTAL"), u("345.830,00"), u("3.350,00"),
                             u("(1.650,00)"), u("342.910,00")}))
        << textos(d);
    // With an entity, both the rows and the amounts are its units' only.
    const Document prefeitura = pagina(Modelo12(contexto(1), e));
    // 1.200,00 + 1.750,00 = 2.950,00, plus 3.350,00, minus 900,00, gives 5.400,00.
    EXPECT_TRUE(
        temLinha(prefeitura.pages.at(0), {u("123110101"), u("MÓVEIS E UTENSÍLIOS"), u("2.950,00"),
                                          u("3.350,00"), u("(900,00)"), u("5.400,00")}))
        << textos(prefeitura);
}

// --- Models 17 and 18: write-off term and asset card ---------------------------------

TEST_F(Anexos, Model17ListsTheWriteOffsOfTheMonthValuedByAllOfThem)
{
    // The second line has leading blanks and the third is empty; the printed sentence shows them
    // collapsed into one line.
    const QStringList memo{u("o laudo da comissão de inventário"), u("  de 15/03/2013,"), u("")};
    const Document d = pagina(Modelo17(contexto(0), memo));
    // One page for each entity with write-offs.
    ASSERT_EQ(d.pages.size(), 2u) << textos(d);
    const Page &prefeitura = d.pages[0];
    EXPECT_TRUE(prefeitura.contains(u("BENS PATRIMONIAIS - TERMO DE BAIXA DEFINITIVA")));
    EXPECT_TRUE(prefeitura.contains(u("Mês de Março de 2013")));
    EXPECT_TRUE(
        prefeitura.contains(u("Tendo em vista: o laudo da comissão de inventário de 15/03/2013,")))
        << textos(d);
    EXPECT_TRUE(prefeitura.contains(
        u("Os bens abaixo relacionados foram definitivamente baixados do patrimônio.")));
    EXPECT_TRUE(prefeitura.contains(u("SANTA AURORA DA SERRA")));
    // One unit, −900,00 in both value columns.
    EXPECT_TRUE(temLinha(prefeitura, {u("123110101"), u("001"), u("000105"), u("IMPRESSORA LASER"),
                                      u("1"), u("-900,00"), u("-900,00")}))
        << textos(d);
    EXPECT_TRUE(prefeitura.contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 17")));
    // The chairs: written off in January and March, both counted.
    const Page &camara = d.pages[1];
    EXPECT_TRUE(camara.contains(u("CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(camara.contains(u("PLENÁRIO")));
    // −750,00 is −500,00 of January plus −250,00 of March.
    EXPECT_TRUE(temLinha(camara, {u("123110101"), u("001"), u("000104"), u("CADEIRA DO PLENÁRIO"),
                                  u("7"), u("-750,00"), u("-750,00")}))
        << textos(d);

    // Entity 1 only; a month without write-offs prints a blank term.
    EXPECT_EQ(pagina(Modelo17(contexto(1), memo)).pages.size(), 1u);
    // February has no write-offs: one page, without the printer.
    const Document fevereiro = pagina(Modelo17(contexto(0, 2), memo));
    ASSERT_EQ(fevereiro.pages.size(), 1u);
    EXPECT_FALSE(fevereiro.pages[0].contains(u("IMPRESSORA LASER")));
    // January with an empty memo: the row still shows −750,00, both write-offs, and the caption is
    // printed alone.
    const Document janeiro = pagina(Modelo17(contexto(0, 1), {}));
    EXPECT_TRUE(temLinha(janeiro.pages.at(0), {u("CADEIRA DO PLENÁRIO"), u("7"), u("-750,00")}))
        << textos(janeiro);
    EXPECT_TRUE(janeiro.pages.at(0).contains(u("Tendo em vista:")));
}

TEST_F(Anexos, Model17JustificationFile)
{
    const QString arquivo = inst.dataFolder() + arquivoModelo17;
    // A missing file reads as an empty memo.
    EXPECT_TRUE(LeJustificativaModelo17(arquivo).isEmpty());
    const QStringList linhas{u("Laudo nº 12, ação"), u(""), u("fim")};
    ASSERT_TRUE(GravaJustificativaModelo17(arquivo, linhas));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file uses one byte per character, not UTF-8, with CR LF after every line including the
    // last.
    EXPECT_EQ(f.readAll(), QByteArray("Laudo n\xBA 12, a\xE7\xE3o\r\n\r\nfim\r\n"));
    f.close();
    EXPECT_EQ(LeJustificativaModelo17(arquivo), linhas);
    // An empty memo leaves an empty file, read back as an empty memo.
    ASSERT_TRUE(GravaJustificativaModelo17(arquivo, {}));
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    EXPECT_TRUE(LeJustificativaModelo17(arquivo).isEmpty());
    // A folder that does not exist makes the write fail.
    EXPECT_FALSE(GravaJustificativaModelo17(inst.folder() + u("nao-existe/x.txt"), linhas));
}

TEST_F(Anexos, Model18OneCardPerAssetWithItsMovements)
{
    // One card per asset, each on its own page.
    const Document d = pagina(Modelo18(contexto(0), false));
    ASSERT_EQ(d.pages.size(), 4u) << textos(d);
    const Page &cadeiras = d.pages[0];
    EXPECT_TRUE(
        cadeiras.contains(u("BENS PATRIMONIAIS - FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP")));
    EXPECT_TRUE(cadeiras.contains(u("CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(temLinha(cadeiras, {u("Identificação:"), u("CADEIRA DO PLENÁRIO")})) << textos(d);
    EXPECT_TRUE(temLinha(cadeiras, {u("Nº de Inventário:"), u("001"), u("000104"),
                                    u("Código de Classificação:"), u("123110101")}))
        << textos(d);
    // The cells are: date, movement type, document, description, value.
    EXPECT_TRUE(temLinha(cadeiras, {u("20/01/2013"), u("BAIXA"), u("PROC 012/2013"),
                                    u("BAIXA DE 2 CADEIRAS QUEBRADAS"), u("-500,00")}))
        << textos(d);
    EXPECT_TRUE(temLinha(cadeiras, {u("25/03/2013"), u("BAIXA"), u("PROC 051/2013"),
                                    u("BAIXA DE 1 CADEIRA"), u("-250,00")}))
        << textos(d);
    // The acquisition of 2012 is not a movement of the exercise.
    EXPECT_FALSE(cadeiras.contains(u("NF 310")));
    EXPECT_TRUE(temLinha(d.pages[1], {u("15/06/2013"), u("REAVALIAÇÃO"), u("LAUDO 03/2013"),
                                      u("REAVALIAÇÃO DO ARMÁRIO"), u("150,00")}))
        << textos(d);
    EXPECT_TRUE(d.pages[2].contains(u("IMPRESSORA LASER")));
    // Depreciation is not on the card.
    EXPECT_TRUE(temLinha(d.pages[3], {u("15/02/2013"), u("AQUISIÇÃO"), u("NF 5012"),
                                      u("COMPRA DE COMPUTADOR PARA O POSTO"), u("3.200,00")}))
        << textos(d);
    EXPECT_TRUE(d.pages[3].contains(u("Deliberação TCE-RJ Nº 200/96 - Modelo 18")));
    // Across the whole document, no depreciation text appears.
    EXPECT_EQ(QString::fromStdString(textos(d)).count(u("DEPRECIAÇÃO")), 0);

    // Only the write-offs: the chairs and the printer.
    const Document baixados = pagina(Modelo18(contexto(0), true));
    ASSERT_EQ(baixados.pages.size(), 2u) << textos(baixados);
    EXPECT_TRUE(baixados.pages[0].contains(u("-500,00")));
    EXPECT_TRUE(baixados.pages[1].contains(u("-900,00")));
    // Entity 1's only write-off is the printer.
    EXPECT_EQ(pagina(Modelo18(contexto(1), true)).pages.size(), 1u);
}

// --- Annex IX, education payments and Table A ------------------------------------
// (tests/fixtures/accounting/sample-2013-pagamentos-realizados.sql: payments of
// May 2013, decrees of May and June)

TEST_F(Anexos, AnnexIXListsLinkedPaymentsPerEntityWithTheFilters)
{
    EntradaAnexoIX e;
    e.inicio = QDate(2013, 5, 1);
    e.fim = QDate(2013, 5, 31);
    // Consolidated: each entity on a page of its own, headed with its name;
    // 907 (no link) and 904 (extra-budgetary) are left out.
    Document d = pagina(AnexoIX(contexto(0, 5), e));
    // Two entities paid in the period.
    ASSERT_EQ(d.pages.size(), 2u) << textos(d);
    EXPECT_TRUE(d.landscape);
    // This annex is printed on Letter paper.
    EXPECT_EQ(d.paper, Paper::Carta);
    const Page &um = d.pages[0];
    EXPECT_TRUE(um.contains(tituloAnexoIX));
    EXPECT_TRUE(um.contains(u("ORÇAMENTÁRIA")));
    EXPECT_TRUE(um.contains(u("Período: 01/05/2013 até 31/05/2013")));
    // The order of two cheques shows the first.
    EXPECT_TRUE(
        temLinha(um, {u("901"), u("02/05/2013"), u("1.500,00"), u("150,00"), u("06/05/2013"),
                      u("5678"), u("000101"), u("PAPELARIA CENTRAL LTDA")}))
        << textos(d);
    EXPECT_TRUE(temLinha(um, {u("903"), u("03/05/2013"), u("10.000,00"), u("1.234,56"),
                              u("10/05/2013"), u("1234"), u("000104")}))
        << textos(d);
    EXPECT_FALSE(um.contains(u("907")));
    EXPECT_FALSE(um.contains(u("320,00")));
    EXPECT_FALSE(um.contains(u("4.200,00")));
    const Page &dois = d.pages[1];
    EXPECT_TRUE(temLinha(dois, {u("905"), u("04/05/2013"), u("4.200,00"), u("420,00")}))
        << textos(d);
    EXPECT_FALSE(dois.contains(u("PAPELARIA CENTRAL LTDA")));
    // Each page's first text is its entity's name.
    EXPECT_EQ(um.texts().first(), u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"));
    EXPECT_EQ(dois.texts().first(), u("FUNDO MUNICIPAL DE SAÚDE"));
    // 1.500 + 500,25 + 2.750 + 10.000 + 4.200 + 1.800; 150 + 1.234,56 + 420.
    EXPECT_TRUE(temLinha(dois, {u("Total Geral"), u("20.750,25"), u("1.804,56")})) << textos(d);

    // Entity 1, both kinds, the account 5678: 901 twice and 902.
    e.extraOrcamentaria = true;
    e.conta = u("5678");
    // 1.500,00 + 500,25 + 2.750,00 = 4.750,25.
    d = pagina(AnexoIX(contexto(1, 5), e));
    ASSERT_EQ(d.pages.size(), 1u) << textos(d);
    // The kind caption is left out when both kinds are chosen.
    EXPECT_FALSE(d.pages[0].contains(u("ORÇAMENTÁRIA")));
    EXPECT_TRUE(temLinha(d.pages[0], {u("Total Geral"), u("4.750,25"), u("150,00")})) << textos(d);

    // A link group and code: 2/010 is 901 only; the caption names them.
    e.conta.clear();
    e.vinGrupo = u("002");
    e.vinCodigo = u("010");
    d = pagina(AnexoIX(contexto(0, 5), e));
    EXPECT_TRUE(d.pages[0].contains(u("VINGRUPO = 002 VINCODIGO = 010"))) << textos(d);
    // 1.500,00 + 500,25 = 2.000,25, commitment 901's two payments.
    EXPECT_TRUE(temLinha(d.pages.back(), {u("Total Geral"), u("2.000,25"), u("150,00")}))
        << textos(d);
    // Only extra-budgetary, group 001: 904.
    e.orcamentaria = false;
    e.vinGrupo = u("001");
    e.vinCodigo.clear();
    d = pagina(AnexoIX(contexto(0, 5), e));
    EXPECT_TRUE(d.pages[0].contains(u("EXTRA ORÇAMENTÁRIA")));
    EXPECT_TRUE(temLinha(d.pages.back(), {u("Total Geral"), u("320,00"), u("0,00")})) << textos(d);
    // An account that paid nothing in the period: a blank report.
    e.orcamentaria = true;
    e.vinGrupo.clear();
    e.conta = u("2222");
    d = pagina(AnexoIX(contexto(1, 5), e));
    // The check passes as well when the report has no page at all.
    EXPECT_FALSE(d.pages.empty() ? false : d.pages[0].contains(u("PAPELARIA CENTRAL LTDA")));

    // Without dates, the annex refuses with this message.
    EXPECT_EQ(AnexoIX(contexto(1, 5), EntradaAnexoIX{}).mensagem, semDatasPagamentos);
}

TEST_F(Anexos, AnnexIXLinkFilterMatchesTheTreeCodesStoredAsNumbersOrAsText)
{
    EntradaAnexoIX e;
    e.inicio = QDate(2013, 5, 1);
    e.fim = QDate(2013, 5, 31);
    // e is captured by reference, so each call sets the link and reruns the report. It returns the
    // text after "Total Geral", or "sem total" when no page has one.
    const auto total = [&](const char *grupo, const char *codigo) {
        e.vinGrupo = u(grupo);
        e.vinCodigo = u(codigo);
        const Document d = pagina(AnexoIX(contexto(0, 5), e));
        for (const Page &p : d.pages) {
            const QStringList t = p.texts();
            const qsizetype i = t.indexOf(u("Total Geral"));
            if (i >= 0 && i + 1 < t.size())
                return t.at(i + 1).toStdString();
        }
        return std::string("sem total");
    };
    // The group and code as the tree gives them, the code alone, and a
    // prefix of the group.
    const struct {
        const char *grupo, *codigo, *total;
    } casos[] = {{"002", "010", "2.000,25"},
                 {"", "010", "16.200,25"},
                 {"00", "", "20.750,25"},
                 {"003", "", "4.200,00"},
                 {"004", "", "0,00"}}; // none: the blank form
    for (const auto &c : casos)
        EXPECT_EQ(total(c.grupo, c.codigo), c.total) << c.grupo << "/" << c.codigo;

    // A database that keeps the link as text ("002", "010").
    db::Query q(db);
    for (const char *coluna : {"VINGRUPO", "VINCODIGO"}) {
        // Each column becomes text, then is padded on the left with zeros to three characters.
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE DESPES ALTER COLUMN %1 TYPE VARCHAR(11)")
                               .arg(QLatin1String(coluna))))
            << q.errorString().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE DESPES SET %1 = LPAD(%1, 3, '0') WHERE %1 IS "
                                          "NOT NULL")
                               .arg(QLatin1String(coluna))))
            << q.errorString().toStdString();
    }
    // The text columns must give the very same totals.
    for (const auto &c : casos)
        EXPECT_EQ(total(c.grupo, c.codigo), c.total) << "texto " << c.grupo << "/" << c.codigo;
}

TEST_F(Anexos, LinkLookupTreeOfGroupsAndCodes)
{
    QString erro;
    // The arguments are the search text, whether to keep only links in use, and where to put the
    // error.
    const QList<VinculoArvore> todos = PesquisaVinculos(db, QString(), false, &erro);
    ASSERT_EQ(todos.size(), 3) << erro.toStdString();
    // A group reads "code   name", a code "group code   name", with three blanks before the name.
    EXPECT_EQ(todos[1].texto, u("002   EDUCAÇÃO"));
    ASSERT_EQ(todos[1].codigos.size(), 3);
    EXPECT_EQ(todos[1].codigos[0].texto, u("002 010   FUNDEB 60%"));
    EXPECT_EQ(todos[1].codigos[0].vinCodigo, u("010"));
    // Only links used by an allocation, revenue item or account: 1/40 has
    // none.
    const QList<VinculoArvore> usados = PesquisaVinculos(db, QString(), true, &erro);
    ASSERT_FALSE(usados.isEmpty());
    EXPECT_FALSE(usados[0].codigos.isEmpty());
    for (const VinculoArvore &c : usados[0].codigos)
        EXPECT_NE(c.texto, u("001 040   OUTROS RECURSOS"));
    // A search on the code's name.
    const QList<VinculoArvore> fundeb = PesquisaVinculos(db, u("fundeb"), false, &erro);
    ASSERT_EQ(fundeb.size(), 1);
    EXPECT_EQ(fundeb[0].codigos.size(), 2);
}

TEST_F(Anexos, EducationPaymentsGroupedPerCommitmentAndDate)
{
    EntradaPagamentosEducacao e;
    e.inicio = QDate(2013, 5, 1);
    e.fim = QDate(2013, 5, 31);
    Document d = pagina(PagamentosEducacao(contexto(0, 5), e));
    ASSERT_FALSE(d.pages.empty());
    const Page &p = d.pages[0];
    EXPECT_TRUE(p.contains(tituloPagamentosEducacao));
    EXPECT_TRUE(p.contains(u("Função = 12 "))) << textos(d);
    // 901 paid twice on 06/05: one line, both amounts summed.
    EXPECT_TRUE(temLinha(p, {u("901"), u("02/05/2013"), u("PAPELARIA CENTRAL LTDA")})) << textos(d);
    // Paid on 06/05: 1.500,00 + 500,25 = 2.000,25.
    EXPECT_TRUE(temLinha(p, {u("0121"), u("10"), u("4.000,50"), u("06/05/2013"), u("2.000,25")}))
        << textos(d);
    EXPECT_TRUE(temLinha(p, {u("0124"), u("10"), u("1.800,00"), u("08/05/2013"), u("1.800,00")}))
        << textos(d);
    EXPECT_FALSE(p.contains(u("10.000,00"))); // function 04
    EXPECT_TRUE(temLinha(d.pages.back(), {u("Total Geral"), u("8.550,50"), u("6.550,25")}))
        << textos(d);

    // FUNDEB ("FM" and "fo") of entity 1, with the extra-budgetary 904.
    e.somenteFundeb = true;
    e.extraOrcamentaria = true;
    d = pagina(PagamentosEducacao(contexto(1, 5), e));
    // The caption keeps two blanks before "- Empresa", and shows the types uppercase even though
    // one is stored as "fo".
    EXPECT_TRUE(d.pages[0].contains(u("Função = 12  - Empresa = 1 - Tipo = \"FM\",\"FO\"")))
        << textos(d);
    EXPECT_TRUE(temLinha(d.pages.back(), {u("Total Geral"), u("7.070,50"), u("5.070,25")}))
        << textos(d);
}

TEST_F(Anexos, TableADecreesPerCreditTypeAndTheBudgetSummary)
{
    EntradaQuadroA e;
    // Only the month is given, so the period is June.
    e.mes = 6;
    Document d = pagina(QuadroA(contexto(1, 6), e));
    ASSERT_FALSE(d.pages.empty());
    const Page &p = d.pages[0];
    EXPECT_TRUE(p.contains(u("REFERÊNTE AO PERÍODO DE 01/06/2013 ATÉ 30/06/2013"))) << textos(d);
    EXPECT_TRUE(p.contains(tituloQuadroA));
    // 010/2013 funds a supplementary and a special credit: two lines.
    EXPECT_TRUE(temLinha(p, {u("1.234/2012"), u("010/2013"), u("05/06/2013"), u("5.000,00"),
                             u("0,00"), u("0,00"), u("1.200,00"), u("0,00"), u("S")}))
        << textos(d);
    EXPECT_TRUE(temLinha(p, {u("1.234/2012"), u("010/2013"), u("05/06/2013"), u("0,00"),
                             u("3.000,00"), u("0,00"), u("0,00"), u("0,00"), u("E")}))
        << textos(d);
    EXPECT_TRUE(temLinha(p, {u("1.234/2012"), u("011/2013"), u("20/06/2013"), u("0,00"), u("0,00"),
                             u("0,00"), u("0,00"), u("2.500,00"), u("Ex")}))
        << textos(d);
    // 012/2013 (only a reduction) is not printed; 999,00 of July counts nowhere.
    EXPECT_FALSE(p.contains(u("012/2013")));
    const Page &ultima = d.pages.back();
    EXPECT_TRUE(temLinha(ultima, {u("TOTAL"), u("5.000,00"), u("3.000,00"), u("1.750,50"),
                                  u("1.200,00"), u("2.500,00")}))
        << textos(d);
    // The budget: every allotment of the database (4.601.500,00), the
    // credits of June per type and the annulment.
    EXPECT_TRUE(temLinha(ultima, {u("(A) Orçamento Inicial - LOA"), u("4.601.500,00")}));
    EXPECT_TRUE(temLinha(ultima, {u("        Créditos Extraordinários"), u("2.500,00")}));
    EXPECT_TRUE(temLinha(ultima, {u("        Créditos Suplementares"), u("7.950,50")}));
    EXPECT_TRUE(temLinha(ultima, {u("        Créditos Especiais"), u("3.000,00")}));
    EXPECT_TRUE(temLinha(ultima, {u("(C) Anulação de Dotação (deduzir)"), u("-1.200,00")}));
    // 4.601.500,00 + 2.500,00 + 7.950,50 + 3.000,00 − 1.200,00 = 4.613.750,50. The supplementary
    // 7.950,50 is 5.000,00 + 1.750,50 + 1.200,00.
    EXPECT_TRUE(temLinha(ultima, {u("(D) ORÇAMENTO FINAL APURADO (A+B-C)"), u("4.613.750,50")}))
        << textos(d);

    // A period typed across months wins over the month: 009/2013 of May too.
    e.inicio = QDate(2013, 5, 20);
    e.fim = QDate(2013, 6, 10);
    d = pagina(QuadroA(contexto(1, 6), e));
    EXPECT_TRUE(d.pages[0].contains(u("REFERÊNTE AO PERÍODO DE 20/05/2013 ATÉ 10/06/2013")));
    // The decree of 28/05 is now inside the period, and the one of 20/06 is out.
    EXPECT_TRUE(temLinha(d.pages[0], {u("1.200/2012"), u("009/2013"), u("28/05/2013"), u("640,00"),
                                      u("0,00"), u("0,00"), u("0,00"), u("0,00"), u("S")}))
        << textos(d);
    EXPECT_FALSE(d.pages[0].contains(u("011/2013")));
    // 5.000,00 + 640,00 = 5.640,00.
    EXPECT_TRUE(temLinha(d.pages.back(), {u("TOTAL"), u("5.640,00"), u("3.000,00"), u("0,00"),
                                          u("1.200,00"), u("0,00")}))
        << textos(d);

    // With neither a month nor a period, Table A refuses.
    EXPECT_EQ(QuadroA(contexto(1, 6), EntradaQuadroA{}).mensagem, semPeriodoQuadroA);
}

TEST(QuadroATipo, CreditTypeOfAnAllocation)
{
    const struct {
        qint64 dotac;
        const char *credito, *tipo;
    } casos[] = {{100, "", "S"}, {0, "OR", "S"},  {0, "", "E"},
                 {0, "ES", "E"}, {0, "EX", "Ex"}, {0, "XX", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TipoCredito(c.dotac, QString::fromLatin1(c.credito)), QString::fromLatin1(c.tipo))
            << c.dotac << " " << c.credito;
}
