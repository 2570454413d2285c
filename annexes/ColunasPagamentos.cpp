/*
 * Turns a list of column edges into report items: every cell comes from celula. The header band
 * stacks entity and page count at y 0, title at 7, filter at 13, kind and period at 18 and the
 * grey title strip at 24. Detail fields, amounts, dates and totals reuse the same cells at their
 * own heights.
 */
#include "annexes/ColunasPagamentos.h"

#include "annexes/RelatorioAnexo.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

constexpr auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr auto direita = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

// The edges must rise from left to right and be one more than the columns, since celula(i) reads
// edge i + 1.
ColunasPagamentos::ColunasPagamentos(std::vector<double> bordas) : x_(std::move(bordas)) {}

QRectF ColunasPagamentos::celula(int i, double y, double altura) const
{
    // With edges 18 and 38 the cell is x 18.5, width 19: half a millimetre off each side.
    return QRectF(x_[i] + 0.5, y, x_[i + 1] - x_[i] - 1, altura);
}

void ColunasPagamentos::cabecalho(Band &h, const CabecalhoPagamentos &dados,
                                  const std::vector<TituloColuna> &titulos) const
{
    // The last edge is taken as the full width.
    const double w = x_.back();
    const Font negrito{8, true};
    Item entidade = text(QRectF(0, 0, w, 6), dados.entidade, Font{11, true}, centro);
    // A per-page function replaces the fixed name as the item's value.
    if (dados.entidadeDaPagina)
        entidade.value = dados.entidadeDaPagina;
    h.items.push_back(entidade);
    h.items.push_back(systemValue(QRectF(w - 40, 0, 40, 5), System::PageOfCount, Font{8}));
    h.items.push_back(text(QRectF(0, 7, w, 6), dados.titulo, Font{10, true}, centro));
    Item filtro = text(QRectF(0, 13, w, 5), dados.filtro, negrito, centro);
    // An empty filter hides its line; the rows below keep their places.
    filtro.visible = !dados.filtro.isEmpty();
    h.items.push_back(filtro);
    h.items.push_back(text(QRectF(0, 18, 120, 5), dados.tipo, negrito));
    h.items.push_back(
        text(QRectF(w - 120, 18, 120, 5),
             QStringLiteral("Período: ") + dados.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" até ") + dados.fim.toString(QStringLiteral("dd/MM/yyyy")),
             negrito, direita));
    // Two-line titles sit at 24.5 and 28.5, 4 mm each, inside the 9 mm strip. The band height of
    // 34 leaves 1 mm under it.
    const double y = 24;
    Item fundo = box(QRectF(0, y, w, 9));
    fundo.filled = true;
    h.items.push_back(fundo);
    for (int i = 0; i < int(titulos.size()); ++i) {
        const TituloColuna &t = titulos[std::size_t(i)];
        if (t.linha2.isEmpty()) {
            h.items.push_back(text(celula(i, y, 9), t.linha1, negrito, centro));
            continue;
        }
        h.items.push_back(text(celula(i, y + 0.5, 4), t.linha1, negrito, centro));
        h.items.push_back(text(celula(i, y + 4.5, 4), t.linha2, negrito, centro));
    }
    h.height = y + 10;
}

Item ColunasPagamentos::campo(int i, const QString &nome, const Font &fonte,
                              Qt::Alignment alinhamento) const
{
    // At y 0.5 and 4 mm high, the field fits a 5 mm detail band.
    return field(celula(i, 0.5, 4), nome, fonte, alinhamento);
}

Item ColunasPagamentos::valor(int i, const QString &campo, const Font &fonte) const
{
    Item f = this->campo(i, campo, fonte, direita);
    f.format = Format::Picture;
    f.picture = pictureValor;
    return f;
}

Item ColunasPagamentos::data(int i, const QString &campo, const Font &fonte) const
{
    Item d = this->campo(i, campo, fonte, centro);
    d.format = Format::Date;
    d.picture = QStringLiteral("dd/mm/yyyy");
    return d;
}

Item ColunasPagamentos::total(int i, const QString &campo, const Font &fonte) const
{
    // A text item whose value is the sum of `campo` over the whole report, 1 mm below the
    // summary's rule.
    Item soma = text(celula(i, 1, 5), QString(), fonte, direita);
    soma.sum = Sum{campo, SumScope::Report};
    soma.format = Format::Picture;
    soma.picture = pictureValor;
    return soma;
}

} // namespace tcerj::anexos
