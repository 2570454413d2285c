#pragma once

#include "config/Database.h"
#include "sigfis/Geracao.h"
#include "util/Texto.h"

// Small pieces the file generators share: the bound values of the period,
// the competence of a row and the destination-unit filter of the bidding
// files.
namespace tcerj::sigfis {

inline QString S(const char *s) { return QString::fromUtf8(s); }

// Entity, first day, last day: the values of most statements, in that order.
inline Parametros parametrosPeriodo(const Geracao &g)
{
    return {g.entrada().empresa.trimmed().toInt(), g.inicioPeriodo(), g.fimPeriodo()};
}

// "yyyymm" of a row with the year in `colunaAno` and the month in MES.
inline QString competencia(const db::Query &q, const char *colunaAno = "ANO")
{
    return q.text(QString::fromLatin1(colunaAno)) + ZerosEsquerda(q.text(QStringLiteral("MES")), 2);
}

// Only the main entity sees every destination unit.
inline bool filtraDestino(const Geracao &g) { return g.entrada().empresa != QLatin1String("1"); }

// The destination unit is bound as a value; the cast lets a code longer than
// the cost centre's column simply match nothing, where a bare parameter would
// take the column's width and fail.
inline QString filtro(bool comDestino, const char *alias)
{
    return comDestino ? QStringLiteral("  AND %1.destino = CAST(? AS VARCHAR(1000)) ").arg(QLatin1String(alias))
                      : QString();
}

// Entity, [destination unit], first day, last day; `partes` times for a
// statement made of several selects.
inline Parametros parametros(const Geracao &g, int partes = 1)
{
    Parametros p;
    for (int i = 0; i < partes; ++i) {
        p << g.entrada().empresa.trimmed().toInt();
        if (filtraDestino(g))
            p << g.entrada().destino;
        p << g.inicioPeriodo() << g.fimPeriodo();
    }
    return p;
}

} // namespace tcerj::sigfis
