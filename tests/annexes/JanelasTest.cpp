// The annex windows driven without a screen: the menu, the signature window,
// the windows of Models 5, 6, 11, 12, 17, 18, 20 and 21 and the account
// lookup.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "annexes/Modelos.h"
#include "app/MenuTable.h"
#include "app/ProgramWindows.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "gui/Dialogos.h"
#include "gui/WindowRegistry.h"
#include "gui/annexes/JanelasModelos.h"
#include "gui/annexes/TFAnexo_IX.h"
#include "gui/annexes/TFAnexo_Pagamentos.h"
#include "gui/annexes/TFDefineAssina.h"
#include "gui/annexes/TFRelD200_Modelo11.h"
#include "gui/annexes/TFRelD200_Modelo12.h"
#include "gui/annexes/TFRelD200_Modelo17.h"
#include "gui/annexes/TFRelD200_Modelo18.h"
#include "gui/annexes/TFRelD200_Modelo20.h"
#include "gui/annexes/TFRelD200_Modelo21.h"
#include "gui/annexes/TFRelD200_Modelo5.h"
#include "gui/annexes/TFRelD200_Modelo6.h"
#include "gui/annexes/TFRelD200_QuadroA.h"
#include "gui/annexes/TFrmPesquisaVinculo.h"
#include "gui/annexes/TFrmpesqconta.h"
#include "gui/annexes/TfrmRJ_ANEXOS.h"
#include "relations/TabelaConsulta.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::anexos;

namespace {

// Drives the annex windows without a screen, through a fixture that replaces message boxes and
// modal dialogs with recorders. SetUp opens the sample installation and its session, fixes "today"
// at 10 March 2013, and sends every report shown and every document opened into `mostrados` and
// `documentos`. Before a test clicks a menu row it sets `executa`, which then acts on the model
// window the menu runs as a dialog. `pesquisa` answers the two lookup windows, and the signature
// window only records its entity code. Results are checked by laying out the recorded reports and
// searching their page text, or by reading the working files back. `u` turns UTF-8 literals into
// QString.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class JanelasAnexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        // An ASSERT in SetUp stops the test before its body runs, so no test body ever works on a
        // half-built installation; the error text comes from the installation itself.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        ASSERT_TRUE(sessao.abre());
        // Reports are recorded instead of displayed, and the parent widget is ignored; tests count
        // and lay out `mostrados` to see what would have been printed.
        acoes.mostra = [this](const report::Report &r, QWidget *) { mostrados.push_back(r); };
        // Documents are not opened, only their paths noted; returning true tells the caller the
        // opening succeeded.
        acoes.abreDocumento = [this](const QString &arquivo, QString *) {
            documentos << arquivo;
            return true;
        };
        // A fixed date makes the menu's defaults predictable: the tests expect March selected and
        // the exercise 2013.
        acoes.hoje = [] { return QDate(2013, 3, 10); };
        // The windows the menu and the model windows open: the signature
        // window is noted, a lookup answered by `pesquisa`, a model window
        // driven by `executa`.
        dialogosGravados.aoExecutar = [this](QDialog &janela) {
            // The checks run in this order: the signature window first, then the two lookups, and
            // every other dialog goes to `executa`.
            if (auto *definicao = dynamic_cast<TFDefineAssina *>(&janela)) {
                // Rejecting the window tells the menu that no signatures were confirmed. The
                // menu's own result is then what the test checks, as in
                // MenuPeriodEntityAndSignatureCheck, where no report follows.
                assinaturas << definicao->VarCodEMP.toInt();
                return int(QDialog::Rejected);
            }
            if (dynamic_cast<TFrmpesqconta *>(&janela) ||
                dynamic_cast<TFrmPesquisaVinculo *>(&janela))
                return int(pesquisa && pesquisa(janela) ? QDialog::Accepted : QDialog::Rejected);
            // `executa` acts while the window is still open. Whatever it prints reaches
            // `mostrados` through the window's own action, not through this return value.
            if (executa)
                executa(janela);
            return int(QDialog::Rejected);
        };
    }

    // Members are built in declaration order and destroyed in reverse. The recorder therefore
    // exists before `escopo` takes its address, and outlives it.
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    // The same ordering holds for the dialog recorder and its scope.
    DialogosGravados dialogosGravados;
    DialogosNoEscopo escopoDialogos{&dialogosGravados};
    // The installation is built from the sample files before `sessao`, which opens its database
    // only in SetUp.
    test::TestInstallation inst{test::arquivosAmostra()};
    Sessao sessao;
    AcoesAnexos acoes;
    std::vector<report::Report> mostrados;
    QStringList documentos;
    QList<int> assinaturas;
    // `executa` and `pesquisa` are set per test and often capture the test's locals by reference.
    // This works because each is only called inside `ListaClick` or a button handler run within
    // the test body.
    std::function<void(QDialog &)> executa;
    std::function<bool(QDialog &)> pesquisa;
};

} // namespace

