// Qt's own dialogs, buttons and menus speak the users' language once the
// program has loaded Qt's Portuguese texts at start-up.

#include "support/GuiTestSupport.h"

#include "util/Traducoes.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

QStringList textos(const QList<QAbstractButton *> &botoes)
{
    QStringList r;
    for (const QAbstractButton *b : botoes)
        r << b->text();
    return r;
}

class PortugueseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QApplication &app = test::guiApplication();
        carregou = instalaTraducoesQt(app);
    }
    static inline bool carregou = false;
};

TEST_F(PortugueseTest, StandardButtonsOfTheDialogs)
{
    ASSERT_TRUE(carregou) << "qtbase_pt_BR not found (Debian package qt6-translations-l10n)";
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                           QDialogButtonBox::Save | QDialogButtonBox::Close |
                           QDialogButtonBox::Yes | QDialogButtonBox::No);
    const QStringList botoes = textos(caixa.buttons());
    for (const char *esperado : {"Cancelar", "Salvar", "Fechar", "&Sim", "&Não"})
        EXPECT_TRUE(botoes.contains(u(esperado))) << botoes.join(u("|")).toStdString();

    QMessageBox mensagem(QMessageBox::Information, u("Atenção"), u("Texto"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(mensagem.button(QMessageBox::Cancel)->text(), u("Cancelar"));
}

TEST_F(PortugueseTest, FileAndPrintDialogsAndTheTextBoxMenu)
{
    ASSERT_TRUE(carregou);
    QFileDialog arquivo(nullptr, u("Salvar PDF"));
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    QStringList rotulos;
    for (const QLabel *l : arquivo.findChildren<QLabel *>())
        rotulos << l->text();
    rotulos << textos(arquivo.findChild<QDialogButtonBox *>()->buttons());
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
    std::unique_ptr<QMenu> menu(caixa.createStandardContextMenu());
    QStringList acoes;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            acoes << a->text().section(QLatin1Char('\t'), 0, 0); // without its shortcut
    for (const char *ingles : {"&Undo", "&Copy", "&Paste", "Select All"})
        EXPECT_FALSE(acoes.contains(u(ingles))) << acoes.join(u("|")).toStdString();
    EXPECT_TRUE(acoes.contains(u("&Copiar"))) << acoes.join(u("|")).toStdString();
}

} // namespace
