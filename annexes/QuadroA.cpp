/*
 * Produces the consolidated Quadro A for a period: one line per credit-opening decree published in
 * it, with amounts split over five funding sources, then totals, a legend and a budget table from
 * the initial appropriation to the final one. PeriodoQuadroA fixes the period, and TipoCredito and
 * fonteDoMovimento classify movements. QuadroA runs three queries in turn on one db::Query,
 * summing in qint64 cents before conversion for display. The Fonte order, camposFonte and columns
 * 3 to 7 of x must stay aligned.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Texto.h"

#include <map>
#include <tuple>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The five funding sources of a decree line, in column order.
enum Fonte { Superavit, ExcessoConvenios, ExcessoOutros, Anulacao, OpCredito, Fontes };
// Indexed by Fonte; the same names key the row values, the detail fields and the summary sums.
const char *const camposFonte[Fontes] = {"SUPERAVIT", "EXCESSO_CONVENIOS", "EXCESSO_OUTROS",
                                         "ANULACAO", "OP_CREDITO"};

// The column a movement of kind `ie` and amount `valor` of an allocation of
// fund group `fonGrupo` counts in; -1 for none.
int fonteDoMovimento(int ie, qint64 valor, const QString &fonGrupo)
{
    if (ie == 3 || ie == 5)
        return Superavit;
    if (ie == 2 && valor > 0)
        return fonGrupo == QLatin1String("02") || fonGrupo == QLatin1String("05") ? ExcessoConvenios
                                                                                  : ExcessoOutros;
    if (ie == 1 && valor > 0)
        return Anulacao;
    if (ie == 4)
        return OpCredito;
    return -1;
}

// Accumulates one printed line; fontes holds cents per Fonte and starts at zero, so lines with
// nothing in the period can be skipped.
struct LinhaDecreto {
    QString lei;
    QDate dataPub;
    qint64 fontes[Fontes] = {0, 0, 0, 0, 0};
};

} // namespace

// A nonzero appropriation always gives S, even when the credit is marked EX. Otherwise a blank or
// ES credit gives E, EX gives Ex, and anything else gives an empty type that no budget bucket
// counts. Example: 0 and " es " give E.
QString TipoCredito(qint64 dotacaoCentavos, const QString &credito)
{
    const QString c = credito.trimmed().toUpper();
    if (dotacaoCentavos != 0 || c == QLatin1String("OR"))
        return QStringLiteral("S");
    if (c.isEmpty() || c == QLatin1String("ES"))
        return QStringLiteral("E");
    if (c == QLatin1String("EX"))
        return QStringLiteral("Ex");
    return QString();
}

std::optional<std::pair<QDate, QDate>> PeriodoQuadroA(const ValoresAnexo &valores,
                                                      const EntradaQuadroA &entrada)
{
    // Explicit dates are used as given, with their order unchecked. Otherwise the month must be 1
    // to 12 and covers that whole month of the exercise year, so month 2 of a leap year runs from
    // the 1st to the 29th.
    if (entrada.inicio.isValid() && entrada.fim.isValid())
        return std::pair{entrada.inicio, entrada.fim};
    if (entrada.mes < 1 || entrada.mes > 12)
        return std::nullopt;
    const QDate inicio(valores.exercicio(), entrada.mes, 1);
    return std::pair{inicio, QDate(inicio.year(), inicio.month(), inicio.daysInMonth())};
}

ResultadoAnexo QuadroA(const ContextoAnexo &contexto, const EntradaQuadroA &entrada)
{
    const auto periodo = PeriodoQuadroA(contexto.valores, entrada);
    if (!periodo)
        return ResultadoAnexo::falha(semPeriodoQuadroA);
    const auto [inicio, fim] = *periodo;

    // Decree lines: every movement of the decrees published in the period
    // makes its decree and credit type a line; the amounts are those of
    // the movements dated in the period. Summed here in cents.
    db::Query q(contexto.db);
    if (!q.exec(QStringLiteral(
                    "SELECT D.LEI, D.DECRETO, D.DATAPUB, F.DOTAC, F.CREDITO, F.FONGRUPO, S.IE, "
                    "S.VALOR, S.DTLAN FROM CADDECRETO D INNER JOIN DESALD S ON S.DECRETO = "
                    "D.DECRETO INNER JOIN DESDIS F ON F.FICHA = S.FICHA WHERE D.DATAPUB >= ? AND "
                    "D.DATAPUB <= ? ORDER BY D.DECRETO, D.DATAPUB"),
                {inicio, fim}))
        return ResultadoAnexo::falha(q.errorString());
    // std::map orders lines by decree text, publication date, credit type and law, not by the SQL
    // order. Decree numbers compare as strings, so "10" sorts before "9".
    std::map<std::tuple<QString, QDate, QString, QString>, LinhaDecreto> linhas;
    // A null launch date counts as outside the period.
    auto noPeriodo = [&](const QDate &d) { return d.isValid() && d >= inicio && d <= fim; };
    while (q.next()) {
        const QString tipo = TipoCredito(centavos(q.value(QStringLiteral("DOTAC"))),
                                         q.value(QStringLiteral("CREDITO")).toString());
        const QString lei = q.value(QStringLiteral("LEI")).toString().trimmed();
        const QDate dataPub = q.value(QStringLiteral("DATAPUB")).toDate();
        // operator[] creates the line even when the movement falls outside the period, so the law
        // and date are still set; such lines stay at zero and are dropped when rows are built.
        LinhaDecreto &linha =
            linhas[{q.value(QStringLiteral("DECRETO")).toString().trimmed(), dataPub, tipo, lei}];
        linha.lei = lei;
        linha.dataPub = dataPub;
        if (!noPeriodo(q.value(QStringLiteral("DTLAN")).toDate()))
            continue;
        const qint64 valor = centavos(q.value(QStringLiteral("VALOR")));
        const int fonte =
            fonteDoMovimento(q.value(QStringLiteral("IE")).toString().trimmed().toInt(), valor,
                             q.value(QStringLiteral("FONGRUPO")).toString().trimmed());
        if (fonte >= 0)
            linha.fontes[fonte] += valor;
    }

    // The budget: the initial appropriation, the credits opened in the
    // period per type, the annulments.
    qint64 inicial = 0;
    // The initial appropriation sums DOTAC over every allocation, with no period or entity filter;
    // COALESCE keeps an empty table at zero.
    if (!q.first(QStringLiteral("SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS")))
        return ResultadoAnexo::falha(q.errorString());
    inicial = centavos(q.value(0));
    qint64 extraordinarios = 0, suplementares = 0, especiais = 0, anulacoes = 0;
    if (!q.exec(QStringLiteral("SELECT F.DOTAC, F.CREDITO, S.IE, S.VALOR FROM DESALD S INNER "
                               "JOIN DESDIS F ON F.FICHA = S.FICHA WHERE S.DTLAN >= ? AND "
                               "S.DTLAN <= ? AND S.VALOR > 0"),
                {inicio, fim}))
        return ResultadoAnexo::falha(q.errorString());
    while (q.next()) {
        const int ie = q.value(QStringLiteral("IE")).toString().trimmed().toInt();
        const qint64 valor = centavos(q.value(QStringLiteral("VALOR")));
        // IE values below 1 are skipped, including non-numeric ones that toInt turns into 0.
        if (ie < 1)
            continue;
        const QString tipo = TipoCredito(centavos(q.value(QStringLiteral("DOTAC"))),
                                         q.value(QStringLiteral("CREDITO")).toString());
        // Each positive movement adds to its credit type's total. One with IE 1 also adds to the
        // annulments, and one with an empty type adds to the annulments only.
        if (tipo == QLatin1String("Ex"))
            extraordinarios += valor;
        else if (tipo == QLatin1String("S"))
            suplementares += valor;
        else if (tipo == QLatin1String("E"))
            especiais += valor;
        if (ie == 1)
            anulacoes += valor;
    }

    const ValoresAnexo &v = contexto.valores;
    Report r;
    r.name = QStringLiteral("QUADRO A - CONSOLIDADO");
    r.paper = Paper::A4;
    r.landscape = true;
    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // Law, decree, publication, the five sources, type, exceptions.
    const double x[] = {0, 28, 52, 78, 108, 138, 168, 198, 228, 246, w};
    // Column i runs from x[i] to x[i+1] with 0.5 of padding on each side; the ten columns cover
    // law through exceptions.
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    Band &h = r.pageHeader;
    double y = cabecalhoEntidade(h, contexto.entidade, v.textoExercicio(), contexto.logo, w) + 1;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    h.items.push_back(text(QRectF(0, y, w, 5),
                           QStringLiteral("REFERÊNTE AO PERÍODO DE ") + inicio.toString(formato) +
                               QStringLiteral(" ATÉ ") + fim.toString(formato),
                           negrito, centro));
    y += 5;
    h.items.push_back(text(QRectF(0, y, w, 6), tituloQuadroA, Font{10, true}, centro));
    y += 6;
    h.items.push_back(
        text(QRectF(0, y, w, 4), QStringLiteral("Deliberação TCE-RJ Nº 199"), normal, centro));
    y += 5;
    Item fundo = box(QRectF(0, y, w, 14));
    fundo.filled = true;
    h.items.push_back(fundo);
    auto linhasTitulo = [&](QRectF area, const QStringList &textos) {
        // Each title line gets an equal share of the height: a 14-high area with three lines gives
        // each about 4.67.
        const double alto = area.height() / textos.size();
        for (int i = 0; i < textos.size(); ++i)
            h.items.push_back(text(QRectF(area.x(), area.y() + i * alto, area.width(), alto),
                                   textos.at(i), titulo, centro));
    };
    linhasTitulo(col(0, y, 14), {QStringLiteral("LEI"), QStringLiteral("AUTORIZATIVA")});
    linhasTitulo(col(1, y, 14), {QStringLiteral("DECRETO"), QStringLiteral("Nº")});
    linhasTitulo(col(2, y, 14), {QStringLiteral("DATA DA"), QStringLiteral("PUBLICAÇÃO DO"),
                                 QStringLiteral("DECRETO")});
    // Columns 3 to 7 share a layered heading: FONTE DE RECURSO across all five, EXCESSO DE
    // ARRECADAÇÃO across 4 and 5 in the middle tier, and the leaf titles beneath.
    h.items.push_back(text(QRectF(x[3], y, x[8] - x[3], 4.5), QStringLiteral("FONTE DE RECURSO"),
                           titulo, centro));
    h.items.push_back(line(QRectF(x[3], y + 4.5, x[8] - x[3], 0)));
    linhasTitulo(col(3, y + 4.5, 9.5), {QStringLiteral("SUPERÁVIT")});
    h.items.push_back(text(QRectF(x[4], y + 4.5, x[6] - x[4], 4.5),
                           QStringLiteral("EXCESSO DE ARRECADAÇÃO"), titulo, centro));
    h.items.push_back(line(QRectF(x[4], y + 9, x[6] - x[4], 0)));
    linhasTitulo(col(4, y + 9, 5), {QStringLiteral("CONVÊNIOS")});
    linhasTitulo(col(5, y + 9, 5), {QStringLiteral("OUTROS")});
    linhasTitulo(col(6, y + 4.5, 9.5), {QStringLiteral("ANULAÇÃO")});
    linhasTitulo(col(7, y + 4.5, 9.5), {QStringLiteral("OPERAÇÕES DE"), QStringLiteral("CRÉDITO")});
    linhasTitulo(col(8, y, 14), {QStringLiteral("TIPO DE"), QStringLiteral("CRÉDITO *")});
    linhasTitulo(col(9, y, 14), {QStringLiteral("EXCEÇÕES PREVISTAS"),
                                 QStringLiteral("NA LDO (notas"), QStringLiteral("explicativa)")});
    // Separators start under the headings they split: at y+4.5 inside the source group, and at y+9
    // between CONVÊNIOS and OUTROS, so for i = 5 the line is 5 high; the others cross all 14.
    for (int i = 1; i < 10; ++i) {
        const bool meio = i >= 4 && i <= 7;
        const double topo = i == 5 ? y + 9 : (meio ? y + 4.5 : y);
        h.items.push_back(line(QRectF(x[i], topo, 0, y + 14 - topo)));
    }
    h.height = y + 15;

    auto valor = [&](int i, const QString &campo) {
        Item f = field(col(i, 0.5, 4), campo, normal, direita);
        f.format = Format::Picture;
        f.picture = pictureValor;
        return f;
    };
    Item dataPub = field(col(2, 0.5, 4), QStringLiteral("DATAPUB"), normal, centro);
    dataPub.format = Format::Date;
    dataPub.picture = QStringLiteral("dd/mm/yyyy");
    r.detail.height = 5;
    r.detail.items = {
        field(col(0, 0.5, 4), QStringLiteral("LEI"), normal, centro),
        field(col(1, 0.5, 4), QStringLiteral("DECRETO"), normal, centro),
        dataPub,
        field(col(8, 0.5, 4), QStringLiteral("TIPO"), normal, centro),
        line(QRectF(0, 5, w, 0), 0.1),
    };
    // Source amounts fill columns 3 to 7 in Fonte order.
    for (int i = 0; i < Fontes; ++i)
        r.detail.items.push_back(valor(3 + i, QLatin1String(camposFonte[i])));

    for (const auto &[chave, linha] : linhas) {
        // A line is printed only if some source is nonzero. This drops decrees whose movements all
        // fell outside the period or into no source column.
        bool algum = false;
        for (qint64 f : linha.fontes)
            algum = algum || f != 0;
        if (!algum)
            continue;
        Row row;
        row.insert(QStringLiteral("LEI"), linha.lei);
        row.insert(QStringLiteral("DECRETO"), std::get<0>(chave));
        row.insert(QStringLiteral("DATAPUB"), linha.dataPub);
        row.insert(QStringLiteral("TIPO"), std::get<2>(chave));
        for (int i = 0; i < Fontes; ++i)
            row.insert(QLatin1String(camposFonte[i]), reais(linha.fontes[i]));
        r.rows.push_back(row);
    }

    Band &s = r.summary;
    s.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    s.items.push_back(text(QRectF(0, 1, x[3], 5), QStringLiteral("TOTAL"), negrito, direita));
    for (int i = 0; i < Fontes; ++i) {
        Item soma = text(col(3 + i, 1, 5), QString(), negrito, direita);
        // Report-scope sums of the same row fields, so each total covers every printed line.
        soma.sum = Sum{QLatin1String(camposFonte[i]), SumScope::Report};
        soma.format = Format::Picture;
        soma.picture = pictureValor;
        s.items.push_back(soma);
    }
    s.items.push_back(text(QRectF(0, 7, w, 4),
                           QStringLiteral("* S - Suplementar             E - Especial              "
                                          "Ex - Extraordinário"),
                           normal));
    // The budget from the initial appropriation to the final one.
    double ys = 13;
    const double largura = 150, xv = 110;
    Item cabecalho = box(QRectF(0, ys, largura, 5));
    cabecalho.filled = true;
    s.items.push_back(cabecalho);
    s.items.push_back(text(QRectF(1, ys, xv - 2, 5), QStringLiteral("DESCRIÇÃO"), negrito));
    s.items.push_back(
        text(QRectF(xv, ys, largura - xv - 1, 5), QStringLiteral("VALOR (R$)"), negrito, direita));
    ys += 5;
    // (B) is a heading only, neither printed nor added. Annulments enter negated so the running
    // sum gives A+B-C; for example, 100000 initial, 5000 supplementary and 2000 annulled cents end
    // at 103000.
    const std::pair<QString, std::optional<qint64>> resumo[] = {
        {QStringLiteral("(A) Orçamento Inicial - LOA"), inicial},
        {QStringLiteral("(B) Alterações"), std::nullopt},
        {QStringLiteral("        Créditos Extraordinários"), extraordinarios},
        {QStringLiteral("        Créditos Suplementares"), suplementares},
        {QStringLiteral("        Créditos Especiais"), especiais},
        {QStringLiteral("(C) Anulação de Dotação (deduzir)"), -anulacoes},
    };
    qint64 final = 0;
    for (const auto &[descricao, valorLinha] : resumo) {
        s.items.push_back(text(QRectF(1, ys, xv - 2, 4.5), descricao, normal));
        if (valorLinha) {
            // Static texts built from cents rather than report sums, since these totals come from
            // the queries above.
            s.items.push_back(text(QRectF(xv, ys, largura - xv - 1, 4.5),
                                   formatPicture(pictureValor, TextoCentavos(*valorLinha)), normal,
                                   direita));
            final += *valorLinha;
        }
        ys += 4.5;
    }
    s.items.push_back(box(QRectF(0, ys, largura, 5)));
    s.items.push_back(text(QRectF(1, ys, xv - 2, 5),
                           QStringLiteral("(D) ORÇAMENTO FINAL APURADO (A+B-C)"), negrito));
    s.items.push_back(text(QRectF(xv, ys, largura - xv - 1, 5),
                           formatPicture(pictureValor, TextoCentavos(final)), negrito, direita));
    // The divider and the outer frame run from the table's top at 13 down to the bottom of the
    // final row.
    s.items.push_back(line(QRectF(xv - 1, 13, 0, ys + 5 - 13)));
    s.items.push_back(box(QRectF(0, 13, largura, ys + 5 - 13)));
    // Signatures start 3 below the final row's box, and the band height is what rodapeAssinaturas
    // returns plus 1.
    s.height = rodapeAssinaturas(s, ys + 8, DatadoEm(contexto, fim), QString(), w) + 1;
    return {r, QString()};
}

} // namespace tcerj::anexos
