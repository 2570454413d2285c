/*
 * Checks small GUI helpers, each on its own widgets, under the application made in SetUp: nested
 * background windows, column sorting, the search filter, browse and edit states of forms, the text
 * viewer and wait window, message boxes and the database failure text. Modal dialogs are read and
 * closed from zero-delay timers that fire inside their own event loops.
 */
#include "support/GuiTestSupport.h"

#include "config/FalhaBanco.h"
#include "gui/EdicaoFormulario.h"
#include "gui/FiltroPesquisa.h"
#include "gui/MostraComFundo.h"
#include "gui/OrdenaColuna.h"
#include "gui/QtMessages.h"
#include "gui/TFrmErros.h"
#include "gui/Tfrmaguarde.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Every test needs the application from test::guiApplication() before it creates a widget.
class AuxiliaryTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApplication(); }
};

// Shows a dialog over the next background level; from inside it opens the
// next one, until `depth` levels are open, then tries one more.
int openNested(int depth, int maxDepth, std::vector<int> &levelsSeen, int &beyondLast)
{
    QDialog dialog;
    // The timer fires once the dialog's loop is running, so the level count is read while this
    // dialog is on screen.
    QTimer::singleShot(0, &dialog, [&] {
        levelsSeen.push_back(TFrmFundo::levelsInUse());
        if (depth < maxDepth) {
            // Each inner call returns 100 plus its own depth, the value set by that dialog's
            // done() call.
            EXPECT_EQ(openNested(depth + 1, maxDepth, levelsSeen, beyondLast), 100 + depth + 1);
        } else {
            QDialog extra;
            QTimer::singleShot(0, &extra, &QDialog::accept);
            // Tries a sixth window; the value MostraComFundo returns for it is checked in the test
            // below.
            beyondLast = MostraComFundo(&extra);
        }
        // Closes only after the inner dialogs have returned, so the levels unwind from the deepest
        // out.
        dialog.done(100 + depth);
    });
    return MostraComFundo(&dialog);
}

QString firstRow(QTableView &view, int column)
{
    return view.model()->index(0, column).data().toString();
}

} // namespace

TEST_F(AuxiliaryTest, BackgroundsStackFiveDeep)
{
    std::vector<int> levels;
    int beyond = -1;
    // Depth 1 returns 101. Levels 1 to 5 were seen, one per dialog, and all of them are free again
    // at the end.
    EXPECT_EQ(openNested(1, 5, levels, beyond), 101);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(beyond, 0); // a sixth window is not shown
    EXPECT_EQ(TFrmFundo::levelsInUse(), 0);
}

TEST_F(AuxiliaryTest, OrdenaColunaAscendingDescendingAscending)
{
    QStandardItemModel model;
    // Three rows: ascending on column 0 puts ALFA first and descending puts GAMA first; on column
    // 1, code 1 belongs to GAMA.
    for (const auto &[name, code] : {std::pair{"BETA", "2"}, {"ALFA", "3"}, {"GAMA", "1"}})
        model.appendRow({new QStandardItem(QString::fromLatin1(name)),
                         new QStandardItem(QString::fromLatin1(code))});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);

    // Each call on column 0 reverses the order: ascending, descending, ascending again, with the
    // current row moved to the top each time.
    const QStringList expected = {QStringLiteral("ALFA"), QStringLiteral("GAMA"),
                                  QStringLiteral("ALFA")};
    for (const QString &first : expected) {
        OrdenaColuna(&view, 0);
        EXPECT_EQ(firstRow(view, 0), first);
        EXPECT_EQ(view.currentIndex().row(), 0);
    }
    OrdenaColuna(&view, 1); // another column starts ascending
    EXPECT_EQ(firstRow(view, 1), QStringLiteral("1"));
    EXPECT_EQ(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Rows that arrive ordered by the clicked column are reversed at once.
    QTableView ordered;
    ordered.setModel(&proxy);
    ordered.horizontalHeader()->setSortIndicatorShown(true);
    // The header already shows column 0 ascending, so OrdenaColuna reads that and goes straight to
    // descending.
    ordered.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    OrdenaColuna(&ordered, 0);
    EXPECT_EQ(firstRow(ordered, 0), QStringLiteral("GAMA"));

    // Real clicks on the title: the header reverses its own indicator before
    // it reports the click, which must not reverse the order twice.
    QTableView clicked;
    clicked.setModel(&proxy);
    QHeaderView *header = clicked.horizontalHeader();
    header->setSectionsClickable(true);
    QObject::connect(header, &QHeaderView::sectionClicked,
                     [&clicked](int coluna) { OrdenaColuna(&clicked, coluna); });
    clicked.show();
    // A point 5 pixels into the first section, at half the header's height.
    const QPoint titulo(header->sectionViewportPosition(0) + 5, header->height() / 2);
    for (const QString &first : expected) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titulo);
        EXPECT_EQ(firstRow(clicked, 0), first);
    }
}

