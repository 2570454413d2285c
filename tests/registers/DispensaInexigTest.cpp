// The register of purchases without bidding and the legal basis of the
// purchases module's dispensations, on the sample municipality.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"

#include "config/Database.h"
#include "config/Sessao.h"
#include "gui/registers/TFrmDispensaInexig.h"
#include "gui/registers/TFrmLicitacaoDispensa.h"
#include "registers/DispensaInexig.h"
#include "registers/LicitacaoDispensa.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Turns a UTF-8 literal into a QString, so the accented Portuguese texts compare exactly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Fixture over the sample municipality: the installation is built from four sample scripts, the
// session is opened in SetUp, and every message is caught in recorded through scoped. conta and
// texto read the first column of the first row and use EXPECT because they return a value.
class DispensaInexigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    }

    void exec(const QString &sql)
    {
        db::Query q(session.conexao());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.errorString().toStdString();
    }
    int conta(const QString &sql)
    {
        db::Query q(session.conexao());
        EXPECT_TRUE(q.first(sql)) << sql.toStdString() << q.errorString().toStdString();
        return q.value(0).toInt();
    }
    QString texto(const QString &sql)
    {
        db::Query q(session.conexao());
        EXPECT_TRUE(q.first(sql)) << sql.toStdString() << q.errorString().toStdString();
        return q.text(0);
    }
    // The three tables, row counts of one purchase.
    QString linhasDe(int codigo)
    {
        const QString c = QString::number(codigo);
        return QStringLiteral("%1/%2/%3")
            .arg(conta(u("SELECT COUNT(*) FROM DISPINEX WHERE CODIGO = ") + c))
            .arg(conta(u("SELECT COUNT(*) FROM PARTDISP WHERE CODIGO = ") + c))
            .arg(conta(u("SELECT COUNT(*) FROM CERTDISP WHERE CODIGO = ") + c));
    }

    // A purchase as a user types it, every check passing.
    static DispensaDigitada valida()
    {
        DispensaDigitada d;
        d.numdisp = u("0009/13");
        d.modalidade = 1;
        d.tipoFundam = 5;
        d.baseLegal = 27; // 29 - INEXIGIVEL, ART. 25, INCISO I
        d.dtInicio = u("05/03/2013");
        d.objeto = u("Curso de capacitação");
        d.valor = u("12.345.678.901,23");
        d.dtPubl = u("  /  /    ");
        d.cpfResp = u("529.982.247-25");
        d.empresa = 1;
        d.itens = {{u("1"), u("2"), u("007"), u("1,5"), u("12.345.678.901,23")}};
        d.certidoes = {{u("2"), u("CND 77/2013"), u("01 - INSS"), u("02/01/2013"), u(""), u("")}};
        return d;
    }

    test::TestInstallation inst{{u("sample-2013.sql"), u("sample-2013-execucao.sql"),
                                 u("sample-2013-licitacoes.sql"), u("sample-2013-dispensas.sql")}};
    Sessao session;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

