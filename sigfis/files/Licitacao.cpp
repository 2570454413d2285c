/*
 * Builds the four bid files. Each Layout function returns a fixed-width record description held in
 * a function-local static, and each Sql function returns the statement whose rows fill that
 * record. Each Passo function returns a step whose lambda inserts derived values into Derivados
 * under "@" names that the layouts read. StatusCotacao keeps COTACAO's status rule apart from its
 * lambda and works on plain QVariants.
 */
#include "sigfis/files/Licitacao.h"

#include "sigfis/Catalogo.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

#include <QDate>
#include <QHash>

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

// The second number is the record width: the last field's start plus its width minus one (598 + 8
// - 1 = 605). Each field starts where the previous one ends, so changing a width shifts every
// later start and the total. The static is built on the first call, and the returned reference
// stays valid for the whole run.
const Layout &LayoutLicitaca()
{
    static const Layout l{
        S("LICITACA.TXT"),
        605,
        {{1, 4, R::Numero, S("@UG")},
         {5, 36, R::TextoLivre, S("NUMLIC")},
         Restrito({41, 8, R::Data, S("DTENC")}, Dominio::DataDoMes),
         {49, 8, R::Branco, QString()},
         {57, 40, R::Texto, S("NROPUBL")},
         {97, 50, R::Branco, QString()},
         {147, 300, R::TextoSemQuebras, S("DISCR")},
         {447, 16, R::Branco, QString()},
         Restrito({463, 2, R::Numero, S("@MODALIDADE")}, Dominio::ModalidadeLicitacao),
         {465, 18, R::Branco, QString()},
         {483, 16, R::Texto, S("NUMPRO")},
         {499, 6, R::Numero, S("ANO"), Competencia, S("MES")},
         {505, 16, R::Valor, S("VALOR")},
         {521, 1, R::TextoLivre, S("@JULGAMENTO")},
         {522, 1, R::Constante, S("9")},
         {523, 1, R::Constante, S("1")},
         {524, 16, R::Branco, QString()},
         {540, 8, R::Data, S("DTHOM")},
         {548, 50, R::Branco, QString()},
         {598, 8, R::Data, S("DATAE")}}};
    return l;
}

// NUMLIC comes first and UG second here, the reverse of LICITACA. @SEQUENCIA is filled by
// PassoPublic.
const Layout &LayoutPublic()
{
    static const Layout l{S("PUBLIC.TXT"),
                          110,
                          {{1, 36, R::TextoLivre, S("NUMLIC")},
                           {37, 4, R::Numero, S("@UG")},
                           Restrito({41, 8, R::Data, S("DTPUB")}, Dominio::DataDoMes),
                           {49, 6, R::Numero, S("@SEQUENCIA")},
                           {55, 50, R::Texto, S("NOMPUBL")},
                           {105, 6, R::Numero, S("ANO"), Competencia, S("MES")}}};
    return l;
}

// UNID1 is empty for lots, because the lot half of SqlItemLic selects '' for it.
const Layout &LayoutItemLic()
{
    static const Layout l{S("ITEMLIC.TXT"),
                          139,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 36, R::TextoLivre, S("NUMLIC")},
                           {41, 6, R::Numero, S("ITEM")},
                           {47, 60, R::Texto, S("DISC1")},
                           Restrito({107, 8, R::Data, S("DTENC")}, Dominio::DataDoMes),
                           {115, 16, R::Valor, S("QUAN1")},
                           {131, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {137, 3, R::Texto, S("UNID1")}}};
    return l;
}

