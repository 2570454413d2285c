#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace tcerj::cli {

// Why the parser refused the arguments, in the user's language: an option it
// does not know ("Opção desconhecida: --x") or one given without its value
// ("Falta o valor da opção --x.").
QString MensagemOpcaoRecusada(const QCommandLineParser &parser, const QStringList &argumentos);

} // namespace tcerj::cli
