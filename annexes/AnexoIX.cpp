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
    return QStringLiteral(
               "SELECT   dd.Empresa as Empresa, VW.NEMPG, DP.DATAE, VW.VAPAG, VW.DESCO, "
               "VW.DTPAG,   (SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS "
               "CONTA,   (select first 1 CHEQN from CHEQORD where CHEQORD.ORDPG=VW.ORDPG) as "
               "NROCHEQUE,   DP.PROC, DF.NOME FROM   VIEWVAPAG_ORDPG(?, ?) VW   INNER JOIN DESPES "
               "DP ON DP.PKEMP = VW.PKEMP   INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA   INNER "
               "JOIN DESFOR DF ON DF.CODIF = VW.CODIF WHERE   DD.FICHA IS NOT NULL ") +
           condicoes + QStringLiteral(" ORDER BY 1,2, VW.DTPAG ");
}

QString texto(const QVariant &v)
{
    return v.toString().trimmed();
}

} // namespace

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
    if (!entrada.inicio.isValid() || !entrada.fim.isValid())
        return ResultadoAnexo::falha(semDatasPagamentos);
    const QString grupo = entrada.vinGrupo.trimmed();
    const QString codigo = entrada.vinCodigo.trimmed();
    bool grupoOk = true, codigoOk = true;
    const int numeroGrupo = grupo.isEmpty() ? 0 : grupo.toInt(&grupoOk);
    const int numeroCodigo = codigo.isEmpty() ? 0 : codigo.toInt(&codigoOk);
    if (!grupoOk || !codigoOk)
        return ResultadoAnexo::falha(
            QStringLiteral("Vínculo inválido: \"%1 %2\" (três dígitos).").arg(grupo, codigo));

    // The link boxes hold the three digits of the numeric codes: a group
    // given is that group; none, any linked commitment.
    QString condicoes;
    QVariantList valores{entrada.inicio, entrada.fim};
    const ValoresAnexo &v = contexto.valores;
    if (v.CODEMP != 0) {
        condicoes += QStringLiteral(" and DD.Empresa = ? ");
        valores << v.CODEMP;
    }
    if (grupo.isEmpty()) {
        condicoes += QStringLiteral(" and DP.vingrupo IS NOT NULL ");
    } else {
        condicoes += QStringLiteral(" and DP.vingrupo = ? ");
        valores << numeroGrupo;
    }
    if (!codigo.isEmpty()) {
        condicoes += QStringLiteral(" and DP.vincodigo = ? ");
        valores << numeroCodigo;
    }
    if (entrada.orcamentaria != entrada.extraOrcamentaria)
        condicoes += entrada.orcamentaria ? QStringLiteral(" and DD.extra ='N' ")
                                          : QStringLiteral(" and DD.extra ='S' ");

    Report r;
    r.name = tituloAnexoIX;
    r.paper = Paper::Carta;
    r.landscape = true;
    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // Commitment, its date, paid, discounts, payment date, account,
    // document, creditor.
    const double x[] = {0, 20, 42, 70, 96, 118, 142, 162, w};
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };

    Band &h = r.pageHeader;
    Item entidade = text(QRectF(0, 0, w, 6), QString(), Font{11, true}, centro);
    const int codEmp = v.CODEMP;
    const QString nomeEscolhida = contexto.entidade.nome;
    entidade.value = [codEmp, nomeEscolhida](const Row &row) -> QVariant {
        return codEmp != 0 ? nomeEscolhida : row.value(QStringLiteral("NOMEENTIDADE")).toString();
    };
    h.items.push_back(entidade);
    h.items.push_back(systemValue(QRectF(w - 40, 0, 40, 5), System::PageOfCount, normal));
    h.items.push_back(text(QRectF(0, 7, w, 6), tituloAnexoIX, Font{10, true}, centro));
    const QString filtro = filtroAnexoIX(entrada);
    Item legendaFiltro = text(QRectF(0, 13, w, 5), filtro, negrito, centro);
    legendaFiltro.visible = !filtro.isEmpty();
    h.items.push_back(legendaFiltro);
    h.items.push_back(text(QRectF(0, 18, 120, 5),
                           tipoDespesa(entrada.orcamentaria, entrada.extraOrcamentaria,
                                       QStringLiteral("Orçamentário")),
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
    titulo(2, QStringLiteral("Valor Pago"), QString());
    titulo(3, QStringLiteral("Descontos"), QString());
    titulo(4, QStringLiteral("Data do"), QStringLiteral("Pagamento"));
    titulo(5, QStringLiteral("Conta"), QStringLiteral("Pagadora"));
    titulo(6, QStringLiteral("Nº do"), QStringLiteral("Documento"));
    titulo(7, QStringLiteral("Credor"), QString());
    h.height = y + 10;

    auto valor = [&](int i, const QString &campo) {
        Item f = field(col(i, 0.5, 4), campo, normal, direita);
        f.format = Format::Picture;
        f.picture = pictureValor;
        return f;
    };
    Item dataEmpenho = field(col(1, 0.5, 4), QStringLiteral("DATAE"), normal, centro);
    Item dataPagamento = field(col(4, 0.5, 4), QStringLiteral("DTPAG"), normal, centro);
    for (Item *d : {&dataEmpenho, &dataPagamento}) {
        d->format = Format::Date;
        d->picture = QStringLiteral("dd/mm/yyyy");
    }
    r.detail.height = 5;
    r.detail.items = {
        field(col(0, 0.5, 4), QStringLiteral("NEMPG"), normal, centro),
        dataEmpenho,
        valor(2, QStringLiteral("VAPAG")),
        valor(3, QStringLiteral("DESCO")),
        dataPagamento,
        field(col(5, 0.5, 4), QStringLiteral("CONTA"), normal, centro),
        field(col(6, 0.5, 4), QStringLiteral("NROCHEQUE"), normal, centro),
        field(col(7, 0.5, 4), QStringLiteral("NOME"), normal),
    };

    // Without an entity each entity's payments start a page of their own,
    // headed with its name.
    if (codEmp == 0) {
        Group porEntidade;
        porEntidade.field = QStringLiteral("EMPRESA");
        porEntidade.newPage = true;
        r.groups = {porEntidade};
    }

    Band &s = r.summary;
    s.items.push_back(line(QRectF(0, 0.5, w, 0), 0.3));
    s.items.push_back(text(col(0, 1, 5), QStringLiteral("Total Geral"), negrito));
    for (auto [i, campo] : {std::pair{2, "VAPAG"}, std::pair{3, "DESCO"}}) {
        Item soma = text(col(i, 1, 5), QString(), negrito, direita);
        soma.sum = Sum{QLatin1String(campo), SumScope::Report};
        soma.format = Format::Picture;
        soma.picture = pictureValor;
        s.items.push_back(soma);
    }
    s.height = rodapeAssinaturas(s, 8, contexto, QString(), w) + 1;

    db::Query q(contexto.db);
    if (!q.exec(sqlAnexoIX(condicoes), valores))
        return ResultadoAnexo::falha(q.errorString());
    const QString conta = entrada.conta.trimmed();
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
        for (const char *campo : {"CONTA", "NROCHEQUE", "PROC", "NOME"})
            row.insert(QLatin1String(campo), texto(q.value(QLatin1String(campo))));
        r.rows.push_back(row);
    }
    return {r, QString()};
}

