#pragma once

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"

#include "config/Sessao.h"
#include "gui/sigfis/TfrmGeraArquivoTXT.h"
#include "util/Messages.h"
#include "util/report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tcerj::test {

// An installation with the sample municipality, its session, a folder for the
// generated files and the message recorder; windows made by `janela()`.
class GenWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApplication();
        inst = std::make_unique<TestInstallation>(QStringList{QStringLiteral("sample-2013.sql")});
        ASSERT_TRUE(inst->ok()) << inst->errorString().toStdString();
        sessao = std::make_unique<Sessao>();
        QString erro;
        ASSERT_TRUE(sessao->abre(&erro)) << erro.toStdString();
        ASSERT_TRUE(saida.isValid());
        pasta = saida.path() + QLatin1Char('/');
    }

    void TearDown() override
    {
        janelas.clear();
        sessao.reset();
        inst.reset();
    }

    // A window shown and active, with the lookups answered by `empresaEscolhida`
    // and `destinoEscolhido`, folders answered by `pastaEscolhida`, programs
    // recorded instead of started.
    sigfis::TfrmGeraArquivoTXT &janela(sigfis::OpcoesGeraArquivoTXT opcoes = {})
    {
        if (!opcoes.pesquisas.empresa)
            opcoes.pesquisas.empresa = [this](QWidget *, const QString &) {
                ++pesquisasEmpresa;
                return empresaEscolhida;
            };
        if (!opcoes.pesquisas.destino)
            opcoes.pesquisas.destino = [this](QWidget *, const QString &entidade, const QString &) {
                pesquisasDestino << entidade;
                return destinoEscolhido;
            };
        if (!opcoes.escolhePasta)
            opcoes.escolhePasta = [this](QWidget *, const QString &inicio) {
                pastasPedidas << inicio;
                return pastaEscolhida;
            };
        if (!opcoes.executaPrograma)
            opcoes.executaPrograma = [this](const QString &programa, const QStringList &args) {
                programas << (QStringList{programa} + args);
                return true;
            };
        if (!opcoes.abreComAplicativoPadrao)
            opcoes.abreComAplicativoPadrao = [this](const QString &arquivo) {
                abertosNoPadrao << arquivo;
                return abrePadraoFunciona;
            };
        if (!opcoes.visualizaRelatorio)
            opcoes.visualizaRelatorio = [this](const report::Document &d, QWidget *) {
                relatorio = d;
                ++relatoriosMostrados;
            };
        if (!opcoes.hoje)
            opcoes.hoje = [] { return QDate(2013, 4, 10); };
        // The sample month's deliberate faults would add rows of their own
        // to every run's error log.
        if (!opcoes.verificaAoFim)
            opcoes.verificaAoFim = false;
        janelas.push_back(std::make_unique<sigfis::TfrmGeraArquivoTXT>(opcoes));
        auto &w = *janelas.back();
        w.resize(1200, 700);
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        return w;
    }

    // Fills the boxes for a run of March by the main entity into `pasta`.
    void preenche(sigfis::TfrmGeraArquivoTXT &w)
    {
        w.cboMes->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.lblNome->setText(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"));
        w.edUnidade->setText(QStringLiteral("1701"));
        w.edNome->setText(QStringLiteral("ANTÔNIO CARLOS DE OLIVEIRA"));
        w.edCPF->setText(QStringLiteral("52998224725"));
        w.edCaminho->setText(pasta);
    }

    // Clicks "Gerar Arquivos" and waits for the end of the run; nothing when
    // the click did not start one.
    std::optional<sigfis::Geracao::Resultado> gera(sigfis::TfrmGeraArquivoTXT &w)
    {
        std::optional<sigfis::Geracao::Resultado> resultado;
        QEventLoop loop;
        auto c = QObject::connect(&w, &sigfis::TfrmGeraArquivoTXT::geracaoTerminada, &loop,
                                  [&](sigfis::Geracao::Resultado r) {
                                      resultado = r;
                                      loop.quit();
                                  });
        w.btnGeraArq->click();
        if (w.emExecucao()) {
            QTimer::singleShot(120000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QObject::disconnect(c);
        return resultado;
    }

    QString mensal() const { return pasta + QStringLiteral("MENSAL (03 - Março)/"); }

    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<Sessao> sessao;
    QTemporaryDir saida;
    QString pasta;
    RecordingMessages msgs;
    ScopedMessages escopo{&msgs};
    std::vector<std::unique_ptr<sigfis::TfrmGeraArquivoTXT>> janelas;

    std::optional<sigfis::EmpresaPesquisada> empresaEscolhida;
    std::optional<sigfis::DestinoPesquisado> destinoEscolhido;
    QString pastaEscolhida;
    int pesquisasEmpresa = 0;
    QStringList pesquisasDestino;
    QStringList pastasPedidas;
    QList<QStringList> programas;
    QStringList abertosNoPadrao; // files given to the desktop's default application
    bool abrePadraoFunciona = true;
    report::Document relatorio; // the last error log shown
    int relatoriosMostrados = 0;
};

} // namespace tcerj::test
