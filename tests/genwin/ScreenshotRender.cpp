// Renders the generator window for the documentation; run by
// scripts/screenshots, never by the test suite (disabled test).
//
//   TCERJ_GENERATOR_INSTALL  folder of an installation (KELM.INI, database)
//   TCERJ_GENERATOR_SCREENSHOTS  folder that receives generator-*.png

#include "support/GuiTestSupport.h"

#include "app/ProgramStyle.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/Configuration.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "gui/sigfis/ModeloErros.h"
#include "gui/sigfis/ModeloStatus.h"
#include "gui/sigfis/TfrmGeraArquivoTXT.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "util/Messages.h"
#include "util/Traducoes.h"
#include "util/VersaoArquivo.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    instalaTraducoesQt(app);
    setConfigurationFolder(instalacao);
    QDir().mkpath(destino);

    RecordingMessages mensagens;
    ScopedMessages escopo(&mensagens);
    Sessao sessao;
    QString falha;
    ASSERT_TRUE(sessao.abre(&falha)) << falha.toStdString();

    // The main window as the user has it on a 1366x768 screen: maximised, the
    // menu panel open, the entity and the client in their places, the
    // generator window maximised beside the menu.
    SessionStartupDatabase banco(sessao.conexao().connectionName());
    MainWindowOptions principalOpcoes;
    principalOpcoes.runStartup = false;
    principalOpcoes.terminate = [] {};
    TFrmPrincipalRJ principal(principalOpcoes);
    principal.setStatus(statusFromClient(banco.client().value_or(ClientRecord{}), VersaoSistema()));
    if (const auto entidade = banco.entity(1))
        principal.findChild<QLabel *>(QStringLiteral("LBLENTIDADE"))
            ->setText(entityLabel(*entidade));
    principal.resize(1366, 768);
    principal.show();

    OpcoesGeraArquivoTXT opcoes;
    opcoes.hoje = [] { return QDate(2013, 4, 10); };
    auto *w = new TfrmGeraArquivoTXT(opcoes);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = principal.mdiArea()->addSubWindow(w);
    sub->showMaximized();
    ASSERT_TRUE(salva(principal, destino, "generator-inputs.png"));

    QEventLoop loop;
    QObject::connect(w, &TfrmGeraArquivoTXT::geracaoTerminada, &loop, &QEventLoop::quit);
    w->btnGeraArq->click();
    ASSERT_TRUE(w->emExecucao()) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(w->emExecucao());

    // The status list as the run left it, scrolled to the files with errors.
    w->PageGeral->setCurrentWidget(w->TabGeracao);
    for (int r = 0; r < w->modeloStatus()->rowCount(); ++r) {
        if (w->modeloStatus()->linha(r).status == StatusComErros) {
            w->lstArqs->scrollTo(w->modeloStatus()->index(r, 0),
                                 QAbstractItemView::PositionAtCenter);
            w->lstArqs->setCurrentIndex(w->modeloStatus()->index(r, 0));
            break;
        }
    }
    ASSERT_TRUE(salva(principal, destino, "generator-status.png"));

    w->PageGeral->setCurrentWidget(w->TabErros);
    w->DBGridLog->setCurrentIndex(w->DBGridLog->model()->index(1, ModeloErros::Corrigir));
    ASSERT_TRUE(salva(principal, destino, "generator-errors.png"));

    setConfigurationFolder(QString());
}
