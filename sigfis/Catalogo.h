#pragma once

#include "sigfis/Layout.h"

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

// Positions 463-464 of LICITACA: the court's code of a modality ("PP01" ->
// "14"); empty for a modality the court's table lacks.
QString ModalidadeLicitacao(const QString &modlic);
// Position 521 of LICITACA: the judgment criterion as typed ("Menor Preco
// Global" -> "2"), compared exactly; empty for any other text.
QString TipoJulgamento(const QString &discr7);

// Whether a field's value, trimmed, is a code of the court's table the field
// is restricted to (legal basis, modality); true for a field of any other
// kind. The expenditure items come from the court's list in the
// definition-tables folder, not from here.
bool CodigoDoTribunal(Dominio dominio, const QString &codigo);

} // namespace tcerj::sigfis
