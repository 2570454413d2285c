/*
 * Builds the Annex IX report, the payments of a period listed per commitment with their paid
 * amounts, discounts, paying account and cheque, and the tree of link groups and codes that feeds
 * its link boxes. AnexoIX turns the entry into SQL conditions with bound values in placeholder
 * order, lays out the header, detail and summary bands through ColunasPagamentos, then runs the
 * query. It filters the rows on the bank account and fills report rows with each entity's name,
 * read once per entity code. PesquisaVinculos runs one of three queries and folds its rows into
 * group nodes, each holding its code nodes.
 */
#include "annexes/ColunasPagamentos.h"
#include "annexes/Modelos.h"

#include "config/Database.h"

#include <QHash>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The payments of the period (the two dates bound first), then the
// conditions of the window, every value bound.
QString sqlAnexoIX(const QString &condicoes)
{
    // The view's two placeholders come before every placeholder in `condicoes`, so the bound
    // values must start with the two dates; `condicoes` is appended after "DD.FICHA IS NOT NULL"
    // and so must begin with " and ". ORDER BY 1,2 is Empresa then NEMPG.
    return QStringLiteral(
               "SELECT   dd.Empresa as Empresa, VW.NEMPG, DP.DATAE, VW.VAPAG, VW.DESCO, "
               "VW.DTPAG,   (SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS "
               "CONTA,   (select first 1 CHEQN from CHEQORD where CHEQORD.ORDPG=VW.ORDPG) as "
               "NROCHEQUE,   DP.PROC, DF.NOME FROM   VIEWVAPAG_ORDPG(?, ?) VW   INNER JOIN DESPES "
               "DP ON DP.PKEMP = VW.PKEMP   INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA   INNER "
               "JOIN DESFOR DF ON DF.CODIF = VW.CODIF WHERE   DD.FICHA IS NOT NULL ") +
           condicoes + QStringLiteral(" ORDER BY 1,2, VW.DTPAG ");
}

// A link column as the tree writes it: its text, left-padded with zeros to
// three characters (a number 2 and a text "002" both read "002").
QString codigoVinculo(const QString &coluna)
{
    // TRIM after the cast drops the padding a fixed-width column carries, so "2  " is measured as
    // one character.
    const QString t = QStringLiteral("TRIM(CAST(%1 AS VARCHAR(20)))").arg(coluna);
    // Only shorter texts are padded: "2" becomes "002" while "1234" stays "1234".
    return QStringLiteral("(CASE WHEN CHAR_LENGTH(%1) < 3 THEN LPAD(%1, 3, '0') ELSE %1 END)")
        .arg(t);
}

QString texto(const QVariant &v)
{
    // A null value converts to an empty string, so missing columns read as "".
    return v.toString().trimmed();
}

} // namespace

// Both kinds checked gives an empty text and neither gives `semEscolha`; only a single choice
// names the kind.
QString tipoDespesa(bool orcamentaria, bool extraOrcamentaria, const QString &semEscolha)
{
    if (orcamentaria && extraOrcamentaria)
        return QString();
    if (orcamentaria)
        return QStringLiteral("ORÇAMENTÁRIA");
    if (extraOrcamentaria)
        return QStringLiteral("EXTRA ORÇAMENTÁRIA");
    return semEscolha;
}

QString filtroAnexoIX(const EntradaAnexoIX &entrada)
{
    // Without a group there is no filter text, and the header then hides its filter line. Group
    // "002", code "010" and account "1234" give "VINGRUPO = 002 VINCODIGO = 010 - CONTA BANCÁRIA:
    // 1234 -".
    if (entrada.vinGrupo.trimmed().isEmpty())
        return QString();
    QString filtro = QStringLiteral("VINGRUPO = ") + entrada.vinGrupo.trimmed() +
                     QStringLiteral(" VINCODIGO = ") + entrada.vinCodigo.trimmed();
    if (!entrada.conta.trimmed().isEmpty())
        filtro +=
            QStringLiteral(" - CONTA BANCÁRIA: ") + entrada.conta.trimmed() + QStringLiteral(" -");
    return filtro;
}

