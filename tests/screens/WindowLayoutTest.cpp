// Every window of the program opened as a user opens it on the smallest
// screen the program supports (1280x720, the main window maximised with its
// menu panel): nothing may lie outside the window, no column may be narrower
// than its title, no button or label narrower than its text.
//
// The windows are found in the program's window registry: a window
// registered there (as every window must be, to be opened from the menu or
// by another window) is checked here without further ado, an MDI window of
// the menu inside the main window, every other one as a window of its own.
// A window that cannot be opened without data from its caller goes into
// `janelasComDados` below.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/LayoutCheck.h"

#include "annexes/RelatorioAnexo.h"
#include "app/MenuTable.h"
#include "app/ProgramStyle.h"
#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "config/TabelasConciliacao.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/WindowRegistry.h"
#include "gui/annexes/JanelasModelos.h"
#include "relations/Entidades.h"
#include "util/Messages.h"
#include "util/Traducoes.h"
#include "util/VersaoArquivo.h"
#include "util/report/Report.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Test names and failures show the window id as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

using namespace tcerj;

namespace {

// What the annex menu gives the model windows: March 2013, entity 1.
anexos::ContextoAnexo contextoAnexo()
{
    const QSqlDatabase db = conexaoAberta();
    const Cliente cliente = leCliente(db).value_or(Cliente{});
    const DataPacket assinaturas(camposAssinatura());
    return anexos::PreparaContexto(
               db, anexos::CalculaValores(2013, 3, EscolhaEntidade::uma(1), cliente), assinaturas)
        .value_or(anexos::ContextoAnexo{});
}

// Windows that need their caller's data to open, each with what a caller
// typically gives it.
const std::vector<std::pair<QString, std::function<QWidget *(QWidget *parent)>>> &janelasComDados()
{
    static const std::vector<std::pair<QString, std::function<QWidget *(QWidget *)>>> lista = [] {
        std::vector<std::pair<QString, std::function<QWidget *(QWidget *)>>> janelas = {
            {QStringLiteral("VisualizadorRelatorio"),
             [](QWidget *parent) -> QWidget * {
                 report::Report r;
                 r.name = QStringLiteral("RELATÓRIO DE ERROS EXPORTAÇÃO SIGFIS");
                 return new VisualizadorRelatorio(report::layOut(r), parent);
             }},
        };
        // The window of every printed model of the annex menu.
        for (const JanelaDoModelo &j : janelasDosModelos()) {
            if (!j.cria)
                continue;
            janelas.emplace_back(j.id, [&j](QWidget *parent) -> QWidget * {
                return j.cria(contextoAnexo(), {}, parent).release();
            });
        }
        return janelas;
    }();
    return lista;
}

QStringList todasAsJanelas()
{
    WindowRegistry registro;
    registerProgramWindows(registro);
    QStringList ids = registro.ids();
    for (const auto &[id, fabrica] : janelasComDados())
        ids << id;
    return ids;
}

const MenuButton *botaoDoMenu(const QString &windowId)
{
    for (const MenuButton &b : menuButtons())
        if (b.windowId == windowId)
            return &b;
    return nullptr;
}

QString linhas(const QStringList &problemas)
{
    return QLatin1Char('\n') + problemas.join(QLatin1Char('\n'));
}

// The program's icon, as a window shows it in its title bar.
bool iconeDoPrograma(const QWidget *w)
{
    return w->windowIcon().pixmap(32).toImage() == programIcon().pixmap(32).toImage();
}

void assenta()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

class WindowLayoutTest : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        // The program's look and language: fonts, styles and texts as the
        // user sees them.
        QApplication &app = test::guiApplication();
        applyProgramStyle(app);
        instalaTraducoesQt(app);
    }

    void SetUp() override
    {
        inst = std::make_unique<test::TestInstallation>(
            QStringList{QStringLiteral("sample-2013.sql")});
        ASSERT_TRUE(inst->ok()) << inst->errorString().toStdString();
        // The generator window's remembered inputs, as an office has them.
        QFile parametros(inst->dataFolder() + QStringLiteral("TCERJPARAM.INI"));
        ASSERT_TRUE(parametros.open(QIODevice::WriteOnly));
        parametros.write(QStringLiteral("[PCERJ]\r\nNOME=ANTÔNIO CARLOS DE OLIVEIRA\r\n"
                                        "CPF=52998224725\r\nDATA=01/01/2013\r\n"
                                        "CAMINHO=%1saida/\r\nUNIDADE=1701\r\nCOD_ENT=1\r\n"
                                        "NOME_ENT=PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA\r\n"
                                        "COMBOMES=2\r\nCHEIO=False\r\nRELACIONA=True\r\n"
                                        "CONTACONTMES=True\r\n")
                             .arg(inst->folder())
                             .toLatin1());
        parametros.close();
        sessao = std::make_unique<Sessao>();
        QString erro;
        ASSERT_TRUE(sessao->abre(&erro)) << erro.toStdString();

        registro = std::make_unique<WindowRegistry>();
        registerProgramWindows(*registro);
        MainWindowOptions o;
        o.registry = registro.get();
        o.runStartup = false;
        o.terminate = [] {};
        principal = std::make_unique<TFrmPrincipalRJ>(o);
        // The status bar and the entity label as start-up leaves them.
        SessionStartupDatabase banco(sessao->conexao().connectionName());
        principal->setStatus(statusFromClient(banco.client().value_or(Cliente{}), VersaoSistema()));
        if (const auto entidade = banco.entity(1))
            principal->findChild<QLabel *>(QStringLiteral("LBLENTIDADE"))
                ->setText(entityLabel(*entidade));
        principal->resize(test::areaUtil());
        principal->show();
        assenta();
    }

    void TearDown() override
    {
        principal.reset();
        sessao.reset();
        inst.reset();
    }

    // A window of its own, at the size it opens with; a maximised one gets
    // the whole screen, as the window manager gives it.
    void verificaJanelaPropria(QWidget *w)
    {
        w->show();
        assenta();
        if (w->windowState() & Qt::WindowMaximized)
            w->resize(test::areaUtil());
        assenta();
        const QSize area = test::areaUtil();
        EXPECT_LE(w->minimumSize().width(), area.width()) << "cannot shrink to the screen";
        EXPECT_LE(w->minimumSize().height(), area.height()) << "cannot shrink to the screen";
        EXPECT_LE(w->width(), area.width()) << "opens wider than the screen";
        EXPECT_LE(w->height(), area.height()) << "opens taller than the screen";
        const QStringList problemas = test::problemasDeLayout(w);
        EXPECT_TRUE(problemas.isEmpty()) << linhas(problemas).toStdString();
        EXPECT_TRUE(iconeDoPrograma(w)) << "the window does not show the program's icon";
    }

    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<Sessao> sessao;
    std::unique_ptr<WindowRegistry> registro;
    std::unique_ptr<TFrmPrincipalRJ> principal;
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
};