QList<VinculoArvore> PesquisaVinculos(const QSqlDatabase &db, const QString &textoPesquisa,
                                      bool somenteComFicha, QString *erro)
{
    QString sql;
    QVariantList valores;
    const QString termo = textoPesquisa.trimmed().toUpper();
    if (!termo.isEmpty()) {
        sql = QStringLiteral(
            "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
            "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO WHERE (Upper(VINCODIGO.VINCODIGONOME) like "
            "CAST(? AS VARCHAR(200))) ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME");
        valores << QLatin1Char('%') + termo + QLatin1Char('%');
    } else if (somenteComFicha) {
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
        if (erro)
            *erro = q.errorString();
        return arvore;
    }
    // Codes are shown with three digits, as the link boxes take them.
    auto tres = [](const QVariant &v) {
        return QStringLiteral("%1").arg(v.toString().trimmed(), 3, QLatin1Char('0'));
    };
    while (q.next()) {
        const QString grupo = tres(q.value(QStringLiteral("VINGRUPO")));
        const QString textoGrupo =
            grupo + QStringLiteral("   ") + texto(q.value(QStringLiteral("VINGRUPONOME")));
        if (arvore.isEmpty() || arvore.last().texto != textoGrupo)
            arvore.append(VinculoArvore{textoGrupo, grupo, QString(), {}});
        const QString codigo = tres(q.value(QStringLiteral("VINCODIGO")));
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
