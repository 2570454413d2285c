/*
 * Turns the typed entity, account and bank of the account lookup into one SELECT over DESCON, with
 * every typed value bound. filtro appends conditions and values in lockstep, so the placeholder
 * order follows the call order: entity, account, then bank.
 */
#include "annexes/PesquisaConta.h"

#include <QStringList>

namespace tcerj::anexos {

namespace {

// The search condition of the lookups on `campo` (chosen by the program).
// Values may be wider than the column: they are compared as long texts.
void filtro(const QString &campo, const QString &texto, QStringList *condicoes,
            QVariantList *valores)
{
    const QStringList termos = texto.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < termos.size(); ++i) {
        const QString termo = termos.at(i).trimmed().toUpper();
        if (termo.isEmpty())
            continue;
        condicoes->append(QStringLiteral("(Upper(CAST(%1 AS VARCHAR(60))) like CAST(? AS "
                                         "VARCHAR(70)))")
                              .arg(campo));
        // The first list entry is a prefix pattern and later ones match anywhere: "ban; cent"
        // gives BAN% and %CENT%. If the first entry trims to empty it is skipped, and the next one
        // still gets the leading %.
        valores->append(i == 0 ? termo + QLatin1Char('%')
                               : QLatin1Char('%') + termo + QLatin1Char('%'));
    }
}

} // namespace

ConsultaContas PesquisaContas(const QString &empresa, const QString &conta, const QString &banco)
{
    QStringList condicoes;
    ConsultaContas c;
    filtro(QStringLiteral("DESCON.EMPRESA"), empresa, &condicoes, &c.valores);
    filtro(QStringLiteral("DESCON.CONTA"), conta, &condicoes, &c.valores);
    if (!banco.trimmed().isEmpty()) {
        condicoes << QStringLiteral("DESCON.BANCO = CAST(? AS VARCHAR(60))");
        c.valores << banco.trimmed();
    }
    c.sql = QStringLiteral("SELECT * FROM DESCON ");
    // With nothing typed, the statement has no WHERE and returns every row.
    if (!condicoes.isEmpty())
        c.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    c.sql += QStringLiteral(" ORDER BY DESCON.RECUR, DESCON.CONTA");
    return c;
}

} // namespace tcerj::anexos
