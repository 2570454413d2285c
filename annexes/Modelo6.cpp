/*
 * Builds the Modelo 6 annex, a bank reconciliation statement printed for each bank account of one
 * entity. LeConciliacao gathers, for one account and date, four lists of unmatched book and
 * statement entries with their totals, plus the book and statement balances at month end. Modelo6
 * runs it for each selected account and keeps the results in a shared map keyed by account. It
 * also turns each account into one master row whose summary values are preformatted text. The
 * report groups these rows by account, one page each, prints the four lists as sublists that fetch
 * their rows from the map through closures, and ends each account with a summary and signatures.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Datas.h"
#include "util/Texto.h"

#include <map>
#include <memory>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// Lists 1 and 2: book entries not yet reconciled on D (the opening balance
// entries never), and statement entries of earlier years not yet
// reconciled. Bound: account, D, D, account, year of D, D.
QString sqlNaoConciliados(const QString &filtro)
{
    return QStringLiteral("SELECT   CONTA, CAST(DTLAN AS DATE) DTLAN, CHEQN, NOME, SUM(CREDI) AS "
                          "CREDI, SUM(DEBIT) AS DEBIT FROM   ORDCAI WHERE   CONTA = ?   AND "
                          "(DTCONCILIA IS NULL OR DTCONCILIA > ?)   AND DTLAN <= ?   AND ((NOME "
                          "not LIKE 'Saldo de B%' ) OR (NOME IS NULL)) ") +
           filtro +
           QStringLiteral("GROUP BY CONTA,DTLAN,CHEQN,NOME  UNION SELECT   CONTA, "
                          "CAST(DTCONTABILIZADO AS DATE), CHEQN, NOME, SUM(CREDI), SUM(DEBIT) "
                          "FROM   ORDCAIBANCO WHERE   CONTA = ?   AND (DTCONCILIA IS NULL OR "
                          "(EXTRACT(YEAR FROM DTCONTABILIZADO) < ?   AND DTCONCILIA > ?)) ") +
           filtro + QStringLiteral("GROUP BY CONTA, DTCONTABILIZADO, CHEQN, NOME ORDER BY 2, 3, 4");
}

// Lists 3 and 4: statement entries reconciled up to D and not booked by D.
// Bound: account, D, D.
QString sqlNaoContabilizados(const QString &filtro)
{
    return QStringLiteral("SELECT * FROM   ORDCAIBANCO WHERE   CONTA = ?   AND ((DTCONCILIA <= ?  "
                          " AND (DTCONTABILIZADO > ?   OR DTCONTABILIZADO IS NULL ))) ") +
           filtro + QStringLiteral(" ORDER BY DTCONCILIA, NLANC");
}

// Runs one list query and copies each row into linhas, trimming the text columns and keeping the
// date under campoData. It also adds the credit or the debit of every row, whichever campoTotal
// names, to *total. The sum is added to what *total already holds, so it must start at zero.
// linhas and total are written without a null check, while erro is optional. On a failed query
// nothing is appended and false is returned.
bool leLista(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
             const QString &campoData, const QString &campoTotal, std::vector<Row> *linhas,
             qint64 *total, QString *erro)
{
    db::Query q(db);
    if (!q.exec(sql, valores)) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    while (q.next()) {
        Row row;
        row.insert(QStringLiteral("CONTA"), q.text(QStringLiteral("CONTA")).trimmed());
        row.insert(campoData, q.value(campoData));
        row.insert(QStringLiteral("CHEQN"), q.text(QStringLiteral("CHEQN")).trimmed());
        row.insert(QStringLiteral("NOME"), q.text(QStringLiteral("NOME")).trimmed());
        const qint64 credi = centavos(q.value(QStringLiteral("CREDI")));
        const qint64 debit = centavos(q.value(QStringLiteral("DEBIT")));
        row.insert(QStringLiteral("CREDI"), reais(credi));
        row.insert(QStringLiteral("DEBIT"), reais(debit));
        *total += campoTotal == QLatin1String("CREDI") ? credi : debit;
        linhas->push_back(row);
    }
    return true;
}

} // namespace

// Fills saida with the reconciliation of one account. Lists 0 and 1 hold book debits and book
// credits not reconciled on data; lists 2 and 3 hold statement debits and statement credits
// reconciled but not booked by data. Each list's total goes in the matching totais slot. saida is
// assigned only when every query succeeds. On the first failure the remaining queries are skipped,
// erro gets the driver message if given, and saida is left untouched.
bool LeConciliacao(const QSqlDatabase &db, const QString &conta, const QDate &data,
                   const QDate &fimMes, int ano, ConciliacaoConta *saida, QString *erro)
{
    ConciliacaoConta c;
    // These filters are appended inside each query, so every list query runs twice: once for its
    // debit half and once for its credit half.
    const QString debitos = QStringLiteral(" AND DEBIT <> 0 ");
    const QString creditos = QStringLiteral(" AND CREDI <> 0 ");
    const QString dtlan = QStringLiteral("DTLAN");
    const QString dtcont = QStringLiteral("DTCONTABILIZADO");
    const QString debit = QStringLiteral("DEBIT");
    const QString credi = QStringLiteral("CREDI");
    // The values follow the placeholder order given in the SQL builders: six for the union query
    // and three for the statement query.
    const QVariantList naoConciliados{conta, data, data, conta, data.year(), data};
    const QVariantList naoContabilizados{conta, data, data};
    if (!leLista(db, sqlNaoConciliados(debitos), naoConciliados, dtlan, debit, &c.listas[0],
                 &c.totais[0], erro) ||
        !leLista(db, sqlNaoConciliados(creditos), naoConciliados, dtlan, credi, &c.listas[1],
                 &c.totais[1], erro) ||
        !leLista(db, sqlNaoContabilizados(debitos), naoContabilizados, dtcont, debit, &c.listas[2],
                 &c.totais[2], erro) ||
        !leLista(db, sqlNaoContabilizados(creditos), naoContabilizados, dtcont, credi, &c.listas[3],
                 &c.totais[3], erro))
        return false;

    // The balances are always those of the month's last day.
    db::Query q(db);
    // The book balance is every credit minus every debit of the account in ORDCAI up to fimMes,
    // with no reconciliation condition.
    if (!q.first(QStringLiteral("SELECT   (SUM(CREDI)-SUM(DEBIT)) AS SALDO_CONT FROM   ORDCAI "
                                "WHERE   DTLAN <= ?   AND CONTA = ? "),
                 {fimMes, conta})) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    c.saldoContabil = centavos(q.value(0));
    // The statement balance comes from the procedure fed the account, 1 January of ano and fimMes.
    // It keeps entries reconciled by fimMes in a year not before ano that are either unbooked by
    // fimMes or booked in an earlier year. The seven values match the placeholders in order.
    if (!q.first(QStringLiteral("SELECT   (SUM(CREDI)-SUM(DEBIT)) AS SALDO_BANCO FROM   "
                                "procedure_ORDCAIBANCO(?,?,?) WHERE   DTCONCILIA <= ?   AND "
                                "((DTCONTABILIZADO IS NULL OR DTCONTABILIZADO > ?)   OR "
                                "(EXTRACT(YEAR FROM DTCONTABILIZADO) < ?))   AND EXTRACT(YEAR "
                                "FROM DTCONCILIA) >= ?"),
                 {conta, QDate(ano, 1, 1), fimMes, fimMes, fimMes, ano, ano})) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    c.saldoExtrato = centavos(q.value(0));
    *saida = std::move(c);
    return true;
}

ResultadoAnexo Modelo6(const ContextoAnexo &contexto, const EntradaModelo6 &entrada)
{
    // With todas set, the typed account is ignored. A valid date is required in both cases, since
    // every list is cut at it.
    if (!entrada.todas && entrada.conta.trimmed().isEmpty())
        return ResultadoAnexo::falha(
            QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"));
    if (!entrada.data.isValid())
        return ResultadoAnexo::falha(QStringLiteral("Data precisa ser Informada."));

    // The accounts of the report entity (one, or all of them).
    QVariantList valores{entrada.entidade};
    QString sql = QStringLiteral("SELECT * FROM   DESCON WHERE   DESCON.EMPRESA = ?");
    if (entrada.todas) {
        // Selecting every account adds no condition, only a separator before ORDER BY.
        sql += QStringLiteral(" ");
    } else {
        // Typed wider than the column, the value still just finds nothing.
        sql += QStringLiteral(" AND DESCON.Conta = CAST(? AS VARCHAR(60)) ");
        valores << entrada.conta.trimmed();
    }
    sql += QStringLiteral(" ORDER BY DESCON.CONTA");
    db::Query q(contexto.db);
    if (!q.exec(sql, valores))
        return ResultadoAnexo::falha(q.errorString());

    // Year and month end come from contexto rather than from entrada.data. The balances use fimMes
    // while the lists use the typed date, so the two cut-offs can differ.
    const int ano = contexto.valores.exercicio();
    const QDate fimMes = contexto.valores.fimMes();
    // Shared because the sublist row closures built below capture it and are stored in the
    // returned report, so the map must outlive this function.
    auto contas = std::make_shared<std::map<QString, ConciliacaoConta>>();
    std::vector<Row> linhas;
    while (q.next()) {
        const QString conta = q.text(QStringLiteral("CONTA")).trimmed();
        ConciliacaoConta c;
        QString erro;
        // A failure for any single account aborts the whole report with that account's error.
        if (!LeConciliacao(contexto.db, conta, entrada.data, fimMes, ano, &c, &erro))
            return ResultadoAnexo::falha(erro);
        Row row;
        row.insert(QStringLiteral("CONTA"), conta);
        row.insert(QStringLiteral("CONTAC"), q.text(QStringLiteral("CONTAC")).trimmed());
        row.insert(QStringLiteral("BANCO"), q.text(QStringLiteral("BANCO")).trimmed());
        // The summary values as text: they are not amounts to be summed.
        const QString p = QStringLiteral("#,0.00");
        row.insert(QStringLiteral("V1"), formatPicture(p, TextoCentavos(c.saldoContabil)));
        row.insert(QStringLiteral("V2"), formatPicture(p, TextoCentavos(c.somar())));
        row.insert(QStringLiteral("V3"), formatPicture(p, TextoCentavos(c.saldoExtrato)));
        row.insert(QStringLiteral("V4"), formatPicture(p, TextoCentavos(c.subtrair())));
        row.insert(QStringLiteral("V5"), formatPicture(p, TextoCentavos(c.subTotal())));
        linhas.push_back(row);
        // emplace keeps the first entry if an account repeats, while linhas would still get both
        // rows.
        contas->emplace(conta, std::move(c));
    }
    if (linhas.empty())
        return ResultadoAnexo::falha(semContas);

    // The entity is read for entrada.entidade, which may differ from contexto.entidade. The footer
    // copy carries it so that the signatures name the same entity as the header.
    const CabecalhoEntidade entidade =
        DadosEntidade(contexto.db, entrada.entidade, contexto.cliente);
    ContextoAnexo rodape = contexto;
    rodape.entidade = entidade;

    Report r;
    r.name = tituloModelo6;
    r.paper = Paper::A4;
    r.landscape = false;
    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    Band &h = r.pageHeader;
    const double topo =
        cabecalhoEntidade(h, entidade, contexto.valores.textoExercicio(), contexto.logo, w);
    double y = topo + 1;
    h.items.push_back(text(QRectF(0, y, w, 6), tituloModelo6, Font{11, true}, centro));
    y += 8;
    // Puts a bold 32-wide label at x0 and the value in the rest of largura. For example, "Banco:"
    // at w/2 gets a value box from w/2 + 32 that is w/2 − 32 wide.
    auto linha = [&](double x0, const QString &rotulo, double largura, Item valor) {
        h.items.push_back(text(QRectF(x0, y, 32, 4.5), rotulo, negrito));
        valor.rect = QRectF(x0 + 32, y, largura - 32, 4.5);
        valor.font = normal;
        h.items.push_back(valor);
    };
    linha(0, QStringLiteral("Entidade:"), w, text({}, entidade.nome));
    y += 4.5;
    linha(0, QStringLiteral("Município:"), w, text({}, entidade.cidade));
    y += 4.5;
    linha(0, QStringLiteral("Mês:"), w,
          text({}, NomeMes(contexto.valores.textoMes()) + QStringLiteral(" de ") +
                       contexto.valores.textoExercicio()));
    y += 4.5;
    // CONTAC and BANCO are fields of the current account row. Because the group starts a new page
    // per account, each page shows one account.
    linha(0, QStringLiteral("Conta Bancária nº:"), w / 2, field({}, QStringLiteral("CONTAC")));
    linha(w / 2, QStringLiteral("Banco:"), w / 2, field({}, QStringLiteral("BANCO")));
    y += 5.5;
    h.items.push_back(text(QRectF(0, y, w, 5), QStringLiteral("Demonstração da Conta:"), negrito));
    h.items.push_back(line(QRectF(0, y + 5.5, w, 0), 0.3));
    h.height = y + 7;

    // Breaks on CONTA: each account begins a new page and closes with the summary band set up
    // below.
    Group conta;
    conta.field = QStringLiteral("CONTA");
    conta.newPage = true;

    const QString pictureLista = QStringLiteral("$#,0.00;-$#,0.00");
    auto dinheiro = [&](QRectF rc, const QString &campo) {
        Item i = field(rc, campo, normal, direita);
        i.format = Format::Picture;
        i.picture = pictureLista;
        return i;
    };
    auto data = [&](QRectF rc, const QString &campo) {
        Item i = field(rc, campo, normal, centro);
        i.format = Format::Date;
        i.picture = QStringLiteral("dd/mm/yyyy");
        return i;
    };
    // SubList scope sums only the rows of that sublist for the current account. The rule and the
    // label sit over the rightmost 80 units.
    auto total = [&](const QString &campo) {
        Band f;
        f.height = 7;
        Item t = text(QRectF(w - 45, 1, 45, 5), QString(), negrito, direita);
        t.sum = Sum{campo, SumScope::SubList};
        t.format = Format::Picture;
        t.picture = pictureLista;
        f.items = {line(QRectF(w - 80, 0.5, 80, 0), 0.2),
                   text(QRectF(w - 80, 1, 30, 5), QStringLiteral("Total"), negrito), t};
        return f;
    };
    // Stacks the optional annex line, the list title, a shaded bar and the column titles. Without
    // an annex, yy runs 2 → 7 and the height is 12; with one, it runs 2 → 6.5 → 11.5 and the
    // height is 16.5.
    auto cabecalhoLista = [&](const QString &anexo, const QString &tituloLista,
                              const std::vector<std::pair<QRectF, QString>> &colunas) {
        Band b;
        double yy = 2;
        if (!anexo.isEmpty()) {
            b.items.push_back(text(QRectF(0, yy, w, 4.5), anexo, negrito, centro));
            yy += 4.5;
        }
        b.items.push_back(text(QRectF(0, yy, w, 4.5), tituloLista, negrito, centro));
        yy += 5;
        Item fundo = box(QRectF(0, yy, w, 4.5));
        fundo.filled = true;
        b.items.push_back(fundo);
        for (const auto &[rc, t] : colunas) {
            // The amount's title keeps clear of the box's right edge.
            const bool valor = t == QLatin1String("Valor");
            b.items.push_back(text(QRectF(rc.left(), yy, rc.width() - (valor ? 1 : 0), 4.5), t,
                                   titulo, valor ? direita : centro));
        }
        b.height = yy + 5;
        return b;
    };
    // Given a list index, returns the row source for a sublist. It looks up the master row's CONTA
    // in the shared map and returns a copy of that list, or no rows if the account is absent.
    auto lista = [contas](int i) {
        return [contas, i](const Row &master) {
            const auto it = contas->find(master.value(QStringLiteral("CONTA")).toString());
            return it == contas->end() ? std::vector<Row>{} : it->second.listas[i];
        };
    };
    // The nature column ends at w − 46, one unit before the value column at w − 45. The wider
    // nature box used in lists 2 and 3 (27 + w − 73) ends at the same place.
    const QRectF cData(0, 0, 25, 4.5), cNumero(27, 0, 25, 4.5), cNatureza(54, 0, w - 100, 4.5),
        cValor(w - 45, 0, 45, 4.5);

    SubList l1;
    l1.rows = lista(0);
    l1.header =
        cabecalhoLista(QString(), QStringLiteral("CHEQUES  EMITIDOS E AINDA NÃO PROCESSADOS "),
                       {{cNumero, QStringLiteral("Número")}, {cValor, QStringLiteral("Valor")}});
    l1.detail.height = 4.5;
    l1.detail.items = {field(cNumero, QStringLiteral("CHEQN"), normal, centro),
                       dinheiro(cValor, QStringLiteral("DEBIT"))};
    l1.footer = total(QStringLiteral("DEBIT"));

    SubList l2;
    l2.rows = lista(1);
    l2.header = cabecalhoLista(QStringLiteral("ANEXO I"),
                               QStringLiteral("DEPÓSITOS AINDA NÃO CREDITADOS NO EXTRATO"),
                               {{cData, QStringLiteral("Data")},
                                {cNumero, QStringLiteral("Número")},
                                {cNatureza, QStringLiteral("Natureza do Crédito")},
                                {cValor, QStringLiteral("Valor")}});
    l2.detail.height = 4.5;
    l2.detail.items = {data(cData, QStringLiteral("DTLAN")),
                       field(cNumero, QStringLiteral("CHEQN"), normal, centro),
                       memo(cNatureza, QStringLiteral("NOME"), normal),
                       dinheiro(cValor, QStringLiteral("CREDI"))};
    l2.footer = total(QStringLiteral("CREDI"));

    auto naoContabilizados = [&](int i, const QString &anexo, const QString &tituloLista,
                                 const QString &campo) {
        SubList l;
        l.rows = lista(i);
        l.header =
            cabecalhoLista(anexo, tituloLista,
                           {{cData, QStringLiteral("Data")},
                            {QRectF(27, 0, w - 73, 4.5), QStringLiteral("Natureza do Crédito")},
                            {cValor, QStringLiteral("Valor")}});
        l.detail.height = 4.5;
        l.detail.items = {data(cData, QStringLiteral("DTCONTABILIZADO")),
                          memo(QRectF(27, 0, w - 73, 4.5), QStringLiteral("NOME"), normal),
                          dinheiro(cValor, campo)};
        l.footer = total(campo);
        return l;
    };
    // The sublist order matches the listas indices 0 to 3 filled by LeConciliacao.
    r.subLists = {l1, l2,
                  naoContabilizados(2, QStringLiteral("ANEXO II"),
                                    QStringLiteral("DÉBITOS VÁRIOS NÃO CONTABILIZADOS"),
                                    QStringLiteral("DEBIT")),
                  naoContabilizados(3, QStringLiteral("ANEXO III"),
                                    QStringLiteral("CRÉDITOS VÁRIOS NÃO CONTABILIZADOS"),
                                    QStringLiteral("CREDI"))};

    // The summary of the account, then the place, the date and the signatures.
    Band &s = conta.footer;
    double ys = 4;
    const double xv = w - 40;
    // Each summary line is 5 units below the last. The label spans up to xv − 35, the optional
    // middle text is right-aligned just before xv, and the field prints in the last 40 units.
    // Lines without a field print only their caption.
    auto resumo = [&](const QString &rotulo, const QString &meio, const QString &campo,
                      bool destaque = false) {
        s.items.push_back(text(QRectF(0, ys, xv - 35, 4.5), rotulo, destaque ? negrito : normal));
        if (!meio.isEmpty())
            s.items.push_back(text(QRectF(xv - 35, ys, 33, 4.5), meio, normal, direita));
        if (!campo.isEmpty())
            s.items.push_back(
                field(QRectF(xv, ys, 40, 4.5), campo, destaque ? negrito : normal, direita));
        ys += 5;
    };
    s.items.push_back(line(QRectF(0, 2, w, 0), 0.3));
    // V3, V2, V4, V5 and V1 are read from the current account row, where Modelo6 stored them as
    // formatted text.
    resumo(QStringLiteral("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"), QString(),
           QStringLiteral("V3"), true);
    resumo(QStringLiteral("saldo dos Anexo I e Anexo II"),
           QStringLiteral("( ") + entrada.data.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" )"),
           QString());
    resumo(QStringLiteral("1 - Depósitos ainda não creditados no extrato - ANEXO I"), QString(),
           QString());
    resumo(QStringLiteral("2 - Débitos vários não contabilizados - ANEXO II"),
           QStringLiteral("(SOMAR)"), QStringLiteral("V2"));
    resumo(QStringLiteral("3 - Cheques emitidos e ainda não apresentados"), QString(), QString());
    resumo(QStringLiteral("4 - Créditos vários não contabilizados - ANEXO III"),
           QStringLiteral("(SUBTRAIR)"), QStringLiteral("V4"));
    resumo(QStringLiteral("SUB-TOTAL"), QString(), QStringLiteral("V5"), true);
    resumo(QStringLiteral("SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"), QString(),
           QStringLiteral("V1"), true);
    // The signatures start 4 units below the last summary line. They are given no model number,
    // since this annex prints its model in the page foot instead.
    s.height = rodapeAssinaturas(s, ys + 4, rodape, QString(), w) + 1;
    r.groups = {conta};

    r.pageFooter.height = 6;
    r.pageFooter.items = {line(QRectF(0, 0.5, w, 0), 0.3),
                          text(QRectF(0, 1, w, 4),
                               QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo 6"),
                               Font{7, false, true}, direita)};

    // One master row per account, in account order; each row drives a group, its four sublists and
    // its summary.
    r.rows = std::move(linhas);
    return {r, QString()};
}

} // namespace tcerj::anexos
