#pragma once

#include <QString>

// The text editor with which generated files are opened: key BLOCO_NOTAS of
// section ZIVOV in KELM.INI.
namespace tcerj {

QString leCaminhoNotas();
// Stores the path as typed (an empty one too). False with *erro when the
// configuration file cannot be written.
bool gravaCaminhoNotas(const QString &caminho, QString *erro = nullptr);

QString mensagemParametroSalvo();

} // namespace tcerj