TEST_F(JanelasAnexos, MenuOpensFromTheMainMenu)
{
    const MenuButton *b = findMenuButton(QStringLiteral("btnImpAnexos"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode, OpenMode::Mdi);
    WindowRegistry registro;
    // The window id of the menu button must be known to the registry that `registerProgramWindows`
    // fills; `create` returns null for an unknown id.
    registerProgramWindows(registro);
    std::unique_ptr<QWidget> w(registro.create(b->windowId, nullptr));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Anexos - Deliberação TCE-RJ Nº 200/96"));
}

TEST_F(JanelasAnexos, MenuPeriodEntityAndSignatureCheck)
{
    TfrmRJ_ANEXOS menu(acoes);
    // FormShow fills the month and entity combos and the list of models, and returns false if they
    // could not be loaded.
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(menu.cbMes->currentText(), u("03 - Março"));
    EXPECT_EQ(menu.cbEntidade->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(menu.entidade(), EscolhaEntidade::consolidado());
    EXPECT_EQ(menu.lista->rowCount(), 27);
    // Row 0 carries a green-tinted background and row 1 stays white; only these two rows are
    // checked.
    EXPECT_EQ(menu.lista->item(0, 0)->background().color(), QColor(233, 243, 233));
    EXPECT_EQ(menu.lista->item(1, 0)->background().color(), QColor(Qt::white));

    // No month: nothing happens but the message.
    menu.cbMes->setCurrentIndex(-1);
    menu.ListaClick(1);
    EXPECT_EQ(mensagens.texts(), QStringList{u("Escolha o Mês de Referência !")});
    EXPECT_TRUE(mostrados.empty());

    // February of a leap year... of the exercise 2013: the 28th.
    menu.cbMes->setCurrentIndex(1);
    menu.cbEntidade->setCurrentIndex(1);
    EXPECT_EQ(menu.entidade(), EscolhaEntidade::uma(1));
    // Entity 1 has no signature file yet: "Yes" opens the signature window.
    mensagens.clear();
    // The recorded answers are used in order, one per question, so "Definir Assinaturas?" gets
    // "Yes".
    mensagens.setNextAnswers({true});
    menu.ListaClick(1);
    ASSERT_EQ(mensagens.entries().size(), 1u);
    EXPECT_EQ(mensagens.entries()[0].title, "Definir Assinaturas?");
    // The signature window receives the entity's code as a number, 1, from the second entity
    // entry.
    EXPECT_EQ(assinaturas, QList<int>{1});
    EXPECT_TRUE(mostrados.empty());
    // The row is not marked open because nothing was printed.
    EXPECT_FALSE(menu.aberto(1));
    EXPECT_EQ(menu.valores().fimMes(), QDate(2013, 2, 28));
    // The click leaves an XLS folder under the data folder even though no report was made.
    EXPECT_TRUE(QDir(inst.dataFolder() + QStringLiteral("XLS")).exists());

    // "No": the report without any signature block.
    mensagens.setNextAnswers({false});
    // With "No" the report is made without signatures; the date line uses the end of February, the
    // 28th.
    menu.ListaClick(1);
    ASSERT_EQ(mostrados.size(), 1u);
    const report::Document d = report::layOut(mostrados[0]);
    EXPECT_TRUE(d.pages.at(0).contains(tituloModelo2));
    EXPECT_TRUE(d.pages.at(0).contains(u("SANTA AURORA DA SERRA/RJ, 28 de fevereiro de 2013.")));
    EXPECT_FALSE(d.pages.at(0).contains(QStringLiteral("Elaborado por")));
    EXPECT_TRUE(menu.aberto(1));

    // Every report of the list has its window now: Annex IX opens its own.
    mensagens.clear();
    // QFile::copy does not overwrite an existing file, so the signature file is removed before the
    // fixture copy replaces it.
    QFile::remove(inst.dataFolder() + arquivos::assinaturas);
    QFile::copy(test::fixturesDir() + u("/annexes/ASSINATURA_RELATORIO.XML"),
                inst.dataFolder() + arquivos::assinaturas);
    bool abriu = false;
    // `abriu` records only whether the window run for row 24 is the Annex IX window.
    executa = [&](QDialog &janela) { abriu = dynamic_cast<TFAnexo_IX *>(&janela) != nullptr; };
    menu.ListaClick(24);
    EXPECT_TRUE(abriu);
    // No message at all: with the fixture signature file in place, the menu asks no signature
    // question.
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
}

TEST_F(JanelasAnexos, MenuOpensTheModelDocument)
{
    // The model document is placed under the tabdef folder's "rj" subfolder.
    ASSERT_TRUE(QDir().mkpath(inst.tabdefFolder() + QStringLiteral("rj")));
    ASSERT_TRUE(QFile::copy(test::fixturesDir() + u("/annexes/rj/Modelo.01.doc"),
                            inst.tabdefFolder() + u("rj/Modelo.01.doc")));
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.ListaClick(0);
    // The path handed to `abreDocumento` lies under the data folder, not the tabdef folder where
    // the fixture was copied. After the click, the document is expected at that data-folder path.
    EXPECT_EQ(documentos, QStringList{inst.dataFolder() + u("rj/Modelo.01.doc")});
    EXPECT_TRUE(menu.aberto(0));
    EXPECT_TRUE(mensagens.texts().isEmpty()); // documents need no signatures
}

// The table of the models and the desktop's table of their windows agree:
// every printed model has its row there (a window, or printed at once), no
// document or unknown code has one, and a click on a printed model's row
// opens that model's window.
TEST_F(JanelasAnexos, EveryPrintedModelOpensItsOwnWindow)
{
    // The check goes both ways. Here every model in the table has a window entry exactly when it
    // is printed; below, every window entry names a known, printed model.
    for (const ModeloAnexo &m : tabelaModelos())
        EXPECT_EQ(janelaDoModelo(m.codigo) != nullptr, m.ehImpresso()) << m.codigo.toStdString();
    for (const JanelaDoModelo &j : janelasDosModelos()) {
        const ModeloAnexo *m = modeloAnexo(j.codigo);
        ASSERT_NE(m, nullptr) << j.codigo.toStdString();
        EXPECT_TRUE(m->ehImpresso()) << j.codigo.toStdString();
    }

    // With the signature file present, no model asks about signatures, so every click reaches its
    // window.
    QFile::copy(test::fixturesDir() + u("/annexes/ASSINATURA_RELATORIO.XML"),
                inst.dataFolder() + arquivos::assinaturas);
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbEntidade->setCurrentIndex(1);
    QStringList abertas;
    // Each window the menu runs is recorded by its object name, in the order it opens.
    executa = [&](QDialog &janela) { abertas << janela.objectName(); };
    QStringList esperadas;
    for (const JanelaDoModelo &j : janelasDosModelos()) {
        // Entries without `cria` print at once and open no window, so they add no expected name.
        if (!j.cria)
            continue;
        // The form name is the window's id without its leading "T".
        esperadas << j.id.mid(1);
        // `indiceModelo` maps a model code to its row in the menu's list, the same index
        // `ListaClick` and `aberto` take.
        menu.ListaClick(indiceModelo(j.codigo));
        EXPECT_TRUE(menu.aberto(indiceModelo(j.codigo))) << j.codigo.toStdString();
    }
    // Equal lists mean each click opened exactly one window, the one belonging to that model, in
    // table order.
    EXPECT_EQ(abertas, esperadas);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
}

TEST_F(JanelasAnexos, Model5WindowAndModel6WindowWithTheLookup)
{
    QFile::copy(test::fixturesDir() + u("/annexes/ASSINATURA_RELATORIO.XML"),
                inst.dataFolder() + arquivos::assinaturas);
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbEntidade->setCurrentIndex(1);

    // The Model 5 window starts with the year locked at the exercise, 2013. Enabling the filter
    // unlocks it.
    executa = [](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo5 &>(janela);
        EXPECT_FALSE(w.edAno->isEnabled());
        EXPECT_EQ(w.edAno->text(), "2013");
        w.rbNao->setChecked(true);
        w.ckFiltro->setChecked(true);
        // The handler is called by hand after setChecked, so the test controls when the year field
        // reacts.
        w.ckFiltroClick();
        EXPECT_TRUE(w.edAno->isEnabled());
        w.edAno->setText(QStringLiteral("2011"));
        // The report is printed for 2011 while the filter is on. Turning the filter off puts the
        // exercise year back.
        EXPECT_TRUE(w.btnOKClick());
        w.ckFiltro->setChecked(false);
        w.ckFiltroClick();
        EXPECT_EQ(w.edAno->text(), "2013");
    };
    menu.ListaClick(2);
    ASSERT_EQ(mostrados.size(), 1u);
    report::Document d = report::layOut(mostrados[0]);
    EXPECT_TRUE(d.pages.at(0).contains(QStringLiteral("TOTAL / TRANSPORTE   2.000,00")));
    EXPECT_TRUE(d.pages.at(0).contains(u("JOÃO BATISTA FERREIRA"))); // entity 1 signs

    executa = [this](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo6 &>(janela);
        // The date defaults to the last day of the menu's month, 31 March 2013.
        EXPECT_EQ(w.edData->date(), QDate(2013, 3, 31));
        // Without an account, OK refuses and leaves the message that the menu test checks after
        // the click.
        EXPECT_FALSE(w.btnOKClick()); // no account yet
        // `pesquisa` is set inside `executa`, just before `btnPesquisaClick` opens the account
        // lookup, which the fixture routes to it.
        pesquisa = [](QDialog &janelaPesquisa) {
            auto &lookup = dynamic_cast<TFrmpesqconta &>(janelaPesquisa);
            // The lookup is told the entity chosen in the menu, entity 1.
            EXPECT_EQ(lookup.EmpresaConta, "1");
            // Bank 104 narrows the search to one row, which OK then takes.
            lookup.edBanco->setText(QStringLiteral("104"));
            EXPECT_TRUE(lookup.btnProcurarClick());
            EXPECT_EQ(lookup.grade->model()->rowCount(), 1);
            return lookup.btnOkClick();
        };
        w.btnPesquisaClick();
        // The chosen account comes back into the Model 6 window, and the label names the entity it
        // belongs to.
        EXPECT_EQ(w.edConta->text(), "5678");
        EXPECT_EQ(w.lblEntidade->text(), u("Cód. Entidade: 1"));
        EXPECT_TRUE(w.btnOKClick());
    };
    mensagens.clear();
    // One report from Model 5 is already recorded, so this click must bring the count to two.
    menu.ListaClick(3);
    EXPECT_EQ(mensagens.texts(),
              QStringList{u("Conta precisa ser Informada. Pesquise uma Conta!")});
    ASSERT_EQ(mostrados.size(), 2u);
    d = report::layOut(mostrados[1]);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("56.789-0")));
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("2.561,25")));
}

