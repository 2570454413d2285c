// Renders the windows of Models 5 and 6 for the documentation; run by
// scripts/screenshots, never by the test suite (disabled test).
//
//   TCERJ_ANNEX_INSTALL      folder of an installation (KELM.INI, database)
//   TCERJ_ANNEX_SCREENSHOTS  folder that receives modelo5.png and modelo6.png

#include "support/GuiTestSupport.h"

#include "annexes/RelatorioAnexo.h"
#include "app/ProgramStyle.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "config/RelationshipFiles.h"
#include "gui/annexes/TFRelD200_Modelo5.h"
#include "gui/annexes/TFRelD200_Modelo6.h"
#include "util/Messages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tcerj;

TEST(AnnexScreenshots, DISABLED_Render)
{
    const QString instalacao = qEnvironmentVariable("TCERJ_ANNEX_INSTALL");
    const QString destino = qEnvironmentVariable("TCERJ_ANNEX_SCREENSHOTS");
    ASSERT_FALSE(instalacao.isEmpty() || destino.isEmpty());
    QApplication &app = test::guiApplication();
    applyProgramStyle(app);
    setConfigurationFolder(instalacao);
    RecordingMessages mensagens;
    ScopedMessages escopo(&mensagens);
    Tdm sessao;
    ASSERT_TRUE(sessao.DataModuleCreate());
    const QSqlDatabase db = sessao.Conexao();
    const anexos::Cliente cliente = anexos::LeCliente(db).value_or(anexos::Cliente{});
    const auto contexto =
        anexos::PreparaContexto(db, anexos::CalculaValores(sessao.DMExercicio, 3, 1, cliente),
                                DataPacket(camposAssinatura()));
    ASSERT_TRUE(contexto.has_value());

    auto salva = [&](QWidget &w, const char *nome) {
        w.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString arquivo = QDir(destino).filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(w.grab().save(arquivo, "PNG"));
        std::printf("%s\n", qPrintable(arquivo));
    };
    TFRelD200_Modelo5 m5(*contexto);
    salva(m5, "modelo5.png");
    TFRelD200_Modelo6 m6(*contexto);
    m6.edConta->setText(QStringLiteral("1234"));
    m6.lblEntidade->setText(QStringLiteral("Cód. Entidade: 1"));
    salva(m6, "modelo6.png");
}
