/*
 * Tests of the SIGFIS file-generation window's input handling, each fixture test taking a window
 * from janela() and driving its boxes, buttons and keys directly. The main table test spoils one
 * input at a time after preenche() and checks that gera() fails with one message, moves the focus
 * back or opens the folder dialog, and starts nothing. Messages are read from msgs, asked folders
 * from pastasPedidas, lookups from pesquisasEmpresa and pesquisasDestino, and the dialog and
 * lookup answers are set beforehand through pastaEscolhida, empresaEscolhida and destinoEscolhido.
 * Other tests cover the folder dialog, restoring and saving the parameter file, the entity and
 * destination boxes, keyboard navigation and the checklist of files.
 */
#include "support/GenWinSupport.h"

#include "config/IniFile.h"
#include "sigfis/Catalogo.h"
#include "sigfis/Parametros.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::GenWinTest;

namespace {

using Kind = MessageSink::Kind;

// One failing input check: how the boxes are spoiled, the message, and
// where the user is sent (a box, or the folder dialog when null).
struct CasoEntrada {
    // Label for SCOPED_TRACE, so a failing expectation names the case.
    const char *nome;
    // Runs after preenche() has filled every box, and breaks exactly one condition, either in the
    // window or in the installation's files.
    std::function<void(TfrmGeraArquivoTXT &, test::TestInstallation &)> estraga;
    // Kind of the single message the case must raise; the folder and unit cases expect Warning,
    // the others Information.
    Kind tipo;
    QString mensagem;
    // Pointer-to-member of the box that must hold the focus after the failure; null skips the
    // focus check, which the folder and missing-file cases use.
    QWidget *TfrmGeraArquivoTXT::*foco;
};

// Builds the expected text for a missing Tabdef parameter file, with a carriage return between the
// two sentences; the account-plan case has a text of its own.
QString faltaTabdef(const QString &nome)
{
    return QStringLiteral("Não Foi Localizado o Arquivo de Parâmetros \"") + nome +
           QStringLiteral("\"!\rFaça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", "
                          "antes de Continuar!");
}

// Turns a pointer-to-member of any widget type into one of QWidget type, so that every case fits
// the single foco field.
template <typename W> QWidget *TfrmGeraArquivoTXT::*campo(W *TfrmGeraArquivoTXT::*m)
{
    return reinterpret_cast<QWidget * TfrmGeraArquivoTXT::*>(m);
}

} // namespace

