/*
 * Builds the inventory report of the assets held on 31 December of the chosen year. sqlModelo11
 * assembles one query that returns a row per asset with its type, organ, control unit, register
 * fields and accumulated value. Modelo11 runs it with the position date bound twice, plus the
 * entity code when one entity is selected, and copies each result row into the report. It then
 * lays out three nested groups (organ, control unit, type), the detail columns, the summary totals
 * and the signature footer. ordensModelo11 lists the labels of the eight sort choices in the same
 * order as the ordens array.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Texto.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The single type used when movable and immovable assets are not separated. Its trailing blank
// stays in the TIPO rows. With blanks removed it matches neither BENSMOVEIS nor BENSIMOVEIS, so
// the separated totals stay zero in that mode.
const QString tipoUnico = QStringLiteral("BENS MOVEIS E IMOVEIS ");

// Positions of the select list below: 1 TIPO, 2 EMPRESA, 3 CODIGO_PAT_MOV,
// 5 DESCR_UNIDADE, 6 DESCR_SUBUNIDADE, 7 DISCR_PAT, 8 BALCO_PAT,
// 9 CODIGO_GRU_PAT, 10 CHAPA_PAT, 11 QUAN_PAT, 12 OBS_PAT, 13 VALOR,
// 14 DATA_MOV.
QString sqlModelo11(const EntradaModelo11 &e, bool porEntidade)
{
    // With separaMoveis the type comes from the first four digits of the asset's account: 1231
    // gives BENS MOVEIS, 1232 gives BENS IMOVEIS, and anything else an empty type. Otherwise every
    // row gets tipoUnico as a quoted SQL literal.
    const QString tipo =
        e.separaMoveis
            ? QStringLiteral(
                  "  CASE WHEN P.codigo_cpl_pat LIKE '1231%' THEN 'BENS MOVEIS'   "
                  "WHEN P.codigo_cpl_pat LIKE '1232%' THEN 'BENS IMOVEIS'   ELSE '' END ")
            : QStringLiteral("'") + tipoUnico + QStringLiteral("'");
    // Unless depreciacao is set, the summed value takes only movements of type B or whose account
    // starts with 1231 or 1232. With depreciacao, every movement up to the position date counts;
    // the lone blank keeps the SQL text spaced.
    const QString restricao =
        e.depreciacao ? QStringLiteral(" ")
                      : QStringLiteral(" AND ((PT_MOVBEM.TIPO_MOV = 'B') OR "
                                       "(SUBSTRING(PT_MOVBEM.CODIGO_CPL_MOV FROM 1 FOR 4) IN "
                                       "('1231','1232'))) ");
    // The chosen order inside each organ, control unit and type: a group is
    // printed whole, once.
    static const char *const ordens[] = {"8", "9, 10", "7", "3", "11", "13", "13", "12"};
    // An out-of-range order falls back to choice 0. For example, ordem 1 yields ORDER BY 5, 6, 1,
    // 9, 10, 3, 14: organ, unit, type, group and plate, asset code, acquisition date.
    const int i = e.ordem >= 0 && e.ordem < 8 ? e.ordem : 0;
    // One row per asset: its first acquisition up to P (the derived table M)
    // places it; its value is the sum of its movements up to P.
    return QStringLiteral("SELECT ") + tipo +
           QStringLiteral(
               " as TIPO,   SD.EMPRESA_DES as EMPRESA,   M.CODIGO_PAT_MOV,   "
               "CAST(P.CODIGO_SET_ATU_PAT AS VARCHAR(10)) AS UNIDADE,   CAST(SP.NOSET_SET AS "
               "VARCHAR(100)) AS DESCR_UNIDADE,   CAST(SD.NAUNI_DES AS VARCHAR(100)) AS "
               "DESCR_SUBUNIDADE,   P.DISCR_PAT,   P.codigo_cpl_pat as BALCO_PAT,   "
               "P.CODIGO_GRU_PAT,   P.CHAPA_PAT,   P.QUAN_PAT,   P.OBS_PAT,   "
               "COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM            WHERE    "
               "         ((PT_MOVBEM.DATA_MOV <= ?)        ") +
           restricao +
           QStringLiteral(
               "            AND (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV))),0) AS VALOR,   "
               "M.DATA_MOV FROM   (SELECT A.CODIGO_PAT_MOV, MIN(A.DATA_MOV) AS DATA_MOV FROM "
               "PT_MOVBEM A WHERE A.TIPO_MOV = 'A' AND A.DATA_MOV <= ? GROUP BY "
               "A.CODIGO_PAT_MOV) M   INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = "
               "M.CODIGO_PAT_MOV   LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = "
               "P.CODIGO_SET_ATU_PAT   LEFT  JOIN PT_CADPATD SD ON SD.CODIGO_DES = "
               "SP.CODIGO_DES_SET WHERE   P.codigo_cpl_pat is not null ") +
           (porEntidade ? QStringLiteral(" AND (SD.EMPRESA_DES = ?) ") : QString()) +
           QStringLiteral("ORDER BY 5, 6, 1, ") + QLatin1String(ordens[i]) +
           QStringLiteral(", 3, 14");
}

} // namespace

// Labels of the sort choices, index for index with ordens in sqlModelo11. Choice 0 sorts by
// position 8 (BALCO_PAT), choice 3 by position 3 (the asset code), and choices 5 and 6 both by
// position 13 (VALOR).
QStringList ordensModelo11()
{
    return {QStringLiteral("Código de Classificação"),
            QStringLiteral("Numero de Inventário"),
            QStringLiteral("Identificação"),
            QStringLiteral("Unidade de Medida"),
            QStringLiteral("Quantidade"),
            QStringLiteral("Valor Unitário"),
            QStringLiteral("Valor Global"),
            QStringLiteral("Observações")};
}

ResultadoAnexo Modelo11(const ContextoAnexo &contexto, const EntradaModelo11 &e)
{
    const ValoresAnexo &v = contexto.valores;
    // exercicioAtual places the position at the end of the current year; otherwise it is the end
    // of the year before v.exercicio(). The same year is printed in the title.
    const int anoPosicao = e.exercicioAtual ? v.exercicio() : v.exercicio() - 1;
    const QDate posicao(anoPosicao, 12, 31);

    db::Query q(contexto.db);
    const bool porEntidade = v.umaEntidade();
    // Both date placeholders take the same position date. The first limits the summed movements
    // and the second the acquisitions of the derived table M; the entity code, when added, fills
    // the third.
    QVariantList valores{posicao, posicao};
    if (porEntidade)
        valores << v.entidade.codigo();
    if (!q.exec(sqlModelo11(e, porEntidade), valores))
        return ResultadoAnexo::falha(q.errorString());

    Report r;
    r.name = QStringLiteral("BENS PATRIMONIAIS - ARROLAMENTO DAS EXISTÊNCIAS");
    r.landscape = true;
    r.noData = NoData::MessagePage;
    qint64 moveis = 0, imoveis = 0;
    while (q.next()) {
        Row row;
        const QString tipo = q.value(0).toString();
        // Only the CASE result is trimmed; the constant type keeps its blank, and the untrimmed
        // value is what the separated totals test below.
        row.insert(QStringLiteral("TIPO"), e.separaMoveis ? tipo.trimmed() : tipo);
        row.insert(QStringLiteral("EMPRESA"), q.value(1).toString());
        for (const char *campo : {"DESCR_UNIDADE", "DESCR_SUBUNIDADE", "DISCR_PAT", "BALCO_PAT",
                                  "CHAPA_PAT", "OBS_PAT"})
            row.insert(QLatin1String(campo), q.value(QLatin1String(campo)).toString().trimmed());
        row.insert(QStringLiteral("CODIGO_GRU_PAT"), q.value(QStringLiteral("CODIGO_GRU_PAT")));
        row.insert(QStringLiteral("QUAN_PAT"), q.value(QStringLiteral("QUAN_PAT")));
        // The value is kept in the integer form centavos returns, so the separated totals are
        // accumulated as integers; the row stores it back through reais.
        const qint64 valor = centavos(q.value(QStringLiteral("VALOR")));
        row.insert(QStringLiteral("VALOR"), reais(valor));
        // The separated totals: the rows whose type, without blanks, is
        // BENSMOVEIS or BENSIMOVEIS.
        const QString semBrancos = QString(tipo).remove(QLatin1Char(' '));
        if (semBrancos == QLatin1String("BENSMOVEIS"))
            moveis += valor;
        else if (semBrancos == QLatin1String("BENSIMOVEIS"))
            imoveis += valor;
        r.rows.push_back(row);
    }

    const double w = larguraUtil(r);
    const Font normal{7};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    cabecalhoPatrimonio(r, contexto,
                        QStringLiteral("ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/") +
                            QString::number(anoPosicao),
                        QStringLiteral("EMPRESA"), w);

    // Classification, inventory (group, plate), identification, unit,
    // quantity, unit value, global value, observations.
    const double x[] = {0, 26, 36, 54, 150, 162, 176, 202, 228, w};
    // Cell of column i between x[i] and x[i+1], inset 0.5 on each side. For example, col(7, 1, 5)
    // spans 202.5 to 227.5, the global value column.
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };
    const QString picture = pictureValor;

    Group orgao;
    orgao.field = QStringLiteral("DESCR_UNIDADE");
    // The organ breaks to a new page when either option is on. The control unit breaks only when
    // both are, so with separaColunas alone each organ, not each unit, starts a page.
    orgao.newPage = e.separaColunas || e.novaPaginaOrgao;
    orgao.footer.items = {
        line(QRectF(0, 0.5, w, 0), 0.2),
        text(QRectF(x[5], 1, x[7] - x[5], 5), QStringLiteral("A TRANSPORTAR/TOTAL"), negrito,
             direita),
    };
    // Sum of VALOR over group index 0 (the organ), right-aligned under the global value column.
    Item somaOrgao = text(col(7, 1, 5), QString(), negrito, direita);
    somaOrgao.sum = Sum{QStringLiteral("VALOR"), SumScope::Group, 0};
    somaOrgao.format = Format::Picture;
    somaOrgao.picture = picture;
    orgao.footer.items.push_back(somaOrgao);
    orgao.footer.height = 8;

    Group unidade;
    unidade.field = QStringLiteral("DESCR_SUBUNIDADE");
    unidade.newPage = e.separaColunas && e.novaPaginaOrgao;
    unidade.reprintHeader = true;
    Band &cab = unidade.header;
    // Repeated on each page: a 10 mm box naming the organ and the unit, then, from 11, a filled 10
    // mm strip of column titles. The height of 22 leaves 1 mm below the strip.
    cab.items = {
        box(QRectF(0, 0, w, 10), 0.2),
        text(QRectF(1, 0, 150, 4), QStringLiteral("Órgão / Entidade"), titulo),
        field(QRectF(1, 4.5, 150, 5), QStringLiteral("DESCR_UNIDADE"), negrito),
        text(QRectF(155, 0, w - 156, 4), QStringLiteral("Unidade de Controle"), titulo),
        field(QRectF(155, 4.5, w - 156, 5), QStringLiteral("DESCR_SUBUNIDADE"), negrito),
    };
    Item fundo = box(QRectF(0, 11, w, 10), 0.2);
    fundo.filled = true;
    cab.items.push_back(fundo);
    // Two stacked, centred titles spanning columns i to j-1, at 11.5 and 16.
    auto duas = [&](int i, int j, const QString &a, const QString &b) {
        cab.items.push_back(text(QRectF(x[i], 11.5, x[j] - x[i], 4.5), a, titulo, centro));
        cab.items.push_back(text(QRectF(x[i], 16, x[j] - x[i], 4.5), b, titulo, centro));
    };
    duas(0, 1, QStringLiteral("Código de"), QStringLiteral("Classificação"));
    duas(1, 3, QStringLiteral("Número de"), QStringLiteral("Inventário"));
    cab.items.push_back(
        text(col(3, 11, 10), QStringLiteral("Características de Identificação"), titulo, centro));
    duas(4, 5, QStringLiteral("Unidade"), QStringLiteral("Medida"));
    cab.items.push_back(text(col(5, 11, 10), QStringLiteral("Quant."), titulo, centro));
    // "Valor R$" spans the unit and global columns on the upper half. So the separator at x[7] is
    // drawn only on the lower half (from 16, 5 high), while the others run the full 10.
    cab.items.push_back(
        text(QRectF(x[6], 11.5, x[8] - x[6], 4.5), QStringLiteral("Valor R$"), titulo, centro));
    cab.items.push_back(text(col(6, 16, 4.5), QStringLiteral("Unitário"), titulo, centro));
    cab.items.push_back(text(col(7, 16, 4.5), QStringLiteral("Global"), titulo, centro));
    cab.items.push_back(text(col(8, 11, 10), QStringLiteral("Observações"), titulo, centro));
    for (int i : {1, 3, 4, 5, 6, 7, 8}) {
        const bool baixa = i == 7;
        cab.items.push_back(line(QRectF(x[i], baixa ? 16 : 11, 0, baixa ? 5 : 10)));
    }
    cab.height = 22;

    Group tipo;
    tipo.field = QStringLiteral("TIPO");
    tipo.header.items = {field(QRectF(1, 0, 120, 5), QStringLiteral("TIPO"), negrito)};
    tipo.header.height = 5.5;
    Item totalTipo =
        field(QRectF(x[3], 0.5, x[7] - x[3], 5), QStringLiteral("TIPO"), negrito, direita);
    totalTipo.prefix = QStringLiteral("TOTAL ");
    Item somaTipo = text(col(7, 0.5, 5), QString(), negrito, direita);
    // Group index 2 is TIPO, the innermost of r.groups; its footer prints "TOTAL " plus the type
    // and the sum of VALOR within that type.
    somaTipo.sum = Sum{QStringLiteral("VALOR"), SumScope::Group, 2};
    somaTipo.format = Format::Picture;
    somaTipo.picture = picture;
    tipo.footer.items = {totalTipo, somaTipo};
    tipo.footer.height = 6;
    // This order matches ORDER BY 5, 6, 1 of the query (organ, unit, type). It gives the group
    // indices 0, 1 and 2 that the sums refer to.
    r.groups = {orgao, unidade, tipo};

    auto numero = [&](int i, const QString &campo, const QString &pic) {
        Item f = field(col(i, 0.5, 4), campo, normal, direita);
        f.format = Format::Picture;
        f.picture = pic;
        return f;
    };
    r.detail.height = 5;
    Item grupo = field(QRectF(x[1] + 0.5, 0.5, x[2] - x[1] - 1, 4),
                       QStringLiteral("CODIGO_GRU_PAT"), normal, centro);
    grupo.format = Format::Picture;
    grupo.picture = QStringLiteral("000");
    // The notes keep clear of the global value at their left.
    QRectF observacoes = col(8, 0.5, 4);
    observacoes.setLeft(x[8] + 2.5);
    // Both value columns show the same VALOR, and the unit of measure is always the constant UN.
    r.detail.items = {
        memo(col(0, 0.5, 4), QStringLiteral("BALCO_PAT"), normal, Wrap::Characters),
        grupo,
        memo(col(2, 0.5, 4), QStringLiteral("CHAPA_PAT"), normal, Wrap::Characters),
        memo(col(3, 0.5, 4), QStringLiteral("DISCR_PAT"), normal),
        text(col(4, 0.5, 4), QStringLiteral("UN"), normal, centro),
        field(col(5, 0.5, 4), QStringLiteral("QUAN_PAT"), normal, direita),
        numero(6, QStringLiteral("VALOR"), picture),
        numero(7, QStringLiteral("VALOR"), picture),
        memo(observacoes, QStringLiteral("OBS_PAT"), normal),
    };
    // Vertical rules from the left edge x[0] to the right edge x[9] = w, skipping x[2] so that
    // group and plate share one inventory cell. A rule is also drawn under each row.
    if (e.separaColunas) {
        // The layout that draws the column separators.
        for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9})
            r.detail.items.push_back(line(QRectF(x[i], 0, 0, 5), 0.1));
        r.detail.items.push_back(line(QRectF(0, 5, w, 0), 0.1));
    }

    Band &resumo = r.summary;
    double y = 1;
    // Each total line puts its legend across columns 3 to 6 and its value in column 7 at the
    // current y, then moves y down 6.
    auto totalLinha = [&](const QString &legenda, Item valor) {
        resumo.items.push_back(text(QRectF(x[3], y, x[7] - x[3], 5), legenda, negrito, direita));
        valor.rect = col(7, y, 5);
        resumo.items.push_back(valor);
        y += 6;
    };
    // These two totals are the sums accumulated in the read loop, formatted as text, not sums
    // computed by the report.
    if (e.separaMoveis) {
        const QString mascara = QStringLiteral("###.###.##0,00");
        totalLinha(QStringLiteral("TOTAL GERAL BENS MÓVEIS"),
                   text(QRectF(), FormataMascara(mascara, TextoCentavos(moveis)).trimmed(), negrito,
                        direita));
        totalLinha(QStringLiteral("TOTAL GERAL BENS IMOVEIS"),
                   text(QRectF(), FormataMascara(mascara, TextoCentavos(imoveis)).trimmed(),
                        negrito, direita));
    }
    Item geral = text(QRectF(), QString(), negrito, direita);
    geral.sum = Sum{QStringLiteral("VALOR"), SumScope::Report, 0};
    geral.format = Format::Picture;
    geral.picture = picture;
    totalLinha(QStringLiteral("TOTAL GERAL"), geral);
    // y ends at 1 plus 6 per line, so the band is 8 high with only the general total and 20 with
    // the two separated lines above it.
    resumo.height = y + 1;

    // rodapeAssinaturas fills the page footer for annex 11; its result, plus 1, becomes the footer
    // height.
    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("11"), w) + 1;
    return {r, QString()};
}

} // namespace tcerj::anexos
