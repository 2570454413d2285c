// Renders the generator window for the documentation; run by
// scripts/screenshots-generator, never by the test suite (disabled test).
//
//   TCERJ_GENERATOR_INSTALL  folder of an installation (KELM.INI, database)
//   TCERJ_GENERATOR_SCREENSHOTS  folder that receives generator-*.png

#include "gui/GuiTestSupport.h"

#include "app/ProgramStyle.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "sigfis/Catalogo.h"
#include "sigfis/JanelaGeracao.h"
#include "sigfis/ui/ModeloErros.h"
#include "sigfis/ui/ModeloStatus.h"
#include "sigfis/ui/TfrmGeraArquivoTXT.h"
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

LinhaErro erro(int seq, const char *id, const char *texto, const char *solucao)
{
    LinhaErro e;
    e.seq = seq;
    e.tipo = QStringLiteral("Empenho.txt");
    e.id = QString::fromUtf8(id);
    e.erro = QString::fromUtf8(texto);
    e.solucao = QString::fromUtf8(solucao);
    return e;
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

    // The sample data has no file with data errors yet and a finished run
    // has no file being written: two rows complete the picture of every state.
    LinhaStatus comErros;
    comErros.arquivo = QStringLiteral("Empenho.txt");
    comErros.descricao = DESCRICAO_ARQUIVO(comErros.arquivo);
    comErros.status = StatusComErros;
    comErros.concluida = true;
    comErros.registros = 148;
    comErros.data = QDate(2013, 4, 10);
    comErros.tamanho = QStringLiteral("63,58 Kb");
    comErros.textoStatus = QStringLiteral("3 REGISTROS COM ERROS!");
    w.modeloStatus()->adiciona(comErros);
    LinhaStatus correndo;
    correndo.arquivo = QStringLiteral("LiqEmp.txt");
    correndo.descricao = DESCRICAO_ARQUIVO(correndo.arquivo);
    w.modeloStatus()->adiciona(correndo);
    w.lblStatus->setText(correndo.descricao);
    w.lstArqs->scrollToBottom();
    w.lstArqs->setCurrentIndex(w.modeloStatus()->index(2, 0));
    ASSERT_TRUE(salva(w, destino, "generator-status.png"));

    w.modeloErros()->define(
        {erro(1, "2013/000154", "Credor sem CPF/CNPJ informado.",
              "Informe o CPF ou CNPJ do credor no cadastro de fornecedores do Sistema de Compras."),
         erro(4, "2013/000154", "Data do empenho posterior à data da liquidação.",
              "Corrija a data do empenho ou da liquidação no Sistema Orçamentário > Empenhos."),
         erro(7, "2013/000311", "Modalidade de licitação não informada.",
              "Informe a modalidade de licitação do empenho no Sistema Orçamentário > Empenhos > "
              "aba Licitação, ou marque a opção \"Não Exportar Nº de Licitação nos Empenhos\".")});
    w.ComboXML->addItem(QStringLiteral("Empenho.txt"));
    w.LabContaErros->setText(TextoContaErros(3));
    w.PageGeral->setTabVisible(w.PageGeral->indexOf(w.TabErros), true);
    w.PageGeral->setCurrentWidget(w.TabErros);
    w.btnVisualizar->setVisible(true);
    w.btnVisualizar->setEnabled(true);
    w.DBGridLog->setCurrentIndex(w.DBGridLog->model()->index(1, ModeloErros::Corrigir));
    ASSERT_TRUE(salva(w, destino, "generator-errors.png"));

    setConfigurationFolder(QString());
}
