/*
 * Builds the year's movement statement of the assets. somas and tabelas give four amounts per
 * account: the balance before 1 January, the year's entries and exits, and the balance at 31
 * December. sqlAnalitico groups them by entity, organ, sector and account, and sqlSintetico by
 * account only. Modelo12 binds J three times and Z once (plus the entity code for one entity) and
 * drops rows whose four amounts are all zero. It lays out either one list with titles in the page
 * header, or organ and unit groups with titles and subtotals in the unit header and footer.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The four amounts of a classification; `?` are J, J, J and then Z.
QString somas(bool depreciacao)
{
    // Without depreciacao, entries take only accounts 1231 and 1232, and the closing balance takes
    // those accounts plus every movement of type B. With depreciacao neither filter is added.
    const QString contas =
        QStringLiteral("(SUBSTRING(M.CODIGO_CPL_MOV FROM 1 FOR 4) IN ('1231','1232'))");
    const QString r1 = depreciacao ? QStringLiteral(" ") : QStringLiteral(" AND ") + contas;
    const QString r2 = depreciacao ? QStringLiteral(" ")
                                   : QStringLiteral(" AND ((M.TIPO_MOV = 'B') OR ") + contas +
                                         QStringLiteral(") ");
    // SALDO_ATUAL has no date test of its own: the WHERE of tabelas limits all four sums to
    // movements up to Z. So a movement before J counts in SALDO_ANTERIOR and, when it passes r2,
    // in SALDO_ATUAL too.
    return QStringLiteral("COALESCE(SUM(CASE WHEN M.DATA_MOV < ? THEN M.VALOR_MOV ELSE 0 END), 0) "
                          "AS SALDO_ANTERIOR, COALESCE(SUM(CASE WHEN M.DATA_MOV >= ? AND "
                          "M.TIPO_MOV IN ('A', 'R')") +
           r1 +
           QStringLiteral(" THEN M.VALOR_MOV ELSE 0 END), 0) AS ENTRADAS0, COALESCE(SUM(CASE WHEN "
                          "M.DATA_MOV >= ? AND M.TIPO_MOV = 'B' THEN M.VALOR_MOV ELSE 0 END), 0) "
                          "AS SAIDAS, COALESCE(SUM(CASE WHEN 1 = 1") +
           r2 + QStringLiteral(" THEN M.VALOR_MOV ELSE 0 END), 0) AS SALDO_ATUAL ");
}

// Sector, organ and entity are reached through the movement's own sector (CODIGO_SET_MOV), and the
// account title through the movement's account; the trailing placeholder is Z.
const QString tabelas = QStringLiteral(
    "FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN "
    "PT_CADPATS SP ON SP.CODIGO_SET = M.CODIGO_SET_MOV LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = "
    "SP.CODIGO_DES_SET LEFT JOIN TABEMPRESA EP ON EP.EMPRESA = SP.EMPRESA_SET LEFT JOIN CONPLA_TCE "
    "C ON C.BALCO = M.codigo_cpl_mov WHERE M.DATA_MOV <= ? ");

QString sqlAnalitico(bool depreciacao, bool porEntidade)
{
    // A null account becomes '000000000' and a missing title 'SEM DENOMINAÇÃO'. Rows come out per
    // entity, organ, sector and account.
    return QStringLiteral("SELECT SD.EMPRESA_DES AS EMPRESA, CAST(EP.NOME AS VARCHAR(100)) AS "
                          "DESCR_UNIDADE, M.CODIGO_SET_MOV, CAST(SP.NOSET_SET AS VARCHAR(100)) AS "
                          "DESCR_SUBUNIDADE, COALESCE(M.codigo_cpl_mov, '000000000') AS BALCO, "
                          "COALESCE(C.TITCO, 'SEM DENOMINAÇÃO') AS TITCO, ") +
           somas(depreciacao) + tabelas +
           (porEntidade ? QStringLiteral("AND (SD.EMPRESA_DES = ?) ") : QString()) +
           QStringLiteral("GROUP BY SD.EMPRESA_DES, EP.NOME, M.CODIGO_SET_MOV, SP.NOSET_SET, "
                          "M.codigo_cpl_mov, C.TITCO ORDER BY SD.EMPRESA_DES, EP.NOME, "
                          "M.CODIGO_SET_MOV, M.codigo_cpl_mov");
}

QString sqlSintetico(bool depreciacao, bool porEntidade)
{
    // One row per account over all sectors, with EMPRESA fixed at 1; zero-valued movements are
    // left out before grouping.
    return QStringLiteral("SELECT 1 AS EMPRESA, COALESCE(M.codigo_cpl_mov, '000000000') AS BALCO, "
                          "COALESCE(C.TITCO, 'SEM DENOMINAÇÃO') AS TITCO, ") +
           somas(depreciacao) + tabelas + QStringLiteral("AND (M.VALOR_MOV <> 0) ") +
           (porEntidade ? QStringLiteral("AND (SD.EMPRESA_DES = ?) ") : QString()) +
           QStringLiteral("GROUP BY M.codigo_cpl_mov, C.TITCO ORDER BY M.codigo_cpl_mov");
}

// The four amount columns, in the order of layout columns 2 to 5, shared by the rows, the detail
// items and the sums.
const char *const valores12[] = {"SALDO_ANTERIOR", "ENTRADAS0", "SAIDAS", "SALDO_ATUAL"};

} // namespace

ResultadoAnexo Modelo12(const ContextoAnexo &contexto, const EntradaModelo12 &e)
{
    const ValoresAnexo &v = contexto.valores;
    const QDate j(v.exercicio(), 1, 1), z(v.exercicio(), 12, 31);
    const bool porEntidade = v.umaEntidade();
    // J fills the three date tests of somas and Z the upper limit in tabelas; the entity code
    // fills the optional filter that follows.
    QVariantList parametros{j, j, j, z};
    if (porEntidade)
        parametros << v.entidade.codigo();
    db::Query q(contexto.db);
    if (!q.exec(e.sintetico ? sqlSintetico(e.depreciacao, porEntidade)
                            : sqlAnalitico(e.depreciacao, porEntidade),
                parametros))
        return ResultadoAnexo::falha(q.errorString());

    Report r;
    r.name = QStringLiteral("BENS PATRIMONIAIS - DEMONSTRATIVO DA MOVIMENTAÇÃO");
    r.landscape = true;
    r.noData = NoData::MessagePage;
    while (q.next()) {
        Row row;
        bool algum = false;
        // Each amount goes through centavos, and the row is kept when at least one is non-zero in
        // that form. An account whose four amounts all round to zero never reaches the report.
        for (const char *campo : valores12) {
            const qint64 c = centavos(q.value(QLatin1String(campo)));
            algum = algum || c != 0;
            row.insert(QLatin1String(campo), reais(c));
        }
        if (!algum)
            continue;
        row.insert(QStringLiteral("EMPRESA"), q.value(QStringLiteral("EMPRESA")).toString());
        for (const char *campo : {"BALCO", "TITCO", "DESCR_UNIDADE", "DESCR_SUBUNIDADE"})
            row.insert(QLatin1String(campo), q.value(QLatin1String(campo)).toString().trimmed());
        r.rows.push_back(row);
    }

    const double w = larguraUtil(r);
    const Font normal{7};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const QString periodo = j.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") +
                            z.toString(QStringLiteral("dd/MM/yyyy"));
    cabecalhoPatrimonio(r, contexto,
                        e.sintetico
                            ? QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE ") + periodo
                            : QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DE ") + periodo,
                        QStringLiteral("EMPRESA"), w);

    // Classification, interpretation, previous balance, entries, exits,
    // balance.
    const double x[] = {0, 30, 150, 184, 218, 252, w};
    // For example, col(3, y, h) spans 184.5 to 217.5, the entries column.
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };
    // The previous-balance title shows the last day of the year before. The current-balance title
    // is "31.12." plus the year in the summary version, and v.fimMesBarra() in the detailed one.
    const QString anterior = QStringLiteral("31/12/") + QString::number(v.exercicio() - 1);
    const QString atual =
        e.sintetico ? QStringLiteral("31.12.") + v.textoExercicio() : v.fimMesBarra();
    // The column titles, from `y` down (10 mm).
    auto titulos = [&](Band &b, double y) {
        Item fundo = box(QRectF(0, y, w, 10), 0.2);
        fundo.filled = true;
        b.items.push_back(fundo);
        b.items.push_back(text(QRectF(x[0], y + 0.5, x[1], 4.5), QStringLiteral("Classificação"),
                               titulo, centro));
        b.items.push_back(
            text(QRectF(x[0], y + 5, x[1], 4.5),
                 e.sintetico ? QStringLiteral("Plano") : QStringLiteral("Plano Contas"), titulo,
                 centro));
        b.items.push_back(text(col(1, y, 10), QStringLiteral("Interpretação"), titulo, centro));
        b.items.push_back(text(QRectF(x[2], y, x[3] - x[2], 3.4),
                               QStringLiteral("Saldo Anterior em"), titulo, centro));
        b.items.push_back(text(QRectF(x[2], y + 3.3, x[3] - x[2], 3.4), anterior, titulo, centro));
        b.items.push_back(text(QRectF(x[2], y + 6.6, x[3] - x[2], 3.4), QStringLiteral("Unitário"),
                               titulo, centro));
        // "Movimento do Período" spans the entries and exits columns, so the rule between them at
        // x[4] covers only the lower half (from y + 5).
        b.items.push_back(text(QRectF(x[3], y + 0.5, x[5] - x[3], 4.5),
                               QStringLiteral("Movimento do Período"), titulo, centro));
        b.items.push_back(text(col(3, y + 5, 4.5), QStringLiteral("Entradas"), titulo, centro));
        b.items.push_back(text(col(4, y + 5, 4.5), QStringLiteral("Saídas"), titulo, centro));
        b.items.push_back(
            text(QRectF(x[5], y, x[6] - x[5], 3.4), QStringLiteral("Saldo em"), titulo, centro));
        b.items.push_back(text(QRectF(x[5], y + 3.3, x[6] - x[5], 3.4), atual, titulo, centro));
        b.items.push_back(text(QRectF(x[5], y + 6.6, x[6] - x[5], 3.4), QStringLiteral("Global"),
                               titulo, centro));
        for (int i = 1; i < 6; ++i) {
            const bool baixa = i == 4;
            b.items.push_back(line(QRectF(x[i], baixa ? y + 5 : y, 0, baixa ? 5 : 10)));
        }
    };
    const QString pictureNegativo = QStringLiteral("#,0.00;(#,0.00)");
    auto valor = [&](int i, const char *campo, double y, const Font &f, bool sintetico) {
        Item item = field(col(i, y, 4.5), QLatin1String(campo), f, direita);
        item.format = Format::Picture;
        // In the summary version, the entries, exits and closing-balance columns (i from 3 to 5)
        // use pictureNegativo. The previous balance and every detailed column use pictureValor.
        item.picture = sintetico && i > 2 ? pictureNegativo : pictureValor;
        return item;
    };
    // "A TRANSPORTAR/TOTAL" / "TOTAL GERAL" with the four sums.
    auto totais = [&](Band &b, const QString &legenda, SumScope escopo, int grupo) {
        b.items.push_back(line(QRectF(0, 0.5, w, 0), 0.2));
        b.items.push_back(text(QRectF(x[1], 1, x[2] - x[1] - 2, 5), legenda, negrito, direita));
        for (int i = 0; i < 4; ++i) {
            Item soma = valor(i + 2, valores12[i], 1, negrito, e.sintetico);
            // The field is cleared so the item prints only the sum of its column over the given
            // scope and group index.
            soma.field.clear();
            soma.sum = Sum{QLatin1String(valores12[i]), escopo, grupo};
            b.items.push_back(soma);
        }
        b.height = 7;
    };

    r.detail.height = 5;
    r.detail.items = {
        memo(col(0, 0.5, 4.5), QStringLiteral("BALCO"), normal, Wrap::Characters),
        memo(col(1, 0.5, 4.5), QStringLiteral("TITCO"), normal),
    };
    for (int i = 0; i < 4; ++i)
        r.detail.items.push_back(valor(i + 2, valores12[i], 0.5, normal, e.sintetico));

    if (e.sintetico) {
        // In the summary version the titles start 1 below what the page header already holds, and
        // the header grows by 12 (1 + 10 + 1).
        const double topo = r.pageHeader.height;
        titulos(r.pageHeader, topo + 1);
        r.pageHeader.height = topo + 12;
        // With no groups, the only total is the report-wide sum, still labelled A
        // TRANSPORTAR/TOTAL.
        totais(r.summary, QStringLiteral("A TRANSPORTAR/TOTAL"), SumScope::Report, 0);
    } else {
        // The organ group has no header or footer of its own; the unit group is nested inside it.
        Group orgao;
        orgao.field = QStringLiteral("DESCR_UNIDADE");
        Group unidade;
        unidade.field = QStringLiteral("DESCR_SUBUNIDADE");
        unidade.newPage = e.novaPaginaUnidade;
        unidade.reprintHeader = true;
        Band &cab = unidade.header;
        cab.items = {
            box(QRectF(0, 0, w, 10), 0.2),
            text(QRectF(1, 0, 150, 4), QStringLiteral("Órgão / Entidade"), titulo),
            field(QRectF(1, 4.5, 150, 5), QStringLiteral("DESCR_UNIDADE"), negrito),
            text(QRectF(155, 0, w - 156, 4), QStringLiteral("Unidade de Controle"), titulo),
            field(QRectF(155, 4.5, w - 156, 5), QStringLiteral("DESCR_SUBUNIDADE"), negrito),
        };
        titulos(cab, 11);
        cab.height = 22;
        // The unit footer sums over group index 1, the unit itself, while the report summary sums
        // over the whole report.
        totais(unidade.footer, QStringLiteral("A TRANSPORTAR/TOTAL"), SumScope::Group, 1);
        r.groups = {orgao, unidade};
        totais(r.summary, QStringLiteral("TOTAL GERAL"), SumScope::Report, 0);
    }

    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("12"), w) + 1;
    return {r, QString()};
}

} // namespace tcerj::anexos
