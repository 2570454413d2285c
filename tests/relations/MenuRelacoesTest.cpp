// Every relationship, item-list and allocation window opens modally from its
// menu button.
#include "RelacoesTeste.h"

#include "app/ProgramWindows.h"
#include "app/TFrmPrincipalRJ.h"
#include "gui/WindowRegistry.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {
// Adds nothing to the base fixture and uses its setup for the main window test.
class MenuRelacoesTest : public test::RelacoesTeste {};
} // namespace

TEST_F(MenuRelacoesTest, ButtonsOpenTheirWindowsModally)
{
    // The main window gets its own registry, skips its startup run and receives a no-op terminate
    // callback.
    WindowRegistry registry;
    registerProgramWindows(registry);
    MainWindowOptions o;
    o.registry = &registry;
    o.runStartup = false;
    o.terminate = [] {};
    TFrmPrincipalRJ main(o);
    main.show();
    const struct {
        const char *botao;
        const char *classe;
        const char *titulo;
    } casos[] = {
        {"btnFonteRecurso", "tcerj::TFFonte", "(KELM - SIGFIS)"},
        {"btnUnidadeOrc", "tcerj::TFSigfisUnidade",
         "Relacionamento das Unidades Orçamentárias (KELM - SIGIFS)"},
        {"btnReceitaOrc", "tcerj::TFM9", "   Relacionamento da Receita Orçamentária"},
        {"btnConsultaDespesas", "tcerj::TFLReceita", "SIGFIS - Especificação Despesa"},
        {"btnConsultaReceitas", "tcerj::TFLReceita", "SIGFIS - Especificação Receita"},
        {"btnDotacaoOrca", "tcerj::TfrmDateDesdis", "Fichas de Despesa"},
    };
    for (const auto &c : casos) {
        QString classe, titulo;
        bool modal = false;
        // The zero-delay timer is queued before the click. It fires inside the modal dialog's own
        // event loop, records the dialog's class, title and modality, and then rejects it so
        // click() can return. The ASSERT inside the lambda leaves only the lambda.
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            classe = QString::fromLatin1(w->metaObject()->className());
            titulo = w->windowTitle();
            modal = w->isModal();
            // The cast assumes every window in the table is a QDialog.
            static_cast<QDialog *>(w)->reject();
        });
        QAbstractButton *botao = main.menuButton(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr) << c.botao;
        botao->click();
        EXPECT_EQ(classe, QString::fromLatin1(c.classe)) << c.botao;
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo)) << c.botao;
        EXPECT_TRUE(modal) << c.botao;
    }
}
