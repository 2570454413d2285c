// The messages of a program without a front of its own (no window, no
// tool's output) go to standard error, each line on a line of its own.
#include "util/Messages.h"

#include <gtest/gtest.h>

using namespace tcerj;

TEST(Mensagens, WithoutAFrontTheyGoToStandardErrorLineByLine)
{
    setMessages(nullptr);
    testing::internal::CaptureStderr();
    messages().warning(QStringLiteral("O arquivo não foi encontrado.\r\rAtualize seu sistema."));
    messages().error(QStringLiteral("Primeira\r\nSegunda"));
    EXPECT_TRUE(messages().question(QStringLiteral("Continuar?"), true));
    const std::string saida = testing::internal::GetCapturedStderr();
    EXPECT_EQ(QString::fromLocal8Bit(saida.c_str()),
              QStringLiteral("O arquivo não foi encontrado.\n\nAtualize seu sistema.\n"
                             "Primeira\nSegunda\nContinuar?\n"));
}
