#pragma once

#include <QString>

namespace tcerj::test {

// Folder of the project sources and of the shared sample files.
inline QString sourceDir()
{
    return QStringLiteral(TCERJ_SOURCE_DIR);
}
inline QString samplesDir()
{
    return QStringLiteral(TCERJ_SAMPLES_DIR);
}
inline QString fixturesDir()
{
    return sourceDir() + QStringLiteral("/tests/fixtures");
}

} // namespace tcerj::test
