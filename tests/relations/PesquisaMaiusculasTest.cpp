// The search boxes of the account lists type upper case, and the filter
// connected after them reads the converted text.
#include "support/GuiTestSupport.h"

#include "gui/relations/LinhasJanela.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tcerj;

TEST(PesquisaMaiusculas, TypedTextTurnsUpperCaseBeforeTheFilterReadsIt)
{
    test::guiApplication();
    QLineEdit caixa;
    digitaEmMaiusculas(&caixa);
    QStringList lidos;
    QObject::connect(&caixa, &QLineEdit::textEdited, &caixa, [&] { lidos << caixa.text(); });

    QTest::keyClicks(&caixa, QStringLiteral("1.1a"));
    EXPECT_EQ(caixa.text(), QStringLiteral("1.1A"));
    EXPECT_EQ(lidos, (QStringList{"1", "1.", "1.1", "1.1A"}));

    // Typed in the middle, the cursor stays after the typed letter.
    caixa.setCursorPosition(1);
    QTest::keyClicks(&caixa, QStringLiteral("b"));
    EXPECT_EQ(caixa.text(), QStringLiteral("1B.1A"));
    EXPECT_EQ(caixa.cursorPosition(), 2);
    EXPECT_EQ(lidos.constLast(), QStringLiteral("1B.1A"));
}
