/*
 * Builds the landscape A4 stock report for annex model 20, either split by sector or as one
 * consolidated listing. A group on DESTINO starts a new page, resets page numbers and repeats the
 * column captions. The group footer sums VALOR_ATUAL under "A TRANSPORTAR/TOTAL". The per-sector
 * query reads BALANCETE_COMPRAS_DESTINO joined to DESTINO. The consolidated one sums
 * BALANCETE_COMPRAS per product under a fixed DESTINO and DESCDESTINO, so all its rows fall into a
 * single group. Quantities and the average price become exact decimal text through exato, and the
 * total value goes through centavos and reais. EstoquePorSetor reads the CADCLI flag that lets a
 * caller choose between the two modes.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"

#include <cmath>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The procedure takes three placeholders (entity, start date, end date). A fourth, compared with
// d.empresa, exists only when porEntidade is true. Ordering by B.DESTINO keeps each sector's rows
// together for the group on DESTINO.
QString sqlPorSetor(bool porEntidade)
{
    return QStringLiteral(
               "SELECT   d.Empresa,   B.GRUPO,   P.BALCO_TCE_SAIDA AS BALCO,   B.NOME_GRUPO,   "
               "B.SUBGRUPO,   B.NOME_SUBGRUPO,   B.PRODUTO,   B.DESCRICAO,   B.UNIDADE,   "
               "B.DESCRICAO_DETALHADA,   CAST(B.DESTINO AS VARCHAR(30)) AS \"DESTINO\",   "
               "CAST(B.DESCDESTINO AS VARCHAR(255)) AS \"DESCDESTINO\",   B.SALDO_ANTERIOR,   "
               "B.ENTRADA,   B.SAIDA,   B.SALDO_ATUAL,   B.VALOR_ANTERIOR,   B.VALOR_ENTRADA,   "
               "B.VALOR_SAIDA,   B.VALOR_ATUAL,   B.PRECO_MEDIO FROM   "
               "BALANCETE_COMPRAS_DESTINO(?, ?, ?,'___.___.___','%') B   RIGHT JOIN DESTINO D ON "
               "D.cod = B.destino   INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO ") +
           (porEntidade ? QStringLiteral("  where  (d.empresa = ?) ") : QString()) +
           QStringLiteral("ORDER BY B.DESTINO, B.DESCRICAO");
}

// GROUP BY 1 to 12 names every column before the sums, including the constant DESTINO and
// DESCDESTINO and B.PRECO_MEDIO. A product with several average prices therefore yields one row
// per price. Only three placeholders are taken.
const QString sqlConsolidado = QStringLiteral(
    "SELECT   '1' As empresa,   B.GRUPO,   P.BALCO_TCE_SAIDA AS BALCO,   B.NOME_GRUPO,   "
    "B.SUBGRUPO,   B.NOME_SUBGRUPO,   B.PRODUTO,   B.DESCRICAO,   B.UNIDADE,   "
    "B.DESCRICAO_DETALHADA,   B.PRECO_MEDIO,   CAST('000000000' AS VARCHAR(30)) AS "
    "\"DESTINO\",   CAST('GERAL' AS VARCHAR(255)) AS \"DESCDESTINO\",   "
    "COALESCE(SUM(B.SALDO_ANTERIOR) , 0) AS SALDO_ANTERIOR,   COALESCE(SUM(B.ENTRADA) , 0) AS "
    "ENTRADA,   COALESCE(SUM(B.SAIDA) , 0) AS SAIDA,   COALESCE(SUM(B.VALOR_ANTERIOR) , 0) AS "
    "VALOR_ANTERIOR,   COALESCE(SUM(B.VALOR_ENTRADA) , 0) AS VALOR_ENTRADA,   "
    "COALESCE(SUM(B.VALOR_SAIDA) , 0) AS VALOR_SAIDA,   COALESCE(SUM(B.VALOR_ATUAL) , 0) AS "
    "VALOR_ATUAL,   COALESCE(SUM(B.SALDO_ATUAL) , 0) AS SALDO_ATUAL FROM   "
    "BALANCETE_COMPRAS(?, ?, ?,'___.___.___') B   INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "
    "GROUP by 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY B.DESCRICAO ");

// An exact decimal of the database (NUMERIC arrives as text; a DOUBLE
// PRECISION column as a number) written with `casas` decimals, as the text
// the report engine formats digit by digit.
QString exato(const QVariant &valor, int casas)
{
    // A null or missing value gives "0" with no decimals, whatever casas asks for.
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("0");
    // Non-text values, such as DOUBLE PRECISION, are rounded by QString::number. Text is handled
    // below by cutting digits, without rounding.
    if (valor.typeId() != QMetaType::QString)
        return QString::number(valor.toDouble(), 'f', casas);
    QString t = valor.toString().trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    // Traces: "12.3456" with casas 3 gives "12.345"; ".5" with casas 3 gives "0.500"; "-7" with
    // casas 4 gives "-7.0000".
    QString inteira = t.section(QLatin1Char('.'), 0, 0);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    // section(1) takes everything after the first dot. It is cut to casas digits and then padded
    // with zeros up to casas.
    QString fracao = t.section(QLatin1Char('.'), 1).left(casas);
    while (fracao.size() < casas)
        fracao += QLatin1Char('0');
    return (negativo ? QStringLiteral("-") : QString()) + inteira +
           (casas > 0 ? QLatin1Char('.') + fracao : QString());
}

} // namespace

// Returns true only when the first row's ESTOQUE_SETOR, trimmed, equals "1". No row, a failed
// query or any other value gives false.
bool EstoquePorSetor(const QSqlDatabase &db)
{
    db::Query q(db);
    return q.first(QStringLiteral("SELECT ESTOQUE_SETOR FROM CADCLI")) &&
           q.value(0).toString().trimmed() == QLatin1String("1");
}

ResultadoAnexo Modelo20(const ContextoAnexo &contexto, bool porSetor)
{
    const ValoresAnexo &v = contexto.valores;
    Report r;
    r.name = QStringLiteral("BENS EM ALMOXARIFADO - ") + tituloModelo20;
    r.paper = Paper::A4;
    r.landscape = true;
    r.noData = NoData::MessagePage;
    const double w = larguraUtil(r);
    const Font normal{7};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // The title appends v.localEData to the model title, and the header height topo + 8 leaves
    // room for the 6-high line.
    const double topo =
        cabecalhoEntidade(r.pageHeader, contexto.entidade, v.textoExercicio(), contexto.logo, w);
    r.pageHeader.items.push_back(text(QRectF(0, topo + 1, w, 6),
                                      QStringLiteral("BENS EM ALMOXARIFADO - ") + tituloModelo20 +
                                          QStringLiteral(" EM ") + v.localEData,
                                      Font{10, true}, centro));
    r.pageHeader.height = topo + 8;

    // Classification, description, unit, previous balance, entries,
    // exits, inventoried quantity, unit and total value.
    const double x[] = {0, 30, 112, 130, 155, 177, 199, 224, 250, w};
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    // resetPageNumber lets each sector's pages be numbered from the start. reprintHeader repeats
    // the captions when a sector spills onto more pages.
    Group setor;
    setor.field = QStringLiteral("DESTINO");
    setor.newPage = true;
    setor.resetPageNumber = true;
    setor.reprintHeader = true;
    Band &cab = setor.header;
    // DESCDESTINO prints the sector of the current group. In consolidated mode it shows the
    // constant 'GERAL' from the query.
    cab.items = {
        box(QRectF(0, 0, w, 10), 0.2),
        text(QRectF(1, 0, 120, 4), QStringLiteral("Órgão / Entidade"), titulo),
        text(QRectF(1, 4.5, 120, 5), contexto.cliente.nome, negrito),
        text(QRectF(125, 0, 60, 4), QStringLiteral("Município"), titulo),
        text(QRectF(125, 4.5, 60, 5), contexto.cliente.cidade, normal),
        text(QRectF(190, 0, w - 191, 4), QStringLiteral("Unidade de Controle"), titulo),
        field(QRectF(190, 4.5, w - 191, 5), QStringLiteral("DESCDESTINO"), negrito),
    };
    Item fundo = box(QRectF(0, 11, w, 10), 0.2);
    fundo.filled = true;
    cab.items.push_back(fundo);
    // Two stacked 4.5-high captions fill the 10-high caption row of one column, from 11.5 to 20.5.
    auto duas = [&](int i, const QString &a, const QString &b) {
        cab.items.push_back(text(col(i, 11.5, 4.5), a, titulo, centro));
        cab.items.push_back(text(col(i, 16, 4.5), b, titulo, centro));
    };
    duas(0, QStringLiteral("Código de"), QStringLiteral("Classificação"));
    cab.items.push_back(text(col(1, 11, 10), QStringLiteral("Especificação"), titulo, centro));
    duas(2, QStringLiteral("Unidade"), QStringLiteral("Medida"));
    duas(3, QStringLiteral("Saldo do"), QStringLiteral("Período Anterior"));
    cab.items.push_back(text(QRectF(x[4], 11.5, x[6] - x[4], 4.5),
                             QStringLiteral("Movimentação em QTD"), titulo, centro));
    cab.items.push_back(text(col(4, 16, 4.5), QStringLiteral("Entradas"), titulo, centro));
    cab.items.push_back(text(col(5, 16, 4.5), QStringLiteral("Saidas"), titulo, centro));
    duas(6, QStringLiteral("Quantidade"), QStringLiteral("Inventariada"));
    cab.items.push_back(
        text(QRectF(x[7], 11.5, x[9] - x[7], 4.5), QStringLiteral("Valor R$"), titulo, centro));
    cab.items.push_back(text(col(7, 16, 4.5), QStringLiteral("Unitário"), titulo, centro));
    cab.items.push_back(text(col(8, 16, 4.5), QStringLiteral("Total"), titulo, centro));
    // The rules at x[5] and x[8] start at 16. This keeps them under the spanning captions
    // "Movimentação em QTD" (x[4] to x[6]) and "Valor R$" (x[7] to x[9]).
    for (int i = 1; i < 9; ++i) {
        const bool baixa = i == 5 || i == 8;
        cab.items.push_back(line(QRectF(x[i], baixa ? 16 : 11, 0, baixa ? 5 : 10)));
    }
    cab.height = 22;

    Band &rod = setor.footer;
    rod.items.push_back(line(QRectF(0, 0.5, w, 0), 0.2));
    rod.items.push_back(text(QRectF(x[6], 1, x[8] - x[6], 5), QStringLiteral("A TRANSPORTAR/TOTAL"),
                             negrito, direita));
    // The cell has no fixed text. Its content is the running group sum of VALOR_ATUAL, printed in
    // bold with negatives in parentheses.
    Item soma = text(col(8, 1, 5), QString(), negrito, direita);
    soma.sum = Sum{QStringLiteral("VALOR_ATUAL"), SumScope::Group, 0};
    soma.format = Format::Picture;
    soma.picture = QStringLiteral("#,0.00;(#,0.00)");
    rod.items.push_back(soma);
    rod.height = 7;
    r.groups = {setor};

    auto numero = [&](int i, const QString &campo, const QString &picture) {
        Item f = field(col(i, 0.5, 4), campo, normal, direita);
        f.format = Format::Picture;
        f.picture = picture;
        return f;
    };
    // Quantities print with three decimals and values with two, matching the casas given to exato
    // below. A negative number appears in parentheses.
    const QString qtd = QStringLiteral("#,0.000;(#,0.000)");
    const QString valor = QStringLiteral("#,0.00;(#,0.00)");
    r.detail.height = 5;
    r.detail.items = {
        field(col(0, 0.5, 4), QStringLiteral("BALCO"), normal),
        memo(col(1, 0.5, 4), QStringLiteral("DESCRICAO"), normal),
        field(col(2, 0.5, 4), QStringLiteral("UNIDADE"), normal, centro),
        numero(3, QStringLiteral("SALDO_ANTERIOR"), qtd),
        numero(4, QStringLiteral("ENTRADA"), qtd),
        numero(5, QStringLiteral("SAIDA"), qtd),
        numero(6, QStringLiteral("SALDO_ATUAL"), qtd),
        numero(7, QStringLiteral("PRECO_MEDIO"), valor),
        numero(8, QStringLiteral("VALOR_ATUAL"), valor),
    };

    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("20"), w) + 1;

    // The period is always the whole exercise year, 1 January to 31 December.
    const QDate j(v.exercicio(), 1, 1), z(v.exercicio(), 12, 31);
    const bool porEntidade = v.umaEntidade();
    // The statements take every entity as "-1".
    const QString entidade =
        porEntidade ? QString::number(v.entidade.codigo()) : QStringLiteral("-1");
    db::Query q(contexto.db);
    // In per-sector mode, the selected entity's code is bound twice: as text for the procedure and
    // as a number for the d.empresa filter. Consolidated mode always binds "-1", even when one
    // entity is selected.
    const bool ok = porSetor
                        ? q.exec(sqlPorSetor(porEntidade),
                                 porEntidade ? QVariantList{entidade, j, z, v.entidade.codigo()}
                                             : QVariantList{entidade, j, z})
                        : q.exec(sqlConsolidado, {QStringLiteral("-1"), j, z});
    if (!ok)
        return ResultadoAnexo::falha(q.errorString());
    while (q.next()) {
        Row row;
        // Text fields are trimmed, so trailing padding in DESTINO does not split a sector into
        // several groups.
        for (const char *campo : {"DESTINO", "DESCDESTINO", "BALCO", "DESCRICAO", "UNIDADE"})
            row.insert(QLatin1String(campo), q.value(QLatin1String(campo)).toString().trimmed());
        // Quantities get three decimals and PRECO_MEDIO gets four. Because exato cuts rather than
        // rounds text values, a longer value loses its extra digits.
        for (const char *campo : {"SALDO_ANTERIOR", "ENTRADA", "SAIDA", "SALDO_ATUAL"})
            row.insert(QLatin1String(campo), exato(q.value(QLatin1String(campo)), 3));
        row.insert(QStringLiteral("PRECO_MEDIO"), exato(q.value(QStringLiteral("PRECO_MEDIO")), 4));
        // VALOR_ATUAL goes through centavos and reais, the same conversion Modelo2 applies to its
        // amounts. The group sum then adds these values.
        row.insert(QStringLiteral("VALOR_ATUAL"),
                   reais(centavos(q.value(QStringLiteral("VALOR_ATUAL")))));
        r.rows.push_back(row);
    }
    return {r, QString()};
}

} // namespace tcerj::anexos
