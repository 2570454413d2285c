#include "annexes/Modelos.h"

#include "config/Database.h"

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The dates first, then the conditions, every value bound.
QString sqlPagamentosEducacao(const QString &condicoes)
{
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

QString texto(const QVariant &v)
{
    return v.toString().trimmed();
}

} // namespace

QString filtroPagamentosEducacao(const ContextoAnexo &contexto,
                                 const EntradaPagamentosEducacao &entrada)
{
    QString filtro = QStringLiteral("Função = 12 ");
    if (contexto.valores.CODEMP != 0)
        filtro += QStringLiteral(" - Empresa = ") + QString::number(contexto.valores.CODEMP);
    if (entrada.somenteFundeb)
        filtro += QStringLiteral(" - Tipo = \"FM\",\"FO\"");
    return filtro;
}

ResultadoAnexo PagamentosEducacao(const ContextoAnexo &contexto,
                                  const EntradaPagamentosEducacao &entrada)
{
    if (!entrada.inicio.isValid() || !entrada.fim.isValid())
        return ResultadoAnexo::falha(semDatasPagamentos);
    const ValoresAnexo &v = contexto.valores;
    QString condicoes;
    QVariantList valores{entrada.inicio, entrada.fim};
    if (v.CODEMP != 0) {
        condicoes += QStringLiteral(" AND (D.EMPRESA = ?) ");
        valores << v.CODEMP;
    }
    condicoes += QStringLiteral(" AND (D.FUNCAO = 12) ");
    if (entrada.somenteFundeb)
        condicoes += QStringLiteral(
            " AND ((UPPER(D.TIPO) = UPPER('FM'))    OR (UPPER(D.TIPO) = UPPER('FO'))) ");
    if (entrada.orcamentaria != entrada.extraOrcamentaria)
        condicoes += entrada.orcamentaria ? QStringLiteral(" AND (D.EXTRA ='N') ")
                                          : QStringLiteral(" AND (D.EXTRA ='S') ");

    Report r;
    r.name = tituloPagamentosEducacao;
    r.paper = Paper::A4;
    r.landscape = true;
    const double w = larguraUtil(r);
    const Font normal{7};
    const Font negrito{8, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // Commitment, its date, payee, object, programme, source, committed,
    // payment date, paid.
    const double x[] = {0, 16, 36, 96, 190, 212, 228, 250, 268, w};
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    Band &h = r.pageHeader;
    h.items.push_back(text(QRectF(0, 0, w, 6), contexto.entidade.nome, Font{11, true}, centro));
    h.items.push_back(systemValue(QRectF(w - 40, 0, 40, 5), System::PageOfCount, Font{8}));
    h.items.push_back(text(QRectF(0, 7, w, 6), tituloPagamentosEducacao, Font{10, true}, centro));
    h.items.push_back(
        text(QRectF(0, 13, w, 5), filtroPagamentosEducacao(contexto, entrada), negrito, centro));
    h.items.push_back(text(QRectF(0, 18, 120, 5),
                           tipoDespesa(entrada.orcamentaria, entrada.extraOrcamentaria,
                                       QStringLiteral("ORÇAMENTÁRIA")),
                           negrito));
    h.items.push_back(
        text(QRectF(w - 120, 18, 120, 5),
             QStringLiteral("Período: ") + entrada.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" até ") + entrada.fim.toString(QStringLiteral("dd/MM/yyyy")),
             negrito, direita));
    const double y = 24;
    Item fundo = box(QRectF(0, y, w, 9));
    fundo.filled = true;
    h.items.push_back(fundo);
    auto titulo = [&](int i, const QString &a, const QString &b) {
        if (b.isEmpty()) {
            h.items.push_back(text(col(i, y, 9), a, negrito, centro));
            return;
        }
        h.items.push_back(text(col(i, y + 0.5, 4), a, negrito, centro));
        h.items.push_back(text(col(i, y + 4.5, 4), b, negrito, centro));
    };
    titulo(0, QStringLiteral("Nº do"), QStringLiteral("Empenho"));
    titulo(1, QStringLiteral("Data do"), QStringLiteral("Empenho"));
    titulo(2, QStringLiteral("Favorecido"), QString());
    titulo(3, QStringLiteral("Objeto"), QString());
    titulo(4, QStringLiteral("Programa de"), QStringLiteral("Trabalho"));
    titulo(5, QStringLiteral("Fonte"), QString());
    titulo(6, QStringLiteral("Valor"), QStringLiteral("Empenhado"));
    titulo(7, QStringLiteral("Data do"), QStringLiteral("Pagamento"));
    titulo(8, QStringLiteral("Valor Pago"), QString());
    h.height = y + 10;

    auto valor = [&](int i, const QString &campo) {
        Item f = field(col(i, 0.5, 4), campo, normal, direita);
        f.format = Format::Picture;
        f.picture = pictureValor;
        return f;
    };
    auto data = [&](int i, const QString &campo) {
        Item d = field(col(i, 0.5, 4), campo, normal, centro);
        d.format = Format::Date;
        d.picture = QStringLiteral("dd/mm/yyyy");
        return d;
    };
    r.detail.height = 5;
    r.detail.items = {
        field(col(0, 0.5, 4), QStringLiteral("NEMPG"), normal, centro),
        data(1, QStringLiteral("DATAE")),
        field(col(2, 0.5, 4), QStringLiteral("NOME"), normal),
        memo(col(3, 0.5, 4), QStringLiteral("PRODU"), normal),
        field(col(4, 0.5, 4), QStringLiteral("PROGRAMA"), normal, centro),
        field(col(5, 0.5, 4), QStringLiteral("FONCODIGO"), normal, centro),
        valor(6, QStringLiteral("VADEM")),
        data(7, QStringLiteral("DTPAG")),
        valor(8, QStringLiteral("VAPAG")),
    };

    Band &s = r.summary;
    s.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    s.items.push_back(
        text(QRectF(x[4], 1, x[6] - x[4], 5), QStringLiteral("Total Geral"), negrito));
    for (auto [i, campo] : {std::pair{6, "VADEM"}, std::pair{8, "VAPAG"}}) {
        Item soma = text(col(i, 1, 5), QString(), negrito, direita);
        soma.sum = Sum{QLatin1String(campo), SumScope::Report};
        soma.format = Format::Picture;
        soma.picture = pictureValor;
        s.items.push_back(soma);
    }
    s.height = 7;
    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QString(), w) + 1;

    db::Query q(contexto.db);
    if (!q.exec(sqlPagamentosEducacao(condicoes), valores))
        return ResultadoAnexo::falha(q.errorString());
    while (q.next()) {
        Row row;
        row.insert(QStringLiteral("NEMPG"), texto(q.value(QStringLiteral("NEMPG"))));
        row.insert(QStringLiteral("DATAE"), q.value(QStringLiteral("DATAE")).toDate());
        row.insert(QStringLiteral("DTPAG"), q.value(QStringLiteral("DTPAG")).toDate());
        for (const char *campo : {"NOME", "PRODU", "PROGRAMA", "PROGRAMA_NOME", "FONGRUPO",
                                  "FONCODIGO", "VINGRUPO", "VINCODIGO", "VINCODIGONOME"})
            row.insert(QLatin1String(campo), texto(q.value(QLatin1String(campo))));
        row.insert(QStringLiteral("VADEM"), reais(centavos(q.value(QStringLiteral("VADEM")))));
        row.insert(QStringLiteral("VAPAG"), reais(centavos(q.value(QStringLiteral("VAPAG")))));
        r.rows.push_back(row);
    }
    return {r, QString()};
}

} // namespace tcerj::anexos
