#pragma once

#include <QString>
#include <QTextStream>

namespace tcerj {
class Sessao;
}

namespace tcerj::cli {

// Opens the database session of a command (the configured installation).
// False when it cannot be used, with why on `err` (unless the session has
// told the user already and asked the tool to end).
bool abreSessao(Sessao &sessao, QTextStream &err);

// A message of the engine or the session as a line of the terminal: its
// line breaks ("\r") become line ends.
QString linhaDeMensagem(QString texto);

} // namespace tcerj::cli
