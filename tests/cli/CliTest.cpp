/*
 * Runs the tool in process through runCli and checks its exit codes and texts: --version and
 * --help succeed with the expected text, and an unknown command stops, naming itself on standard
 * error.
 */
#include "cli/SigfisCli.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

using namespace tcerj;
using test::runCli;

TEST(Cli, VersionAndHelp)
{
    const auto version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.code, cli::Success);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("sigfis ")));

    const auto help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.code, cli::Success);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--config DIR")));
}

TEST(Cli, UnknownCommandStops)
{
    const auto r = runCli({QStringLiteral("xyz")});
    EXPECT_EQ(r.code, cli::Stopped);
    EXPECT_TRUE(r.err.contains(QStringLiteral("xyz")));
}