// basesLegais holds 41 items whose codes skip 25, so the index is the code minus 1 up to item 23
// ("24") and the code minus 2 from item 24 ("26") on; item 27 is "29". Several items end in a tab,
// which the comparisons keep.
TEST(DispensaInexigListas, LegalBasesAndTheirCodes)
{
    const QStringList bases = basesLegais();
    ASSERT_EQ(bases.size(), 41);
    EXPECT_EQ(bases.at(0), u("01 - DISPENSAVEL, ART. 24, INCISO I, LEI 8.666/93"));
    EXPECT_EQ(bases.at(1), u("02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93\t"));
    EXPECT_EQ(bases.at(23), u("24 - DISPENSAVEL, ART. 24, INCISO XXIV, LEI 8.666/93\t"));
    EXPECT_EQ(bases.at(24), u("26 - DISPENSAVEL, ART. 17, PARAGRAFO 2º, LEI 8.666/93\t"));
    EXPECT_EQ(bases.at(28), u("30 - INEXIGIVEL, ART. 25, INCISO II, LEI 8.666/93\t"));
    EXPECT_EQ(bases.at(30), u("32 - DISPENSADO\t2000\t"));
    EXPECT_EQ(bases.at(35), u("37 - ART.116 PARAGAFO 1º LEI 8.666/93"));
    EXPECT_EQ(bases.at(39), u("41 - DISPENSAVEL, ART. 24, INCISO XXVII, LEI 8.666/93"));
    EXPECT_EQ(bases.at(40), u("42 - DACAO EM PAGAMENTO, ARTIGO 14, LEI 5666/05\t"));

    // Stored values are cut: the list is found by the code.
    const struct {
        QStringList lista;
        const char *armazenado;
        int indice;
    } casos[] = {
        {bases, "26 - DISPENSAVEL, ART. 17, PARAGRA", 24},
        {bases, "29", 27},
        {bases, "25 - ", -1},
        {bases, "", -1},
        {bases, "2", -1},
        {tiposFundamento(), "09 - OUTROS", 5},
        {tiposFundamento(), "05 - RESOLU", 4},
        {modalidadesDispensa(), "06", 1},
        {modalidadesDispensa(), "07", -1},
    };
    // itemDoCodigo matches the stored text by its leading code against each item: "29" finds index
    // 27, while "25 - " (no such code), "" and "2" give -1. The same works for the basis types and
    // the modalities, where "06" is index 1.
    for (const auto &c : casos)
        EXPECT_EQ(itemDoCodigo(c.lista, u(c.armazenado)), c.indice) << c.armazenado;
}

// decimalDigitado reads the typed format into dot-decimal text: "1.234,56" gives "1234.56". Empty
// text stays empty, while two commas, letters or a wrongly placed dot group ("1.23,4") give
// nothing; "7800.00" is taken as already in dot form.
TEST(DispensaInexigListas, TypedNumbersAndDates)
{
    const struct {
        const char *digitado;
        std::optional<QString> decimal;
    } numeros[] = {
        {"1.234,56", u("1234.56")}, {"1234,5", u("1234.5")},
        {"0,01", u("0.01")},        {"-3", u("-3")},
        {"7800.00", u("7800.00")},  {"", u("")},
        {"12,3,4", std::nullopt},   {"abc", std::nullopt},
        {"1.23,4", std::nullopt},
    };
    for (const auto &n : numeros)
        EXPECT_EQ(decimalDigitado(u(n.digitado)), n.decimal) << n.digitado;
    // decimalExibido formats back with dot groups and a comma; in the shown cases it keeps at
    // least the given number of decimals and drops trailing zeros beyond it, so "250.5000" with 0
    // gives "250,5" and "-0.5" with 2 gives "-0,50".
    EXPECT_EQ(decimalExibido(u("12345678901.23"), 2), u("12.345.678.901,23"));
    EXPECT_EQ(decimalExibido(u("250.5000"), 0), u("250,5"));
    EXPECT_EQ(decimalExibido(u("-0.5"), 2), u("-0,50"));

    // An empty date mask gives a present but null QDate, meaning no date, while an impossible date
    // gives no value at all: 29/02 passes in 2012 and fails in 2013.
    EXPECT_EQ(dataDigitada(u("  /  /    ")), QDate());
    EXPECT_EQ(dataDigitada(u("//")), QDate());
    EXPECT_EQ(dataDigitada(u("29/02/2012")), QDate(2012, 2, 29));
    EXPECT_EQ(dataDigitada(u("29/02/2013")), std::nullopt);
    EXPECT_EQ(dataDigitada(u("12/3")), std::nullopt);
}

