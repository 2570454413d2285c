/*
 * Drives the command-line entry point with --config: an existing folder plus --version succeeds
 * and becomes the configuration folder with a trailing slash, while a missing folder, even one
 * named after --version, or a bare --config stops the run.
 */
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcerj;

TEST(ConfigOption, CommandLineToolReadsKelmIniFromTheGivenFolder)
{
    test::ensureCoreApplication();
    QTemporaryDir dir(test::testWorkDir() + QStringLiteral("/opt-XXXXXX"));
    QString out, err;
    QTextStream o(&out), e(&err);

    EXPECT_EQ(cli::run({QStringLiteral("--config"), dir.path(), QStringLiteral("--version")}, o, e),
              cli::Success);
    EXPECT_EQ(configurationFolder(), dir.path() + u'/');

    EXPECT_EQ(cli::run({QStringLiteral("--version"), QStringLiteral("--config"),
                        dir.filePath(QStringLiteral("none"))},
                       o, e),
              cli::Stopped);
    EXPECT_EQ(cli::run({QStringLiteral("--config")}, o, e), cli::Stopped);
    // The configuration folder is process-wide, so clearing it here returns to the program folder
    // before later tests run.
    setConfigurationFolder(QString());
    EXPECT_EQ(configurationFolder(), programFolder());
}
