#include "GenWinSupport.h"

#include "sigfis/ui/ModeloStatus.h"

#include <QFile>
#include <QTabWidget>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QCheckBox>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::GenWinTest;

TEST_F(GenWinTest, FullRunShowsStatusRows)
{
    auto &w = janela();
    preenche(w);
    const auto r = gera(w);
    ASSERT_TRUE(r.has_value());
    for (const auto &e : msgs.entries())
        std::cerr << e.text.toStdString() << "\n";
    for (int i = 0; i < w.modeloStatus()->rowCount(); ++i) {
        const auto &l = w.modeloStatus()->linha(i);
        std::cerr << l.arquivo.toStdString() << " " << l.status.toStdString() << " " << l.registros << " "
                  << l.tamanho.toStdString() << "\n";
    }
}