TEST_F(JanelasAnexos, AccountLookupSearchesBoundValues)
{
    TFrmpesqconta lookup;
    lookup.EmpresaConta = QStringLiteral("1");
    ASSERT_TRUE(lookup.btnProcurarClick());
    // An empty account field searches every account of entity 1, at least two here.
    const int todas = lookup.grade->model()->rowCount();
    EXPECT_GE(todas, 2);
    // "12" finds only account 1234; column 1 holds the account and column 6 its amount.
    lookup.edConta->setText(QStringLiteral("12"));
    ASSERT_TRUE(lookup.btnProcurarClick());
    ASSERT_EQ(lookup.grade->model()->rowCount(), 1);
    EXPECT_EQ(lookup.grade->model()->index(0, 1).data().toString(), "1234");
    EXPECT_EQ(lookup.grade->model()->index(0, 6).data().toString(), "10.770,40");
    // What is typed is a value, never SQL; wider than the column, it finds nothing.
    lookup.edConta->setText(QStringLiteral("1' OR '1'='1"));
    ASSERT_TRUE(lookup.btnProcurarClick());
    // No row and no message: the quoted text is just an account that does not exist.
    EXPECT_EQ(lookup.grade->model()->rowCount(), 0);
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(JanelasAnexos, SignatureWindowRedefinesAndSaves)
{
    TFDefineAssina w;
    // FormShow turns the entity code "0001" into "1" and names the entity from the database.
    w.VarCodEMP = QStringLiteral("0001");
    ASSERT_TRUE(w.FormShow());
    EXPECT_EQ(w.VarCodEMP, "1");
    EXPECT_EQ(w.lblEntidade->text(), " Empresa: 1 - PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
    // `paineis` holds the three signature blocks; index 0 is the left one.
    auto &esquerda = w.paineis[0];
    EXPECT_TRUE(esquerda.mostrar->isChecked());
    // Choosing entry 2 in `redefinir` fills the name and post of that signer into the panel.
    esquerda.redefinir->setCurrentIndex(2); // CONTADOR
    EXPECT_EQ(esquerda.nome->text(), u("JOÃO BATISTA FERREIRA"));
    EXPECT_EQ(esquerda.cargo->text(), "CONTADOR - CRC RJ-087654/O");
    w.paineis[1].mostrar->setChecked(false);
    w.paineis[2].nome->setText(QStringLiteral("PEDRO"));
    // Confirming saves all three panels, including the hidden centre block and the typed
    // right-hand name.
    ASSERT_TRUE(w.btnConfirmarClick());
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Salvo com Sucesso!")});

    // A second window for the same entity reads back every choice the first one saved.
    TFDefineAssina outra;
    outra.VarCodEMP = QStringLiteral("1");
    ASSERT_TRUE(outra.FormShow());
    EXPECT_EQ(outra.paineis[0].redefinir->currentIndex(), 2);
    EXPECT_EQ(outra.paineis[0].nome->text(), u("JOÃO BATISTA FERREIRA"));
    EXPECT_FALSE(outra.paineis[1].mostrar->isChecked());
    EXPECT_EQ(outra.paineis[2].nome->text(), "PEDRO");
}

TEST_F(JanelasAnexos, Model20WindowShowsHowTheStockIsKept)
{
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbEntidade->setCurrentIndex(1);
    mensagens.setNextAnswers({false}); // no signatures: print without them
    executa = [](QDialog &janela) {
        // The stock option comes from the client record, so the window only shows it and disables
        // its group.
        auto &w = dynamic_cast<TFRelD200_Modelo20 &>(janela);
        // The client record keeps stock per sector; the choice is not the user's.
        EXPECT_TRUE(w.rbSetor->isChecked());
        EXPECT_FALSE(w.rbSetor->parentWidget()->isEnabled());
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(17);
    ASSERT_EQ(mostrados.size(), 1u);
    const report::Document d = report::layOut(mostrados[0]);
    // Printing per sector gives one page for each sector.
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(d.pages[0].contains(QStringLiteral("ALMOXARIFADO CENTRAL")));
    EXPECT_TRUE(d.pages[1].contains(u("ALMOXARIFADO DA SAÚDE")));
    // A printed model's row is marked open.
    EXPECT_TRUE(menu.aberto(17));
}

TEST_F(JanelasAnexos, Model21WindowProposesEditsSavesAndPrints)
{
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbEntidade->setCurrentIndex(1);
    mensagens.setNextAnswers({false});
    const QString arquivo = inst.dataFolder() + arquivoModelo21;
    executa = [&](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo21 &>(janela);
        // The window works on Model 21's file in the data folder.
        EXPECT_EQ(w.arquivoTrabalho, arquivo);
        // No type is chosen at first, and printing refuses until one is.
        EXPECT_EQ(w.cbTipo->currentIndex(), -1);
        mensagens.clear();
        EXPECT_FALSE(w.btnImprimirClick());
        EXPECT_EQ(mensagens.texts(), QStringList{u("Escolha um Tipo antes de Prosseguir!")});

        // Type 0 marks only the consumption column.
        w.cbTipo->setCurrentIndex(0);
        ASSERT_TRUE(w.cbTipoChange());
        EXPECT_EQ(w.lblData->text(), "EM 31/03/2013");
        EXPECT_EQ(w.lblConsumo->text(), "X");
        EXPECT_EQ(w.lblPermanente->text(), "");
        // The proposal traced: entries 275,50 + 400,00 = 675,50, and stock 675,50 − 190,20 =
        // 485,30.
        EXPECT_EQ(w.edSaldoAnterior->text(), "275,50");
        EXPECT_EQ(w.edCompras->text(), "400,00");
        EXPECT_EQ(w.edRequisicoes->text(), "190,20");
        EXPECT_EQ(w.lblSomaEntradas->text(), "675,50");
        EXPECT_EQ(w.lblEstoque->text(), "485,30");
        // The working file holds the proposal at once.
        std::optional<RegistroModelo21> salvo = LeModelo21(arquivo);
        ASSERT_TRUE(salvo.has_value());
        EXPECT_EQ(salvo->compras, 40000);
        EXPECT_EQ(salvo->empresa, 1);

        // Typing changes the sums at once, never the stock.
        w.edDoacoes->setText(QStringLiteral("100"));
        // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand, as a
        // user's typing would.
        emit w.edDoacoes->textEdited(w.edDoacoes->text());
        // "25,5" is read as 25,50.
        w.edBaixas->setText(QStringLiteral("25,5"));
        emit w.edBaixas->textEdited(w.edBaixas->text());
        // Entries 675,50 + 100,00 = 775,50 and exits 190,20 + 25,50 = 215,70. The stock stays
        // 485,30, since typing never recomputes it.
        EXPECT_EQ(w.lblSomaEntradas->text(), "775,50");
        EXPECT_EQ(w.lblSomaSaidas->text(), "215,70");
        EXPECT_EQ(w.lblEstoque->text(), "485,30");

        mensagens.clear();
        ASSERT_TRUE(w.btnSalvarClick());
        EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Arquivo Gravado com Sucesso!")});
        salvo = LeModelo21(arquivo);
        ASSERT_TRUE(salvo.has_value());
        // Saving stores the edited figures in cents: 100,00 as 10000, 775,50 as 77550, 215,70 as
        // 21570 and 485,30 as 48530.
        EXPECT_EQ(salvo->doacoes, 10000);
        EXPECT_EQ(salvo->somaEntradas, 77550);
        EXPECT_EQ(salvo->somaSaidas, 21570);
        EXPECT_EQ(salvo->valoresEstoque, 48530);
        // The stock written out in words closes the saved record's text.
        EXPECT_TRUE(salvo->valorExtenso.endsWith(
            u("( QUATROCENTOS E OITENTA E CINCO REAIS E TRINTA CENTAVOS )")));

        // 775,50 - 215,70 no longer reaches the stock's 485,30: "&Imprimir"
        // asks first, naming the difference; "Não" prints nothing.
        const QString pergunta =
            u("O demonstrativo não fecha: \"03 - SOMA ENTRADAS\" menos \"05 - SOMA SAIDAS\" dá "
              "R$ 559,80, mas \"06 - VALORES EM ESTOQUE\" traz o valor do estoque, R$ 485,30. "
              "Diferença: R$ 74,50 a mais nas linhas editadas.\r\rImprimir assim mesmo?");
        mensagens.clear();
        // Two answers in order: "Não" for this click and "Sim" for the next one.
        mensagens.setNextAnswers({false, true});
        // A real mouse click goes through the button's clicked signal, not straight to the
        // handler.
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        EXPECT_EQ(mensagens.texts(), QStringList{pergunta});
        EXPECT_TRUE(mostrados.empty());
        // The file is written before the question, so the edits are kept even when nothing is
        // printed.
        EXPECT_EQ(LeModelo21(arquivo)->baixas, 2550); // saved all the same
        mensagens.clear();
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        EXPECT_EQ(mensagens.texts(), QStringList{pergunta});
        EXPECT_EQ(mostrados.size(), 1u);
        // Lines that reach the stock again print without a question.
        w.edBaixas->clear();
        // keyClicks types real keys, so textEdited fires by itself. Exits become 190,20 + 100,00 =
        // 290,20, and 775,50 − 290,20 = 485,30 meets the stock.
        QTest::keyClicks(w.edBaixas, QStringLiteral("100"));
        EXPECT_EQ(w.lblSomaSaidas->text(), "290,20");
        mensagens.clear();
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
        EXPECT_EQ(mostrados.size(), 2u);

        // Choosing again drops the edits and proposes the stock anew.
        w.cbTipo->setCurrentIndex(2);
        ASSERT_TRUE(w.cbTipoChange());
        EXPECT_EQ(w.edDoacoes->text(), "0,00");
        EXPECT_EQ(w.lblPermanente->text(), "X");
        EXPECT_EQ(w.lblConsumo->text(), "X");
        EXPECT_EQ(w.lblEstoque->text(), "2.230,30");
        EXPECT_EQ(LeModelo21(arquivo)->doacoes, 0);
    };
    // Both reports printed inside the window are recorded once the menu click returns.
    menu.ListaClick(18);
    ASSERT_EQ(mostrados.size(), 2u);
    // The first report carries the figures of the first print: the 100,00 donation, 775,50 of
    // entries and the 485,30 stock.
    const report::Document d = report::layOut(mostrados[0]);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(d.pages[0].contains(u("R$ 100,00")));
    EXPECT_TRUE(d.pages[0].contains(u("R$ 775,50")));
    EXPECT_TRUE(d.pages[0].contains(u("R$ 485,30")));
}

TEST_F(JanelasAnexos, Model21WindowTellsAWorkingFileThatCannotBeWritten)
{
    // The context is built straight from the session for entity 1 in March 2013, without the menu.
    const ContextoAnexo contexto = *PreparaContexto(
        sessao.conexao(),
        CalculaValores(2013, 3, EscolhaEntidade::uma(1), *leCliente(sessao.conexao())),
        DataPacket(camposAssinatura()));
    TFRelD200_Modelo21 w(contexto,
                         [this](const report::Report &r, QWidget *) { mostrados.push_back(r); });
    // The folder does not exist, so every write of the working file fails.
    w.arquivoTrabalho = inst.folder() + QStringLiteral("nao-existe/") + arquivoModelo21;
    w.cbTipo->setCurrentIndex(1);
    // The change reports the failed write, yet still fills the proposed figures.
    EXPECT_FALSE(w.cbTipoChange());
    EXPECT_EQ(w.edCompras->text(), "698,00"); // the proposal is shown all the same
    EXPECT_FALSE(w.btnImprimirClick());
    // The same error comes twice, once for each of the two calls; nothing is printed.
    EXPECT_EQ(mensagens.texts(), (QStringList{u("Ocorreu um erro na gravação. Tente Novamente!"),
                                              u("Ocorreu um erro na gravação. Tente Novamente!")}));
    EXPECT_TRUE(mostrados.empty());
}

TEST_F(JanelasAnexos, FixedAssetWindowsPassTheirChoicesToTheReports)
{
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbEntidade->setCurrentIndex(1);
    // The signature questions of the clicks below are all answered "No" in advance.
    mensagens.setNextAnswers({false, false, false, false, false});
    // Joining the last page's texts with '|' keeps neighbouring cells apart, so a whole printed
    // row can be matched at once.
    const auto ultimaPagina = [this] {
        return report::layOut(mostrados.back()).pages.back().texts().join(u'|');
    };

    executa = [](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo11 &>(janela);
        // The option for the previous year names its last day, 31/12/2012, from the exercise 2013.
        EXPECT_EQ(w.rbAnterior->text(), u("Imprimir Arrolamento das Existências em 31/12/2012"));
        EXPECT_TRUE(w.rbAnterior->isChecked());
        EXPECT_EQ(w.cbOrdem->currentText(), u("Código de Classificação"));
        EXPECT_TRUE(w.ckNovaPagina->isChecked());
        w.rbAtual->setChecked(true);
        w.ckDepreciacao->setChecked(true);
        w.ckSeparaMoveis->setChecked(true);
        EXPECT_TRUE(w.btnImprimirClick());
    };
    // Current year, depreciation and movables apart: the last page ends with the property and
    // general totals.
    menu.ListaClick(8);
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_TRUE(
        ultimaPagina().contains(u("TOTAL GERAL BENS IMOVEIS|300.000,00|TOTAL GERAL|341.160,00")))
        << ultimaPagina().toStdString();

    executa = [](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo12 &>(janela);
        EXPECT_TRUE(w.rbAnalitico->isChecked());
        w.rbSintetico->setChecked(true);
        // The summary option disables the new-page choice.
        EXPECT_FALSE(w.ckNovaPagina->isEnabled());
        w.ckDepreciacao->setChecked(true);
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(9);
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_TRUE(
        ultimaPagina().contains(u("A TRANSPORTAR/TOTAL|343.330,00|3.350,00|(900,00)|341.160,00")))
        << ultimaPagina().toStdString();

    // The justification is kept for the next opening.
    const QString arquivo = inst.dataFolder() + arquivoModelo17;
    executa = [&](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo17 &>(janela);
        EXPECT_EQ(w.arquivoJustificativa, arquivo);
        // FormShow is called by hand. The memo is still empty because no justification file exists
        // yet.
        w.FormShow();
        EXPECT_TRUE(w.memo->toPlainText().isEmpty());
        w.memo->setPlainText(u("o laudo nº 7\nda comissão"));
        mensagens.clear();
        EXPECT_TRUE(w.btnSalvarClick());
        EXPECT_EQ(mensagens.texts(), QStringList{u("Arquivo Salvo Com Sucesso!")});
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(14);
    ASSERT_EQ(mostrados.size(), 3u);
    // The memo's line break is printed as a space after "Tendo em vista:".
    EXPECT_TRUE(ultimaPagina().contains(u("Tendo em vista: o laudo nº 7 da comissão")))
        << ultimaPagina().toStdString();
    EXPECT_TRUE(ultimaPagina().contains(u("IMPRESSORA LASER")));
    // A window with an empty context still finds the justification saved by the first one.
    TFRelD200_Modelo17 outra(ContextoAnexo{});
    outra.FormShow();
    EXPECT_EQ(outra.memo->toPlainText(), u("o laudo nº 7\nda comissão"));

    executa = [](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_Modelo18 &>(janela);
        EXPECT_TRUE(w.rbTodos->isChecked());
        w.rbBaixados->setChecked(true);
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(15);
    ASSERT_EQ(mostrados.size(), 4u);
    EXPECT_EQ(report::layOut(mostrados.back()).pages.size(), 1u);
    EXPECT_TRUE(ultimaPagina().contains(u("IMPRESSORA LASER")));
    // Every row whose window printed is now marked open.
    for (int linha : {8, 9, 14, 15})
        EXPECT_TRUE(menu.aberto(linha)) << linha;
}

// --- the payments and the decrees (sample data of May and June 2013) -------------

TEST_F(JanelasAnexos, AnnexIXWindowTakesTheLinkAndTheAccountAndChecksTheDates)
{
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    // Index 4 is May. Index 0 of the entities is the consolidated entry.
    menu.cbMes->setCurrentIndex(4); // May
    menu.cbEntidade->setCurrentIndex(0);
    executa = [&](QDialog &janela) {
        auto &w = dynamic_cast<TFAnexo_IX &>(janela);
        // The period defaults to the whole of the chosen month.
        EXPECT_EQ(w.edDataIni->text(), u("01/05/2013"));
        EXPECT_EQ(w.edDataFim->text(), u("31/05/2013"));
        // The link lookup: a click on a group selects its first code.
        pesquisa = [](QDialog &janelaPesquisa) {
            auto &lookup = dynamic_cast<TFrmPesquisaVinculo &>(janelaPesquisa);
            EXPECT_TRUE(lookup.carrega());
            // Top-level item 1 is the education group.
            QTreeWidgetItem *educacao = lookup.arvore->topLevelItem(1);
            EXPECT_EQ(educacao->text(0), u("002   EDUCAÇÃO"));
            // Emitting itemClicked stands for the user's click. It selects the group's first code,
            // 010, as the check after the lookup shows.
            emit lookup.arvore->itemClicked(educacao, 0);
            return lookup.btnConfirmarClick();
        };
        w.btnVinculoClick();
        EXPECT_EQ(w.edGrupo->text(), u("002"));
        EXPECT_EQ(w.edCodigo->text(), u("010"));
        w.edConta->setText(u("5678"));
        // `contaSaida` is what runs on leaving the account field; it shows the account's resource.
        w.contaSaida();
        EXPECT_EQ(w.lblRecur->text(), u("FUNDEB"));
        // An empty date stops the print.
        w.edDataFim->clear();
        EXPECT_FALSE(w.btnImprimirClick());
        EXPECT_EQ(mensagens.entries().back().text, semDatasPagamentos);
        w.edDataFim->setText(u("31/05/2013"));
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(indiceModelo(u("IX")));
    ASSERT_EQ(mostrados.size(), 1u);
    const report::Document d = report::layOut(mostrados[0]);
    ASSERT_FALSE(d.pages.empty());
    EXPECT_TRUE(d.pages[0].contains(u("VINGRUPO = 002 VINCODIGO = 010 - CONTA BANCÁRIA: 5678 -")));
    EXPECT_TRUE(d.pages.back().contains(u("2.000,25")));
}

TEST_F(JanelasAnexos, LinkLookupAsksForACodeWhenNoneIsSelected)
{
    TFrmPesquisaVinculo lookup;
    ASSERT_TRUE(lookup.carrega());
    // With no current item, confirming has nothing to take and asks for a code.
    lookup.arvore->setCurrentItem(nullptr);
    EXPECT_FALSE(lookup.btnConfirmarClick());
    EXPECT_EQ(mensagens.entries().back().text,
              u("Clique duas vezes sobre o grupo e escolha o vínculo!"));
}

TEST_F(JanelasAnexos, EducationAndTableAWindowsPrintTheirPeriod)
{
    TfrmRJ_ANEXOS menu(acoes);
    ASSERT_TRUE(menu.FormShow());
    menu.cbMes->setCurrentIndex(4);
    menu.cbEntidade->setCurrentIndex(0);
    executa = [&](QDialog &janela) {
        auto &w = dynamic_cast<TFAnexo_Pagamentos &>(janela);
        // Function 12 is always included in this window and cannot be unchecked.
        EXPECT_TRUE(w.ckFuncao12->isChecked());
        EXPECT_FALSE(w.ckFuncao12->isEnabled());
        w.ckFundeb->setChecked(true);
        EXPECT_TRUE(w.btnImprimirClick());
    };
    menu.ListaClick(indiceModelo(u("EDUCACAO")));
    ASSERT_EQ(mostrados.size(), 1u);
    report::Document d = report::layOut(mostrados[0]);
    EXPECT_TRUE(d.pages[0].contains(u("Função = 12  - Tipo = \"FM\",\"FO\"")));
    EXPECT_TRUE(d.pages.back().contains(u("4.750,25")));

    // Table A: the month of the menu, unless a period is typed.
    menu.cbMes->setCurrentIndex(5);
    executa = [&](QDialog &janela) {
        auto &w = dynamic_cast<TFRelD200_QuadroA &>(janela);
        // The window takes the menu's month, index 5, June.
        EXPECT_EQ(w.cbMes->currentIndex(), 5);
        // Three prints in turn: the June month, then the typed period, then neither a month nor a
        // start date, which is refused.
        EXPECT_TRUE(w.btnImprimirClick());
        w.edInicio->setText(u("20/05/2013"));
        w.edFim->setText(u("10/06/2013"));
        EXPECT_TRUE(w.btnImprimirClick());
        w.edInicio->clear();
        w.cbMes->setCurrentIndex(-1);
        EXPECT_FALSE(w.btnImprimirClick());
        EXPECT_EQ(mensagens.entries().back().text, semPeriodoQuadroA);
    };
    menu.ListaClick(indiceModelo(u("A")));
    // One education report and two Table A reports; the refused print added none.
    ASSERT_EQ(mostrados.size(), 3u);
    d = report::layOut(mostrados[1]);
    EXPECT_TRUE(d.pages[0].contains(u("REFERÊNTE AO PERÍODO DE 01/06/2013 ATÉ 30/06/2013")));
    d = report::layOut(mostrados[2]);
    EXPECT_TRUE(d.pages[0].contains(u("REFERÊNTE AO PERÍODO DE 20/05/2013 ATÉ 10/06/2013")));
}