// Each case changes one field of a valid base and expects the message and the field that
// verificaDispensa reports for it. The amount has three separate messages: blank, not a number,
// and negative.
TEST(DispensaInexigListas, ConfirmChecksInOrder)
{
    const auto base = [] {
        DispensaDigitada d;
        d.numdisp = u("0009/13");
        d.modalidade = 0;
        d.tipoFundam = 0;
        d.baseLegal = 0;
        d.dtInicio = u("05/03/2013");
        d.objeto = u("Objeto");
        d.valor = u("10,00");
        d.empresa = 1;
        return d;
    };
    using F = std::function<void(DispensaDigitada &)>;
    const struct {
        F muda;
        CampoDispensa campo;
        const char *mensagem;
    } casos[] = {
        {[](auto &d) { d.numdisp = u(" / "); }, CampoDispensa::Numero,
         "Campo Número da Dispensa/Inexigibilidade Inválido!"},
        {[](auto &d) { d.modalidade = -1; }, CampoDispensa::Modalidade,
         "Campo Modalidade Inválido!"},
        {[](auto &d) { d.tipoFundam = -1; }, CampoDispensa::TipoFundamento,
         "Campo Tipo de Fundamento Inválido!"},
        {[](auto &d) { d.baseLegal = -1; }, CampoDispensa::BaseLegal, "Campo Base Legal Inválido!"},
        {[](auto &d) { d.objeto = u("   "); }, CampoDispensa::Objeto, "Campo Objeto Inválido!"},
        {[](auto &d) { d.valor = u(" "); }, CampoDispensa::Valor, "Campo Valor Previsto Inválido!"},
        {[](auto &d) { d.valor = u("dez"); }, CampoDispensa::Valor,
         "Campo Valor Previsto Inválido! Informe um número, como 1.234,56."},
        {[](auto &d) { d.valor = u("-1,00"); }, CampoDispensa::Valor,
         "Campo Valor Previsto não pode ser negativo!"},
        {[](auto &d) { d.dtInicio = u("  /  /    "); }, CampoDispensa::DataDispensa,
         "Campo Data Dispensa Inválida!"},
        {[](auto &d) { d.dtInicio = u("31/04/2013"); }, CampoDispensa::DataDispensa,
         "Campo Data Dispensa Inválida!"},
        {[](auto &d) { d.dtPubl = u("32/01/2013"); }, CampoDispensa::DataPublicacao,
         "Campo Data Public. Inválida!"},
        {[](auto &d) { d.dtRetif = u("00/00/2013"); }, CampoDispensa::DataRatificacao,
         "Campo Dt.Ratif.Ord. Inválida!"},
        {[](auto &d) { d.cpfResp = u("529.982.247-26"); }, CampoDispensa::CpfResponsavel,
         "Campo CPF Responsável Inválido!"},
        {[](auto &d) { d.cpfResp = u("11.222.333/0001-80"); }, CampoDispensa::CpfResponsavel,
         "Campo CPF Responsável Inválido!"},
        {[](auto &d) { d.empresa.reset(); }, CampoDispensa::Entidade, "Campo Entidade Inválido!"},
        {[](auto &d) {
             // A blank supplier code in the first item row is reported with its 1-based line
             // number under the items field.
             d.itens = {{u("1"), u(""), u("001"), u("1"), u("1")}};
         },
         CampoDispensa::Itens, "Itens/Participantes, linha 1: Campo Cód.Fornec. Inválido!"},
        {[](auto &d) {
             // The first row is valid, so the second row's negative quantity is the one reported,
             // as linha 2.
             d.itens = {{u("1"), u("1"), u("001"), u("1"), u("1")},
                        {u("2"), u("1"), u("001"), u("-2"), u("1")}};
         },
         CampoDispensa::Itens,
         "Itens/Participantes, linha 2: Campo Quantidade não pode ser negativo!"},
        {[](auto &d) {
             d.itens = {{u("1"), u("1"), u("001"), u("1"), u("-0,01")}};
         },
         CampoDispensa::Itens,
         "Itens/Participantes, linha 1: Campo Valor Total(R$) não pode ser negativo!"},
        {[](auto &d) {
             // Certificate rows are checked like items, and 30/02 is an impossible date.
             d.certidoes = {{u("1"), u("X"), u("01 - INSS"), u("30/02/2013"), u(""), u("")}};
         },
         CampoDispensa::Certidoes, "Certidões, linha 1: Campo Data Certidão Inválida!"},
        {[](auto &d) {
             // With both the certificate text and the date blank, the blank certificate is what
             // gets reported.
             d.certidoes = {{u("1"), u(""), u("01 - INSS"), u(""), u(""), u("")}};
         },
         CampoDispensa::Certidoes, "Certidões, linha 1: Campo Certidão Inválido!"},
    };
    for (const auto &c : casos) {
        DispensaDigitada d = base();
        c.muda(d);
        const auto v = verificaDispensa(d);
        ASSERT_TRUE(v.problema.has_value()) << c.mensagem;
        EXPECT_EQ(v.problema->mensagem, u(c.mensagem));
        EXPECT_EQ(v.problema->campo, c.campo) << c.mensagem;
    }
    // The stored values: codes cut from the chosen items.
    const auto v = verificaDispensa(base());
    ASSERT_FALSE(v.problema.has_value()) << v.problema->mensagem.toStdString();
    EXPECT_EQ(v.dispensa.modalidade, u("05"));
    EXPECT_EQ(v.dispensa.tipoFundam, u("01 - DECRETO"));
    EXPECT_EQ(v.dispensa.balseLegal, u("01 - DISPENSAVEL, ART. 24, INCISO I"));
    EXPECT_EQ(v.dispensa.valor, u("10.00"));
    EXPECT_EQ(v.dispensa.dtInicio, QDate(2013, 3, 5));
}

