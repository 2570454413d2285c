// The windows of the responsible persons, the importer and the editor path,
// driven as a user does, on a fixture installation.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include "app/MenuTable.h"
#include "app/ProgramWindows.h"
#include "config/DataModule.h"
#include "config/IniFile.h"
#include "gui/WindowRegistry.h"
#include "gui/registers/TFrmCadResponsaveis.h"
#include "gui/registers/TfrmCaminhoNotas.h"
#include "gui/registers/TfrmImportaXLS.h"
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
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

class JanelasRegistrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.DataModuleCreate(&error)) << error.toStdString();
    }

    test::TestInstallation inst;
    Tdm session;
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
        std::unique_ptr<QWidget> w(registry.create(janela, nullptr));
        EXPECT_NE(w, nullptr) << id;
    }
}

TEST_F(JanelasRegistrosTest, ResponsiblePersonIsInsertedCheckedAndDeleted)
{
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"),
                QStringLiteral("/usr/bin/kate"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_RESP"), QStringLiteral("ROSA"));
    TFrmCadResponsaveis w;
    w.show();
    // The migration: the entity's authority and the configuration's accountant.
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 2 Registros encontrados."));
    EXPECT_EQ(IniFile::read(inst.kelmIni(), QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS")),
              QStringLiteral("/usr/bin/kate"));
    EXPECT_FALSE(w.botao(QStringLiteral("BTNOk"))->isEnabled());
    EXPECT_FALSE(w.campo(QStringLiteral("NOME"))->isEnabled());

    w.botao(QStringLiteral("BitInserir"))->click();
    EXPECT_EQ(w.botao(QStringLiteral("btnFechar"))->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(w.campo(QStringLiteral("CODIGO"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.campo(QStringLiteral("CODIGO"))->isEnabled());
    w.campo(QStringLiteral("EMPRESA"))->setText(QStringLiteral("2"));
    w.campo(QStringLiteral("NOME"))->setText(QStringLiteral("MARIANA"));
    w.cbTipoAssinatura()->setCurrentText(QStringLiteral("ELABORADO"));
    w.cbFuncao()->setCurrentText(QStringLiteral("CONTADOR"));
    EXPECT_EQ(w.lbAnexos()->text(), QStringLiteral("Aplica-se aos Anexos 2,5,6 e IX"));
    // CONFERIDO offers four roles, without the one chosen before.
    w.cbTipoAssinatura()->setCurrentText(QStringLiteral("CONFERIDO"));
    EXPECT_EQ(w.cbFuncao()->count(), 4);
    EXPECT_EQ(w.cbFuncao()->currentIndex(), -1);
    EXPECT_EQ(w.lbAnexos()->text(), QString());
    w.cbFuncao()->setCurrentText(QStringLiteral("RESPONSÁVEL PELOS CHEQUES"));

    w.botao(QStringLiteral("BTNOk"))->click();
    ASSERT_EQ(recorded.texts(), QStringList{QStringLiteral("O Cargo precisa ser informado!")});
    EXPECT_TRUE(w.editando());
    recorded.clear();
    w.campo(QStringLiteral("CARGO"))->setText(QStringLiteral("TESOUREIRA"));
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
    const auto mariana = carregaResponsavel(session.Conexao(), 2, 3);
    ASSERT_TRUE(mariana.has_value());
    EXPECT_EQ(mariana->tipoResp, QStringLiteral("RESPONSÁVEL PELOS CHEQUES"));
    EXPECT_EQ(mariana->cpf, QStringLiteral("111.444.777-35"));

    // Search «ana» and navigation.
    w.edPesquisar()->setText(QStringLiteral("ana"));
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 1 Registros encontrados."));
    w.edPesquisar()->clear();
    w.botao(QStringLiteral("btnNavega<<"))->click();
    EXPECT_EQ(w.campo(QStringLiteral("CODIGO"))->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lbEmpresa()->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    w.botao(QStringLiteral("btnNavega>>"))->click();
    EXPECT_EQ(w.campo(QStringLiteral("NOME"))->text(), QStringLiteral("MARIANA"));

    w.botao(QStringLiteral("BitExcluir"))->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Exclusão efetuada com Sucesso!")});
    EXPECT_FALSE(carregaResponsavel(session.Conexao(), 2, 3).has_value());
    EXPECT_EQ(w.lbTotal()->text(), QStringLiteral(".: 2 Registros encontrados."));
}

TEST_F(JanelasRegistrosTest, EditorPathIsStoredAsTyped)
{
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"),
                QStringLiteral("/usr/bin/kate"));
    TfrmCaminhoNotas w;
    w.escolheArquivo = [](QWidget *, const QString &) { return QStringLiteral("/usr/bin/gedit"); };
    w.show();
    EXPECT_EQ(w.edCaminho()->text(), QStringLiteral("/usr/bin/kate"));
    w.btnProcurar()->click();
    EXPECT_EQ(w.edCaminho()->text(), QStringLiteral("/usr/bin/gedit"));
    // A path that is not an executable file is refused, and the one stored stays.
    const QString texto = inst.folder() + QStringLiteral("notas.txt");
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
    for (const auto &r : recusados) {
        recorded.clear();
        w.edCaminho()->setText(r.caminho);
        w.btnSalvar()->click();
        EXPECT_EQ(recorded.texts(), QStringList{r.mensagem});
        EXPECT_EQ(IniFile::read(inst.kelmIni(), QStringLiteral("ZIVOV"),
                                QStringLiteral("BLOCO_NOTAS")),
                  QStringLiteral("/usr/bin/kate"));
    }
    recorded.clear();
    w.edCaminho()->setText(QStringLiteral("/bin/sh"));
    w.btnSalvar()->click();
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
    recorded.clear();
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
    EXPECT_EQ(w.edCaminho()->text(),
              inst.tabdefFolder() + QStringLiteral("Plano_de_Contas_PCASP_RJ.xls"));
    EXPECT_EQ(w.edSalvar()->text(), inst.tabdefFolder());
    EXPECT_TRUE(w.edSalvar()->isReadOnly());
    EXPECT_FALSE(w.btnGerarClick());
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});
    recorded.clear();

    w.btnProcurar()->click();
    EXPECT_TRUE(w.btnGerarClick());
    EXPECT_EQ(recorded.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_TRUE(w.lbStatus()->text().isEmpty());
    EXPECT_TRUE(QFile::exists(inst.dataFolder() + QStringLiteral("PLANO_CONTAS_RJ.XML")));
    EXPECT_TRUE(
        QFile::exists(inst.tabdefFolder() + QStringLiteral("CONFIG_PLANO_CONTAS_RJ_2013.XML")));
}