// @STATUS is filled by PassoCotacao. SUBEM is selected but has no field of its own and only feeds
// the status.
const Layout &LayoutCotacao()
{
    static const Layout l{S("COTACAO.TXT"),
                          115,
                          {{1, 36, R::TextoLivre, S("NUMLIC")},
                           {37, 4, R::Numero, S("@UG")},
                           {41, 14, R::Digitos, S("INSMF")},
                           {55, 6, R::Numero, S("ITEM")},
                           {61, 32, R::Branco, QString()},
                           {93, 1, R::TextoLivre, S("@STATUS")},
                           {94, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {100, 16, R::Valor, S("VAUN1")}}};
    return l;
}

// DISTINCT is needed because the join with CADPRO yields one row per product line of the bid,
// while only bid columns are selected. Only bids with DTADJ set and MODLIC outside 'DIS1' and
// 'INE9' pass. ANO and MES come from DTENC, the same date the period filter tests. MODLIC and
// DISCR7 feed PassoLicitaca.
QString SqlLicitaca(bool comDestino)
{
    return S("SELECT DISTINCT A.PROCLIC AS NUMLIC, A.MODLIC, A.DISCR7, A.DTENC, A.NROPUBL, "
             "A.DISCR, "
             "A.NUMPRO, EXTRACT(YEAR FROM A.DTENC) AS ANO, EXTRACT(MONTH FROM A.DTENC) AS MES, "
             "A.VALOR, "
             "A.DTHOM, A.DATAE FROM CADPRO B INNER JOIN cadlic A on A.numlic = B.numlic INNER JOIN "
             "centrocusto C on C.codccusto = B.codccusto WHERE A.modlic NOT IN ('DIS1','INE9') AND "
             "A.DTADJ IS NOT NULL AND C.EMPRESA = ? ") +
           filtro(comDestino, "c") + S("AND A.DTENC >= ? AND A.DTENC <= ?");
}

// A bid is chosen by its publication date, not DTENC, and it counts whether or not it was
// adjudicated.
QString SqlPublic(bool comDestino)
{
    return S("SELECT DISTINCT A.PROCLIC AS NUMLIC, A.DTPUB, A.NOMPUBL, EXTRACT(YEAR FROM A.DTPUB) "
             "AS ANO, "
             "EXTRACT(MONTH FROM A.DTPUB) AS MES FROM CADLIC A INNER JOIN CADPRO B on B.numlic = "
             "A.numlic INNER JOIN centrocusto C on C.codccusto = B.codccusto WHERE (A.DTPUB IS NOT "
             "NULL) "
             "AND C.empresa = ? ") +
           filtro(comDestino, "c") + S("AND (A.DTPUB >= ? AND A.DTPUB <= ?)");
}

// The query has two halves joined by UNION ALL. When DISCR7 contains GLOBAL, ignoring case and
// edge spaces, the bid is listed per final lot: QUAN1 is summed over the other eight columns, and
// the description falls back to 'LOTE ' plus the lot number when CADLOTELIC has no row for it.
// Every other bid is listed item by item with the stock item's description and unit.
QString SqlItemLic(bool comDestino)
{
    // This filter is built once and placed in both halves, so lots and items pass the same
    // destination filter.
    const QString f = filtro(comDestino, "C");
    return S("SELECT DISTINCT D.EMPRESA, L.PROCLIC AS NUMLIC, CF.ITEMP AS ITEM, Coalesce(CL.descr, "
             "'LOTE "
             "'||CF.ITEMP) as DISC1, L.DTENC, EXTRACT(YEAR FROM L.DTENC) AS ANO, EXTRACT(MONTH "
             "FROM "
             "L.DTENC) AS MES, '' as UNID1, Sum(A.QUAN1) as QUAN1 FROM CADPRO A left join "
             "CADPRO_FINAL CF "
             "on CF.NUMLIC = A.NUMLIC AND CF.ULT_SESSAO = A.ULT_SESSAO AND CF.CODIF = A.CODIF AND "
             "CF.ITEMP = A.ITEMP left JOIN CADLOTELIC CL ON CL.NUMLIC = A.NUMLIC and CL.lotelic = "
             "LPAD(CF.itemp, 8, '0') INNER JOIN CADEST E ON E.CADPRO = A.CADPRO INNER JOIN CADLIC "
             "L ON "
             "L.NUMLIC = A.NUMLIC LEFT JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN centrocusto C "
             "on "
             "C.codccusto = A.codccusto WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) ") +
           f +
           S("AND (L.DTENC IS NOT NULL) AND (L.DTENC >= ? AND L.DTENC <= ?) and "
             "TRIM(UPPER(L.DISCR7)) "
             "like '%GLOBAL%' group by 1,2,3,4,5,6, 7,8 Union all SELECT DISTINCT D.EMPRESA, "
             "L.PROCLIC "
             "AS NUMLIC, A.ITEM, E.DISC1, L.DTENC, EXTRACT(YEAR FROM L.DTENC) AS ANO, "
             "EXTRACT(MONTH FROM "
             "L.DTENC) AS MES, E.UNID1, A.QUAN1 FROM CADPRO A INNER JOIN CADEST E ON E.CADPRO = "
             "A.CADPRO INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC LEFT JOIN DESDIS D ON D.FICHA = "
             "A.FICHA INNER JOIN centrocusto C on C.codccusto = A.codccusto WHERE (C.EMPRESA = ? "
             "OR "
             "C.EMPRESA IS NULL) ") +
           f +
           S("AND (L.DTENC IS NOT NULL) AND (L.DTENC >= ? AND L.DTENC <= ?) and "
             "TRIM(UPPER(L.DISCR7)) "
             "not like '%GLOBAL%'");
}

// For GLOBAL bids, ITEM is the final lot number and VAUN1 is the sum of that lot's final values in
// CADPRO_FINAL. For other bids, CADPRO's item and unit price are used, with a missing price read
// as 0. ANO and MES come from DATAE, while the period filter tests DTENC. Rows are ordered by bid,
// supplier, item.
QString SqlCotacao(bool comDestino)
{
    return S("SELECT DISTINCT CADLIC.PROCLIC AS NUMLIC, DESDIS.EMPRESA, DESFOR.INSMF, case when "
             "TRIM(UPPER(CADLIC.DISCR7)) like '%GLOBAL%' then (select cf.itemp from CADPRO_FINAL "
             "cf where "
             "cf.numlic = cadpro.numlic and cf.ult_sessao = cadpro.ult_sessao and cf.codif = "
             "cadpro.codif "
             "and cf.itemp = cadpro.itemp ) else CADPRO.ITEM end as ITEM, COALESCE(CADPRO.SUBEM, "
             "0) AS "
             "SUBEM, EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS "
             "MES, "
             "case when TRIM(UPPER(CADLIC.DISCR7)) like '%GLOBAL%' then (select "
             "SUM(COALESCE(cf.vatof, 0)) "
             "from CADPRO_FINAL cf where cf.numlic = cadpro.numlic and cf.ult_sessao = "
             "cadpro.ult_sessao "
             "and cf.codif = cadpro.codif and cf.itemp = cadpro.itemp ) else "
             "COALESCE(CADPRO.VAUN1, 0) end "
             "AS VAUN1 FROM CADPRO INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC INNER JOIN "
             "CADEST ON "
             "CADPRO.CADPRO = CADEST.CADPRO INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF LEFT "
             "JOIN "
             "DESDIS ON DESDIS.FICHA = CADPRO.FICHA INNER JOIN CENTROCUSTO C ON C.CODCCUSTO = "
             "CADPRO.CODCCUSTO WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) ") +
           filtro(comDestino, "C") +
           S("AND (CADLIC.DTADJ IS NOT NULL) AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) ORDER "
             "BY "
             "CADLIC.PROCLIC, DESFOR.CODIF, CADPRO.ITEM");
}

// The checks run in order, so a winner outranks a missing price. SUBEM 1 with VAUN1 0 gives "1".
// SUBEM null or 0 with VAUN1 null or 0.0 gives "6". SUBEM 0 with VAUN1 12.5 gives "2".
QString StatusCotacao(const QVariant &subem, const QVariant &vaun1)
{
    if (!subem.isNull() && subem.toInt() == 1)
        return S("1");
    if (vaun1.isNull() || vaun1.toDouble() == 0.0)
        return S("6");
    return S("2");
}

// Maps each row's MODLIC and DISCR7 texts to the court's codes. The empty list means the file runs
// no auxiliary query.
PassoArquivo PassoLicitaca(ContextoArquivo &)
{
    // A modality or criterion outside the court's tables leaves its field
    // blank: nothing from an earlier record is carried over.
    const auto prepara = [](const db::Query &q, Derivados &d) {
        d.insert(S("@MODALIDADE"), ModalidadeLicitacao(q.text(QStringLiteral("MODLIC"))));
        d.insert(S("@JULGAMENTO"), TipoJulgamento(q.text(QStringLiteral("DISCR7"))));
    };
    return {prepara, {}};
}

// The counter is a copy held inside the mutable lambda. It starts at 0 and is incremented before
// use, so the first row gets "1" and the second "2". A new PassoPublic call starts a new count.
PassoArquivo PassoPublic(ContextoArquivo &)
{
    int sequencia = 0;
    const auto prepara = [sequencia](const db::Query &, Derivados &d) mutable {
        d.insert(S("@SEQUENCIA"), QString::number(++sequencia));
    };
    return {prepara, {}};
}

PassoArquivo PassoCotacao(ContextoArquivo &)
{
    // SUBEM and VAUN1 are read as raw values, not text, so StatusCotacao can tell a null apart
    // from 0.
    const auto prepara = [](const db::Query &q, Derivados &d) {
        d.insert(S("@STATUS"),
                 StatusCotacao(q.value(QStringLiteral("SUBEM")), q.value(QStringLiteral("VAUN1"))));
    };
    return {prepara, {}};
}

} // namespace tcerj::sigfis
