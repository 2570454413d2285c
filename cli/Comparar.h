#pragma once

#include <QStringList>
#include <QTextStream>

namespace tcerj::cli {

class Comando;

// "sigfis comparar ANTES DEPOIS [--json] [--arquivos LISTA]": what differs
// between two copies of a month's folder (the one the court has and the one
// about to be sent). Exit 0 when they are the same, 1 with differences, 2
// when a folder cannot be read.
int comparar(const QStringList &arguments, QTextStream &out, QTextStream &err);
// The command as the tool registers it.
const Comando &comandoComparar();

// The summary of the comparison of `antes` with the month just written in
// `depois`, for "sigfis gerar --comparar-com PASTA". False when a folder
// could not be read (the message is on `err`).
bool imprimeComparacao(const QString &antes, const QString &depois, QTextStream &out,
                       QTextStream &err);

} // namespace tcerj::cli
