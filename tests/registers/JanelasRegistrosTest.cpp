// The windows of the responsible persons, the importer and the editor path,
// driven as a user does, on a fixture installation.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include "app/MenuTable.h"
#include "app/ProgramWindows.h"
#include "config/IniFile.h"
#include "config/Sessao.h"
#include "gui/WindowRegistry.h"
#include "gui/registers/TFrmCadResponsaveis.h"
#include "gui/registers/TfrmCaminhoNotas.h"
#include "gui/registers/TfrmImportaXLS.h"
#include "gui/relations/Pesquisas.h"
#include "registers/Responsaveis.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Drives the registers windows through their widgets on a fixture installation: the
// responsible-person editor by clicks and by keystrokes, the editor-path window and the workbook
// importer window. The fixture opens a Sessao and routes every message into RecordingMessages
// through ScopedMessages. A test reads what the user would have seen from recorded.texts() and
// answers questions ahead of time with setNextAnswers. Windows take their file choice from an
// escolheArquivo callback, so no file dialog opens. Saved records are read back with
// carregaResponsavel to check what reached the database.
class JanelasRegistrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        // A failed fixture stops the test before any window is built.
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    }

    test::TestInstallation inst;
    Sessao session;
    // recorded collects each message; scoped is declared after it, so it is destroyed first and
    // never outlives the recorder.
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(JanelasRegistrosTest, EveryWindowOfTheMenuIsRegistered)
{
    WindowRegistry registry;
    registerProgramWindows(registry);
    for (const char *id : {"TFrmCadResponsaveis", "TfrmImportaXLS", "TfrmCaminhoNotas",
                           "TFrmDispensaInexig", "TFrmLicitacaoDispensa"}) {
        const QString janela = QString::fromLatin1(id);
        bool noMenu = false;
        for (const MenuButton &b : menuButtons())
            noMenu = noMenu || b.windowId == janela;
        EXPECT_TRUE(noMenu) << id;
        // The created widget goes into a unique_ptr, so it is deleted at the end of each pass.
        std::unique_ptr<QWidget> w(registry.create(janela, nullptr));
        EXPECT_NE(w, nullptr) << id;
    }
}

