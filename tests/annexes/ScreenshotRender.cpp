// Renders the windows of the annex models for the documentation; run by
// scripts/screenshots, never by the test suite (disabled tests).
//
//   TCERJ_ANNEX_INSTALL      folder of an installation (KELM.INI, database)
//   TCERJ_ANNEX_SCREENSHOTS  folder that receives modelo<N>.png

#include "support/GuiTestSupport.h"

#include "annexes/RelatorioAnexo.h"
#include "app/ProgramStyle.h"
#include "config/Configuration.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "gui/annexes/TFAnexo_IX.h"
#include "gui/annexes/TFAnexo_Pagamentos.h"
#include "gui/annexes/TFRelD200_Modelo11.h"
#include "gui/annexes/TFRelD200_Modelo12.h"
#include "gui/annexes/TFRelD200_Modelo17.h"
#include "gui/annexes/TFRelD200_Modelo18.h"
#include "gui/annexes/TFRelD200_Modelo20.h"
#include "gui/annexes/TFRelD200_Modelo21.h"
#include "gui/annexes/TFRelD200_Modelo5.h"
#include "gui/annexes/TFRelD200_Modelo6.h"
#include "gui/annexes/TFRelD200_QuadroA.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace tcerj;

namespace {

// The sample installation named by the environment, opened as the program
// opens it, and the folder that receives the pictures.
class AnnexScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString instalacao = qEnvironmentVariable("TCERJ_ANNEX_INSTALL");
        destino = qEnvironmentVariable("TCERJ_ANNEX_SCREENSHOTS");
        ASSERT_FALSE(instalacao.isEmpty() || destino.isEmpty());
        QApplication &app = test::guiApplication();
        applyProgramStyle(app);
        setConfigurationFolder(instalacao);
        sessao = std::make_unique<Sessao>();
        ASSERT_TRUE(sessao->abre());
        cliente = leCliente(sessao->conexao()).value_or(Cliente{});
    }

    // What the annex windows read for month `mes` of the session's exercise
    // and entity `codEmp`.
    auto preparaContexto(int mes, int codEmp)
    {
        return anexos::PreparaContexto(sessao->conexao(),
                                       anexos::CalculaValores(sessao->exercicio(), mes,
                                                              anexos::entidadeDoCodigo(codEmp),
                                                              cliente),
                                       DataPacket(camposAssinatura()));
    }

    // Shows `w`, lets it lay itself out and saves it as `nome` in the folder.
    void salva(QWidget &w, const char *nome)
    {
        w.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString arquivo = QDir(destino).filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(w.grab().save(arquivo, "PNG"));
        std::printf("%s\n", qPrintable(arquivo));
    }

    QString destino;
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    std::unique_ptr<Sessao> sessao;
    Cliente cliente;
};

} // namespace

TEST_F(AnnexScreenshots, DISABLED_Render)
{
    const auto contexto = preparaContexto(3, 1);
    ASSERT_TRUE(contexto.has_value());
    TFRelD200_Modelo5 m5(*contexto);
    salva(m5, "modelo5.png");
    TFRelD200_Modelo6 m6(*contexto);
    m6.edConta->setText(QStringLiteral("1234"));
    m6.lblEntidade->setText(QStringLiteral("Cód. Entidade: 1"));
    salva(m6, "modelo6.png");
}

TEST_F(AnnexScreenshots, DISABLED_RenderAssetsAndStores)
{
    const auto contexto = preparaContexto(3, 1);
    ASSERT_TRUE(contexto.has_value());
    TFRelD200_Modelo11 m11(*contexto);
    salva(m11, "modelo11.png");
    TFRelD200_Modelo12 m12(*contexto);
    salva(m12, "modelo12.png");
    // The windows that keep a file write theirs elsewhere.
    QTemporaryDir temporaria;
    TFRelD200_Modelo17 m17(*contexto);
    m17.arquivoJustificativa = temporaria.filePath(anexos::arquivoModelo17);
    m17.FormShow();
    m17.memo->setPlainText(QString::fromUtf8("o laudo da comissão de inventário de 15/03/2013,"));
    salva(m17, "modelo17.png");
    TFRelD200_Modelo18 m18(*contexto);
    salva(m18, "modelo18.png");
    TFRelD200_Modelo20 m20(*contexto);
    salva(m20, "modelo20.png");
    TFRelD200_Modelo21 m21(*contexto);
    m21.arquivoTrabalho = temporaria.filePath(anexos::arquivoModelo21);
    m21.cbTipo->setCurrentIndex(2);
    m21.cbTipoChange();
    salva(m21, "modelo21.png");
}

TEST_F(AnnexScreenshots, DISABLED_RenderPayments)
{
    // The payments of May and the decrees of June of the sample.
    const auto maio = preparaContexto(5, 0);
    const auto junho = preparaContexto(6, 1);
    ASSERT_TRUE(maio.has_value() && junho.has_value());
    TFAnexo_IX ix(*maio);
    ix.edGrupo->setText(QStringLiteral("002"));
    ix.edCodigo->setText(QStringLiteral("010"));
    ix.edConta->setText(QStringLiteral("5678"));
    ix.contaSaida();
    salva(ix, "anexo-ix.png");
    TFAnexo_Pagamentos educacao(*maio);
    salva(educacao, "pagamentos-educacao.png");
    TFRelD200_QuadroA quadro(*junho);
    salva(quadro, "quadro-a.png");
}
