#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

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

// The sample files in load order (tests/fixtures/accounting/sample-2013.list).
inline QStringList arquivosAmostra()
{
    QStringList nomes;
    QFile f(fixturesDir() + QStringLiteral("/accounting/sample-2013.list"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linha : f.readAll().split('\n')) {
            const QString l = QString::fromUtf8(linha).trimmed();
            if (!l.isEmpty() && !l.startsWith(u'#'))
                nomes << l;
        }
    }
    return nomes;
}

} // namespace tcerj::test