TEST_P(WindowLayoutTest, FitsTheSmallestScreenWithTheMenuPanel)
{
    const QString id = GetParam();
    for (const auto &[nome, fabrica] : janelasComDados()) {
        if (nome == id) {
            std::unique_ptr<QWidget> w(fabrica(principal.get()));
            verificaJanelaPropria(w.get());
            return;
        }
    }
    const MenuButton *botao = botaoDoMenu(id);
    if (botao)
        principal->setGroupOpen(botao->group, true);
    if (botao && botao->mode == OpenMode::Mdi) {
        principal->openMenuWindow(*botao);
        assenta();
        QMdiSubWindow *sub = principal->mdiArea()->currentSubWindow();
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->isMaximized());
        const QStringList problemas = test::problemasDeLayout(sub->widget());
        EXPECT_TRUE(problemas.isEmpty()) << linhas(problemas).toStdString();
        EXPECT_TRUE(iconeDoPrograma(sub)) << "the window does not show the program's icon";
        sub->close();
        assenta();
        return;
    }
    std::unique_ptr<QWidget> w(registro->create(id, principal.get()));
    ASSERT_NE(w, nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    verificaJanelaPropria(w.get());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLayoutTest, ::testing::ValuesIn(todasAsJanelas()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString nome = info.param;
                             for (QChar &c : nome)
                                 if (!c.isLetterOrNumber())
                                     c = QLatin1Char('_');
                             return nome.toStdString();
                         });

// The main window itself, with every menu group open.
TEST_F(WindowLayoutTest, MainWindowFitsTheSmallestScreen)
{
    for (int g = 0; g < int(menuGroups().size()); ++g)
        principal->setGroupOpen(g, true);
    assenta();
    EXPECT_LE(principal->width(), test::areaUtil().width());
    EXPECT_LE(principal->height(), test::areaUtil().height());
    const QStringList problemas = test::problemasDeLayout(principal.get());
    EXPECT_TRUE(problemas.isEmpty()) << linhas(problemas).toStdString();
    EXPECT_TRUE(iconeDoPrograma(principal.get()));
    EXPECT_FALSE(programIcon().pixmap(32).isNull());
}