// Each case starts from a filled window, so a failure can come only from the input the case
// spoils.
TEST_F(GenWinTest, EveryInputCheckShowsItsMessageAndSendsTheUserBack)
{
    using W = TfrmGeraArquivoTXT;
    // Cases are listed in the order the window's checks are expected to meet them.
    const std::vector<CasoEntrada> casos = {
        {"mes", [](W &w, auto &) { w.cboMes->setCurrentIndex(-1); }, Kind::Information,
         QStringLiteral("Escolha o Mês de Referência!"), campo(&W::cboMes)},
        {"nome", [](W &w, auto &) { w.edNome->clear(); }, Kind::Information,
         QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!"),
         campo(&W::edNome)},
        {"cpf", [](W &w, auto &) { w.edCPF->clear(); }, Kind::Information,
         QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!"), campo(&W::edCPF)},
        {"pasta em branco", [](W &w, auto &) { w.edCaminho->setText(QStringLiteral("   ")); },
         Kind::Warning, QStringLiteral("Informe o caminho onde os arquivos seräo gerados!"),
         nullptr},
        {"pasta inexistente",
         [](W &w, auto &) { w.edCaminho->setText(QStringLiteral("/nao/existe/")); }, Kind::Warning,
         QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), nullptr},
        {"entidade", [](W &w, auto &) { w.edEmpresa->clear(); }, Kind::Information,
         QStringLiteral("Escolha uma Entidade Contábil!"), campo(&W::edEmpresa)},
        {"destino",
         [](W &w, auto &) {
             // An entity is set so the failure can only come from the destination box.
             w.edEmpresa->setText(QStringLiteral("2"));
             // Only spaces, like the path case, so a blank-only box is checked to count as empty.
             w.edDestino->setText(QStringLiteral("  "));
         },
         Kind::Information, QStringLiteral("Escolha uma Unidade de Destino!"),
         campo(&W::edDestino)},
        {"unidade", [](W &w, auto &) { w.edUnidade->clear(); }, Kind::Warning,
         AvisoUnidadeGestora(), campo(&W::edUnidade)},
        {"fonte",
         [](W &, test::TestInstallation &i) {
             // The Tabdef cases delete a file from the installation; the loop puts it back after
             // the case.
             QFile::remove(i.tabdefFolder() + "FONTE_RECURSO_RJ_2013.XML");
         },
         Kind::Information, faltaTabdef(QStringLiteral("FONTE DE RECURSO")), nullptr},
        {"despesa",
         [](W &, test::TestInstallation &i) {
             QFile::remove(i.tabdefFolder() + "ESP_DESPESA_RJ_2013.XML");
         },
         Kind::Information, faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA DESPESA")), nullptr},
        {"receita",
         [](W &, test::TestInstallation &i) {
             QFile::remove(i.tabdefFolder() + "ESP_RECEITA_RJ_2013.XML");
         },
         Kind::Information, faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA RECEITA")), nullptr},
        {"plano",
         [](W &, test::TestInstallation &i) {
             // This file lives in the data folder rather than the Tabdef folder, and its message
             // differs from the faltaTabdef text.
             QFile::remove(i.dataFolder() + "PLANO_CONTAS_RJ.XML");
         },
         Kind::Information,
         QStringLiteral("Não Foi Localizado o Arquivo de Parâmetros \"ELENCO DE CONTA CONTÁBIL\"!\r"
                        "Necessário Importa-lo ou digita-lo manualmente, antes de Continuar!"),
         nullptr},
    };
    // The missing-file checks need the files back for the next case.
    const QStringList tabdef = {"FONTE_RECURSO_RJ_2013.XML", "ESP_DESPESA_RJ_2013.XML",
                                "ESP_RECEITA_RJ_2013.XML"};
    // Holds the contents of every file a case may remove, keyed by full path, read once before any
    // case runs.
    QMap<QString, QByteArray> guardados;
    for (const QString &f : tabdef) {
        QFile a(inst->tabdefFolder() + f);
        // The test stops here if a file is absent, since it could not be restored afterwards.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        guardados[inst->tabdefFolder() + f] = a.readAll();
    }
    {
        QFile a(inst->dataFolder() + "PLANO_CONTAS_RJ.XML");
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        guardados[inst->dataFolder() + "PLANO_CONTAS_RJ.XML"] = a.readAll();
    }

    // Each iteration begins with empty message and folder records, so the counts below belong to
    // this case alone.
    for (const CasoEntrada &c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.clear();
        pastasPedidas.clear();
        auto &w = janela();
        preenche(w);
        // Focus is put on the generate button first, so the focus check proves the window moved it
        // rather than finding it already on the box.
        w.btnGeraArq->setFocus();
        c.estraga(w, *inst);
        // Enabled on purpose, so the later check shows that a refused run turns it off again.
        w.BtnImportar->setEnabled(true);

        // gera() returns no value when the run is refused before it starts.
        EXPECT_FALSE(gera(w).has_value());
        // Exactly one message: a case that raised a second would point to a check that did not
        // stop the run.
        ASSERT_EQ(msgs.entries().size(), 1u);
        EXPECT_EQ(msgs.entries()[0].kind, c.tipo);
        EXPECT_EQ(msgs.entries()[0].title, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.entries()[0].text, c.mensagem);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), w.*(c.foco));
        }
        // Only the two folder cases open the folder dialog: "pasta em branco" has "caminho" in its
        // message and "pasta inexistente" has "Inexistente", so each expects one asked folder and
        // every other case expects none.
        EXPECT_EQ(pastasPedidas.size(), c.mensagem.contains(QStringLiteral("caminho")) ||
                                                c.mensagem.contains(QStringLiteral("Inexistente"))
                                            ? 1
                                            : 0);
        // Nothing started: no folder, the buttons as they were, the list
        // of generated files off.
        EXPECT_FALSE(QDir(mensal()).exists());
        // The generate button still enabled and the stop button still reading "Fechar" show that
        // no generation began.
        EXPECT_TRUE(w.btnGeraArq->isEnabled());
        EXPECT_EQ(w.BitParar->text(), QStringLiteral("Fechar"));
        EXPECT_FALSE(w.BtnImportar->isEnabled());

        // Every saved file is written back after each case, not only the one removed, so the next
        // case finds the installation complete.
        for (auto it = guardados.cbegin(); it != guardados.cend(); ++it) {
            QFile a(it.key());
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write(it.value());
        }
        // Empties janelas at the end of each case, before the next case calls janela() again.
        janelas.clear();
    }
}

