/*
 * Builds the landscape A4 report for annex model 2 from expense records of type 'AD', each joined
 * to its entity, supplier and accounting data. The page header carries the entity heading and
 * title. A group on NOME starts a new page per entity and repeats a two-tier caption block. Each
 * row fills a nine-cell detail band, and a signature footer closes the page. When the context
 * selects one entity, the query gets an extra filter whose code is the only bound value. A failed
 * query returns its error text instead of a report.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The statement has a placeholder only when porEntidade is true, so the caller must bind exactly
// one value in that case and none otherwise. PROC_AD and DTPRESTACAO_AD are aliases of PROC and
// DTPRESTACAO. Because of this, the accounting process and approval-date columns print the same
// data as the columns they copy.
QString sqlModelo2(bool porEntidade)
{
    return QStringLiteral(
               "SELECT   E.NOME, D.CODIF, F.NOME AS FORNECEDOR, D.VADEM, D.PROC, D.DATAE, "
               "(D.DATAE+60) AS DTLIMITE, D.PROC AS PROC_AD,   A.DTPRESTACAO, A.DTPRESTACAO AS "
               "DTPRESTACAO_AD, A.OBS FROM   DESPES D   INNER JOIN DESDIS     I ON I.FICHA = "
               "D.FICHA   INNER JOIN TABEMPRESA E ON E.EMPRESA = I.EMPRESA   INNER JOIN DESPESAD   "
               "A ON A.PKEMP = D.PKEMP   INNER JOIN DESFOR     F ON F.CODIF = D.CODIF WHERE   "
               "D.TPEM = 'AD' ") +
           (porEntidade ? QStringLiteral(" AND e.EMPRESA = ? ") : QStringLiteral(" ")) +
           // Grouped by entity (each entity on pages of its own), by date
           // within it; the commitment number keeps a day's order stable.
           QStringLiteral("ORDER BY E.NOME, D.DATAE, D.NEMPG ");
}

} // namespace

ResultadoAnexo Modelo2(const ContextoAnexo &contexto)
{
    Report r;
    r.name = tituloModelo2;
    r.paper = Paper::A4;
    r.landscape = true;
    r.noData = NoData::MessagePage;
    // Every x position below is measured inside this usable width, so the last column stretches to
    // whatever the margins leave.
    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;

    // Columns: responsible, amount, process, date, deadline, process and date
    // of the accounting, approval, notes.
    // The amount column holds the largest amount (NUMERIC(15,2)), the
    // deadline's its two-line title.
    const double x[] = {0, 56, 92, 114, 132, 158, 180, 198, 218, w};
    // Each cell is inset half a unit on both sides so text does not touch the rules. For example,
    // col(1, y, h) spans x 56.5 with width 35.
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    // The report title is placed 1 below the y this call returns. The header height of topo + 8
    // covers the 6-high title plus spacing.
    const double topo = cabecalhoEntidade(r.pageHeader, contexto.entidade,
                                          contexto.valores.textoExercicio(), contexto.logo, w);
    r.pageHeader.items.push_back(
        text(QRectF(0, topo + 1, w, 6), tituloModelo2, Font{11, true}, centro));
    r.pageHeader.height = topo + 8;

    // Grouping on NOME works only because the query sorts by E.NOME first. Rows of one entity must
    // be contiguous, or the entity would get several groups and pages.
    Group entidade;
    entidade.field = QStringLiteral("NOME");
    entidade.newPage = true;
    entidade.reprintHeader = true;
    Band &cab = entidade.header;
    // The NOME field prints the current group's entity. Municipality and exercise come from
    // contexto.cliente, so they are the same on every group.
    cab.items = {
        box(QRectF(0, 0, w, 10), 0.2),
        text(QRectF(1, 0, 150, 4), QStringLiteral("Órgão / Entidade / Fundo"), titulo),
        field(QRectF(1, 4.5, 150, 5), QStringLiteral("NOME"), negrito),
        text(QRectF(155, 0, 80, 4), QStringLiteral("Município"), titulo),
        text(QRectF(155, 4.5, 80, 5), contexto.cliente.cidade, normal),
        text(QRectF(240, 0, w - 240, 4), QStringLiteral("Exercício"), titulo),
        text(QRectF(240, 4.5, w - 240, 5), contexto.cliente.textoExercicio(), normal),
    };
    Item fundo = box(QRectF(0, 11, w, 13), 0.2);
    fundo.filled = true;
    cab.items.push_back(fundo);
    // Captions over the columns: the grant (amount, process, date under one
    // "DATA"), the deadline, the accounting (process and date), the approval.
    cab.items.push_back(text(col(0, 11, 13), QStringLiteral("RESPONSÁVEL"), titulo, centro));
    cab.items.push_back(
        text(QRectF(x[1], 11, x[4] - x[1], 4), QStringLiteral("DATA"), titulo, centro));
    cab.items.push_back(text(col(1, 15, 4), QStringLiteral("VALOR"), titulo, centro));
    cab.items.push_back(text(col(1, 19, 4), QStringLiteral("CONCEDIDO R$"), titulo, centro));
    cab.items.push_back(text(col(2, 15, 9), QStringLiteral("PROCESSO Nº"), titulo, centro));
    cab.items.push_back(text(col(3, 15, 9), QStringLiteral("DATA"), titulo, centro));
    cab.items.push_back(text(col(4, 13, 4), QStringLiteral("DATA LIMITE"), titulo, centro));
    cab.items.push_back(text(col(4, 17.5, 4), QStringLiteral("PARA APLICAÇÃO"), titulo, centro));
    cab.items.push_back(
        text(QRectF(x[5], 11, x[7] - x[5], 4), QStringLiteral("COMPROVAÇÃO"), titulo, centro));
    cab.items.push_back(text(col(5, 15, 9), QStringLiteral(" PROCESSO Nº"), titulo, centro));
    cab.items.push_back(text(col(6, 15, 9), QStringLiteral("DATA"), titulo, centro));
    cab.items.push_back(text(col(7, 13, 4), QStringLiteral("DATA DA"), titulo, centro));
    cab.items.push_back(text(col(7, 17.5, 4), QStringLiteral("APROVAÇÃO"), titulo, centro));
    cab.items.push_back(text(col(8, 11, 13), QStringLiteral("OBSERVAÇÕES"), titulo, centro));
    // At x[2], x[3] and x[6], the rules start at 15 instead of 11. This keeps them from cutting
    // through the spanning captions "DATA" (x[1] to x[4]) and "COMPROVAÇÃO" (x[5] to x[7]).
    for (int i = 1; i < 9; ++i)
        cab.items.push_back(line(QRectF(x[i], i == 2 || i == 3 || i == 6 ? 15 : 11, 0,
                                        i == 2 || i == 3 || i == 6 ? 9 : 13)));
    // The caption block runs from 11 to 24, so 25 leaves one unit before the first detail row.
    cab.height = 25;
    r.groups = {entidade};

    // Date cells share one centred dd/mm/yyyy layout, so the four date columns format the same
    // way.
    auto data = [&](int i, const QString &campo) {
        Item f = field(col(i, 0.5, 4), campo, normal, centro);
        f.format = Format::Date;
        f.picture = QStringLiteral("dd/mm/yyyy");
        return f;
    };
    Item valor =
        field(col(1, 0.5, 4), QStringLiteral("VADEM"), normal, Qt::AlignRight | Qt::AlignVCenter);
    valor.format = Format::Picture;
    valor.picture = pictureValor;
    r.detail.height = 5;
    // The entity name is not repeated here; it appears only in the group header. FORNECEDOR is a
    // memo, so long supplier names can wrap inside the 5-high band.
    r.detail.items = {
        memo(col(0, 0.5, 4), QStringLiteral("FORNECEDOR"), normal),
        valor,
        field(col(2, 0.5, 4), QStringLiteral("PROC"), normal, centro),
        data(3, QStringLiteral("DATAE")),
        data(4, QStringLiteral("DTLIMITE")),
        field(col(5, 0.5, 4), QStringLiteral("PROC_AD"), normal, centro),
        data(6, QStringLiteral("DTPRESTACAO")),
        data(7, QStringLiteral("DTPRESTACAO_AD")),
        memo(col(8, 0.5, 4), QStringLiteral("OBS"), normal),
    };

    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("2"), w) + 1;

    db::Query q(contexto.db);
    // porEntidade decides both the SQL text and the parameter list, which keeps the placeholder
    // count and the bound values in step.
    const bool porEntidade = contexto.valores.umaEntidade();
    if (!q.exec(sqlModelo2(porEntidade),
                porEntidade ? QVariantList{contexto.valores.entidade.codigo()} : QVariantList{}))
        return ResultadoAnexo::falha(q.errorString());
    while (q.next()) {
        Row row;
        // NOME must be stored in each row even though no detail cell shows it, because the group
        // reads it to find breaks. String values are trimmed; other types, such as the dates, pass
        // through unchanged.
        for (const char *campo : {"NOME", "FORNECEDOR", "PROC", "DATAE", "DTLIMITE", "PROC_AD",
                                  "DTPRESTACAO", "DTPRESTACAO_AD", "OBS"}) {
            const QString nome = QLatin1String(campo);
            const QVariant v = q.value(nome);
            row.insert(nome,
                       v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
        // The amount goes through centavos and then reais before the pictureValor format is
        // applied to it.
        row.insert(QStringLiteral("VADEM"), reais(centavos(q.value(QStringLiteral("VADEM")))));
        r.rows.push_back(row);
    }
    // An empty result still returns a report. NoData::MessagePage then decides what is printed.
    return {r, QString()};
}

} // namespace tcerj::anexos