// garanteTabelasDispensa keeps existing tables, so the fixture's purchase 1 still has 1/2/2 rows;
// once the three are dropped it creates them empty, and they accept what the window stores, the
// first new purchase taking code 1.
TEST_F(DispensaInexigTest, TablesAreCreatedWhenMissingAndKeptOtherwise)
{
    QString erro;
    ASSERT_TRUE(garanteTabelasDispensa(session.conexao(), &erro)) << erro.toStdString();
    EXPECT_EQ(linhasDe(1), u("1/2/2"));
    exec(u("DROP TABLE CERTDISP"));
    exec(u("DROP TABLE PARTDISP"));
    exec(u("DROP TABLE DISPINEX"));
    ASSERT_TRUE(garanteTabelasDispensa(session.conexao(), &erro)) << erro.toStdString();
    EXPECT_EQ(linhasDe(1), u("0/0/0"));
    // The new tables take what the window stores.
    auto v = verificaDispensa(valida());
    ASSERT_FALSE(v.problema.has_value());
    ASSERT_TRUE(gravaDispensa(session.conexao(), v.dispensa, true, &erro)) << erro.toStdString();
    EXPECT_EQ(v.dispensa.codigo, 1);
    EXPECT_EQ(linhasDe(1), u("1/1/1"));
}

