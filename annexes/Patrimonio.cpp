/*
 * Lays out the page header shared by the asset reports: the entity block from cabecalhoEntidade, a
 * right-aligned entity number, and below it the title prefixed with BENS PATRIMONIAIS.
 */
#include "annexes/Modelos.h"

namespace tcerj::anexos {

using namespace tcerj::report;

void cabecalhoPatrimonio(Report &r, const ContextoAnexo &contexto, const QString &titulo,
                         const QString &campoEntidade, double largura)
{
    const ValoresAnexo &v = contexto.valores;
    const double topo = cabecalhoEntidade(r.pageHeader, contexto.entidade, v.textoExercicio(),
                                          contexto.logo, largura);
    Item entidade =
        text(QRectF(largura - 60, 6, 60, 4), QString(), Font{8}, Qt::AlignRight | Qt::AlignVCenter);
    const int codEmp = v.entidade.codigo();
    // With one entity chosen, its code is fixed; with code 0, each row's campoEntidade value shows
    // instead, and a blank value prints nothing. Both are captured by copy so the lambda outlives
    // the caller's arguments.
    entidade.value = [codEmp, campoEntidade](const Row &row) -> QVariant {
        const QString numero =
            codEmp != 0 ? QString::number(codEmp) : row.value(campoEntidade).toString().trimmed();
        return numero.isEmpty() ? QString() : QStringLiteral("Entidade: ") + numero;
    };
    r.pageHeader.items.push_back(entidade);
    r.pageHeader.items.push_back(text(QRectF(0, topo + 1, largura, 6),
                                      QStringLiteral("BENS PATRIMONIAIS - ") + titulo,
                                      Font{10, true}, Qt::AlignHCenter | Qt::AlignVCenter));
    r.pageHeader.height = topo + 8;
}

} // namespace tcerj::anexos