// The last columns of the wide grids and the long names that were cut, at
// both office screens: the amounts of the reconciliation grids and the kind
// of the court's accounts in sight without scrolling sideways, the product's
// unit and the entity's name whole.
TEST_F(WindowLayoutTest, LastColumnsAndLongNamesShowWhole)
{
    // An item and its regularisation of March, with the longest descriptions.
    const QSqlDatabase db = sessao->conexao();
    QString erro;
    ASSERT_TRUE(GaranteTabelasConciliacao(db, &erro)) << erro.toStdString();
    const QString descricao(100, QLatin1Char('D'));
    db::Query q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, "
                                      "DATACONC, CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, "
                                      "CONTA_CORRENTE, DESCRICAO, VALOR, DATAREF) VALUES (1, 1, ?, "
                                      "?, '1234', '654321', '1701', ?, '1', ?, ?, 1234567.89, ?)"),
                       {QDate(2013, 3, 5), QDate(2013, 3, 6), QString(34, QLatin1Char('9')),
                        QString(30, QLatin1Char('8')), descricao, QDate(2013, 3, 31)}))
        << q.errorString().toStdString();
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, "
                              "COMPETREG, DATAREG, DESCRICAO, CHEQN, VALOR, DATAREF) VALUES "
                              "(1, 1, '201303', ?, ?, '654321', 1234567.89, ?)"),
               {QDate(2013, 3, 20), descricao, QDate(2013, 3, 31)}))
        << q.errorString().toStdString();

    for (const QSize tela : {QSize(1280, 720), QSize(1366, 768)}) {
        const std::string onde = std::to_string(tela.width()) + "x" + std::to_string(tela.height());
        principal->resize(tela.width(), tela.height() - test::barraDeTarefas - test::barraDeTitulo);
        assenta();
        const std::pair<const char *, std::vector<const char *>> mdi[] = {
            {"TFrmCadastroManualTCE", {"DBGrid1"}},
            {"TFrmConcilia", {"DBGridConc", "DBGridReg", "DBGridConc1"}},
        };
        for (const auto &[id, grades] : mdi) {
            const MenuButton *botao = botaoDoMenu(QString::fromLatin1(id));
            ASSERT_NE(botao, nullptr) << id;
            principal->setGroupOpen(botao->group, true);
            principal->openMenuWindow(*botao);
            assenta();
            QMdiSubWindow *sub = principal->mdiArea()->currentSubWindow();
            ASSERT_NE(sub, nullptr) << id;
            for (const char *nome : grades) {
                auto *grade = sub->widget()->findChild<QTableView *>(QString::fromLatin1(nome));
                ASSERT_NE(grade, nullptr) << nome;
                // The grid's tab in front.
                for (QWidget *w = grade; w; w = w->parentWidget())
                    if (auto *abas = qobject_cast<QTabWidget *>(
                            w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                        abas->setCurrentWidget(w);
                assenta();
                const int ultima = grade->model()->columnCount() - 1;
                EXPECT_GT(grade->model()->rowCount(), 0) << id << " " << nome;
                EXPECT_LE(grade->columnViewportPosition(ultima) + grade->columnWidth(ultima),
                          grade->viewport()->width())
                    << id << " " << nome << " " << onde << ": "
                    << grade->model()->headerData(ultima, Qt::Horizontal).toString().toStdString();
                EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0)
                    << id << " " << nome << " " << onde;
            }
            sub->close();
            assenta();
        }

        // The product lookup: the unit whole, in sight.
        std::unique_ptr<QWidget> produtos(
            registro->create(QStringLiteral("TFrmPesprod"), principal.get()));
        produtos->show();
        assenta();
        auto *grade = produtos->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        EXPECT_GE(grade->columnWidth(2),
                  static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(2))
            << onde;
        EXPECT_LE(grade->columnViewportPosition(2) + grade->columnWidth(2),
                  grade->viewport()->width())
            << onde;
        produtos.reset();

        // The purchase register: the entity's name whole.
        std::unique_ptr<QWidget> registro2(
            registro->create(QStringLiteral("TFrmDispensaInexig"), principal.get()));
        registro2->setAttribute(Qt::WA_DeleteOnClose, false);
        registro2->show();
        assenta();
        auto *entidade = registro2->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"));
        ASSERT_NE(entidade, nullptr);
        ASSERT_GT(entidade->count(), 0);
        QStyleOptionComboBox opcao;
        opcao.initFrom(entidade);
        opcao.editable = entidade->isEditable();
        const QRect campo = entidade->style()->subControlRect(
            QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, entidade);
        for (int i = 0; i < entidade->count(); ++i)
            EXPECT_LE(entidade->fontMetrics().horizontalAdvance(entidade->itemText(i)),
                      campo.width())
                << onde << ": " << entidade->itemText(i).toStdString();
    }
}

} // namespace
