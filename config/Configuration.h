#pragma once

#include "config/ArquivosInstalacao.h"

#include <QString>

// Installation folders, the configuration file KELM.INI and the path codes.
// Nothing is cached: every call reads KELM.INI again, so an edited file takes
// effect at the next call.
namespace tcerj {

// Names of the configuration file and of its sections.
inline const QString secaoKelm = QStringLiteral("KELM");
inline const QString secaoZivov = QStringLiteral("ZIVOV");

// Folder of the executable, with a trailing "/".
QString programFolder();

// Folder that holds the installation's KELM.INI: the folder given with
// --config (tests, the demo, installations that keep the configuration
// apart), else the program folder; on Linux, when the program folder holds no
// KELM.INI (the installed program in /usr/bin), the per-user installation
// folder when it holds one. Always ends with a separator.
QString configurationFolder();
void setConfigurationFolder(const QString &folder); // empty: back to the program folder

// The per-user installation folder of the installed program on Linux:
// $XDG_CONFIG_HOME/tcerj/ (~/.config/tcerj/), with a trailing "/".
QString pastaInstalacaoUsuario();

// Where a file or folder dialog starts: the folder the user typed when it
// exists, otherwise the installation's folder (never the home folder).
QString PastaInicialDialogo(const QString &digitada = QString());

// Value of an environment variable; empty when absent or empty.
QString VariavelAmbiente(const QString &name);

// Path of the file `name` inside `folder`, matching the name without regard
// to case when such a file exists (the files come from Windows installations);
// otherwise folder + name.
QString arquivoSemCaixa(const QString &folder, const QString &name);

// Folder (with a trailing separator) that holds the configuration file `name`:
// the configuration folder, or the per-user copy under APPDATA when
// TERMINAL_SERVICES=S (the copy is made when missing, or when `force`).
QString PastaConfiguracao(const QString &name, bool force = false);

// Full name of the KELM.INI in use: PastaConfiguracao("KELM.INI") + its name.
QString arquivoKelm();

// A key of KELM.INI, trimmed; empty when the file or key is missing.
QString leKelm(const QString &section, const QString &key);

// Cuts a path after the product folder KELM_8 (compared in upper case):
// «C:\KELM_8\CIDADES\X\» gives «C:\KELM_8»; a text without it is kept whole.
QString cortaPastaProduto(const QString &text);

// Folder for a path code ("D" data folder of the exercise, "B" the same as the
// database server sees it, "TD" definition tables, ...; case-insensitive).
// Windows-style configurations give Windows paths; a configuration written
// with "/" paths gives "/" paths. On failure (a folder of a "create" code that
// cannot be created, a non-numeric year or offset) returns an empty text and
// sets *errorString; a code the installation does not know is not a failure.
QString Caminho(const QString &code, QString *errorString = nullptr);

} // namespace tcerj
