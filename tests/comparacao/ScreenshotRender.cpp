// Renders the comparison window for the documentation; run by
// scripts/screenshots, never by the test suite (disabled test).
//
//   TCERJ_COMPARACAO_SCREENSHOTS  folder that receives comparacao.png

#include "app/ProgramStyle.h"
#include "gui/sigfis/JanelaComparacao.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "support/ArquivosTeste.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;

TEST(ComparacaoScreenshots, DISABLED_Render)
{
    // Without TCERJ_COMPARACAO_SCREENSHOTS the ASSERT ends the run before anything is rendered.
    const QString destino = qEnvironmentVariable("TCERJ_COMPARACAO_SCREENSHOTS");
    ASSERT_FALSE(destino.isEmpty());
    QApplication &app = test::guiApplication();
    // The program's own style is applied, so the image uses the same look as the program.
    applyProgramStyle(app);
    QDir().mkpath(destino);

    // The golden month as sent, and the month again after the accountant
    // fixed a commitment's amount and its creditor's name, added a
    // commitment and the register of works inspectors lost a record.
    QTemporaryDir dir;
    const QString antes = dir.filePath(QStringLiteral("MENSAL (03 - Março) enviado"));
    const QString depois = dir.filePath(QStringLiteral("MENSAL (03 - Março)"));
    // Both folders are filled with the same golden month. Only `depois` is edited below.
    for (const QString &pasta : {antes, depois}) {
        QDir().mkpath(pasta);
        const QDir origem(test::fixturesDir() + QStringLiteral("/golden/MENSAL-03-2013"));
        for (const QString &a : origem.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(origem.filePath(a), pasta + u'/' + a));
    }
    const Layout &empenho = Arquivos().busca(QStringLiteral("EMPENHO.TXT"))->layout();
    // `campo` overwrites field `nome` of record `r` in place, starting at the 1-based `posicao`
    // and spanning `largura` bytes. Taking a QVariant lets it accept both text and the number 71.
    const auto campo = [&](QByteArray &r, const char *nome, const QVariant &valor) {
        const Campo *c = CampoDaChave(empenho, QString::fromLatin1(nome));
        r.replace(c->posicao - 1, c->largura, FormataCampo(*c, valor).toLatin1());
    };
    QList<QByteArray> linhas = test::ler(depois + QStringLiteral("/Empenho.txt")).split('\n');
    // linhas[2], the third commitment, gets a new amount and a new creditor name.
    campo(linhas[2], "VADEM", QStringLiteral("1480.00"));
    campo(linhas[2], "NOME", QStringLiteral("PAPELARIA SERRANA LTDA"));
    // The new commitment is a copy of the first record with NEMPG set to 71. It is inserted at
    // index 4, so it becomes the fifth line.
    QByteArray novo = linhas[0];
    campo(novo, "NEMPG", 71);
    linhas.insert(4, novo);
    test::grava(depois + QStringLiteral("/Empenho.txt"), linhas.join('\n'));
    QList<QByteArray> fiscais = test::ler(depois + QStringLiteral("/Fiscal.txt")).split('\n');
    // The second line of Fiscal.txt is dropped, so that file loses one record.
    fiscais.removeAt(1);
    test::grava(depois + QStringLiteral("/Fiscal.txt"), fiscais.join('\n'));

    Comparacao comparacao(antes, depois);
    ASSERT_TRUE(comparacao.executa()) << comparacao.erro().toStdString();
    JanelaComparacao janela(comparacao);
    janela.show();
    // The loop selects the EMPENHO.TXT row and keeps scanning the remaining rows.
    for (int r = 0; r < janela.gradeArquivos->rowCount(); ++r)
        if (janela.gradeArquivos->item(r, 0)->text() == QLatin1String("EMPENHO.TXT"))
            janela.gradeArquivos->setCurrentCell(r, 0);
    // Several rounds of event processing let the selection and layout settle before the window is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString arquivo = QDir(destino).filePath(QStringLiteral("comparacao.png"));
    ASSERT_TRUE(janela.grab().save(arquivo, "PNG"));
    // The saved path is printed to stdout.
    std::printf("%s\n", qPrintable(arquivo));
}