TEST_F(JanelasRegistrosTest, ResponsiblePersonIsInsertedCheckedAndDeleted)
{
    // The editor path is set only to show that the window's first opening leaves other keys of the
    // section alone; CONT_RESP gives the accountant that becomes the second record.
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"),
                QStringLiteral("/usr/bin/kate"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_RESP"), QStringLiteral("ROSA"));
    TFrmCadResponsaveis w;
    w.show();
    // The migration: the entity's authority and the configuration's accountant.
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 2 Registros encontrados."));
    EXPECT_EQ(IniFile::read(inst.kelmIni(), QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")),
              QStringLiteral("/usr/bin/kate"));
    // In browse mode OK and the fields stay disabled until Inserir or Alterar.
    EXPECT_FALSE(w.botao(QStringLiteral("BTNOk"))->isEnabled());
    EXPECT_FALSE(w.campo(QStringLiteral("NOME"))->isEnabled());

    w.botao(QStringLiteral("BitInserir"))->click();
    EXPECT_EQ(w.botao(QStringLiteral("btnFechar"))->text(), QStringLiteral("Cancelar"));
    // The new code follows the two migrated records and stays read-only.
    EXPECT_EQ(w.campo(QStringLiteral("CODIGO"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.campo(QStringLiteral("CODIGO"))->isEnabled());
    w.campo(QStringLiteral("EMPRESA"))->setText(QStringLiteral("2"));
    w.campo(QStringLiteral("NOME"))->setText(QStringLiteral("MARIANA"));
    w.cbTipoAssinatura()->setCurrentText(QStringLiteral("ELABORADO"));
    w.cbFuncao()->setCurrentText(QStringLiteral("CONTADOR"));
    EXPECT_EQ(w.lbAnexos()->text(), QStringLiteral("Aplica-se aos Anexos 2,5,6 e IX"));
    // CONFERIDO offers four roles, without the one chosen before.
    w.cbTipoAssinatura()->setCurrentText(QStringLiteral("CONFERIDO"));
    // Switching the signature type rebuilds the role list and clears the choice and the annex
    // text.
    EXPECT_EQ(w.cbFuncao()->count(), 4);
    EXPECT_EQ(w.cbFuncao()->currentIndex(), -1);
    EXPECT_EQ(w.lbAnexos()->text(), QString());
    w.cbFuncao()->setCurrentText(QStringLiteral("RESPONSÁVEL PELOS CHEQUES"));

    w.botao(QStringLiteral("BTNOk"))->click();
    // Validation stops at the first missing field with one message and keeps the window in edit
    // mode.
    ASSERT_EQ(recorded.texts(), QStringList{QStringLiteral("O Cargo precisa ser informado!")});
    EXPECT_TRUE(w.editando());
    recorded.clear();
    w.campo(QStringLiteral("CARGO"))->setText(QStringLiteral("TESOUREIRA"));
    // A well-formed CPF with wrong check digits is refused; only 111.444.777-35 is accepted below.
    w.campo(QStringLiteral("CPF"))->setText(QStringLiteral("111.444.777-00"));
    w.botao(QStringLiteral("BTNOk"))->click();
    ASSERT_EQ(recorded.texts(), QStringList{QStringLiteral("O CPF do Responsável não é válido!")});
    recorded.clear();
    w.campo(QStringLiteral("CPF"))->setText(QStringLiteral("111.444.777-35"));
    w.botao(QStringLiteral("BTNOk"))->click();
    EXPECT_TRUE(recorded.texts().isEmpty());
    EXPECT_FALSE(w.editando());
    EXPECT_EQ(w.botao(QStringLiteral("btnFechar"))->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 3 Registros encontrados."));
    // The record is looked up by entity 2 and code 3.
    const auto mariana = carregaResponsavel(session.conexao(), 2, 3);
    ASSERT_TRUE(mariana.has_value());
    EXPECT_EQ(mariana->tipoResp, QStringLiteral("RESPONSÁVEL PELOS CHEQUES"));
    EXPECT_EQ(mariana->cpf, QStringLiteral("111.444.777-35"));

    // Search «ana» and navigation.
    w.edPesquisar()->setText(QStringLiteral("ana"));
    // Only one record matches ana, so the upper-case MARIANA is found by a lowercase search.
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 1 Registros encontrados."));
    w.edPesquisar()->clear();
    // << shows the first record, code 1 of PREFEITURA MUNICIPAL, and >> then shows MARIANA.
    w.botao(QStringLiteral("btnNavega<<"))->click();
    EXPECT_EQ(w.campo(QStringLiteral("CODIGO"))->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lbEmpresa()->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    w.botao(QStringLiteral("btnNavega>>"))->click();
    EXPECT_EQ(w.campo(QStringLiteral("NOME"))->text(), QStringLiteral("MARIANA"));

    // The confirmation is answered yes, so both the question and the success message are recorded.
    recorded.setNextAnswers({true});
    w.botao(QStringLiteral("BitExcluir"))->click();
    EXPECT_EQ(recorded.texts(), (QStringList{QStringLiteral("Deseja realmente excluir o Registro?"),
                                             QStringLiteral("Exclusão efetuada com Sucesso!")}));
    EXPECT_FALSE(carregaResponsavel(session.conexao(), 2, 3).has_value());
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 2 Registros encontrados."));
}

// A person typed as a user types: Enter from field to field, the entity by
// its code, the dates without their slashes. No lookup opens on its own and
// nothing typed is lost.
TEST_F(JanelasRegistrosTest, ResponsiblePersonTypedWithTheKeyboard)
{
    TFrmCadResponsaveis w;
    w.show();
    // Keystrokes go to the focus widget, which needs the window to be active.
    QApplication::setActiveWindow(&w);
    // Any dialog that opens (a lookup) is noted and closed.
    QStringList abertas;
    QTimer vigia;
    // Polls every 20 ms for a modal dialog; a lookup that opens would block the typing, so it is
    // noted and rejected.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            abertas << d->windowTitle();
            d->reject();
        }
    });
    vigia.start(20);
    // Types into whatever has focus, then presses Enter, which the window uses to move on to the
    // next field.
    auto digita = [](const QString &texto) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClicks(foco, texto);
        QTest::keyClick(foco, Qt::Key_Return);
    };

    w.botao(QStringLiteral("BitInserir"))->click();
    ASSERT_EQ(QApplication::focusWidget(), w.campo(QStringLiteral("EMPRESA")));
    digita(QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), w.campo(QStringLiteral("NOME")));
    // Enter after the code 2 fills in the entity's name without opening the lookup.
    EXPECT_EQ(w.lbEmpresa()->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    digita(QStringLiteral("MARIANA DE SOUZA"));
    EXPECT_EQ(QApplication::focusWidget(), w.campo(QStringLiteral("MATRICULA")));
    // The registration number keeps its inner space.
    digita(QStringLiteral("123 45"));
    digita(QStringLiteral("TESOUREIRA"));
    // Enter after CARGO leads to the signature combo box.
    EXPECT_EQ(QApplication::focusWidget(), w.cbTipoAssinatura());
    w.cbTipoAssinatura()->setCurrentText(QStringLiteral("CONFERIDO"));
    w.cbFuncao()->setCurrentText(QStringLiteral("RESPONSÁVEL PELOS CHEQUES"));
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.campo(QStringLiteral("EMPRESA"))->text(), QStringLiteral("2"));
    EXPECT_EQ(w.campo(QStringLiteral("NOME"))->text(), QStringLiteral("MARIANA DE SOUZA"));
    EXPECT_EQ(w.campo(QStringLiteral("MATRICULA"))->text(), QStringLiteral("123 45"));
    EXPECT_EQ(w.campo(QStringLiteral("CARGO"))->text(), QStringLiteral("TESOUREIRA"));

    // The dates take the box's mask; a date that does not exist is refused
    // before anything is saved.
    QLineEdit *inicio = w.campo(QStringLiteral("DATA_INICIO"));
    QLineEdit *fim = w.campo(QStringLiteral("DATA_FIM"));
    inicio->setFocus();
    // The cursor starts at 0 so the digits fill the mask from its start, and the mask supplies the
    // slashes.
    inicio->setCursorPosition(0);
    QTest::keyClicks(inicio, QStringLiteral("01022013"));
    EXPECT_EQ(inicio->text(), QStringLiteral("01/02/2013"));
    fim->setFocus();
    fim->setCursorPosition(0);
    // 32/13/2013 fits the mask but is no date, so OK shows the date message, returns focus to this
    // field and saves nothing.
    QTest::keyClicks(fim, QStringLiteral("32132013"));
    w.botao(QStringLiteral("BTNOk"))->click();
    EXPECT_EQ(recorded.texts(),
              QStringList{
                  QStringLiteral("A Data de Fim do Mandato não é uma data válida (dd/mm/aaaa)!")});
    EXPECT_TRUE(w.editando());
    EXPECT_EQ(QApplication::focusWidget(), fim);
    EXPECT_FALSE(carregaResponsavel(session.conexao(), 2, 3).has_value());
    recorded.clear();
    // selectAll makes the new digits replace the bad date.
    fim->selectAll();
    QTest::keyClicks(fim, QStringLiteral("31122016"));
    w.botao(QStringLiteral("BTNOk"))->click();
    EXPECT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join('|').toStdString();
    // The code is read from the form rather than assumed.
    const auto mariana =
        carregaResponsavel(session.conexao(), 2, w.campo(QStringLiteral("CODIGO"))->text().toInt());
    ASSERT_TRUE(mariana.has_value());
    EXPECT_EQ(mariana->nome, QStringLiteral("MARIANA DE SOUZA"));
    EXPECT_EQ(mariana->matricula, QStringLiteral("123 45"));
    EXPECT_EQ(mariana->dataInicio, QDate(2013, 2, 1));
    EXPECT_EQ(mariana->dataFim, QDate(2016, 12, 31));

    // An entity that does not exist is said at "&Ok", never looked up on its own.
    w.botao(QStringLiteral("BitAlterar"))->click();
    // The entity is replaced by 9, an unknown code, and Enter must still open no lookup.
    w.campo(QStringLiteral("EMPRESA"))->setFocus();
    w.campo(QStringLiteral("EMPRESA"))->selectAll();
    digita(QStringLiteral("9"));
    EXPECT_TRUE(abertas.isEmpty());
    w.botao(QStringLiteral("BTNOk"))->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Entidade 9 não cadastrada!")});
    recorded.clear();
    // Cancelling the edit brings back the stored entity 2.
    w.botao(QStringLiteral("btnFechar"))->click();
    EXPECT_EQ(w.campo(QStringLiteral("EMPRESA"))->text(), QStringLiteral("2"));
    // The watcher stops because the next step opens the lookup on purpose.
    vigia.stop();

    // The lookup opens on the entity typed: Enter keeps it.
    w.botao(QStringLiteral("BitAlterar"))->click();
    QString linhaDaPesquisa;
    // The lookup is modal, so it is handled from a timer that fires after the click below:
    // escolhida gives the row selected on opening, and Enter on the grid keeps it.
    QTimer::singleShot(50, [&] {
        auto *p = qobject_cast<TFrmPesquisaEmpresa *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        if (const auto e = p->escolhida())
            linhaDaPesquisa = e->empresa;
        QTest::keyClick(p->grade(), Qt::Key_Return);
    });
    w.btnPesquisaEmpresa()->click();
    EXPECT_EQ(linhaDaPesquisa, QStringLiteral("2"));
    EXPECT_EQ(w.campo(QStringLiteral("EMPRESA"))->text(), QStringLiteral("2"));
    w.botao(QStringLiteral("btnFechar"))->click();

    // "Excluir" asks first; "Não" keeps the person.
    recorded.setNextAnswers({false});
    // Answering no records only the question, and the person stays in the database.
    w.botao(QStringLiteral("BitExcluir"))->click();
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral("Deseja realmente excluir o Registro?")});
    EXPECT_TRUE(carregaResponsavel(session.conexao(), 2, mariana->codigo).has_value());
}

