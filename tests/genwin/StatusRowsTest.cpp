#include "support/GenWinSupport.h"

#include "gui/sigfis/ModeloStatus.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "util/Texto.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::GenWinTest;

// Every entry of the file choice list that can be chosen gives a status row
// in a run (written, with errors or without data): none is skipped.
TEST_F(GenWinTest, EveryFileOfTheChoiceListHasAStatusRow)
{
    auto &w = janela();
    preenche(w);
    ASSERT_TRUE(gera(w).has_value());
    const ModeloStatus &m = *w.modeloStatus();
    QSet<QString> comLinha;
    for (int i = 0; i < m.rowCount(); ++i)
        comLinha << Maiusculas(m.linha(i).arquivo);
    for (const QString &entrada : EntradasEscolha()) {
        if (EntradaBloqueada(entrada))
            continue;
        EXPECT_TRUE(comLinha.contains(entrada)) << entrada.toStdString();
    }
}
