#pragma once

// Reading and planting files in the tests of what the programs write.

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace tcerj::test {

// The bytes of a file; "<ausente>" when it cannot be read.
inline QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Writes a file as the test needs it to be before the program runs.
inline void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
    f.write(conteudo);
}

// The names of every file in a folder, hidden ones too (a leftover
// temporary file shows).
inline QStringList conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The golden month of the sample municipality (March 2013, entity 1).
inline QString golden()
{
    return fixturesDir() + QStringLiteral("/golden/MENSAL-03-2013");
}

// A copy of the golden month in `destino`.
inline void copiaGolden(const QString &destino)
{
    QDir().mkpath(destino);
    const QDir origem(golden());
    for (const QString &a : origem.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(origem.filePath(a), destino + u'/' + a));
}

} // namespace tcerj::test
