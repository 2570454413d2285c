/*
 * Builds the Modelo 5 annex: a landscape A4 report listing the amounts still payable at the end of
 * a chosen year, one numbered row per commitment, showing either the processed or the
 * non-processed part. The entry is checked first. The page header, the detail band and a page foot
 * with a running total are then laid out, and only after that is the query run and its rows copied
 * into the report. The year from the entry feeds the header, the 31 December cut-off date and the
 * optional year filter. The same flags pick both the SQL text and the values bound to it, so the
 * two always agree.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Datas.h"
#include "util/Texto.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The commitments still payable on 31 December of `ano`; `PROCESSADO` or
// `NPROCESSADO` by the kind chosen, both named VADEM. Values are bound: the
// date, then the entity and the year when they filter.
QString sqlModelo5(bool processados, bool porEntidade, bool porAno)
{
    // The chosen column is spliced in twice through %1: once as VADEM and once in the filter `>
    // 0`, so rows whose amount in that column is zero or negative never appear.
    const QString coluna =
        processados ? QStringLiteral("PROCESSADO") : QStringLiteral("NPROCESSADO");
    return QStringLiteral("SELECT  D.PROC, F.NOME, T.FONCODIGOTCE, B.PROGRAMA, A.GRUPO, A.NEMPG, "
                          "A.%1 AS \"VADEM\" FROM CALCULA_APAGAR(?) A  INNER JOIN DESDIS B ON "
                          "B.FICHA = A.FICHA  INNER JOIN DESPES D ON D.PKEMP = A.PKEMP  INNER JOIN "
                          "DESFOR F ON F.CODIF = A.CODIF  LEFT JOIN FONCODIGO T ON T.FONCODIGO = "
                          "B.FONCODIGO WHERE (B.EXTRA = 'N' or B.BALCO LIKE '3211%') AND A.%1 > 0 ")
               .arg(coluna) +
           (porEntidade ? QStringLiteral(" AND B.EMPRESA = ? ") : QString()) +
           (porAno ? QStringLiteral("  and EXTRACT(YEAR FROM D.DATAE) = ? ") : QString()) +
           // The item numbers follow a stable order: by commitment.
           QStringLiteral(" ORDER BY A.NEMPG, A.PKEMP");
}

} // namespace

// Rebuilds a full date from the typed year and keeps only its year part.
QString NormalizaAno(const QString &texto)
{
    // For "2024" the text becomes "01/01/2024" and, once formatted, characters 6 to 9 give the
    // year back. The result relies on FormataDataDigitada keeping the dd/MM/yyyy layout.
    return FormataDataDigitada(QStringLiteral("01/01/") + texto).mid(6, 4);
}

ResultadoAnexo Modelo5(const ContextoAnexo &contexto, const EntradaModelo5 &entrada)
{
    const QString ano = entrada.ano.trimmed();
    // Trimmed text with nothing left by SoNumeros gets the first message. Anything that fails
    // AnoValido, or whose SoNumeros form is shorter than the text itself, gets the second.
    if (SoNumeros(ano).isEmpty())
        return ResultadoAnexo::falha(
            QStringLiteral("Informe um Ano de Exercicio antes de Prosseguir!"));
    if (!AnoValido(ano) || SoNumeros(ano).size() != ano.size())
        return ResultadoAnexo::falha(
            QStringLiteral("Informe um Ano de Exercicio Válido antes de Prosseguir!"));
    // Every later use of the year reads this number rather than the typed text: the header, the
    // exercise box, the cut-off date and the year filter.
    const int anoNumero = NormalizaAno(ano).toInt();

    Report r;
    r.name = tituloModelo5;
    r.paper = Paper::A4;
    r.landscape = true;
    // With no rows, a message page is printed instead of an empty table.
    r.noData = NoData::MessagePage;
    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // Item, process, registration, name, programme, nature, source,
    // commitment, amount.
    const double x[] = {0, 12, 40, 66, 160, 184, 208, 226, 250, w};
    // Insets each cell by half a unit on both sides. For example, col(1, y, h) starts at 12.5 and
    // is 27 wide, so neighbouring texts never touch. Valid indices are 0 to 8, since x has ten
    // bounds.
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    Band &h = r.pageHeader;
    const double topo =
        cabecalhoEntidade(h, contexto.entidade, QString::number(anoNumero), contexto.logo, w);
    double y = topo + 1;
    h.items.push_back(text(QRectF(0, y, w, 6), tituloModelo5, Font{11, true}, centro));
    y += 7;
    // The kind listed: an "X" in the box beside its caption.
    const double meio = w / 2;
    h.items.push_back(box(QRectF(meio - 60, y + 0.5, 4, 4)));
    h.items.push_back(text(QRectF(meio - 60, y + 0.5, 4, 4),
                           entrada.processados ? QStringLiteral("X") : QString(), negrito, centro));
    h.items.push_back(text(QRectF(meio - 54, y, 40, 5), QStringLiteral("Processados"), normal));
    h.items.push_back(box(QRectF(meio + 10, y + 0.5, 4, 4)));
    // Exactly one of the two boxes gets the X, driven by the same flag that picks the SQL column.
    h.items.push_back(text(QRectF(meio + 10, y + 0.5, 4, 4),
                           entrada.processados ? QString() : QStringLiteral("X"), negrito, centro));
    h.items.push_back(text(QRectF(meio + 16, y, 40, 5), QStringLiteral("Não Processados"), normal));
    y += 6;
    h.items.push_back(box(QRectF(0, y, w, 10)));
    h.items.push_back(
        text(QRectF(1, y, 140, 4), QStringLiteral("Órgão / Entidade / Fundo"), titulo));
    h.items.push_back(text(QRectF(1, y + 4.5, 140, 5), contexto.entidade.nome, negrito));
    h.items.push_back(text(QRectF(145, y, 60, 4), QStringLiteral("Município"), titulo));
    h.items.push_back(text(QRectF(145, y + 4.5, 60, 5), contexto.entidade.cidade, normal));
    h.items.push_back(text(QRectF(210, y, 25, 4), QStringLiteral("Exercício"), titulo));
    h.items.push_back(text(QRectF(210, y + 4.5, 25, 5), QString::number(anoNumero), normal));
    h.items.push_back(
        text(QRectF(238, y, w - 238, 4), QStringLiteral("Nº da Conta Bancária"), titulo));
    // A data field rather than fixed text, so this slot prints FONCODIGOTCE from the row data.
    h.items.push_back(
        field(QRectF(238, y + 4.5, w - 238, 5), QStringLiteral("FONCODIGOTCE"), normal));
    y += 11;
    // The shaded strip is 9 high behind the column titles; the header height of y + 10 leaves one
    // unit below it.
    Item fundo = box(QRectF(0, y, w, 9));
    fundo.filled = true;
    h.items.push_back(fundo);
    // A title with no second line is centred over the whole 9-unit strip; otherwise its two lines
    // sit at y + 0.5 and y + 4.5.
    auto titulo2 = [&](int i, const QString &a, const QString &b) {
        if (b.isEmpty()) {
            h.items.push_back(text(col(i, y, 9), a, titulo, centro));
            return;
        }
        h.items.push_back(text(col(i, y + 0.5, 4), a, titulo, centro));
        h.items.push_back(text(col(i, y + 4.5, 4), b, titulo, centro));
    };
    titulo2(0, QStringLiteral("Nº"), QString());
    titulo2(1, QStringLiteral("Processo"), QStringLiteral("Nº"));
    titulo2(2, QStringLiteral("Inscrição"), QString());
    titulo2(3, QStringLiteral("Nome / Razão Social"), QString());
    titulo2(4, QStringLiteral("Programas"), QStringLiteral("de Trabalho"));
    titulo2(5, QStringLiteral("Natureza da"), QStringLiteral("Trabalho"));
    titulo2(6, QStringLiteral("Fonte"), QString());
    titulo2(7, QStringLiteral("Nº do"), QStringLiteral("Empenho"));
    titulo2(8, QStringLiteral("Valor R$"), QString());
    h.height = y + 10;

    const QString picture = QStringLiteral("#,0.00;(#,0.00)");
    // The picture's second section prints negative amounts inside parentheses.
    Item valor = field(col(8, 0.5, 4), QStringLiteral("VADEM"), normal, direita);
    valor.format = Format::Picture;
    valor.picture = picture;
    r.detail.height = 5;
    r.detail.items = {
        field(col(0, 0.5, 4), QStringLiteral("ITEM"), normal, direita),
        field(col(1, 0.5, 4), QStringLiteral("PROC"), normal, centro),
        memo(col(3, 0.5, 4), QStringLiteral("NOME"), normal),
        field(col(4, 0.5, 4), QStringLiteral("PROGRAMA"), normal, centro),
        field(col(5, 0.5, 4), QStringLiteral("GRUPO"), normal, centro),
        field(col(6, 0.5, 4), QStringLiteral("FONCODIGOTCE"), normal, centro),
        field(col(7, 0.5, 4), QStringLiteral("NEMPG"), normal, centro),
        valor,
        line(QRectF(0, 5, w, 0), 0.1),
    };

    // The foot: the running total of every row printed so far, then the
    // place, the signatures and the model.
    Band &p = r.pageFooter;
    Item transporte = text(QRectF(150, 1, w - 150, 5), QString(), negrito, direita);
    transporte.sum = Sum{QStringLiteral("VADEM"), SumScope::Report};
    transporte.format = Format::Picture;
    transporte.picture = picture;
    transporte.prefix = QStringLiteral("TOTAL / TRANSPORTE   ");
    p.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    p.items.push_back(transporte);
    // The foot's height is wherever rodapeAssinaturas ends, after starting the signatures at 7 and
    // adding one unit of margin.
    p.height = rodapeAssinaturas(p, 7, contexto, QStringLiteral("5"), w) + 1;

    // The ITEM value is a computed field (row number); the entity item
    // fields count as data here too.
    QVariantList valores{QDate(anoNumero, 12, 31)};
    // The same flag both adds the entity value and adds its placeholder in sqlModelo5, so the
    // bound values and the `?` marks stay equal in number and order.
    const bool porEntidade = contexto.valores.umaEntidade();
    if (porEntidade)
        valores << contexto.valores.entidade.codigo();
    if (entrada.filtraExercicio)
        valores << anoNumero;
    db::Query q(contexto.db);
    // Bound order: cut-off date, then entity code, then year, matching the SQL.
    if (!q.exec(sqlModelo5(entrada.processados, porEntidade, entrada.filtraExercicio), valores))
        return ResultadoAnexo::falha(q.errorString());
    int item = 0;
    while (q.next()) {
        Row row;
        // The pre-increment makes numbering start at 1 and follow the query's ORDER BY.
        row.insert(QStringLiteral("ITEM"), QString::number(++item));
        for (const char *campo : {"PROC", "NOME", "FONCODIGOTCE", "PROGRAMA", "GRUPO"})
            row.insert(QLatin1String(campo), q.text(QLatin1String(campo)).trimmed());
        // NEMPG is copied untrimmed, unlike the text columns above.
        row.insert(QStringLiteral("NEMPG"), q.text(QStringLiteral("NEMPG")));
        // The amount goes through centavos to an integer and back through reais before it is
        // stored.
        row.insert(QStringLiteral("VADEM"), reais(centavos(q.value(QStringLiteral("VADEM")))));
        r.rows.push_back(row);
    }
    return {r, QString()};
}

} // namespace tcerj::anexos
