#pragma once

#include "util/report/Report.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

// What the payment reports (Annex IX and the education payments) lay out
// alike: the columns between their edges, the page header down to the grey
// strip of column titles, the cells of amounts and dates and the totals.
namespace tcerj::anexos {

// A column title: one line, or two when `linha2` is given.
struct TituloColuna {
    TituloColuna(QString primeira, QString segunda = QString())
        : linha1(std::move(primeira)), linha2(std::move(segunda))
    {}
    QString linha1;
    QString linha2;
};

// What the page header of a payment report says.
struct CabecalhoPagamentos {
    QString entidade; // the entity's name, centred at the top
    // When set, the name is taken from the rows of each page instead.
    std::function<QVariant(const report::Row &)> entidadeDaPagina;
    QString titulo;
    QString filtro;    // under the title; no line when empty
    QString tipo;      // the kind of expenditure, at the left
    QDate inicio, fim; // "Período: dd/mm/aaaa até dd/mm/aaaa", at the right
};

class ColunasPagamentos {
public:
    // The edges of the columns, mm from the left margin; the last is the
    // width of the page.
    explicit ColunasPagamentos(std::vector<double> bordas);

    // The cell of column `i` (half a millimetre inside its edges).
    QRectF celula(int i, double y, double altura) const;

    // The page header: the entity with "Página X de Y" at the right, the
    // title, the filter, the kind of expenditure and the period, then the
    // grey strip with the title of each column, in bold. Sets the height of
    // the band.
    void cabecalho(report::Band &band, const CabecalhoPagamentos &dados,
                   const std::vector<TituloColuna> &titulos) const;

    // A detail line's field of column `i`.
    report::Item campo(int i, const QString &nome, const report::Font &fonte,
                       Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) const;
    // A detail line's amount (at the right, pictureValor) and date
    // (centred, dd/mm/yyyy) of column `i`.
    report::Item valor(int i, const QString &campo, const report::Font &fonte) const;
    report::Item data(int i, const QString &campo, const report::Font &fonte) const;
    // The report's total of an amount field, under column `i`.
    report::Item total(int i, const QString &campo, const report::Font &fonte) const;

private:
    std::vector<double> x_;
};

} // namespace tcerj::anexos
