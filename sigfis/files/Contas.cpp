/*
 * Builds two fixed-width files from the journal (CONDIA_TCE) and the chart of accounts
 * (CONPLA_TCE): CONTACONT, one record per account and bank account, and MOVCONTA, the month's
 * debits and credits per account and kind of entry. Each file has a statement, its parameter list,
 * a layout and a row step. The parameter list must follow the order of the statement's
 * placeholders. For each row, the step looks the account up in the relationships (loaded as
 * "PLANO" on the first row) and stores the results as "@" values for the layout to read.
 */
#include "sigfis/files/Contas.h"

#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

#include <QDate>

namespace tcerj::sigfis {

namespace {

using R = Regra;

// The account's TCE values as BUSCA_CONTA_TCE left them, for the layout.
void valoresConta(Derivados &d, const Relacionamentos &rel)
{
    // The "@" names are the ones the layouts use. This must run after buscaConta, because it
    // copies what that lookup has just left in the relationships.
    d.insert(S("@CONTACONTABIL"), rel.ContaContabilTCE);
    d.insert(S("@SEQUENCIA"), rel.SequenciaTCE);
    d.insert(S("@CONTACORRENTE"), rel.ContaCorrenteTCE);
    d.insert(S("@DESCRICAOCORRENTE"), rel.DescricaoCorrenteTCE);
}

void buscaConta(Relacionamentos &rel, const db::Query &q)
{
    // The query must carry these five columns, named as SqlContaCont and SqlMovConta alias them.
    // Text is read by name, so the order of columns in the SELECT does not matter.
    rel.BUSCA_CONTA_TCE(
        q.text(QStringLiteral("CD_CONTACONTABIL")), q.text(QStringLiteral("NU_SEQUENCIALTC")),
        q.text(QStringLiteral("DESCRCORRENTE")), q.text(QStringLiteral("CONTACORRENTE")),
        q.text(QStringLiteral("FONCODIGO")));
}

// Columns of the bank account, filled only for cash and bank accounts
// (codes beginning with "111").
QString colunaBancaria(const QString &alias, const QString &expressao, const QString &nome)
{
    // Example: BALCO "11120..." returns the bank expression. BALCO "2111..." returns NULL under
    // the same alias, so the column exists in every row.
    return S("case when substring(%1.BALCO from 1 for 3) = '111' then %2 else null end as %3")
        .arg(alias, expressao, nome);
}

} // namespace

const Layout &LayoutContaCont()
{
    // The width is 314 because the last field starts at 310 and takes 5 columns. "@SEQUENCIA" is
    // written twice: as text at 84 (4 wide) and as a number at 310 (5 wide).
    static const Layout l{S("CONTACONT.TXT"),
                          314,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 34, R::TextoLivre, S("@CONTACONTABIL")},
                           {43, 1, R::Numero, S("@CLASSE")},
                           {44, 6, R::Numero, S("@ANOMES")},
                           {50, 34, R::Branco, QString()},
                           {84, 4, R::Texto, S("@SEQUENCIA")},
                           {88, 4, R::Branco, QString()},
                           {92, 50, R::Texto, S("TITCO")},
                           {142, 4, R::Branco, QString()},
                           {146, 1, R::TextoLivre, S("@NATUREZA")},
                           {147, 1, R::TextoLivre, S("CD_RECEBELANC")},
                           {148, 4, R::Numero, S("BANCO")},
                           {152, 12, R::Texto, S("AGENCIA")},
                           {164, 10, R::Texto, S("CONTA")},
                           {174, 1, R::Constante, S("N")},
                           {175, 4, R::Numero, S("FONCODIGO")},
                           {179, 1, R::TextoLivre, S("@TEMCORRENTE")},
                           {180, 30, R::TextoLivre, S("@CONTACORRENTE")},
                           {210, 100, R::Texto, S("@DESCRICAOCORRENTE")},
                           {310, 5, R::Numero, S("@SEQUENCIA")}}};
    return l;
}

