// Renders the generator window for the documentation; run by
// scripts/screenshots, never by the test suite (disabled test).
//
//   TCERJ_GENERATOR_INSTALL  folder of an installation (KELM.INI, database)
//   TCERJ_GENERATOR_SCREENSHOTS  folder that receives generator-*.png

#include "support/GuiTestSupport.h"

#include "app/ProgramStyle.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "gui/sigfis/ModeloErros.h"
#include "gui/sigfis/ModeloStatus.h"
#include "gui/sigfis/TfrmGeraArquivoTXT.h"
#include "sigfis/Catalogo.h"
#include "sigfis/JanelaGeracao.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

namespace {

bool salva(QWidget &w, const QString &pasta, const char *nome)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(nome));
    const bool ok = w.grab().save(arquivo, "PNG");
    std::printf("%s\n", qPrintable(arquivo));
    return ok;
}

} // namespace

TEST(GeneratorScreenshots, DISABLED_Render)
{
    const QString instalacao = qEnvironmentVariable("TCERJ_GENERATOR_INSTALL");
    const QString destino = qEnvironmentVariable("TCERJ_GENERATOR_SCREENSHOTS");
    ASSERT_FALSE(instalacao.isEmpty() || destino.isEmpty());
    QApplication &app = test::guiApplication();
    applyProgramStyle(app);
    setConfigurationFolder(instalacao);
    QDir().mkpath(destino);

    RecordingMessages mensagens;
    ScopedMessages escopo(&mensagens);
    Tdm sessao;
    QString falha;
    ASSERT_TRUE(sessao.DataModuleCreate(&falha)) << falha.toStdString();

    OpcoesGeraArquivoTXT opcoes;
    opcoes.hoje = [] { return QDate(2013, 4, 10); };
    TfrmGeraArquivoTXT w(opcoes);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(salva(w, destino, "generator-inputs.png"));

    QEventLoop loop;
    QObject::connect(&w, &TfrmGeraArquivoTXT::geracaoTerminada, &loop, &QEventLoop::quit);
    w.btnGeraArq->click();
    ASSERT_TRUE(w.emExecucao()) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(w.emExecucao());

    // A finished run has no file being written: one row completes the
    // picture of every state.
    LinhaStatus correndo;
    correndo.arquivo = QStringLiteral("Concilia.txt");
    correndo.descricao = DESCRICAO_ARQUIVO(correndo.arquivo);
    w.modeloStatus()->adiciona(correndo);
    w.lblStatus->setText(correndo.descricao);
    w.PageGeral->setCurrentWidget(w.TabGeracao);
    w.lstArqs->scrollToBottom();
    ASSERT_TRUE(salva(w, destino, "generator-status.png"));

    w.PageGeral->setTabVisible(w.PageGeral->indexOf(w.TabErros), true);
    w.PageGeral->setCurrentWidget(w.TabErros);
    w.btnVisualizar->setVisible(true);
    w.btnVisualizar->setEnabled(true);
    w.DBGridLog->setCurrentIndex(w.DBGridLog->model()->index(1, ModeloErros::Corrigir));
    ASSERT_TRUE(salva(w, destino, "generator-errors.png"));

    setConfigurationFolder(QString());
}
