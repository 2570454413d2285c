#pragma once

// Reading and planting files in the tests of what the programs write.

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

} // namespace tcerj::test