TEST_F(JanelasRegistrosTest, EditorPathIsStoredAsTyped)
{
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"),
                QStringLiteral("/usr/bin/kate"));
    TfrmCaminhoNotas w;
    // The file chooser is replaced, so Procurar puts /usr/bin/gedit in the field without a dialog.
    w.escolheArquivo = [](QWidget *, const QString &) { return QStringLiteral("/usr/bin/gedit"); };
    w.show();
    EXPECT_EQ(w.edCaminho()->text(), QStringLiteral("/usr/bin/kate"));
    w.btnProcurar()->click();
    EXPECT_EQ(w.edCaminho()->text(), QStringLiteral("/usr/bin/gedit"));
    // A path that is not an executable file is refused, and the one stored stays.
    const QString texto = inst.folder() + QStringLiteral("notas.txt");
    // An empty plain file, not executable, for the third refusal.
    QFile(texto).open(QIODevice::WriteOnly);
    const QString sumiu = inst.folder() + QStringLiteral("sumiu");
    const struct {
        QString caminho;
        QString mensagem;
    } recusados[] = {
        {sumiu, QStringLiteral("O Caminho do Editor \"%1\" não existe.").arg(sumiu)},
        {inst.folder(),
         QStringLiteral("O Caminho do Editor \"%1\" é uma pasta; escolha o programa do editor de "
                        "textos.")
             .arg(inst.folder())},
        {texto, QStringLiteral("O Caminho do Editor \"%1\" não é um programa (arquivo "
                               "executável); escolha o programa do editor de textos.")
                    .arg(texto)},
    };
    // Each refused path gives one message that quotes it, and the stored value stays
    // /usr/bin/kate.
    for (const auto &r : recusados) {
        recorded.clear();
        w.edCaminho()->setText(r.caminho);
        w.btnSalvar()->click();
        EXPECT_EQ(recorded.texts(), QStringList{r.mensagem});
        EXPECT_EQ(
            IniFile::read(inst.kelmIni(), QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")),
            QStringLiteral("/usr/bin/kate"));
    }
    recorded.clear();
    // /bin/sh exists and is executable, so it is saved.
    w.edCaminho()->setText(QStringLiteral("/bin/sh"));
    w.btnSalvar()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
    recorded.clear();
    // An empty path is saved too: the key stays in the section with an empty value instead of
    // being removed.
    w.edCaminho()->clear();
    w.btnSalvar()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
    IniFile kelm(inst.kelmIni());
    EXPECT_TRUE(kelm.contains(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")));
    EXPECT_EQ(kelm.value(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")), QString());
}

TEST_F(JanelasRegistrosTest, ImporterWindowWritesTheListsOfTheChosenWorkbook)
{
    TfrmImportaXLS w;
    w.escolheArquivo = [](QWidget *, const QString &) {
        return test::fixturesDir() + QStringLiteral("/workbooks/listas-tce.xlsx");
    };
    w.show();
    // Before any choice the path is the default workbook name in the tabdef folder; generating
    // then fails with the not-found message.
    EXPECT_EQ(w.edCaminho()->text(),
              inst.tabdefFolder() + QStringLiteral("Plano_de_Contas_PCASP_RJ.xls"));
    EXPECT_EQ(w.edSalvar()->text(), inst.tabdefFolder());
    // The output folder is fixed to the tabdef folder and cannot be edited.
    EXPECT_TRUE(w.edSalvar()->isReadOnly());
    // btnGerarClick returns whether the import succeeded.
    EXPECT_FALSE(w.btnGerarClick());
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});
    recorded.clear();

    w.btnProcurar()->click();
    EXPECT_TRUE(w.btnGerarClick());
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    // The status label is empty after a successful run.
    EXPECT_TRUE(w.lbStatus()->text().isEmpty());
    // The chart goes to the data folder and its working copy to tabdef, the same split as the D
    // and TD folders of the importer.
    EXPECT_TRUE(QFile::exists(inst.dataFolder() + QStringLiteral("PLANO_CONTAS_RJ.XML")));
    EXPECT_TRUE(
        QFile::exists(inst.tabdefFolder() + QStringLiteral("CONFIG_PLANO_CONTAS_RJ_2013.XML")));
}