ResultadoAnexo AnexoIX(const ContextoAnexo &contexto, const EntradaAnexoIX &entrada)
{
    // Both dates are required before any SQL is built or run, because they are the view's
    // parameters.
    if (!entrada.inicio.isValid() || !entrada.fim.isValid())
        return ResultadoAnexo::falha(semDatasPagamentos);
    const QString grupo = entrada.vinGrupo.trimmed();
    const QString codigo = entrada.vinCodigo.trimmed();

    // The link boxes hold the three characters of the tree ("002"): a group
    // given is every payment whose group begins with it; none, any linked
    // payment. The column is compared as text of at least three characters,
    // so the match is the same whether the database keeps it as text or as
    // a number.
    QString condicoes;
    // Values are appended in the same order as their placeholders in the SQL: the two dates, then
    // entity, group and code as each is added.
    QVariantList valores{entrada.inicio, entrada.fim};
    const ValoresAnexo &v = contexto.valores;
    // With every entity consolidated no company condition is added, so all entities' payments are
    // read.
    if (v.umaEntidade()) {
        condicoes += QStringLiteral(" and DD.Empresa = ? ");
        valores << v.entidade.codigo();
    }
    if (grupo.isEmpty()) {
        // With no group the only condition is that a link group exists.
        condicoes += QStringLiteral(" and DP.vingrupo IS NOT NULL ");
    } else {
        // A prefix match: group "00" matches "002" and "009" after padding.
        condicoes += QStringLiteral(" and ") + codigoVinculo(QStringLiteral("DP.vingrupo")) +
                     QStringLiteral(" STARTING WITH ? ");
        valores << grupo;
    }
    if (!codigo.isEmpty()) {
        condicoes += QStringLiteral(" and ") + codigoVinculo(QStringLiteral("DP.vincodigo")) +
                     QStringLiteral(" STARTING WITH ? ");
        valores << codigo;
    }
    // Exactly one kind checked filters DD.extra; both or neither leave both kinds in.
    if (entrada.orcamentaria != entrada.extraOrcamentaria)
        condicoes += entrada.orcamentaria ? QStringLiteral(" and DD.extra ='N' ")
                                          : QStringLiteral(" and DD.extra ='S' ");

    Report r;
    r.name = tituloAnexoIX;
    r.paper = Paper::Carta;
    r.landscape = true;
    const Font normal{8};
    const Font negrito{8, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;

    // Commitment, its date, paid, discounts, payment date, account,
    // document, creditor.
    const double w = larguraUtil(r);
    // The amounts hold the largest one (NUMERIC(15,2)); the creditor wraps.
    const ColunasPagamentos colunas({0, 18, 38, 72, 106, 126, 150, 168, w});
    const int codEmp = v.entidade.codigo();
    CabecalhoPagamentos cabecalho;
    const QString nomeEscolhida = contexto.entidade.nome;
    // Captured by value, because the report returned keeps the function after this call's locals
    // are gone. A code of 0 takes each page's name from its rows.
    cabecalho.entidadeDaPagina = [codEmp, nomeEscolhida](const Row &row) -> QVariant {
        return codEmp != 0 ? nomeEscolhida : row.value(QStringLiteral("NOMEENTIDADE")).toString();
    };
    cabecalho.titulo = tituloAnexoIX;
    cabecalho.filtro = filtroAnexoIX(entrada);
    cabecalho.tipo = tipoDespesa(entrada.orcamentaria, entrada.extraOrcamentaria,
                                 QStringLiteral("Orçamentário"));
    cabecalho.inicio = entrada.inicio;
    cabecalho.fim = entrada.fim;
    // The eight titles map to columns 0..7 by position, in the same order as the detail items.
    colunas.cabecalho(r.pageHeader, cabecalho,
                      {{QStringLiteral("Nº do"), QStringLiteral("Empenho")},
                       {QStringLiteral("Data do"), QStringLiteral("Empenho")},
                       {QStringLiteral("Valor Pago")},
                       {QStringLiteral("Descontos")},
                       {QStringLiteral("Data do"), QStringLiteral("Pagamento")},
                       {QStringLiteral("Conta"), QStringLiteral("Pagadora")},
                       {QStringLiteral("Nº do"), QStringLiteral("Documento")},
                       {QStringLiteral("Credor")}});

    // Each detail cell sits 0.5 mm down and is 4 mm high, inside this 5 mm band.
    r.detail.height = 5;
    r.detail.items = {
        colunas.campo(0, QStringLiteral("NEMPG"), normal, centro),
        colunas.data(1, QStringLiteral("DATAE"), normal),
        colunas.valor(2, QStringLiteral("VAPAG"), normal),
        colunas.valor(3, QStringLiteral("DESCO"), normal),
        colunas.data(4, QStringLiteral("DTPAG"), normal),
        colunas.campo(5, QStringLiteral("CONTA"), normal, centro),
        colunas.campo(6, QStringLiteral("NROCHEQUE"), normal, centro),
        memo(colunas.celula(7, 0.5, 4), QStringLiteral("NOME"), normal),
    };

    // Without an entity each entity's payments start a page of their own,
    // headed with its name.
    if (codEmp == 0) {
        // Grouping on EMPRESA works because the SQL orders by it first, so each entity's rows
        // arrive together.
        Group porEntidade;
        porEntidade.field = QStringLiteral("EMPRESA");
        porEntidade.newPage = true;
        r.groups = {porEntidade};
    }

    Band &s = r.summary;
    s.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    s.items.push_back(text(colunas.celula(0, 1, 5), QStringLiteral("Total Geral"), negrito));
    // Both totals add the converted values stored in the rows, over the whole report.
    s.items.push_back(colunas.total(2, QStringLiteral("VAPAG"), negrito));
    s.items.push_back(colunas.total(3, QStringLiteral("DESCO"), negrito));
    s.height = rodapeAssinaturas(s, 8, DatadoEm(contexto, entrada.fim), QString(), w) + 1;

    db::Query q(contexto.db);
    // A failed query gives the database's error text as the failure.
    if (!q.exec(sqlAnexoIX(condicoes), valores))
        return ResultadoAnexo::falha(q.errorString());
    // The account is matched here on the rows rather than in SQL. A payment with no cheque row has
    // an empty CONTA, so it drops out whenever an account is given.
    const QString conta = entrada.conta.trimmed();
    // Caches entity names so DadosEntidade is read once per entity code rather than once per row.
    QHash<int, QString> nomes;
    while (q.next()) {
        if (!conta.isEmpty() && texto(q.value(QStringLiteral("CONTA"))) != conta)
            continue;
        Row row;
        const int empresa = q.value(QStringLiteral("EMPRESA")).toInt();
        if (!nomes.contains(empresa))
            nomes.insert(empresa, DadosEntidade(contexto.db, empresa, contexto.cliente).nome);
        row.insert(QStringLiteral("EMPRESA"), empresa);
        row.insert(QStringLiteral("NOMEENTIDADE"), nomes.value(empresa));
        row.insert(QStringLiteral("NEMPG"), texto(q.value(QStringLiteral("NEMPG"))));
        row.insert(QStringLiteral("DATAE"), q.value(QStringLiteral("DATAE")).toDate());
        row.insert(QStringLiteral("DTPAG"), q.value(QStringLiteral("DTPAG")).toDate());
        row.insert(QStringLiteral("VAPAG"), reais(centavos(q.value(QStringLiteral("VAPAG")))));
        row.insert(QStringLiteral("DESCO"), reais(centavos(q.value(QStringLiteral("DESCO")))));
        // The remaining columns are stored as trimmed text under the same names the query returns.
        for (const char *campo : {"CONTA", "NROCHEQUE", "PROC", "NOME"})
            row.insert(QLatin1String(campo), texto(q.value(QLatin1String(campo))));
        r.rows.push_back(row);
    }
    // An empty error string marks success.
    return {r, QString()};
}

// The search term wins over `somenteComFicha`. The rows must arrive grouped, because a group node
// is opened only when the group text changes.
QList<VinculoArvore> PesquisaVinculos(const QSqlDatabase &db, const QString &textoPesquisa,
                                      bool somenteComFicha, QString *erro)
{
    QString sql;
    QVariantList valores;
    // Upper-cased to match Upper(...) in the SQL and wrapped in % so any part of the name matches.
    const QString termo = textoPesquisa.trimmed().toUpper();
    if (!termo.isEmpty()) {
        sql = QStringLiteral(
            "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
            "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO WHERE (Upper(VINCODIGO.VINCODIGONOME) like "
            "CAST(? AS VARCHAR(200))) ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME");
        valores << QLatin1Char('%') + termo + QLatin1Char('%');
    } else if (somenteComFicha) {
        // The inner join here leaves out codes without a group row, which the left joins of the
        // other two queries keep with an empty group name.
        sql = QStringLiteral(
            "SELECT VINCODIGO.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO INNER JOIN VINGRUPO ON "
            "VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO WHERE EXISTS (SELECT 1 FROM RECDIS WHERE "
            "RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR "
            "EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
            "DESDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON WHERE "
            "DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = VINCODIGO.VINCODIGO) "
            "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");
    } else {
        sql = QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN "
                             "VINGRUPO ON VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY "
                             "VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
    }
    QList<VinculoArvore> arvore;
    db::Query q(db);
    if (!q.exec(sql, valores)) {
        // An empty list also means no rows matched; only `*erro` tells a failure, and it is left
        // untouched on success.
        if (erro)
            *erro = q.errorString();
        return arvore;
    }
    // Codes are shown with three digits, as the link boxes take them.
    auto tres = [](const QVariant &v) {
        // Pads on the left: "2" becomes "002", while longer codes stay whole.
        return QStringLiteral("%1").arg(v.toString().trimmed(), 3, QLatin1Char('0'));
    };
    while (q.next()) {
        const QString grupo = tres(q.value(QStringLiteral("VINGRUPO")));
        const QString textoGrupo =
            grupo + QStringLiteral("   ") + texto(q.value(QStringLiteral("VINGRUPONOME")));
        // The node is compared by its whole text, code and name, for example "002   SAÚDE".
        if (arvore.isEmpty() || arvore.last().texto != textoGrupo)
            arvore.append(VinculoArvore{textoGrupo, grupo, QString(), {}});
        const QString codigo = tres(q.value(QStringLiteral("VINCODIGO")));
        // Each code node reads like "002 010   NAME" and keeps its group and code apart for the
        // link boxes.
        arvore.last().codigos.append(
            VinculoArvore{grupo + QLatin1Char(' ') + codigo + QStringLiteral("   ") +
                              texto(q.value(QStringLiteral("VINCODIGONOME"))),
                          grupo,
                          codigo,
                          {}});
    }
    return arvore;
}

} // namespace tcerj::anexos