TEST_F(AuxiliaryTest, FiltroPesquisaBindsEveryTerm)
{
    struct Case {
        QString text;
        QString condition;
        QStringList values;
    } cases[] = {
        {QStringLiteral("pref;mun"),
         QStringLiteral(" (Upper(F) like ?) AND  (Upper(F) like ?)"),
         {QStringLiteral("PREF%"), QStringLiteral("%MUN%")}},
        {QString(), QStringLiteral(" (Upper(F) like ?)"), {QStringLiteral("%")}},
        {QStringLiteral(" pref ; mun "),
         QStringLiteral(" (Upper(F) like ?) AND  (Upper(F) like ?)"),
         {QStringLiteral("PREF%"), QStringLiteral("% MUN %")}},
        {QStringLiteral("d'avila"),
         QStringLiteral(" (Upper(F) like ?)"),
         {QStringLiteral("D'AVILA%")}},
        {QStringLiteral("a;b;c"),
         QStringLiteral(" (Upper(F) like ?) AND  (Upper(F) like ?) AND  (Upper(F) like ?)"),
         {QStringLiteral("A%"), QStringLiteral("%B%"), QStringLiteral("%C%")}},
        {QStringLiteral("são"), QStringLiteral(" (Upper(F) like ?)"), {QStringLiteral("SÃO%")}},
    };
    // Each ';' separated term gives one "Upper(F) like ?" joined with AND and bound upper-cased.
    // The first term gets only a trailing %, and later terms are wrapped in %, with their spaces
    // kept. For example, " pref ; mun " binds PREF% and "% MUN %", and empty text binds a single
    // "%".
    for (const Case &c : cases) {
        const FiltroPesquisaResult r = FiltroPesquisa(QStringLiteral("F"), c.text);
        EXPECT_EQ(r.condition, c.condition) << c.text.toStdString();
        EXPECT_EQ(r.values, c.values) << c.text.toStdString();
    }
}

TEST_F(AuxiliaryTest, BrowseAndEditStatesOfAStandaloneForm)
{
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    auto add = [&](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    };
    // dataField marks a bound control: in browse state it keeps its text, while an unbound line
    // edit is cleared.
    auto *bound = static_cast<QLineEdit *>(add(new QLineEdit(QStringLiteral("kept")), "edNome"));
    bound->setProperty("dataField", QStringLiteral("NOME"));
    auto *plain = static_cast<QLineEdit *>(add(new QLineEdit(QStringLiteral("typed")), "edBusca"));
    auto *masked = static_cast<QLineEdit *>(add(new QLineEdit, "edCpf"));
    masked->setInputMask(QStringLiteral("999.999.999-99"));
    masked->setText(QStringLiteral("12345678901"));
    // Tag 99 makes BloqueiaEdicao leave this control enabled.
    masked->setProperty("tag", 99);
    auto *date = static_cast<QDateEdit *>(add(new QDateEdit(QDate(2013, 5, 1)), "edData"));
    date->setProperty("dataField", QStringLiteral("DATA"));
    auto *check = add(new QCheckBox, "chkAtivo");
    auto *ok = add(new QPushButton(QStringLiteral("&OK")), "btnOk"); // any case
    auto *cancel = add(new QPushButton(QStringLiteral("&Cancelar")), "btnCancelar");
    auto *novo = add(new QPushButton(QStringLiteral("&Novo")), "btnNovo");
    auto *sair = add(new QPushButton(QStringLiteral("&Sair")), "btnSair");
    // Tag 66 keeps the button enabled in both states.
    sair->setProperty("tag", 66);

    // Browse state: fields, the check box, OK and Cancelar are disabled, while Novo and Sair stay
    // enabled. The input mask shows the digits formatted.
    BloqueiaEdicao(&form);
    EXPECT_FALSE(bound->isEnabled());
    EXPECT_EQ(bound->text(), QStringLiteral("kept"));
    EXPECT_EQ(bound->palette().color(QPalette::Base), QColor(kBrowseFieldColour));
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_TRUE(plain->text().isEmpty());
    EXPECT_TRUE(masked->isEnabled()); // tag 99: left alone
    EXPECT_EQ(masked->text(), QStringLiteral("123.456.789-01"));
    EXPECT_FALSE(date->isEnabled());
    EXPECT_TRUE(date->isReadOnly());
    EXPECT_EQ(date->date(), QDate(2013, 5, 1));
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(novo->isEnabled());
    EXPECT_TRUE(sair->isEnabled());

    // Text typed into an unbound field while browsing is cleared again when editing starts.
    plain->setText(QStringLiteral("again"));
    LiberaEdicao(&form);
    EXPECT_TRUE(bound->isEnabled());
    EXPECT_NE(bound->palette().color(QPalette::Base), QColor(kBrowseFieldColour));
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_TRUE(plain->text().isEmpty());
    EXPECT_FALSE(date->isReadOnly());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_TRUE(sair->isEnabled()); // tag 66 stays enabled
}