const Layout &LayoutMovConta()
{
    // The width is 111 because the last field starts at 82 and takes 30 columns. The field at 44
    // is worked out from both ANO and MES.
    static const Layout l{S("MOVCONTA.TXT"),
                          111,
                          {{1, 4, R::Numero, S("ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 34, R::TextoLivre, S("@CONTACONTABIL")},
                           {43, 1, R::TextoLivre, S("TP_MOVCONTABIL")},
                           {44, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {50, 16, R::Valor, S("@DEBITO")},
                           {66, 16, R::Valor, S("@CREDITO")},
                           {82, 30, R::TextoLivre, S("@CONTACORRENTE")}}};
    return l;
}

QString ClasseConta(const QString &conta)
{
    // A class code and the account-code prefixes that select it.
    struct Grupo {
        const char *classe;
        std::initializer_list<const char *> inicios;
    };
    // Groups are checked in this order, and the first prefix that matches decides. No prefix here
    // begins another group's prefix, so a new prefix that overlaps one would have to be placed
    // with that in mind.
    static const Grupo grupos[] = {
        {"1", {"311", "3121"}},
        {"3", {"1111", "1112", "153", "1411", "1412", "2211", "2212", "4111", "4112", "162"}},
        {"2", {"121", "163", "151", "152"}},
    };
    for (const Grupo &grupo : grupos)
        for (const char *inicio : grupo.inicios)
            if (conta.startsWith(QLatin1String(inicio)))
                return QString::fromLatin1(grupo.classe);
    // Example: "31215" gives "1", "11120" gives "3", "1634" gives "2". An empty code gives "9",
    // because it starts with none of the prefixes.
    return S("9");
}

QString NaturezaConta(const QString &dc)
{
    // Only an exact "C" or "D" passes through. Lower case, blanks or an empty value all give "M".
    if (dc == QLatin1String("C") || dc == QLatin1String("D"))
        return dc;
    return S("M");
}

Movimento CompensaMovimento(const QString &tipo, qint64 debito, qint64 credito)
{
    // Kinds of entry other than "1" and "2" keep their debit and credit as they came.
    if (tipo != QLatin1String("1") && tipo != QLatin1String("2"))
        return {debito, credito};
    const qint64 liquido = credito - debito;
    // Example: a debit of 50000 and a credit of 20000 net to -30000. That is not above zero, so
    // the result is {-30000, 0}. The reverse case gives {0, 30000}, and equal sides give {0, 0}.
    if (liquido > 0)
        return {0, liquido};
    return {liquido, 0};
}

Parametros ParametrosContaCont(const ValoresExecucao &v)
{
    Parametros parametros;
    // With contaContMes the statement has the two date placeholders of the journal groups first.
    // Without it, the grouping has no date filter, so only the entity is bound.
    if (v.contaContMes)
        parametros << v.periodo.inicio << v.periodo.fim;
    parametros << v.empresa;
    return parametros;
}

QString SqlContaCont(ContextoArquivo &c)
{
    // The journal has no index on the account: it is read once, reduced to
    // its few (account, bank account, entity) groups, and the chart joins
    // those. Each group stands for the entries it gathers: an entity that
    // is not the run's removes the account's rows, as every entry of its
    // own would.
    const bool doMes = c.valores().contaContMes;
    const QString grupos = S("SELECT B.BALCO, B.CONTA, B.UG FROM CONDIA_TCE B") +
                           (doMes ? S(" WHERE B.DATAE >= ? AND B.DATAE <= ?") : QString()) +
                           S(" GROUP BY B.BALCO, B.CONTA, B.UG");
    // With every account of the chart, an account without entries keeps its
    // one row without a bank account: it is a group of its own, (account,
    // NULL, NULL), dropped for the accounts that have entries.
    const QString origem =
        doMes ? S("(") + grupos + S(") G LEFT JOIN CONPLA_TCE A ON A.BALCO = G.BALCO")
              : S("(SELECT U.BALCO, U.CONTA, U.UG, U.TEM, MAX(U.TEM) OVER (PARTITION BY U.BALCO) "
                  "AS TEMALGUM FROM (SELECT P.BALCO, CAST(NULL AS VARCHAR(12)) AS CONTA, "
                  "CAST(NULL AS INTEGER) AS UG, 0 AS TEM FROM CONPLA_TCE P UNION ALL SELECT "
                  "J.BALCO, J.CONTA, J.UG, 1 AS TEM FROM (") +
                    grupos + S(") J) U) G LEFT JOIN CONPLA_TCE A ON A.BALCO = G.BALCO");
    // TEMALGUM is the highest TEM over an account's rows. An account with entries has TEMALGUM 1,
    // so its (NULL, NULL) row with TEM 0 is dropped. An account without entries has only that row,
    // with 0 on both sides, and keeps it.
    const QString filtroGrupo = doMes ? QString() : S(" AND G.TEM = G.TEMALGUM");
    // With relaciona set, only accounts with a non-empty CODIGO_TCE are listed.
    const QString filtroRelacionamento =
        c.valores().relaciona ? S(" AND ((A.codigo_tce <> '') AND (A.codigo_tce IS NOT NULL))")
                              : QString();

    // A.BALCO IS NOT NULL drops groups whose account is not in the chart. An entity missing from
    // TABEMPRESA, or a NULL UG, still passes the entity filter. DISTINCT merges rows that the
    // joins make identical.
    const QString sql =
        S("SELECT DISTINCT A.BALCO as cd_ContaContabil, A.CODIGO_TCE as nu_SequencialTC, ") +
        colunaBancaria(S("A"), S("c.foncodigo"), S("foncodigo")) + S(", ") +
        colunaBancaria(S("A"),
                       S("Coalesce(c.banco, '')||Coalesce(c.agencia, '')||Coalesce(c.conta, '')"),
                       S("contaCorrente")) +
        S(", ") + colunaBancaria(S("A"), S("c.recur"), S("descrCorrente")) + S(", ") +
        colunaBancaria(S("A"), S("C.BALCO"), S("BALCO2")) + S(", ") +
        colunaBancaria(S("A"), S("C.BANCO"), S("BANCO")) + S(", ") +
        colunaBancaria(S("A"), S("C.AGENCIA"), S("AGENCIA")) + S(", ") +
        colunaBancaria(S("A"), S("C.CONTA"), S("CONTA")) +
        S(", A.TITCO, A.D_C, CASE WHEN A.TIPO = 'A' THEN 1 ELSE 2 END AS cd_RecebeLanc FROM ") +
        origem +
        S(" LEFT JOIN DESCON C ON C.CONTA = G.CONTA and c.empresa = G.UG LEFT JOIN TABEMPRESA E "
          "ON E.EMPRESA = G.UG WHERE A.BALCO IS NOT NULL AND (E.EMPRESA = ? OR E.EMPRESA IS "
          "NULL)") +
        filtroGrupo + filtroRelacionamento + S(" ORDER BY 1");
    return sql;
}

PassoArquivo PassoContaCont(ContextoArquivo &c)
{
    const QString anoMes = c.valores().periodo.anoMes();
    // The relationships are held in a shared pointer so every copy of the step uses one instance,
    // loaded once and kept across rows. The step also holds c by reference, so the context must
    // outlive it.
    auto rel = std::make_shared<Relacionamentos>(c);
    const auto prepara = [&c, rel, anoMes](const db::Query &q, Derivados &d) {
        // The plan is loaded lazily, and again whenever another type has been loaded in between.
        if (rel->tipoCarregado() != QLatin1String("PLANO"))
            rel->CARREGA_XML(S("PLANO"));
        buscaConta(*rel, q);
        valoresConta(d, *rel);
        // BALCO2 is NULL outside the "111" accounts, so every other account gets class "9".
        d.insert(S("@CLASSE"), ClasseConta(q.text(QStringLiteral("BALCO2"))));
        d.insert(S("@ANOMES"), anoMes);
        d.insert(S("@NATUREZA"), NaturezaConta(q.text(QStringLiteral("D_C"))));
        // "1" only when the TCE bank account holds something other than blanks.
        d.insert(S("@TEMCORRENTE"), rel->ContaCorrenteTCE.trimmed().isEmpty() ? S("0") : S("1"));
        // An empty TCE sequence is recorded as error 15, naming the account's TCE code from the
        // row.
        if (rel->SequenciaTCE.isEmpty()) {
            c.erro(15, q.text(QStringLiteral("NU_SEQUENCIALTC")),
                   S("Informação de Relacionamento de Código inválido."),
                   S("Menu Relacionamento > Plano de Contas"));
        }
    };
    return {prepara, {}};
}

QString SqlMovConta(ContextoArquivo &c)
{
    // The month's journal is summed first per account, bank account, entity,
    // kind of entry and month; the chart, the bank accounts and the entities
    // join those few groups. A bank account listed twice counts its sums
    // twice, as it counted each entry twice.
    const QString filtroRelacionamento =
        c.valores().relaciona ? S(" AND ((b.codigo_tce <> '') AND (b.codigo_tce IS NOT NULL))")
                              : QString();
    // The inner query maps IE 1 and 2 to kind "1", 35 and 36 to "2", and anything else to "3". It
    // then sums per account, bank account, entity, kind and month. The outer GROUP BY adds up
    // again the groups that the joins put on one output row.
    const QString sql =
        S("SELECT A.BALCO as cd_ContaContabil, B.CODIGO_TCE as nu_SequencialTC, ") +
        colunaBancaria(S("A"), S("d.foncodigo"), S("foncodigo")) + S(", ") +
        colunaBancaria(S("A"),
                       S("Coalesce(d.banco, '')||Coalesce(d.agencia, '')||Coalesce(d.conta, '')"),
                       S("contaCorrente")) +
        S(", ") + colunaBancaria(S("A"), S("d.recur"), S("descrCorrente")) +
        S(", A.tp_MovContabil, A.ANO, A.MES, SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI FROM "
          "(SELECT J.BALCO, J.CONTA, J.UG, CASE WHEN (J.IE IN (1,2)) THEN '1' WHEN (J.IE IN "
          "(35,36)) THEN '2' ELSE '3' END AS tp_MovContabil, EXTRACT(YEAR FROM J.DATAE) AS ANO, "
          "EXTRACT(MONTH FROM J.DATAE) AS MES, SUM(J.DEBIT) AS DEBIT, SUM(J.CREDI) AS CREDI FROM "
          "CONDIA_TCE J WHERE (J.DATAE >= ? AND J.DATAE <= ?) GROUP BY 1, 2, 3, 4, 5, 6) A LEFT "
          "JOIN CONPLA_TCE B ON B.BALCO = A.BALCO LEFT JOIN DESCON D ON D.conta = a.conta and "
          "d.empresa = a.ug LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE B.BALCO IS NOT NULL "
          "AND (E.EMPRESA = ? OR E.EMPRESA IS NULL)") +
        filtroRelacionamento + S(" GROUP BY 1,2,3,4,5,6,7,8 order by 1, 2, 3, 4");
    return sql;
}

Parametros ParametrosMovConta(const ValoresExecucao &v)
{
    // This order follows the placeholders: the two journal dates first, then the entity.
    return {v.periodo.inicio, v.periodo.fim, v.empresa};
}

PassoArquivo PassoMovConta(ContextoArquivo &c)
{
    auto rel = std::make_shared<Relacionamentos>(c);
    const auto prepara = [rel](const db::Query &q, Derivados &d) {
        if (rel->tipoCarregado() != QLatin1String("PLANO"))
            rel->CARREGA_XML(S("PLANO"));
        buscaConta(*rel, q);
        valoresConta(d, *rel);
        // The sums are turned into whole cents before netting, so the arithmetic stays in
        // integers. Only kinds "1" and "2" are netted, and TextoCentavos writes the result.
        const Movimento m = CompensaMovimento(q.text(QStringLiteral("TP_MOVCONTABIL")),
                                              CentavosDe(q.value(QStringLiteral("DEBIT"))),
                                              CentavosDe(q.value(QStringLiteral("CREDI"))));
        d.insert(S("@DEBITO"), TextoCentavos(m.debito));
        d.insert(S("@CREDITO"), TextoCentavos(m.credito));
    };
    return {prepara, {}};
}

} // namespace tcerj::sigfis
