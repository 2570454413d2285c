// Qt's own dialogs, buttons and menus speak the users' language once the
// program has loaded Qt's Portuguese texts at start-up.

#include "support/GuiTestSupport.h"

#include "gui/DialogoArquivo.h"
#include "util/Traducoes.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Collects the text of each given button, in order, so a test can check which labels a button box
// shows.
QStringList textos(const QList<QAbstractButton *> &botoes)
{
    QStringList r;
    for (const QAbstractButton *b : botoes)
        r << b->text();
    return r;
}

// The suite setup runs once for every test here: it gets the shared GUI application, installs Qt's
// Portuguese texts and records whether they loaded.
class PortugueseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QApplication &app = test::guiApplication();
        carregou = instalaTraducoesQt(app);
    }
    // Inline static, so it needs no definition outside the class; it stays false unless the suite
    // setup reports that the translations loaded.
    static inline bool carregou = false;
};

TEST_F(PortugueseTest, StandardButtonsOfTheDialogs)
{
    // Every check below depends on the translations, so this fails first with the missing
    // catalogue's name instead of one failure per English label.
    ASSERT_TRUE(carregou) << "qtbase_pt_BR not found (Debian package qt6-translations-l10n)";
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                           QDialogButtonBox::Save | QDialogButtonBox::Close |
                           QDialogButtonBox::Yes | QDialogButtonBox::No);
    const QStringList botoes = textos(caixa.buttons());
    // Ok is requested but not checked; only these listed texts are, with "&" marking the mnemonic
    // letter as Qt stores it.
    for (const char *esperado : {"Cancelar", "Salvar", "Fechar", "&Sim", "&Não"})
        EXPECT_TRUE(botoes.contains(u(esperado))) << botoes.join(u("|")).toStdString();

    QMessageBox mensagem(QMessageBox::Information, u("Atenção"), u("Texto"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    // QMessageBox makes its own buttons, so it is checked separately from QDialogButtonBox.
    EXPECT_EQ(mensagem.button(QMessageBox::Cancel)->text(), u("Cancelar"));
}

TEST_F(PortugueseTest, FileAndPrintDialogsAndTheTextBoxMenu)
{
    ASSERT_TRUE(carregou);
    QFileDialog arquivo(nullptr, u("Salvar PDF"));
    // Forces Qt's own widget dialog, whose labels and button box can be found with findChildren.
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    QStringList rotulos;
    for (const QLabel *l : arquivo.findChildren<QLabel *>())
        rotulos << l->text();
    rotulos << textos(arquivo.findChild<QDialogButtonBox *>()->buttons());
    // Checks that the English texts are absent and that one Portuguese label is present.
    for (const char *ingles : {"Look in:", "File &name:", "Files of type:", "&Save", "Cancel"})
        EXPECT_FALSE(rotulos.contains(u(ingles))) << rotulos.join(u("|")).toStdString();
    EXPECT_TRUE(rotulos.contains(u("Cancelar"))) << rotulos.join(u("|")).toStdString();

    QPrinter impressora;
    QPrintDialog impressao(&impressora);
    QStringList botoesImpressao;
    for (const QPushButton *b : impressao.findChildren<QPushButton *>())
        botoesImpressao << b->text();
    EXPECT_TRUE(botoesImpressao.contains(u("Cancelar")))
        << botoesImpressao.join(u("|")).toStdString();
    EXPECT_FALSE(botoesImpressao.contains(u("&Print")))
        << botoesImpressao.join(u("|")).toStdString();

    QLineEdit caixa;
    // createStandardContextMenu hands the caller a menu with no parent, so the unique_ptr deletes
    // it when the test ends.
    std::unique_ptr<QMenu> menu(caixa.createStandardContextMenu());
    QStringList acoes;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            acoes << a->text().section(QLatin1Char('\t'), 0, 0); // without its shortcut
    for (const char *ingles : {"&Undo", "&Copy", "&Paste", "Select All"})
        EXPECT_FALSE(acoes.contains(u(ingles))) << acoes.join(u("|")).toStdString();
    EXPECT_TRUE(acoes.contains(u("&Copiar"))) << acoes.join(u("|")).toStdString();
}

// The program's file dialogs under a system whose language is not
// Portuguese (the tests run with LC_ALL=C): labels, the columns of the file
// list, the types ("Pasta", never "Folder") and the dates (never "13 Dec").
TEST_F(PortugueseTest, TheProgramsFileDialogsArePortugueseWhateverTheSystem)
{
    // The test only proves something when the locale is not Portuguese; otherwise Portuguese types
    // and dates could come from the system itself.
    ASSERT_NE(QLocale::system().language(), QLocale::Portuguese) << "run with LC_ALL=C";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A folder entry gives the type column a folder value to check alongside the PDF file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(u("MENSAL (03 - Março)")));
    const QString pdf = pasta.filePath(u("Anexo.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Eight bytes are written, which is the size the size column is expected to show.
        f.write("%PDF-1.4");
        f.flush();
        // A fixed modification time gives the date column a known text to compare against.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(17, 35)),
                                  QFileDevice::FileModificationTime));
    }

    QFileDialog dialogo(nullptr, u("Salvar PDF"), pasta.path(), u("Arquivos PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Called before show, so the labels and cells checked below are the ones the program's own
    // dialogs get.
    preparaDialogoArquivo(dialogo);
    dialogo.show();
    QStringList rotulos;
    for (const QLabel *l : dialogo.findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *esperado : {"Examinar:", "Nome do arquivo:", "Arquivos do tipo:"})
        EXPECT_TRUE(rotulos.contains(u(esperado))) << rotulos.join(u("|")).toStdString();
    EXPECT_TRUE(textos(dialogo.findChild<QDialogButtonBox *>()->buttons()).contains(u("&Salvar")));

    QAbstractItemModel *lista = dialogo.proxyModel();
    ASSERT_NE(lista, nullptr);
    // The list is shown through the dialog's proxy model; its source must be a QFileSystemModel,
    // which holds each file's information.
    auto *arquivos = qobject_cast<QFileSystemModel *>(dialogo.proxyModel()->sourceModel());
    ASSERT_NE(arquivos, nullptr);
    // The folder is read on a thread of Qt's own.
    QModelIndex indicePdf;
    // Polls up to 100 times at 20 ms each, about two seconds, until the PDF's entry exists and
    // carries a modification time.
    for (int i = 0; i < 100 && !indicePdf.isValid(); ++i) {
        QTest::qWait(20);
        const QModelIndex p = arquivos->index(pdf);
        if (p.isValid() && arquivos->fileInfo(p).lastModified().isValid())
            indicePdf = p;
    }
    ASSERT_TRUE(indicePdf.isValid());
    const QModelIndex indicePasta = arquivos->index(pasta.filePath(u("MENSAL (03 - Março)")));
    // Takes the sibling of a source index in the given column, maps it through the proxy and reads
    // its display text; columns 1 to 3 are size, type and date.
    auto celula = [&](const QModelIndex &fonte, int coluna) {
        return dialogo.proxyModel()
            ->mapFromSource(fonte.sibling(fonte.row(), coluna))
            .data()
            .toString();
    };
    EXPECT_EQ(celula(indicePasta, 2), u("Pasta"));
    EXPECT_EQ(celula(indicePdf, 2), u("Arquivo PDF"));
    // Day before month and a 24-hour time, not the C locale's form.
    EXPECT_EQ(celula(indicePdf, 3), u("13/12/2026 17:35"));
    EXPECT_EQ(celula(indicePdf, 1), u("8 bytes"));
    QStringList titulos;
    // Headers are read from the proxy model, the same one the list view shows.
    for (int c = 0; c < 4; ++c)
        titulos << lista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u("Nome"), u("Tamanho"), u("Tipo"), u("Data de Modificação")}));
}

} // namespace
