#pragma once

#include <QString>

// The text editor with which generated files are opened: key BLOCO_NOTAS of
// section ZIVOV in KELM.INI.
namespace tcerj {

QString leCaminhoNotas();
// Stores the path as typed (an empty one too: the desktop's default
// application). False with *erro when the path is not an executable file
// (nothing is stored then) or the configuration file cannot be written.
bool gravaCaminhoNotas(const QString &caminho, QString *erro = nullptr);

// Why `caminho` cannot be the editor (it does not exist, is a folder or
// cannot be executed); empty for an executable file or an empty path.
QString problemaCaminhoNotas(const QString &caminho);

QString mensagemParametroSalvo();

} // namespace tcerj
