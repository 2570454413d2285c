#include "sigfis/files/Conciliacao.h"

#include "config/TabelasConciliacao.h"
#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Datas.h"
#include "util/Texto.h"

#include <QHash>
#include <QSqlError>

#include <vector>

namespace tcerj::sigfis {

namespace {

using R = Regra;

// --- field derivations -------------------------------------------------------

QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
}

// "yyyy" and "yyyymm" of a date column; empty for no date.
QVariant anoDaData(const QVariant &v, const QVariant &)
{
    const QDate d = dataDe(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy")) : QString();
}
QVariant anoMesDaData(const QVariant &v, const QVariant &)
{
    const QDate d = dataDe(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}
// "yyyymm" of the date of the linked item; with none, that of the zero date
// of the calendar the suite counts days from (30/12/1899), as the court's
// earlier files have it.
QVariant anoMesDaDataOuZero(const QVariant &v, const QVariant &)
{
    const QDate d = dataDe(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QStringLiteral("189912");
}
// Year ("yyyy") and year and month ("yyyymm") of a "dd/mm/yyyy" text.
QVariant anoDaCompetencia(const QVariant &v, const QVariant &)
{
    return textoDe(v).mid(6, 4);
}
QVariant anoMesDaCompetencia(const QVariant &v, const QVariant &)
{
    const QString t = textoDe(v);
    return t.mid(6, 4) + t.mid(3, 2);
}

// --- the rebuilds -------------------------------------------------------------

// A write the database refused: the rebuild is given up.
struct EscritaRecusada {
    QString texto;
};

// A row of the source statement of both rebuilds.
struct Movimento {
    DatasMovimento datas;
    QVariant empresa; // of the bank account, or the run's for an account of every entity
    QString conta;
    QVariant cheque; // NULL stays NULL
    QVariant nome;
    QString cdContaContabil;
    QString codigoTce;
    QString fonte;
    QString contaCorrente;
    QString descrCorrente;
    qint64 debito = 0;  // CONCILIA: the month's debits
    qint64 credito = 0; // CONCILIA: credits; REGULARIZA: debits plus credits
};

// The bank movements of a period, book entries first (`valor`: one column
// VALOR of debits plus credits instead of DEBIT and CREDI).
QString sqlMovimentos(bool regularizacao, bool relaciona)
{
    const QString relacionamento =
        relaciona ? S(" AND ((CP.codigo_tce <> '') AND (CP.codigo_tce IS NOT NULL))") : QString();
    const QString somaLivro =
        regularizacao
            ? S("SUM(coalesce(OC.CREDI, 0) + coalesce(OC.DEBIT, 0)) AS VALOR")
            : S("SUM(Coalesce(OC.DEBIT, 0)) AS DEBIT, SUM(Coalesce(OC.CREDI, 0)) AS CREDI");
    const QString somaBanco =
        regularizacao
            ? S("SUM(coalesce(OB.CREDI, 0) + coalesce(OB.DEBIT, 0)) AS VALOR")
            : S("SUM(Coalesce(ob.DEBIT, 0)) AS DEBIT, SUM(Coalesce(ob.CREDI, 0)) AS CREDI");
    // Book entries of the month not cleared before it; for the
    // regularisations also those of earlier months cleared within it.
    const QString periodoLivro =
        regularizacao ? S("((OC.DTLAN >= ? AND OC.DTLAN <= ?) OR (OC.DTLAN < ? AND "
                          "(OC.DTCONCILIA >= ? AND OC.DTCONCILIA <= ?)))")
                      : S("((OC.DTLAN >= ? AND OC.DTLAN <= ?) AND ((OC.DTCONCILIA IS NULL) OR "
                          "(OC.DTCONCILIA >= ?)))");
    const QString conta =
        S(", DC.EMPRESA, CP.BALCO AS CD_CONTACONTABIL, CP.CODIGO_TCE AS NU_SEQUENCIALTC, "
          "DC.FONCODIGO, COALESCE(DC.BANCO, '') || COALESCE(DC.AGENCIA, '') || "
          "COALESCE(DC.CONTA, '') AS CONTACORRENTE, DC.RECUR AS DESCRCORRENTE, ");
    const QString filtro = S(" WHERE (DC.EMPRESA = ? OR DC.EMPRESA IS NULL)") + relacionamento +
                           S(" AND (DC.BALCO NOT LIKE '3111%')");
    return S("SELECT '1' as TIPOREG, '1' as TIPO, OC.CONTA, OC.DTLAN, OC.CHEQN, OC.NOME, "
             "OC.DTCONCILIA") +
           conta + S("CAST(NULL AS INTEGER) as NLANC, CAST(NULL AS DATE) AS DTCONTABILIZADO, ") +
           somaLivro +
           S(" FROM ORDCAI OC INNER JOIN DESCON DC ON DC.CONTA = OC.CONTA LEFT JOIN CONPLA_TCE "
             "CP ON CP.BALCO = DC.BALCO_TCE") +
           filtro + S(" AND (OC.DEBIT <> 0 OR OC.CREDI <> 0) AND ") + periodoLivro +
           S(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 union all SELECT '2' as TIPOREG, "
             "'2' as TIPO, ob.CONTA, OB.DTCONCILIA as DTLAN, ob.CHEQN, ob.NOME, "
             "OB.DTCONTABILIZADO as DTCONCILIA") +
           conta + S("OB.NLANC, OB.DTCONTABILIZADO, ") + somaBanco +
           S(" FROM PROCEDURE_ORDCAIBANCO_RJ(?, ?) OB INNER JOIN DESCON DC ON DC.CONTA = "
             "ob.CONTA LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DC.BALCO_TCE") +
           filtro +
           S(" AND (ob.DEBIT <> 0 OR ob.CREDI <> 0) GROUP BY "
             "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 ORDER BY 1,2,3,4,5,6,7,8,9,10,11");
}

Parametros parametrosMovimentos(bool regularizacao, int empresa, const QDate &inicio,
                                const QDate &fim)
{
    Parametros p{empresa, inicio, fim};
    if (regularizacao)
        p << inicio << inicio << fim;
    else
        p << inicio;
    p << inicio << fim << empresa;
    return p;
}

std::vector<Movimento> leMovimentos(ContextoArquivo &c, bool regularizacao, const QDate &inicio,
                                    const QDate &fim)
{
    const ValoresExecucao &v = c.valores();
    db::Query q = c.consulta(sqlMovimentos(regularizacao, v.relaciona),
                             parametrosMovimentos(regularizacao, v.empresa, inicio, fim));
    std::vector<Movimento> r;
    while (q.next()) {
        Movimento m;
        m.datas.lado = q.text(QStringLiteral("TIPOREG"));
        m.datas.data = dataDe(q.value(QStringLiteral("DTLAN")));
        m.datas.segundaData = dataDe(q.value(QStringLiteral("DTCONCILIA")));
        m.datas.temLancamento =
            m.datas.lado != QLatin1String("2") || !q.isNull(QStringLiteral("NLANC"));
        // An account of every entity (no EMPRESA) is reconciled for the
        // entity of the run: stored without one, its items would never
        // reach the files nor be replaced by a rerun.
        m.empresa = q.isNull(QStringLiteral("EMPRESA")) ? QVariant(v.empresa)
                                                        : q.value(QStringLiteral("EMPRESA"));
        m.conta = q.text(QStringLiteral("CONTA")).left(larguraConta);
        m.cheque = q.value(QStringLiteral("CHEQN"));
        if (!m.cheque.isNull())
            m.cheque = m.cheque.toString().left(larguraCheque);
        m.nome = q.value(QStringLiteral("NOME"));
        if (!m.nome.isNull())
            m.nome = m.nome.toString().left(larguraDescricao);
        m.cdContaContabil = q.text(QStringLiteral("CD_CONTACONTABIL"));
        m.codigoTce = q.text(QStringLiteral("NU_SEQUENCIALTC"));
        m.fonte = q.text(QStringLiteral("FONCODIGO"));
        m.contaCorrente = q.text(QStringLiteral("CONTACORRENTE"));
        m.descrCorrente = q.text(QStringLiteral("DESCRCORRENTE"));
        if (regularizacao) {
            m.credito = CentavosDe(q.value(QStringLiteral("VALOR")));
        } else {
            m.debito = CentavosDe(q.value(QStringLiteral("DEBIT")));
            m.credito = CentavosDe(q.value(QStringLiteral("CREDI")));
        }
        r.push_back(std::move(m));
    }
    return r;
}

// The months a rebuild covers: the reference month, or every month of the
// exercise while the table is empty.
std::vector<Periodo> periodos(ContextoArquivo &c, const QString &tabela)
{
    db::Query q = c.consulta(S("SELECT Coalesce(Count(*), 0) as Quant FROM ") + tabela);
    const bool vazia = !q.next() || q.value(0).toLongLong() == 0;
    const Periodo &referencia = c.valores().periodo;
    if (!vazia)
        return {referencia};
    std::vector<Periodo> r;
    for (int mes = 1; mes <= 12; ++mes)
        if (const auto p = Periodo::doMes(referencia.exercicio(), mes))
            r.push_back(*p);
    return r;
}

// A text to store: a null text is NULL, an empty one the empty text.
QVariant texto(const QString &t)
{
    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Key of a value that tells NULL from the empty text.
QString parteChave(const QVariant &v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()))
        return S("\x01");
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return dataDe(v).toString(Qt::ISODate);
    return S("=") + v.toString();
}

QString chave(std::initializer_list<QVariant> valores)
{
    QString k;
    for (const QVariant &v : valores)
        k += parteChave(v) + QChar(0x1f);
    return k;
}

QVariant dataOuNulo(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant textoOuNulo(const QString &t)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

void executa(ContextoArquivo &c, const QString &sql, const Parametros &valores)
{
    db::Query q(c.banco());
    if (!q.exec(sql, valores))
        throw EscritaRecusada{q.errorString()};
}

// Runs a rebuild in one transaction: `corpo` reads and writes; a write the
// database refuses (or a commit it refuses) rolls everything back.
template <typename Corpo> void reconstroi(ContextoArquivo &c, Corpo corpo)
{
    QString erro;
    if (!GaranteTabelasConciliacao(c.banco(), &erro))
        throw ErroGeracao(erro);
    db::Transaction transacao(c.banco());
    if (!transacao.begin(&erro))
        throw ErroGeracao(erro);
    try {
        corpo();
        if (c.somenteLeitura()) {
            transacao.rollback();
            return;
        }
        if (!transacao.commit(&erro))
            throw EscritaRecusada{erro};
    } catch (const EscritaRecusada &e) {
        transacao.rollback();
        c.erro(0, S("VAZIO"), mensagemErroConciliacao + S(" ") + e.texto,
               S("Verifique as permissões e as travas das tabelas CONCILIACAO_RJ e "
                 "REGULARIZACAO_RJ e gere o arquivo novamente."));
        c.aviso(MessageSink::Kind::Error, mensagemErroConciliacao, S("Erro"));
    }
}

void buscaConta(Relacionamentos &rel, const Movimento &m)
{
    rel.BUSCA_CONTA_TCE(m.cdContaContabil, m.codigoTce, m.descrCorrente, m.contaCorrente, m.fonte);
}

const QString sqlItens =
    S("SELECT SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, "
      "TIPO, CONTA_CORRENTE, DESCRICAO FROM CONCILIACAO_RJ ORDER BY SEQUENCIAL");

// An item of the table found again by a rebuild: its number, and the
// numbers of copies of it that earlier reruns left.
struct ItemGuardado {
    qint64 numero = 0;
    QList<qint64> copias;
};

// The movement an item of sqlItens comes from: entity, bank account, the
// two dates, document, type and description.
QString chaveOrigem(const db::Query &q)
{
    return chave(
        {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(8), q.value(10)});
}

} // namespace

bool ItemEmAberto(const DatasMovimento &m, const QDate &inicio, const QDate &fim, int exercicio)
{
    const auto dentro = [&](const QDate &d) { return d.isValid() && d >= inicio && d <= fim; };
    if (m.lado == QLatin1String("1")) {
        const QDate &c = m.segundaData;
        const bool antes = !m.data.isValid() || m.data < inicio;
        return (antes || !c.isValid() || c > fim) && !dentro(c);
    }
    if (!m.temLancamento)
        return false;
    if (!dentro(m.data) && dentro(m.segundaData))
        return false;
    return !(m.segundaData.isValid() && m.segundaData.year() < exercicio);
}

bool ItemRegularizado(const DatasMovimento &m, const QDate &inicio, const QDate &fim, int exercicio)
{
    const auto dentro = [&](const QDate &d) { return d.isValid() && d >= inicio && d <= fim; };
    if (m.lado == QLatin1String("1"))
        return (!m.data.isValid() || m.data < inicio) && dentro(m.segundaData);
    if (!m.temLancamento || dentro(m.data) || !dentro(m.segundaData))
        return false;
    return m.segundaData.year() >= exercicio;
}

QString TIPO_CONCILIACAO(const QString &lado, const QString &descricao, qint64 debito,
                         qint64 credito)
{
    if (descricao.startsWith(QLatin1String("Saldo ")))
        return S("3");
    const bool banco = lado == QLatin1String("2");
    if (banco && credito > 0)
        return S("1");
    if (banco && debito > 0)
        return S("4");
    if (lado == QLatin1String("1") && credito > 0)
        return S("2");
    if (lado == QLatin1String("1") && debito > 0)
        return S("5");
    return S("4");
}

void ATUALIZA_CONCILIACAO(ContextoArquivo &c)
{
    reconstroi(c, [&c] {
        const ValoresExecucao &v = c.valores();
        const std::vector<Periodo> meses = periodos(c, S("CONCILIACAO_RJ CS"));
        if (c.somenteLeitura()) {
            for (const Periodo &p : meses)
                leMovimentos(c, false, p.inicio, p.fim);
            return;
        }
        Relacionamentos rel(c);
        rel.CARREGA_XML(S("PLANO"));

        // The items the table holds, by the movement each comes from. The
        // columns derived from the relationships (the court's ledger account
        // and bank account) and the run's unit are not part of it: a rerun
        // after a relationship changed brings them up to date in place.
        QHash<QString, ItemGuardado> existentes;
        {
            db::Query q = c.consulta(sqlItens);
            while (q.next()) {
                if (q.isNull(0))
                    continue;
                ItemGuardado &item = existentes[chaveOrigem(q)];
                if (!item.numero)
                    item.numero = q.value(0).toLongLong();
                else
                    item.copias << q.value(0).toLongLong();
            }
        }
        db::Query proximo = c.consulta(S("SELECT COALESCE(MAX(CS.SEQUENCIAL), 0) + 1 AS LANC FROM "
                                         "CONCILIACAO_RJ CS WHERE CS.EMPRESA = ?"),
                                       {v.empresa});
        qint64 numero = proximo.next() ? proximo.value(0).toLongLong() : 1;
        const QVariant unidade = texto(v.unidadeGestora.left(larguraUnidade));

        for (const Periodo &p : meses) {
            for (const Movimento &m : leMovimentos(c, false, p.inicio, p.fim)) {
                if (!ItemEmAberto(m.datas, p.inicio, p.fim, v.exercicio))
                    continue;
                buscaConta(rel, m);
                const QString tipo =
                    TIPO_CONCILIACAO(m.datas.lado, textoDe(m.nome), m.debito, m.credito);
                // Amounts go to the table as whole cents the engine divides,
                // never through a binary double.
                const qint64 valor = m.debito > 0 ? m.debito : m.credito;
                const QVariant contaContabil =
                    texto(rel.ContaContabilTCE.left(larguraContaContabil));
                const QVariant contaCorrente =
                    texto(rel.ContaCorrenteTCE.left(larguraContaCorrente));
                const QVariant datalanc = dataOuNulo(m.datas.data);
                const QVariant dataconc = dataOuNulo(m.datas.segundaData);
                const QVariant conta = texto(m.conta);
                const QString k =
                    chave({m.empresa, datalanc, dataconc, conta, m.cheque, tipo, m.nome});
                const auto achado = existentes.find(k);
                if (achado != existentes.end()) {
                    ItemGuardado &item = achado.value();
                    executa(c,
                            S("UPDATE CONCILIACAO_RJ SET UNIDADE = ?, CONTA_CONTABIL = ?, "
                              "CONTA_CORRENTE = ?, VALOR = CAST(? AS BIGINT) / 100.00, DATAREF = ? "
                              "WHERE "
                              "EMPRESA = ? AND "
                              "SEQUENCIAL = ?"),
                            {unidade, contaContabil, contaCorrente, valor, p.inicio, m.empresa,
                             item.numero});
                    // Copies of the item a rerun made before under other
                    // numbers: their regularisations go to the item, and
                    // the copies go.
                    for (const qint64 copia : std::as_const(item.copias)) {
                        executa(c,
                                S("UPDATE REGULARIZACAO_RJ SET SEQ_CONCILIA = ? WHERE EMPRESA = "
                                  "? AND SEQ_CONCILIA = ?"),
                                {item.numero, m.empresa, copia});
                        executa(c,
                                S("DELETE FROM CONCILIACAO_RJ WHERE EMPRESA = ? AND SEQUENCIAL "
                                  "= ?"),
                                {m.empresa, copia});
                    }
                    item.copias.clear();
                    continue;
                }
                executa(c,
                        S("INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, "
                          "CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, "
                          "DESCRICAO, VALOR, DATAREF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "CAST(? AS BIGINT) / 100.00, ?)"),
                        {numero, m.empresa, datalanc, dataconc, conta, m.cheque, unidade,
                         contaContabil, tipo, contaCorrente, m.nome, valor, p.inicio});
                existentes.insert(k, ItemGuardado{numero, {}});
                ++numero;
            }
        }
    });
}

void ATUALIZA_REGULARIZACAO(ContextoArquivo &c)
{
    reconstroi(c, [&c] {
        const ValoresExecucao &v = c.valores();
        const std::vector<Periodo> meses = periodos(c, S("REGULARIZACAO_RJ RS"));
        if (c.somenteLeitura()) {
            for (const Periodo &p : meses)
                leMovimentos(c, true, p.inicio, p.fim);
            return;
        }
        Relacionamentos rel(c);
        rel.CARREGA_XML(S("PLANO"));

        // The regularisations of the months rebuilt are made anew.
        executa(c,
                S("DELETE FROM REGULARIZACAO_RJ RS WHERE RS.EMPRESA = ? AND RS.DATAREF >= ? "
                  "AND RS.DATAREF <= ?"),
                {v.empresa, meses.front().inicio, meses.back().fim});

        // The reconciliation items, by the movement a settled movement shares
        // with the item it settles: entity, date, bank account, document and
        // description (the lowest number when several match). The columns
        // derived from the relationships are left out, so that an item of an
        // earlier month is found after a relationship changed.
        QHash<QString, qint64> itens;
        {
            db::Query q = c.consulta(sqlItens);
            while (q.next()) {
                const QString k =
                    chave({q.value(1), q.value(2), q.value(4), q.value(5), q.value(10)});
                if (!itens.contains(k))
                    itens.insert(k, q.value(0).toLongLong());
            }
        }

        for (const Periodo &p : meses) {
            for (const Movimento &m : leMovimentos(c, true, p.inicio, p.fim)) {
                if (!ItemRegularizado(m.datas, p.inicio, p.fim, v.exercicio))
                    continue;
                // A bank account without the court's code is recorded for
                // the file, as CONCILIA does.
                buscaConta(rel, m);
                const QVariant datalanc = dataOuNulo(m.datas.data);
                const auto item =
                    itens.constFind(chave({m.empresa, datalanc, texto(m.conta), m.cheque, m.nome}));
                const QVariant seq = item == itens.constEnd()
                                         ? QVariant(QMetaType(QMetaType::LongLong))
                                         : QVariant(item.value());
                const QString competencia =
                    m.datas.data.isValid() ? m.datas.data.toString(S("dd/MM/yyyy")) : QString();
                executa(c,
                        S("INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, "
                          "DATAREG, DESCRICAO, CHEQN, VALOR, DATAREF) VALUES (?, ?, ?, ?, ?, ?, "
                          "CAST(? AS BIGINT) / 100.00, ?)"),
                        {m.empresa, seq, textoOuNulo(competencia), dataOuNulo(m.datas.segundaData),
                         m.nome, m.cheque, m.credito, p.inicio});
            }
        }
    });
}

const Layout &LayoutConcilia()
{
    static const Layout l{S("CONCILIA.TXT"),
                          212,
                          {{1, 4, R::Numero, S("DATALANC"), anoDaData},
                           {5, 4, R::Numero, S("UNIDADE")},
                           {9, 34, R::Digitos, S("CONTA_CONTABIL")},
                           {43, 6, R::Numero, S("DATALANC"), anoMesDaData},
                           {49, 1, R::Constante, S("0")},
                           {50, 1, R::Numero, S("TIPO")},
                           {51, 100, R::Texto, S("DESCRICAO")},
                           {151, 8, R::Data, S("DATALANC")},
                           {159, 16, R::Valor, S("VALOR")},
                           {175, 8, R::Numero, S("@SEQUENCIAL")},
                           {183, 30, R::TextoLivre, S("CONTA_CORRENTE")}}};
    return l;
}

const Layout &LayoutRegulariza()
{
    static const Layout l{S("REGULARIZA.TXT"),
                          226,
                          {{1, 4, R::TextoLivre, S("COMPETREG"), anoDaCompetencia},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 34, R::Digitos, S("CONTA_CONTABIL")},
                           {43, 6, R::Numero, S("DATACONCILIA"), anoMesDaDataOuZero},
                           {49, 1, R::Constante, S("0")},
                           {50, 1, R::Numero, S("TIPO")},
                           {51, 8, R::Data, S("DATACONCILIA")},
                           {59, 8, R::Data, S("DATAREGULARIZA")},
                           {67, 8, R::Numero, S("@SEQUENCIAL")},
                           {75, 6, R::TextoLivre, S("COMPETREG"), anoMesDaCompetencia},
                           {81, 100, R::Texto, S("NOME")},
                           {181, 16, R::Valor, S("VALOR")},
                           {197, 30, R::TextoLivre, S("CONTA_CORRENTE")}}};
    return l;
}

QString SqlConcilia()
{
    return S("SELECT CS.SEQUENCIAL, CS.EMPRESA, CS.DATALANC, CS.DATACONC, CS.CONTA, CS.CHEQN, "
             "CS.UNIDADE, CS.CONTA_CONTABIL, CS.TIPO, CS.CONTA_CORRENTE, CS.DESCRICAO, "
             "CS.VALOR FROM CONCILIACAO_RJ CS WHERE CS.EMPRESA = ? AND CS.DATAREF >= ? AND "
             "CS.DATAREF <= ? ORDER BY CS.SEQUENCIAL");
}

QString SqlRegulariza()
{
    // Items are numbered within an entity: the link names the entity too.
    return S("SELECT DISTINCT CS.SEQUENCIAL, RS.EMPRESA, CS.DATALANC as dataConcilia, "
             "CS.CONTA_CONTABIL, CS.TIPO, CS.CONTA_CORRENTE, RS.COMPETREG, RS.DATAREG as "
             "dataRegulariza, RS.DESCRICAO as nome, RS.VALOR FROM REGULARIZACAO_RJ RS LEFT JOIN "
             "CONCILIACAO_RJ CS ON CS.SEQUENCIAL = RS.SEQ_CONCILIA AND CS.EMPRESA = RS.EMPRESA "
             "WHERE RS.EMPRESA = ? AND RS.DATAREF >= ? AND RS.DATAREF <= ? "
             "Order by 1,2,3,4,5,6,7,8,9,10");
}

namespace {

// Field 10 of CONCILIA and 9 of REGULARIZA: the exercise's last two digits
// followed by the item's number.
PassoArquivo passoSequencial(ContextoArquivo &c)
{
    const QString ano = QString::number(c.valores().exercicio).mid(2, 2);
    return {[ano](const db::Query &q, Derivados &d) {
                d.insert(S("@SEQUENCIAL"), ano + q.text(QStringLiteral("SEQUENCIAL")));
            },
            {}};
}

} // namespace

PassoArquivo PassoConcilia(ContextoArquivo &c)
{
    return passoSequencial(c);
}

PassoArquivo PassoRegulariza(ContextoArquivo &c)
{
    return passoSequencial(c);
}

} // namespace tcerj::sigfis