TEST_F(DispensaInexigTest, SavesDeletesAndRollsBackTheThreeTablesTogether)
{
    exec(u("DELETE FROM CERTDISP"));
    exec(u("DELETE FROM PARTDISP"));
    exec(u("DELETE FROM DISPINEX"));
    QString erro;
    // A new purchase in an empty table is number 1, and so are its details;
    // amounts stay exact.
    auto v = verificaDispensa(valida());
    ASSERT_FALSE(v.problema.has_value());
    DispensaInexig d = v.dispensa;
    // true means a new purchase, and gravaDispensa writes the assigned code back into d.
    ASSERT_TRUE(gravaDispensa(session.conexao(), d, true, &erro)) << erro.toStdString();
    EXPECT_EQ(d.codigo, 1);
    EXPECT_EQ(linhasDe(1), u("1/1/1"));
    auto lida = carregaDispensa(session.conexao(), 1);
    ASSERT_TRUE(lida.has_value());
    // Amounts read back as exact dot-decimal text with two decimals and quantities with four, so
    // the typed "1,5" reads back as "1.5000"; the legal basis reads back cut to 35 characters and
    // the blank publication date as a null QDate.
    EXPECT_EQ(lida->valor, u("12345678901.23"));
    EXPECT_EQ(lida->itens.at(0).valorTotal, u("12345678901.23"));
    EXPECT_EQ(lida->itens.at(0).quant, u("1.5000"));
    EXPECT_EQ(lida->balseLegal, u("29 - INEXIGIVEL, ART. 25, INCISO I,"));
    EXPECT_EQ(lida->modalidade, u("06"));
    EXPECT_EQ(lida->dtPubl, QDate());

    // A second one takes the next code; altering replaces the details.
    DispensaInexig e = v.dispensa;
    ASSERT_TRUE(gravaDispensa(session.conexao(), e, true, &erro));
    EXPECT_EQ(e.codigo, 2);
    e.itens.push_back({2, 1, u("001"), u("3"), u("30.00")});
    e.certidoes.clear();
    // false alters the existing code-2 purchase: two items now and the certificates cleared,
    // giving 1/2/0.
    ASSERT_TRUE(gravaDispensa(session.conexao(), e, false, &erro)) << erro.toStdString();
    EXPECT_EQ(linhasDe(2), u("1/2/0"));

    // A detail the database refuses (a product code wider than its column)
    // leaves the stored purchase, items and certificates as they were.
    DispensaInexig ruim = *carregaDispensa(session.conexao(), 1);
    ruim.objeto = u("NÃO GRAVADO");
    ruim.itens.push_back({9, 1, QString(30, u'9'), u("1"), u("1")});
    // The database refuses the 30-character product code, gravaDispensa returns false with a
    // message in erro, and the whole save is undone.
    EXPECT_FALSE(gravaDispensa(session.conexao(), ruim, false, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(linhasDe(1), u("1/1/1"));
    EXPECT_EQ(carregaDispensa(session.conexao(), 1)->objeto, u("Curso de capacitação"));
    // The same for a new purchase: no code is used up.
    EXPECT_FALSE(gravaDispensa(session.conexao(), ruim, true, &erro));
    // Still the two purchases saved above: the refused new save left no row.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM DISPINEX")), 2);

    // Deleting purchase 1 removes its rows in all three tables and leaves purchase 2's rows alone.
    ASSERT_TRUE(excluiDispensa(session.conexao(), 1, &erro)) << erro.toStdString();
    EXPECT_EQ(linhasDe(1), u("0/0/0"));
    EXPECT_EQ(linhasDe(2), u("1/2/0"));
}

TEST_F(DispensaInexigTest, WindowShowsIncludesRefusesAndDeletes)
{
    TFrmDispensaInexig w;
    std::vector<CadastroPesquisa> pedidas;
    // Records which register each lookup asks for and answers "003" for products and "5" for any
    // other register.
    w.pesquisa = [&pedidas](CadastroPesquisa c) -> std::optional<QString> {
        pedidas.push_back(c);
        return c == CadastroPesquisa::Produtos ? u("003") : u("5");
    };
    w.pesquisaCertidao = [] { return std::optional<QString>(u("05 - FGTS")); };
    w.show();
    // The window opens on the fixture's three purchases, with the legal-basis list disabled while
    // browsing.
    ASSERT_EQ(w.grade()->rowCount(), 3);
    EXPECT_EQ(w.grade()->item(0, 4)->text(), u("7.800,00"));
    EXPECT_FALSE(w.cbBaseLegal()->isEnabled());

    // Stored codes position the lists; the details of the current purchase.
    w.grade()->setCurrentCell(1, 0);
    EXPECT_EQ(w.cbBaseLegal()->currentText(), basesLegais().at(27));
    EXPECT_EQ(w.cbTipoFundam()->currentText(), u("09 - OUTROS"));
    EXPECT_EQ(w.cbModalidade()->currentText(), u("06 - Inexigibilidade"));
    EXPECT_EQ(w.gradeItens()->rowCount(), 1);
    w.grade()->setCurrentCell(0, 0);
    EXPECT_EQ(w.gradeItens()->rowCount(), 2);
    EXPECT_EQ(w.gradeItens()->item(1, 3)->text(), u("250,5"));
    EXPECT_EQ(w.gradeCertidoes()->rowCount(), 2);

    // F2 while browsing does nothing.
    w.teclaGrade(w.gradeItens(), Qt::Key_F2);
    EXPECT_TRUE(pedidas.empty());

    // Including enters edit mode, renames the close button to cancel and empties the detail grids.
    w.botao(u("BTNINCLUIR"))->click();
    EXPECT_TRUE(w.editando());
    EXPECT_EQ(w.botao(u("Fechar"))->text(), u("Cancela&r"));
    EXPECT_EQ(w.gradeItens()->rowCount(), 0);
    // The number field's mask turns the typed digits "001013" into the stored "0010/13".
    QTest::keyClicks(w.campo(u("NUMDISP")), u("001013"));
    w.cbModalidade()->setCurrentIndex(0);
    w.cbTipoFundam()->setCurrentIndex(2);
    w.cbBaseLegal()->setCurrentIndex(24);
    w.campo(u("OBJETO"))->setText(u("Merenda escolar"));
    w.campo(u("VALOR"))->setText(u("1.500,10"));
    QTest::keyClicks(w.campo(u("DT_INICIO")), u("30022013"));
    w.cbEmpresa()->setCurrentIndex(w.cbEmpresa()->findData(1));
    // Certificates: F2 fills the certificate's supplier, F4 its type.
    w.teclaGrade(w.gradeCertidoes(), Qt::Key_F2);
    w.teclaGrade(w.gradeCertidoes(), Qt::Key_F4);
    w.gradeCertidoes()->setItem(0, 1, new QTableWidgetItem(u("CRF 1")));
    EXPECT_EQ(w.gradeCertidoes()->item(0, 0)->text(), u("5"));
    EXPECT_EQ(w.gradeCertidoes()->item(0, 2)->text(), u("05 - FGTS"));
    EXPECT_EQ(w.gradeItens()->rowCount(), 0);
    // F2 gives the empty items grid a row with supplier "5" and F3 fills its product "003", as the
    // stored PARTDISP row shows.
    w.teclaGrade(w.gradeItens(), Qt::Key_F2);
    w.teclaGrade(w.gradeItens(), Qt::Key_F3);
    w.gradeItens()->setItem(0, 3, new QTableWidgetItem(u("-4")));

    // A date that does not exist, then a negative quantity: messages, nothing stored.
    EXPECT_FALSE(w.ConfirmarClick());
    EXPECT_EQ(recorded.texts(), QStringList{u("Campo Data Dispensa Inválida!")});
    w.campo(u("DT_INICIO"))->clear();
    QTest::keyClicks(w.campo(u("DT_INICIO")), u("28022013"));
    recorded.clear();
    EXPECT_FALSE(w.ConfirmarClick());
    EXPECT_EQ(
        recorded.texts(),
        QStringList{u("Itens/Participantes, linha 1: Campo Quantidade não pode ser negativo!")});
    EXPECT_EQ(w.abas()->currentIndex(), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM DISPINEX")), 3);
    w.gradeItens()->item(0, 3)->setText(u("4"));
    w.campo(u("CPF_RESP"))->setText(u("123.456.789-00"));
    recorded.clear();
    // A well-formed but invalid CPF is refused, while a valid CPF typed without punctuation
    // passes.
    EXPECT_FALSE(w.ConfirmarClick());
    EXPECT_EQ(recorded.texts(), QStringList{u("Campo CPF Responsável Inválido!")});
    w.campo(u("CPF_RESP"))->setText(u("52998224725"));
    recorded.clear();
    // Saving leaves edit mode; the new purchase takes code 4, and its legal basis, index 24, is
    // stored cut to 35 characters.
    ASSERT_TRUE(w.ConfirmarClick()) << recorded.texts().join(u("|")).toStdString();
    EXPECT_FALSE(w.editando());
    EXPECT_EQ(linhasDe(4), u("1/1/1"));
    EXPECT_EQ(texto(u("SELECT NUMDISP || '|' || BALSE_LEGAL || '|' || VALOR || '|' || "
                      "DT_INICIO FROM DISPINEX WHERE CODIGO = 4")),
              u("0010/13|26 - DISPENSAVEL, ART. 17, PARAGRAF|1500.10|2013-02-28"));
    EXPECT_EQ(
        texto(u("SELECT CODIF || '|' || CADPRO || '|' || ITEM FROM PARTDISP WHERE CODIGO = 4")),
        u("5|003|1"));
    EXPECT_EQ(w.campo(u("CODIGO"))->text(), u("4"));

    // Deleting asks first; "Não" keeps everything.
    recorded.clear();
    // The next confirmation is answered "Não", so the first delete keeps all rows; the second
    // answers yes, deletes the rows from all three tables and reports success.
    recorded.setNextAnswers({false});
    w.botao(u("Btnexcluir"))->click();
    EXPECT_EQ(recorded.texts(), QStringList{u("Deseja realmente excluir o Registro?")});
    EXPECT_EQ(linhasDe(4), u("1/1/1"));
    recorded.clear();
    recorded.setNextAnswers({true});
    w.botao(u("Btnexcluir"))->click();
    EXPECT_EQ(recorded.texts(), (QStringList{u("Deseja realmente excluir o Registro?"),
                                             u("Registro Excluído com Sucesso!")}));
    EXPECT_EQ(linhasDe(4), u("0/0/0"));
    EXPECT_EQ(w.grade()->rowCount(), 3);
}

TEST_F(DispensaInexigTest, LegalBasisOfThePurchasesModule)
{
    std::vector<ProcessoDispensa> lista;
    QString erro;
    ASSERT_TRUE(listaProcessosDispensa(session.conexao(), &lista, &erro)) << erro.toStdString();
    QStringList processos;
    for (const auto &p : lista)
        processos << p.proclic + u(" ") + p.modalidade;
    // Homologated only, up to the open exercise.
    EXPECT_EQ(processos, (QStringList{u("005/2013 DISPENSA"), u("003/2013 DISPENSA"),
                                      u("006/2013 INEXIGIBILIDADE")}));

    TFrmLicitacaoDispensa w;
    w.show();
    ASSERT_EQ(w.grade()->rowCount(), 3);
    // Month index 3 with modality DISPENSA leaves only 005/2013, whose text fills the memo; index
    // 0 in both lists means no filter.
    w.cbMes()->setCurrentIndex(3);
    w.cbModal()->setCurrentText(u("DISPENSA"));
    w.RzBitBtn1Click();
    ASSERT_EQ(w.mostrados().size(), 1u);
    EXPECT_EQ(w.mostrados().front().proclic, u("005/2013"));
    EXPECT_EQ(w.memo()->toPlainText(), u("Papel para o gabinete"));
    // An empty search shows them all again.
    w.cbMes()->setCurrentIndex(0);
    w.cbModal()->setCurrentIndex(0);
    w.RzBitBtn1Click();
    EXPECT_EQ(w.grade()->rowCount(), 3);
    // Typing a process number filters down to process 006/2013, NUMLIC 10.
    QTest::keyClicks(w.edtLic(), u("006"));
    w.RzBitBtn1Click();
    ASSERT_EQ(w.grade()->rowCount(), 1);
    EXPECT_EQ(w.mostrados().front().numlic, 10);

    // Letters typed in the grid do nothing.
    w.grade()->setFocus();
    w.grade()->setCurrentCell(0, 0);
    QTest::keyClicks(w.grade(), u("abc"));
    EXPECT_EQ(w.grade()->indexWidget(w.grade()->currentIndex()), nullptr);
    EXPECT_EQ(texto(u("SELECT COALESCE(INCISO_TCE, '-') FROM CADLIC WHERE NUMLIC = 10")), u("-"));

    // A choice is stored at once; a text off the list is refused.
    const QString escolhido = basesLegais().at(27);
    // escolheInciso stores the chosen basis in CADLIC and the grid at once; text not in
    // basesLegais is refused with one message and both keep the earlier choice.
    ASSERT_TRUE(w.escolheInciso(0, escolhido));
    EXPECT_EQ(texto(u("SELECT INCISO_TCE FROM CADLIC WHERE NUMLIC = 10")), escolhido);
    EXPECT_EQ(w.grade()->item(0, 0)->text(), escolhido);
    EXPECT_FALSE(w.escolheInciso(0, u("99 - QUALQUER")));
    EXPECT_EQ(texto(u("SELECT INCISO_TCE FROM CADLIC WHERE NUMLIC = 10")), escolhido);
    EXPECT_EQ(w.grade()->item(0, 0)->text(), escolhido);
    EXPECT_EQ(recorded.texts().size(), 1);
}

// pesquisaCadastro matches the typed text as a value, so "d'" finds supplier 5 by its apostrophe
// and "' OR 1=1 --" finds no supplier rather than all of them. A blank text lists all five
// suppliers.
TEST_F(DispensaInexigTest, LookupsSearchWithTheTextAsAValue)
{
    const struct {
        CadastroPesquisa cadastro;
        const char *texto;
        QStringList codigos;
    } casos[] = {
        {CadastroPesquisa::Fornecedores, "papel", {u("1")}},
        {CadastroPesquisa::Fornecedores, "d'", {u("5")}},
        {CadastroPesquisa::Fornecedores, "' OR 1=1 --", {}},
        {CadastroPesquisa::Fornecedores, "11.222", {u("1")}},
        {CadastroPesquisa::Produtos, "caneta", {u("002")}},
        {CadastroPesquisa::Convenios, "045/", {u("1")}},
    };
    for (const auto &c : casos) {
        std::vector<QStringList> linhas;
        QString erro;
        ASSERT_TRUE(pesquisaCadastro(session.conexao(), c.cadastro, u(c.texto), &linhas, &erro))
            << c.texto << erro.toStdString();
        QStringList codigos;
        for (const QStringList &l : linhas)
            codigos << l.at(0);
        EXPECT_EQ(codigos, c.codigos) << c.texto;
    }
    std::vector<QStringList> todos;
    ASSERT_TRUE(
        pesquisaCadastro(session.conexao(), CadastroPesquisa::Fornecedores, u(" "), &todos));
    EXPECT_EQ(todos.size(), 5u);
}

// Leaving the agreement field with a code that exists ("1") asks nothing, while a missing one
// ("77") opens the agreements lookup once and puts its answer in the field. Cancelling leaves edit
// mode and shows the stored purchase again, whose agreement is empty.
TEST_F(DispensaInexigTest, AnAgreementThatDoesNotExistOpensTheLookup)
{
    TFrmDispensaInexig w;
    int pedidas = 0;
    w.pesquisa = [&pedidas](CadastroPesquisa c) -> std::optional<QString> {
        EXPECT_EQ(c, CadastroPesquisa::Convenios);
        ++pedidas;
        return u("1");
    };
    w.show();
    w.btnAlterarClick();
    w.campo(u("NUMCONV"))->setText(u("1"));
    w.DBEdit7Exit();
    EXPECT_EQ(pedidas, 0);
    w.campo(u("NUMCONV"))->setText(u("77"));
    w.DBEdit7Exit();
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(w.campo(u("NUMCONV"))->text(), u("1"));
    // Cancelling leaves the stored purchase as it was.
    w.FecharClick();
    EXPECT_FALSE(w.editando());
    EXPECT_EQ(w.campo(u("NUMCONV"))->text(), QString());
}