TEST_F(AuxiliaryTest, AnMdiChildInEditStateLocksTheMainMenu)
{
    QMainWindow main;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *menuButton = new QToolButton;
    // In this test, mainMenu marks the main window's button that is disabled while the child form
    // is in edit state.
    menuButton->setProperty("mainMenu", true);
    layout->addWidget(menuButton);
    auto *area = new QMdiArea;
    layout->addWidget(area);
    main.setCentralWidget(central);

    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    auto *plain = new QLineEdit(QStringLiteral("filter"));
    auto *novo = new QPushButton(QStringLiteral("Novo"));
    formLayout->addWidget(plain);
    formLayout->addWidget(novo);
    area->addSubWindow(form);
    main.show();

    // In edit state the menu button is disabled, and BloqueiaEdicao enables it again.
    LiberaEdicao(form);
    EXPECT_FALSE(menuButton->isEnabled());
    EXPECT_EQ(plain->text(), QStringLiteral("filter")); // unbound controls are not touched
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_TRUE(novo->isEnabled());
    BloqueiaEdicao(form);
    EXPECT_TRUE(menuButton->isEnabled());
}

TEST_F(AuxiliaryTest, TextViewerAndWaitWindow)
{
    // Default titles of the viewer. printTitles returns the pair of print titles for tag 1 and for
    // tag 2.
    TFrmErros viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Relação de Erros"));
    EXPECT_EQ(viewer.Label1->text(),
              QStringLiteral("INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"));
    EXPECT_TRUE(viewer.btnimprime->isEnabled());
    EXPECT_EQ(TFrmErros::printTitles(1),
              std::make_pair(QStringLiteral("INCONSISTENCIAS - S I G F I S"),
                             QStringLiteral("PRINCIPAIS CORREÇÕES À SEREM FEITAS")));
    EXPECT_EQ(TFrmErros::printTitles(2),
              std::make_pair(QStringLiteral("SEQUENCIA DE IMPORTAÇÃO"),
                             QStringLiteral("LISTA PARA IMPORTAÇÃO SIGFIS")));
    viewer.MEMO1->setPlainText(QStringLiteral("linha 1\nlinha 2"));
    // BitBtn1 is clicked from inside exec(), which then returns Rejected.
    QTimer::singleShot(0, viewer.BitBtn1, &QPushButton::click);
    EXPECT_EQ(viewer.exec(), QDialog::Rejected);

    Tfrmaguarde wait;
    wait.showNow();
    EXPECT_TRUE(wait.isVisible());
    // The wait window opens at 399x100, with its progress bar hidden and a maximum of 100.
    EXPECT_EQ(wait.size(), QSize(399, 100));
    EXPECT_EQ(wait.lblAguarde->text(), QStringLiteral("Aguarde..."));
    EXPECT_FALSE(wait.PROGRESS->isVisible());
    EXPECT_EQ(wait.PROGRESS->maximum(), 100);
}

TEST_F(AuxiliaryTest, MessageBoxesHaveTheirTitleIconAndDefaultButton)
{
    QtMessages boxes;
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool defaultIsNo = false;
    } seen;
    // Records the active box, then clicks its default button, or OK when there is none, so that
    // the call under test returns.
    auto inspect = [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(),
                box->defaultButton() == box->button(QMessageBox::No)};
        box->defaultButton() ? box->defaultButton()->click()
                             : box->button(QMessageBox::Ok)->click();
    };

    QTimer::singleShot(0, inspect);
    // The \r in the text reaches the box as \n.
    boxes.information(QStringLiteral("Alteração Salva Com Sucesso!\rOK"),
                      QStringLiteral("Atenção"));
    EXPECT_EQ(seen.title, QStringLiteral("Atenção"));
    EXPECT_EQ(seen.text, QStringLiteral("Alteração Salva Com Sucesso!\nOK"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);

    QTimer::singleShot(0, inspect);
    boxes.warning(QStringLiteral("x"), QStringLiteral("Atenção"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);

    QTimer::singleShot(0, inspect);
    // With false, No is the default and clicking it returns false. With true, the default is not
    // No and the call returns true.
    EXPECT_FALSE(boxes.question(QStringLiteral("Confirma?"), false, QStringLiteral("Atenção")));
    EXPECT_TRUE(seen.defaultIsNo);
    QTimer::singleShot(0, inspect);
    EXPECT_TRUE(boxes.question(QStringLiteral("Confirma?"), true, QStringLiteral("Atenção")));
    EXPECT_FALSE(seen.defaultIsNo);
}

// A database held by another copy of the program: the message in Portuguese,
// the engine's own (English) text only under "Detalhes".
TEST_F(AuxiliaryTest, TheEnginesTextGoesUnderDetalhes)
{
    const QString motor =
        QStringLiteral("lock time-out on wait transaction\nobject /dados/KELM2013.FDB is in use");
    // The box text holds the Portuguese message and the path, while the engine's text comes back
    // unchanged as detailedText.
    const QString texto = db::MensagemFalhaBanco(motor, QStringLiteral("/dados/KELM2013.FDB"));
    QtMessages boxes;
    QString mensagem, detalhe;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        mensagem = box->text();
        detalhe = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.error(texto, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(mensagem, QStringLiteral("A Base de Dados do sistema está em uso por outro programa, "
                                       "que a mantém bloqueada.\nBase de Dados: "
                                       "/dados/KELM2013.FDB"));
    EXPECT_EQ(detalhe, motor);
}