// Setting pastaEscolhida gives the dialog an answer; clearing it makes the dialog cancel.
TEST_F(GenWinTest, TheFolderDialogFillsTheBoxWithATrailingSeparator)
{
    // Uses the window as janela() gives it, without preenche(), until the last part of the test.
    auto &w = janela();
    // A typed folder that is not there: the dialog starts in the
    // installation's folder, never in the home folder.
    w.edCaminho->setText(QStringLiteral("/inicio"));
    // The path the folder dialog will return when btnAbrir is clicked.
    pastaEscolhida = saida.path();
    w.btnAbrir->click();
    // "/inicio" does not exist, so the single recorded starting folder is the installation's
    // folder.
    ASSERT_EQ(pastasPedidas, QStringList{inst->folder()});
    // The chosen path comes back with a '/' appended, e.g. a chosen folder "/tmp/x" fills the box
    // with "/tmp/x/".
    EXPECT_EQ(w.edCaminho->text(), saida.path() + QLatin1Char('/'));

    // Cancelled: the box keeps what it had; the dialog started in it.
    pastaEscolhida.clear();
    // The box now holds an existing folder, so this time the dialog starts there.
    w.btnAbrir->click();
    EXPECT_EQ(pastasPedidas.last(), saida.path() + QLatin1Char('/'));
    EXPECT_EQ(w.edCaminho->text(), saida.path() + QLatin1Char('/'));

    // The folder check opens the dialog, and the answer is kept.
    preenche(w);
    w.edCaminho->setText(QStringLiteral("/nao/existe/"));
    pastaEscolhida = saida.path();
    // The run is still refused even though the dialog gave an answer; only the box is updated.
    EXPECT_FALSE(gera(w).has_value());
    EXPECT_EQ(w.edCaminho->text(), saida.path() + QLatin1Char('/'));
}

TEST_F(GenWinTest, WithoutAParameterFileTheBoxesStartEmpty)
{
    // Precondition: the installation starts with no TCERJPARAM.INI in its data folder.
    ASSERT_FALSE(QFile::exists(inst->dataFolder() + "TCERJPARAM.INI"));
    auto &w = janela();
    // The stream output names the box that failed.
    for (QLineEdit *e : {w.edNome, w.edCPF, w.edCaminho, w.edUnidade, w.edEmpresa, w.edDestino})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // No date is read when there is no parameter file.
    EXPECT_EQ(w.parametros().data, QString());
    // Index -1 means no month is chosen, which the input test relies on for its month case.
    EXPECT_EQ(w.cboMes->currentIndex(), -1);
    EXPECT_FALSE(w.ChCheio->isChecked());
    EXPECT_TRUE(w.ChRelaciona->isChecked());
    EXPECT_TRUE(w.CheckFazFiltroDataDiario->isChecked());
    EXPECT_FALSE(w.chLicitacao->isChecked());
    // These boxes exist but are not shown.
    EXPECT_FALSE(w.chValidar->isVisible());
    EXPECT_FALSE(w.chCNPJ->isVisible());
    EXPECT_EQ(w.lblTitulo->text(), QStringLiteral("S I G F I S  -  2013"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gerar Arquivos para o SIGFIS"));
    // First tab; the error and SQL tabs hidden.
    EXPECT_EQ(w.PageGeral->currentWidget(), w.TabGeracao);
    // Tabs are looked up by widget, so this does not depend on their positions.
    EXPECT_FALSE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabErros)));
    EXPECT_FALSE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabSQL)));
    EXPECT_FALSE(w.BtnImportar->isEnabled());
}

