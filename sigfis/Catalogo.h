#pragma once

#include <QString>
#include <QStringList>

// The SIGFIS files as the table of files (sigfis/Arquivos.h) gives them:
// their import-sequence descriptions, the entries of the file choice list,
// and the fixed order in which a run writes them.
namespace tcerj::sigfis {

// Description of a file (any letter case); empty for an unknown name.
QString DESCRICAO_ARQUIVO(const QString &arquivo);

// The 64 entries of the file choice list, in screen order. Entries ending in
// "(FOLHA PAGTO)" or "(VETADO)" can never be chosen.
const QStringList &EntradasEscolha();
bool EntradaBloqueada(const QString &entrada);

// The 65 file names in run order, spelled as each generator spells them.
const QStringList &OrdemGeracao();

// Legal-basis text of a direct-purchase basis code "01".."42"; empty for any
// other code.
QString FUNDAMENTO_LEGAL(const QString &codigo);

} // namespace tcerj::sigfis
