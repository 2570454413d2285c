/*
 * Builds the landscape A4 report of payments made in function 12 between two dates. Each row is
 * one commitment, payee, object, programme, source and link, with committed and paid amounts
 * summed by the query. PagamentosEducacao builds the SQL conditions and their bound values side by
 * side. It then lays out the header, detail and summary bands through ColunasPagamentos over one
 * set of column edges, runs the statement, and turns each result row into a Row whose keys the
 * detail fields read. filtroPagamentosEducacao writes the header's filter text from the same
 * inputs as the entity, function and FUNDEB conditions.
 */
#include "annexes/ColunasPagamentos.h"
#include "annexes/Modelos.h"

#include "config/Database.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The dates first, then the conditions, every value bound.
QString sqlPagamentosEducacao(const QString &condicoes)
{
    // Everything after the WHERE comes from condicoes, so each condition must begin with AND. The
    // two placeholders of VIEWVAPAG_ORDPG take the period. The sums over VADEM and VAPAG collapse
    // rows that agree on every grouped column, and rows sort by commitment number, commitment
    // date, then payment date.
    return QStringLiteral(
               "SELECT   P.NEMPG, E.DATAE, P.DTPAG, F.NOME, E.PRODU,   D.PROGRAMA, M.NOME AS "
               "PROGRAMA_NOME,   D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC,   "
               "D.VINGRUPO, D.VINCODIGO, V.VINCODIGONOME,   SUM(E.VADEM) AS VADEM,   "
               "SUM(P.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(?, ?) P   INNER JOIN DESPES E     ON "
               "E.PKEMP     = P.PKEMP   INNER JOIN DESDIS D     ON D.FICHA     = P.FICHA   INNER "
               "JOIN DESFOR F     ON F.CODIF     = P.CODIF   LEFT JOIN TABPROGRAMA M ON "
               "M.PROGRAMA  = D.PROGRAMA   LEFT JOIN FONGRUPO G    ON G.FONGRUPO  = D.FONGRUPO   "
               "LEFT JOIN FONCODIGO C   ON C.FONCODIGO = D.FONCODIGO   LEFT JOIN VINCODIGO V   ON "
               "V.VINGRUPO  = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO WHERE     (D.FICHA IS NOT "
               "NULL)") +
           condicoes +
           QStringLiteral(
               " GROUP BY    P.NEMPG, E.DATAE, P.DTPAG, F.NOME, E.PRODU, D.PROGRAMA, M.NOME,    "
               "D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC,    D.VINGRUPO, "
               "D.VINCODIGO, V.VINCODIGONOME ORDER BY 1,2,3 ");
}

// A null value yields an empty string, since toString() of an invalid QVariant is empty; blanks
// around padded columns are dropped.
QString texto(const QVariant &v)
{
    return v.toString().trimmed();
}

} // namespace

QString filtroPagamentosEducacao(const ContextoAnexo &contexto,
                                 const EntradaPagamentosEducacao &entrada)
{
    // Puts the query's entity, function and FUNDEB conditions into words; the budget-type choice
    // goes to the header's tipo instead. With entity 3 and FUNDEB only it reads: Função = 12  -
    // Empresa = 3 - Tipo = "FM","FO".
    QString filtro = QStringLiteral("Função = 12 ");
    if (contexto.valores.umaEntidade())
        filtro +=
            QStringLiteral(" - Empresa = ") + QString::number(contexto.valores.entidade.codigo());
    if (entrada.somenteFundeb)
        filtro += QStringLiteral(" - Tipo = \"FM\",\"FO\"");
    return filtro;
}

