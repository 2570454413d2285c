#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>
#include <QVariant>

namespace tcerj::sigfis {

struct Layout;

// Bids of the purchases module whose relevant date falls in the month:
// adjudicated bids closed in the month (Licitaca.txt), publications
// (PubLic.txt), items or lots of the bids closed (ItemLic.txt) and the
// quotations of the adjudicated ones (Cotacao.txt). Bids of an entity other
// than "1" count only through cost centres of the chosen destination unit.

const Layout &LayoutLicitaca();
const Layout &LayoutPublic();
const Layout &LayoutItemLic();
const Layout &LayoutCotacao();

// The statements. Placeholders, in order: the entity, the destination unit
// when `comDestino`, the first and last day of the month (ITEMLIC: the same
// set once for each of its two parts).
QString SqlLicitaca(bool comDestino);
QString SqlPublic(bool comDestino);
QString SqlItemLic(bool comDestino);
QString SqlCotacao(bool comDestino);

// Position 93 of COTACAO: "1" winner, "6" no price quoted, "2" otherwise.
QString StatusCotacao(const QVariant &subem, const QVariant &vaun1);

PassoArquivo PassoLicitaca(ContextoArquivo &c);
PassoArquivo PassoPublic(ContextoArquivo &c);
PassoArquivo PassoCotacao(ContextoArquivo &c);

} // namespace tcerj::sigfis