// The file is written with IniFile before the window opens, and read back as text and through
// LeParametros after the window closes.
TEST_F(GenWinTest, ParametersAreRestoredAndSavedOnClose)
{
    const QString arquivo = inst->dataFolder() + "TCERJPARAM.INI";
    IniFile ini(arquivo);
    // Every key goes in the "PCERJ" section.
    auto set = [&](const char *k, const QString &v) {
        ini.setValue("PCERJ", QString::fromLatin1(k), v);
    };
    set("NOME", QStringLiteral("JOÃO DA SILVA"));
    set("CPF", QStringLiteral("12345678909"));
    set("DATA", QStringLiteral("01/01/2013"));
    set("CAMINHO", pasta);
    set("UNIDADE", QStringLiteral("1702"));
    set("COD_ENT", QStringLiteral("2"));
    set("NOME_ENT", QStringLiteral("CÂMARA MUNICIPAL"));
    set("COMBOMES", QStringLiteral("4"));
    set("COD_DESTINO", QStringLiteral("01"));
    set("NOME_DESTINO", QStringLiteral("SECRETARIA DA CÂMARA"));
    set("CHEIO", QStringLiteral("True"));
    set("RELACIONA", QStringLiteral("False"));
    set("CONTACONTMES", QStringLiteral("False"));
    set("ZERAR_CONCILIA", QStringLiteral("N"));
    // Saved before janela(), since the window reads the file when it opens.
    ASSERT_TRUE(ini.save());

    auto &w = janela();
    EXPECT_EQ(w.edNome->text(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(w.edCPF->text(), QStringLiteral("12345678909"));
    EXPECT_EQ(w.evDtInicio->text(), QStringLiteral("01/01/2013"));
    EXPECT_EQ(w.edCaminho->text(), pasta);
    EXPECT_EQ(w.edUnidade->text(), QStringLiteral("1702"));
    EXPECT_EQ(w.edEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(w.lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    // Checks the mapping from COMBOMES=4 to the fifth month.
    EXPECT_EQ(w.cboMes->currentText(), QStringLiteral("05 - Maio"));
    EXPECT_EQ(w.edDestino->text(), QStringLiteral("01"));
    EXPECT_EQ(w.LabNomeDestino->text(), QStringLiteral("SECRETARIA DA CÂMARA"));
    EXPECT_TRUE(w.ChCheio->isChecked());
    EXPECT_FALSE(w.ChRelaciona->isChecked());
    EXPECT_FALSE(w.CheckFazFiltroDataDiario->isChecked());

    w.edNome->setText(QStringLiteral("MARIA"));
    // A cleared date must be saved as empty.
    w.evDtInicio->clear();
    // Index 11 must be written back as COMBOMES=11.
    w.cboMes->setCurrentIndex(11);
    w.ChCheio->setChecked(false);
    w.ChRelaciona->setChecked(true);
    w.chLicitacao->setChecked(true);
    // Clicking the button labelled "Fechar" must both hide the window and save the boxes.
    w.BitParar->click(); // "Fechar"
    EXPECT_FALSE(w.isVisible());

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the raw file so that exact key=value lines can be checked.
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("NOME=MARIA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("COMBOMES=11")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CHEIO=False")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELACIONA=True")));
    // Keys that no box changed keep the values that were written before.
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTACONTMES=False")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ZERAR_CONCILIA=N")));
    // The licitação checkbox was checked, yet no key with "LICITA" may be written in any case.
    EXPECT_FALSE(texto.toUpper().contains(QStringLiteral("LICITA")));
    // LeParametros also reads the saved file back: the cleared date is empty, and the destination
    // and entity name are kept.
    const ParametrosGeracao p = LeParametros(arquivo);
    EXPECT_EQ(p.data, QString());
    EXPECT_EQ(p.codDestino, QStringLiteral("01"));
    EXPECT_EQ(p.nomeEnt, QStringLiteral("CÂMARA MUNICIPAL"));
}

TEST_F(GenWinTest, LeavingTheEntityBoxFillsWhatFollowsFromTheEntity)
{
    auto &w = janela();
    w.edDestino->setText(QStringLiteral("01"));
    w.LabNomeDestino->setText(QStringLiteral("X"));
    w.edEmpresa->setFocus();
    w.edEmpresa->setText(QStringLiteral("2"));
    // Return moves the focus to the destination box, and the entity box's exit handler runs as the
    // focus leaves.
    QTest::keyClick(w.edEmpresa, Qt::Key_Return); // the exit handler runs as the focus leaves
    EXPECT_EQ(QApplication::focusWidget(), w.edDestino);
    // Name, person, CPF and unit all come from the installation's data for entity 2.
    EXPECT_EQ(w.lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL DE SANTA AURORA DA SERRA"));
    EXPECT_EQ(w.edNome->text(), QStringLiteral("MARIA JOSÉ D'ÁVILA"));
    EXPECT_EQ(w.edCPF->text(), QStringLiteral("11144477735"));
    EXPECT_EQ(w.edUnidade->text(), QStringLiteral("1702"));
    // A new entity empties the destination box and its name.
    EXPECT_TRUE(w.edDestino->text().isEmpty());
    EXPECT_TRUE(w.LabNomeDestino->text().isEmpty());
    EXPECT_TRUE(msgs.entries().empty());

    // An entity without a court code and without an authority: the person
    // stays, the unit empties, the user is warned.
    w.edEmpresa->setText(QStringLiteral("3"));
    // The exit handler is called directly, so the focus does not move here.
    w.edEmpresaExit();
    EXPECT_EQ(w.lblNome->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(w.edNome->text(), QStringLiteral("MARIA JOSÉ D'ÁVILA"));
    EXPECT_TRUE(w.edUnidade->text().isEmpty());
    // Only the unit warning is raised; the person fields keep their earlier values.
    ASSERT_EQ(msgs.texts(), QStringList{AvisoUnidadeGestora()});
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Warning);

    // Empty box: the name goes, no lookup.
    msgs.clear();
    w.edEmpresa->clear();
    w.edEmpresaExit();
    EXPECT_TRUE(w.lblNome->text().isEmpty());
    // An empty box clears the name without opening the lookup.
    EXPECT_EQ(pesquisasEmpresa, 0);

    // Unknown entity, or text that is no entity code: the lookup opens and its
    // row is taken.
    empresaEscolhida = EmpresaPesquisada{QStringLiteral("1"), QStringLiteral("PREFEITURA"),
                                         QStringLiteral("ANTÔNIO"),
                                         QStringLiteral("529.982.247-25"), QStringLiteral("1701")};
    // "99" is not a known entity and "1 or 1=1" is not an entity code at all; each opens the
    // lookup once, so the count reaches 2.
    for (const QString &codigo : {QStringLiteral("99"), QStringLiteral("1 or 1=1")}) {
        w.edEmpresa->setText(codigo);
        w.edEmpresaExit();
    }
    EXPECT_EQ(pesquisasEmpresa, 2);
    EXPECT_EQ(w.edEmpresa->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lblNome->text(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(w.edNome->text(), QStringLiteral("ANTÔNIO"));
    // The CPF "529.982.247-25" from the lookup row is kept as digits only, giving "52998224725".
    EXPECT_EQ(w.edCPF->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(w.edUnidade->text(), QStringLiteral("1701"));
    // After a lookup the focus stays on the entity box.
    EXPECT_EQ(QApplication::focusWidget(), w.edEmpresa);

    // The lookup button: a row without a court code warns; a cancel changes
    // nothing.
    empresaEscolhida = EmpresaPesquisada{QStringLiteral("3"), QStringLiteral("FUNDO"), {}, {}, {}};
    w.btnEntidade->click();
    EXPECT_EQ(w.edEmpresa->text(), QStringLiteral("3"));
    // msgs was last cleared before the empty-box step and holds only this warning, so the two
    // lookups above raised no message.
    EXPECT_EQ(msgs.texts(), QStringList{AvisoUnidadeGestora()});
    // An empty optional makes the lookup cancel.
    empresaEscolhida.reset();
    w.btnEntidade->click();
    // Cancelling leaves the box and the name from the previous choice.
    EXPECT_EQ(w.edEmpresa->text(), QStringLiteral("3"));
    EXPECT_EQ(w.lblNome->text(), QStringLiteral("FUNDO"));
}

TEST_F(GenWinTest, DestinationBoxAndLookup)
{
    auto &w = janela();
    w.edEmpresa->setText(QStringLiteral("2"));
    w.edDestino->setText(QStringLiteral("01"));
    // "01" belongs to entity 2, so its name is filled without a lookup.
    w.edDestinoExit();
    EXPECT_EQ(w.LabNomeDestino->text(), QStringLiteral("SECRETARIA DA CÂMARA"));
    EXPECT_TRUE(pesquisasDestino.isEmpty());

    w.edDestino->clear();
    w.edDestinoExit();
    EXPECT_TRUE(w.LabNomeDestino->text().isEmpty());

    // Not a destination of this entity: the lookup opens for the entity.
    destinoEscolhido =
        DestinoPesquisado{QStringLiteral("01"), QStringLiteral("SECRETARIA DA CÂMARA")};
    w.edDestino->setText(QStringLiteral("77"));
    w.edDestinoExit();
    // The destination lookup records the entity code it was opened for.
    EXPECT_EQ(pesquisasDestino, QStringList{QStringLiteral("2")});
    EXPECT_EQ(w.edDestino->text(), QStringLiteral("01"));
    EXPECT_EQ(w.LabNomeDestino->text(), QStringLiteral("SECRETARIA DA CÂMARA"));
    // After the lookup the focus stays on the destination box.
    EXPECT_EQ(QApplication::focusWidget(), w.edDestino);

    // Without an entity the lookup does not open.
    w.edEmpresa->clear();
    w.btnDestino->click();
    // Still one lookup: with no entity the button only raises the entity message.
    EXPECT_EQ(pesquisasDestino.size(), 1);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Escolha uma Entidade Contábil!")});
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Information);
    // The focus is sent to the entity box instead.
    EXPECT_EQ(QApplication::focusWidget(), w.edEmpresa);
}

TEST_F(GenWinTest, EnterAndDownMoveToTheNextBoxUpToThePrevious)
{
    auto &w = janela();
    w.edNome->setFocus();
    QTest::keyClick(w.edNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.edCPF);
    QTest::keyClick(w.edCPF, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.evDtInicio);
    // The keypad Enter counts like Return.
    QTest::keyClick(w.evDtInicio, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.edCaminho);
    QTest::keyClick(w.edCaminho, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.evDtInicio);
    // The month box: Enter goes on, the arrows still choose the month.
    w.cboMes->setFocus();
    w.cboMes->setCurrentIndex(0);
    // In the month box Down changes the month from index 0 to 1 instead of moving the focus.
    QTest::keyClick(w.cboMes, Qt::Key_Down);
    EXPECT_EQ(w.cboMes->currentIndex(), 1);
    // Return still leaves the month box for the entity box.
    QTest::keyClick(w.cboMes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.edEmpresa);
}

TEST_F(GenWinTest, SuffixEntriesStayDisabledAndUncheckedWhateverTheToggle)
{
    auto &w = janela();
    ASSERT_EQ(w.CheckTXT->count(), 64);
    EXPECT_TRUE(w.CheckBoxTXT->isChecked());
    EXPECT_EQ(w.CheckBoxTXT->text(), QStringLiteral("Marcar/Desmarcar Todos."));

    // Checks every entry: those ending in "(FOLHA PAGTO)" or "(VETADO)" are blocked, never enabled
    // and never checked; the rest follow marcados.
    auto confere = [&](bool marcados) {
        int bloqueadas = 0;
        for (int i = 0; i < w.CheckTXT->count(); ++i) {
            const QListWidgetItem *item = w.CheckTXT->item(i);
            const bool bloqueada = item->text().endsWith(QStringLiteral("(FOLHA PAGTO)")) ||
                                   item->text().endsWith(QStringLiteral("(VETADO)"));
            bloqueadas += bloqueada;
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_EQ(bool(item->flags() & Qt::ItemIsEnabled), !bloqueada);
            EXPECT_EQ(item->checkState(), bloqueada || !marcados ? Qt::Unchecked : Qt::Checked);
        }
        // 13 blocked entries out of 64 leave 51, which is the size of the choice when all are
        // checked.
        EXPECT_EQ(bloqueadas, 13); // nine payroll files, four vetoed
        // entrada() gives the run's input; escolhidos holds the names of the checked files.
        EXPECT_EQ(int(w.entrada().escolhidos->size()), marcados ? 51 : 0);
    };
    confere(true);
    // Each click flips the toggle; the second click below checks everything again.
    w.CheckBoxTXT->click();
    EXPECT_FALSE(w.CheckBoxTXT->isChecked());
    confere(false);
    w.CheckBoxTXT->click();
    confere(true);

    // A single entry unchecked leaves its file out of the run's choice.
    w.CheckTXT->findItems(QStringLiteral("ORGAO.TXT"), Qt::MatchExactly)
        .first()
        ->setCheckState(Qt::Unchecked);
    // Unchecking one entry removes only that file from the choice.
    EXPECT_FALSE(w.entrada().escolhidos->contains(QStringLiteral("ORGAO.TXT")));
    EXPECT_TRUE(w.entrada().escolhidos->contains(QStringLiteral("UNIDORCA.TXT")));
}