ResultadoAnexo PagamentosEducacao(const ContextoAnexo &contexto,
                                  const EntradaPagamentosEducacao &entrada)
{
    // Both dates feed the view's two parameters, so without either no query runs.
    if (!entrada.inicio.isValid() || !entrada.fim.isValid())
        return ResultadoAnexo::falha(semDatasPagamentos);
    const ValoresAnexo &v = contexto.valores;
    QString condicoes;
    // The period comes first among the bound values because the view's placeholders precede every
    // condition. Each later ? must be appended in the same order as its value.
    QVariantList valores{entrada.inicio, entrada.fim};
    if (v.umaEntidade()) {
        condicoes += QStringLiteral(" AND (D.EMPRESA = ?) ");
        valores << v.entidade.codigo();
    }
    condicoes += QStringLiteral(" AND (D.FUNCAO = 12) ");
    if (entrada.somenteFundeb)
        condicoes += QStringLiteral(
            " AND ((UPPER(D.TIPO) = UPPER('FM'))    OR (UPPER(D.TIPO) = UPPER('FO'))) ");
    // Only one flag set narrows by EXTRA; both set, or both clear, keeps budget and extra-budget
    // payments together. Example: orcamentaria true and extraOrcamentaria false keeps EXTRA = 'N'.
    if (entrada.orcamentaria != entrada.extraOrcamentaria)
        condicoes += entrada.orcamentaria ? QStringLiteral(" AND (D.EXTRA ='N') ")
                                          : QStringLiteral(" AND (D.EXTRA ='S') ");

    Report r;
    r.name = tituloPagamentosEducacao;
    r.paper = Paper::A4;
    r.landscape = true;
    const Font normal{7};
    const Font negrito{8, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;

    // Commitment, its date, payee, object, programme, source, committed,
    // payment date, paid.
    const double w = larguraUtil(r);
    // The amounts hold the largest one (NUMERIC(15,2)); the payee wraps.
    const std::vector<double> x{0, 14, 32, 80, 170, 190, 204, 235, 253, w};
    const ColunasPagamentos colunas(x);
    CabecalhoPagamentos cabecalho;
    cabecalho.entidade = contexto.entidade.nome;
    cabecalho.titulo = tituloPagamentosEducacao;
    cabecalho.filtro = filtroPagamentosEducacao(contexto, entrada);
    cabecalho.tipo = tipoDespesa(entrada.orcamentaria, entrada.extraOrcamentaria,
                                 QStringLiteral("ORÇAMENTÁRIA"));
    cabecalho.inicio = entrada.inicio;
    cabecalho.fim = entrada.fim;
    // The nine label groups follow the column order, one or two lines each.
    colunas.cabecalho(r.pageHeader, cabecalho,
                      {{QStringLiteral("Nº do"), QStringLiteral("Empenho")},
                       {QStringLiteral("Data do"), QStringLiteral("Empenho")},
                       {QStringLiteral("Favorecido")},
                       {QStringLiteral("Objeto")},
                       {QStringLiteral("Programa de"), QStringLiteral("Trabalho")},
                       {QStringLiteral("Fonte")},
                       {QStringLiteral("Valor"), QStringLiteral("Empenhado")},
                       {QStringLiteral("Data do"), QStringLiteral("Pagamento")},
                       {QStringLiteral("Valor Pago")}});

    r.detail.height = 5;
    r.detail.items = {
        colunas.campo(0, QStringLiteral("NEMPG"), normal, centro),
        colunas.data(1, QStringLiteral("DATAE"), normal),
        memo(colunas.celula(2, 0.5, 4), QStringLiteral("NOME"), normal),
        memo(colunas.celula(3, 0.5, 4), QStringLiteral("PRODU"), normal),
        colunas.campo(4, QStringLiteral("PROGRAMA"), normal, centro),
        colunas.campo(5, QStringLiteral("FONCODIGO"), normal, centro),
        colunas.valor(6, QStringLiteral("VADEM"), normal),
        colunas.data(7, QStringLiteral("DTPAG"), normal),
        colunas.valor(8, QStringLiteral("VAPAG"), normal),
    };

    Band &s = r.summary;
    s.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    // The label spans x[4] to x[6], left of the committed and paid totals.
    s.items.push_back(
        text(QRectF(x[4], 1, x[6] - x[4], 5), QStringLiteral("Total Geral"), negrito));
    s.items.push_back(colunas.total(6, QStringLiteral("VADEM"), negrito));
    s.items.push_back(colunas.total(8, QStringLiteral("VAPAG"), negrito));
    s.height = 7;
    // The footer height is what rodapeAssinaturas returns plus 1, and the signatures are dated
    // from the period's end.
    r.pageFooter.height =
        rodapeAssinaturas(r.pageFooter, 1, DatadoEm(contexto, entrada.fim), QString(), w) + 1;

    db::Query q(contexto.db);
    if (!q.exec(sqlPagamentosEducacao(condicoes), valores))
        return ResultadoAnexo::falha(q.errorString());
    while (q.next()) {
        Row row;
        // Keys match the field names the detail items read; dates stay QDate so colunas.data can
        // format them.
        row.insert(QStringLiteral("NEMPG"), texto(q.value(QStringLiteral("NEMPG"))));
        row.insert(QStringLiteral("DATAE"), q.value(QStringLiteral("DATAE")).toDate());
        row.insert(QStringLiteral("DTPAG"), q.value(QStringLiteral("DTPAG")).toDate());
        for (const char *campo : {"NOME", "PRODU", "PROGRAMA", "PROGRAMA_NOME", "FONGRUPO",
                                  "FONCODIGO", "VINGRUPO", "VINCODIGO", "VINCODIGONOME"})
            row.insert(QLatin1String(campo), texto(q.value(QLatin1String(campo))));
        // Amounts pass through centavos and then reais, the same conversion QuadroA uses for its
        // source columns.
        row.insert(QStringLiteral("VADEM"), reais(centavos(q.value(QStringLiteral("VADEM")))));
        row.insert(QStringLiteral("VAPAG"), reais(centavos(q.value(QStringLiteral("VAPAG")))));
        r.rows.push_back(row);
    }
    return {r, QString()};
}

} // namespace tcerj::anexos
