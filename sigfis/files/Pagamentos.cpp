/*
 * Produces four payment-cycle files: liquidations, payments, retentions and invoices in the month.
 * Each Layout fixes a record, each Sql statement supplies rows filtered by entity and period, and
 * each Passo step fills the "@" fields of a row. PassoPagEmp also runs SqlContasPagamento as an
 * auxiliary query and indexes its rows by commitment number. Each payment row can then name up to
 * three paying accounts, looked up in Relacionamentos with "PLANO" loaded. SqlNotaFiscal takes the
 * period twice, which ParametrosNotaFiscal supplies.
 */
#include "sigfis/files/Pagamentos.h"

#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "sigfis/files/Empenho.h"
#include "util/Documentos.h"
#include "util/Texto.h"

#include <QSet>

namespace tcerj::sigfis {

namespace {

using R = Regra;

const QString Zero = S("         0"); // "0" through NumeroEsquerda 10

// The invoice's number and its issuer's document, as the file wants them.
QVariant NumeroDaNota(const QVariant &nota, const QVariant &)
{
    // Goes through NumeroNota, so the invoice text loses its first two characters before being cut
    // to ten. The second argument is ignored; the signature fits a layout field's transform slot.
    return NumeroNota(textoDe(nota));
}
// Used by INSMF at position 47 of NOTAFISCAL. As with NumeroDaNota, the second argument is
// ignored.
QVariant DocumentoLimpo(const QVariant &documento, const QVariant &)
{
    return LimpaTexto(SoNumeros(textoDe(documento)));
}

// Loads only when the loaded type is not already "PLANO", so calling this for every row costs one
// comparison after the first load.
void carregaPlano(Relacionamentos &rel)
{
    if (rel.tipoCarregado() != QLatin1String("PLANO"))
        rel.CARREGA_XML(S("PLANO"));
}

// Passes the columns in the order BUSCA_CONTA_TCE takes them: account, TCE sequence,
// current-account description, current account, fund. PassoPagEmp passes its cached columns in the
// same order.
void buscaConta(Relacionamentos &rel, const db::Query &q)
{
    rel.BUSCA_CONTA_TCE(
        q.text(QStringLiteral("CD_CONTACONTABIL")), q.text(QStringLiteral("NU_SEQUENCIALTC")),
        q.text(QStringLiteral("DESCRCORRENTE")), q.text(QStringLiteral("CONTACORRENTE")),
        q.text(QStringLiteral("FONCODIGO")));
}

// Shares whose cheque text begins with "DESCON" are discounts, not payments.
// A share without cheque text is a payment like any other.
const char *const semDescontos = "(NOT COALESCE(A.CHEQN, '') LIKE 'DESCON%')";

// Accepts commitments with a positive value, or of type 'DA' with a negative one. SqlPagEmp and
// SqlContasPagamento both pair this with semDescontos, so payment lines and their accounts come
// from the same shares.
const char *const comprometimentoPagavel = "((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))";

} // namespace

// ANO feeds both the year alone at 43 and the competence at 47. Positions 57 to 66 hold Zero.
const Layout &LayoutLiqEmp()
{
    static const Layout l{S("LIQEMP.TXT"),
                          66,
                          {{1, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {5, 10, R::Numero, S("NEMPG")},
                           {15, 4, R::Numero, S("@UG")},
                           Restrito({19, 8, R::Data, S("DATAE")}, Dominio::DataDoMes),
                           {27, 16, R::Valor, S("VADEM")},
                           {43, 4, R::Numero, S("ANO")},
                           {47, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {53, 4, R::Numero, S("ORGAO")},
                           {57, 10, R::Constante, Zero}}};
    return l;
}

// ANO is the commitment's year, while the competence at 190 comes from COMP, the payment's year,
// plus MES. A January payment of a commitment from the year before therefore carries both years.
// PassoPagEmp fills the account slots and current-account slots in matching order.
const Layout &LayoutPagEmp()
{
    static const Layout l{S("PAGEMP.TXT"),
                          309,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           Restrito({19, 8, R::Data, S("DTPAG")}, Dominio::DataDoMes),
                           {27, 4, R::Numero, S("ANO")},
                           {31, 16, R::Valor, S("VALOR")},
                           {47, 34, R::TextoLivre, S("@CONTATCE1")},
                           {81, 34, R::TextoLivre, S("@CONTATCE2")},
                           {115, 34, R::TextoLivre, S("@CONTATCE3")},
                           {149, 41, R::Branco, QString()},
                           {190, 6, R::Numero, S("COMP"), Competencia, S("MES")},
                           {196, 4, R::Numero, S("ORGAO")},
                           {200, 10, R::Constante, Zero},
                           {210, 10, R::Branco, QString()},
                           {220, 30, R::TextoLivre, S("@CORRENTE1")},
                           {250, 30, R::TextoLivre, S("@CORRENTE2")},
                           {280, 30, R::TextoLivre, S("@CORRENTE3")}}};
    return l;
}

// EXERCICIO is the commitment's year and ANO is the year the retention was posted. @CONTACONTABIL
// and @CONTACORRENTE come from PassoRetencao.
const Layout &LayoutRetencao()
{
    static const Layout l{S("RETENCAO.TXT"),
                          134,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 4, R::Numero, S("ANO")},
                           {23, 4, R::Numero, S("EXERCICIO")},
                           {27, 8, R::Data, S("DTPAG")},
                           {35, 34, R::TextoLivre, S("@CONTACONTABIL")},
                           {69, 16, R::Valor, S("VAREC")},
                           {85, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {91, 4, R::Numero, S("ORGAO")},
                           {95, 10, R::Constante, Zero},
                           {105, 30, R::TextoLivre, S("@CONTACORRENTE")}}};
    return l;
}

// INSMF feeds two fields: its digits through DocumentoLimpo at 47, and the one-position field at
// 111 through TipoPessoa. A null VALOR is reported by PassoNotaFiscal.
const Layout &LayoutNotaFiscal()
{
    static const Layout l{S("NOTAFISCAL.TXT"),
                          291,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 8, R::Data, S("DTPAG")},
                           {27, 10, R::TextoLivre, S("NOTA"), NumeroDaNota},
                           {37, 4, R::Numero, S("ANO")},
                           {41, 3, R::Texto, S("SERIE")},
                           {44, 3, R::Branco, QString()},
                           {47, 14, R::TextoLivre, S("INSMF"), DocumentoLimpo},
                           {61, 50, R::Texto, S("NOME")},
                           {111, 1, R::TextoLivre, S("INSMF"), TipoPessoa},
                           {112, 8, R::Data, S("DTLAN")},
                           {120, 16, R::ValorOuZero, S("VALOR")},
                           {136, 16, R::Branco, QString()},
                           {152, 120, R::Branco, QString()},
                           {272, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {278, 4, R::Numero, S("ORGAO")},
                           {282, 10, R::Constante, Zero}}};
    return l;
}

// filtroCredor is pasted between the fixed conditions and GROUP BY, so it must be empty or start
// with AND. The placeholders are entity, first day and last day. Liquidations are summed per unit,
// commitment, organ and date.
QString SqlLiqEmp(const QString &filtroCredor)
{
    return S("SELECT COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, "
             "DESPES.NEMPG, A.DATAE, B.EMPRESA, (B.PODER||B.ORGAO) AS ORGAO, EXTRACT(YEAR FROM "
             "A.DATAE) AS "
             "ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, SUM(A.VADEM) AS VADEM FROM VIEWLIQ A INNER "
             "JOIN "
             "DESPES ON DESPES.PKEMP =A.PKEMP INNER JOIN DESDIS B ON B.FICHA = DESPES.FICHA INNER "
             "JOIN "
             "DESFOR C ON C.CODIF = DESPES.CODIF INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO "
             "WHERE "
             "(B.EMPRESA = ? OR B.EMPRESA IS NULL) AND (A.DATAE >= ? AND A.DATAE <= ?) AND B.EXTRA "
             "= 'N' ") +
           filtroCredor +
           S("GROUP BY COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), DESPES.NEMPG, "
             "B.EMPRESA, "
             "B.PODER, B.ORGAO, A.DATAE");
}

// Sums payment shares per commitment and payment date. Two shares of commitment 12 paid on the
// same day become one line, and shares paid on two days become two lines. Discount shares are left
// out.
QString SqlPagEmp()
{
    return S("SELECT C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, (C.PODER||C.ORGAO) AS ORGAO, A.NEMPG, A.DTLAN AS \"DTPAG\", "
             "SUM(A.VALOR) AS VALOR, EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(YEAR FROM A.DTLAN) "
             "AS COMP, "
             "EXTRACT(MONTH FROM A.DTLAN) AS MES FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON "
             "B.PKEMP = "
             "A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = "
             "B.FICHA "
             "INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE (C.EMPRESA = ? OR C.EMPRESA IS "
             "NULL) AND "
             "(A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N') AND ") +
           S(comprometimentoPagavel) + S(" AND ") + S(semDescontos) +
           S(" GROUP BY C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), "
             "(C.PODER||C.ORGAO), A.NEMPG, A.DTLAN, B.DATAE");
}

// Column order matters: PassoPagEmp reads the first five columns as the account and the sixth as
// the commitment number. With somenteRelacionadas, accounts whose TCE code is empty or null are
// dropped. Ordering by Firebird's RDB$DB_KEY within each commitment decides which account counts
// as first.
QString SqlContasPagamento(bool somenteRelacionadas)
{
    // The same shares the payment lines count: a discount share's account
    // was not used to pay, and the creditor's document has nothing to do
    // with the accounts a payment came from.
    return S("SELECT P.BALCO as cd_ContaContabil, P.CODIGO_TCE as nu_SequencialTC, C.foncodigo, "
             "E.banco||E.agencia||E.conta as contaCorrente, E.recur as descrCorrente, A.NEMPG FROM "
             "RATEIO_PAGAMENTO A "
             "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
             "INNER JOIN "
             "DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA INNER JOIN "
             "CONPLA_tce P "
             "ON P.BALCO = E.balco_tce WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) AND "
             "(A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N') AND ") +
           S(comprometimentoPagavel) + S(" AND ") + S(semDescontos) +
           (somenteRelacionadas ? S(" AND ((p.codigo_tce <> '') AND (p.codigo_tce IS NOT NULL)) ")
                                : QString()) +
           S(" ORDER BY A.NEMPG, A.RDB$DB_KEY");
}

// VAREC is summed per combination of the first thirteen selected columns. The LEFT JOINs keep a
// retention whose account has no TCE link, leaving its account columns null.
QString SqlRetencao()
{
    return S(
        "SELECT C.EMPRESA, G.BALCO as cd_ContaContabil, G.CODIGO_TCE as nu_SequencialTC, "
        "P.foncodigo, "
        "P.banco||P.agencia||P.conta as contaCorrente, P.recur as descrCorrente, "
        "COALESCE(U.CODAUDESP, "
        "SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria, B.NEMPG, A.DTLAN, B.DATAE, "
        "A.dtlan "
        "as DTPAG, (C.PODER||C.ORGAO) AS ORGAO, B.TPEM, EXTRACT(YEAR FROM A.DTLAN) AS ANO, "
        "EXTRACT(MONTH "
        "FROM A.DTLAN) AS MES, EXTRACT(YEAR FROM B.DATAE) AS EXERCICIO, SUM(A.VAREC) AS \"VAREC\" "
        "FROM "
        "RECEIT A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR E ON E.CODIF = "
        "B.CODIF INNER "
        "JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO LEFT JOIN "
        "DESCON P ON P.CONTA = A.CONTA LEFT JOIN CONPLA_TCE G ON G.BALCO = P.BALCO_TCE WHERE "
        "(C.EMPRESA "
        "= ? OR C.EMPRESA IS NULL) AND (A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N') GROUP "
        "BY "
        "1,2,3,4,5,6,7,8,9,10,11,12,13");
}

// The text starts and ends with a space so it can be pasted into SqlLiqEmp or SqlNotaFiscal. false
// yields an empty string, which drops the condition.
QString FiltroCredorNota(bool somenteComDocumento)
{
    return somenteComDocumento ? S(" AND (NOT D.INSMF IS NULL OR D.INSMF <> '') ") : QString();
}

// The five placeholders are entity, the payment period, then the invoice posting period. Invoices
// whose number is twelve zeros are skipped.
QString SqlNotaFiscal(const QString &filtroCredor)
{
    return S("SELECT C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, P.NEMPG, P.DTPAG, A.NOTA, EXTRACT(YEAR FROM P.DTPAG) AS ANO, "
             "EXTRACT(MONTH FROM P.DTPAG) AS MES, A.SERIE, D.INSMF, D.NOME, A.DTLAN, A.VALOR, "
             "E.SUBEM, "
             "E.TPEM, (C.PODER||C.ORGAO) AS ORGAO FROM NOTA A INNER JOIN VIEWVAPAG P ON P.PKEMP = "
             "A.PKEMP "
             "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = P.FICHA "
             "INNER JOIN "
             "DESFOR D ON D.CODIF = P.CODIF INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE "
             "(C.EMPRESA = "
             "? OR C.EMPRESA IS NULL) AND (P.DTPAG >= ? AND P.DTPAG <= ? AND P.DTPAG IS NOT NULL) "
             "AND "
             "(A.DTLAN >= ? AND A.DTLAN <= ? AND P.DTPAG IS NOT NULL) AND (C.EXTRA = 'N') ") +
           filtroCredor + S(" AND A.NOTA <> '000000000000'");
}

// Skips two characters and keeps up to ten, the width of NOTA, so "ABCDEFGHIJKL" gives
// "CDEFGHIJKL". A text of two characters or fewer is empty before LimpaTexto runs.
QString NumeroNota(const QString &nota)
{
    return LimpaTexto(nota.mid(2, 10));
}

PassoArquivo PassoPagEmp(ContextoArquivo &c)
{
    // The shares of the month's payments, read once. Every share of an account
    // is a row; an account takes one slot, however many shares were paid from
    // it: per commitment number, the accounts in the order of their first
    // share. A large month pays many commitments from few accounts, so each
    // account (the five columns of SqlContasPagamento) is kept once.
    struct Contas {
        explicit Contas(ContextoArquivo &c) : rel(c) {}
        Relacionamentos rel;
        QList<QStringList> contas;
        QList<QString> digitosConta; // the account's number as the record has it
        QHash<QString, int> indiceConta;
        QHash<QString, QList<int>> contasDoEmpenho;
    };
    // The shared_ptr gives the auxiliary query's callback and prepara one index. prepara only
    // finds accounts the callback has already stored.
    auto e = std::make_shared<Contas>(c);
    ConsultaAuxiliar contasPagamento{
        SqlContasPagamento(c.valores().relaciona),
        {c.valores().empresa, c.valores().periodo.inicio, c.valores().periodo.fim},
        [e](const db::Query &linha) {
            QStringList colunas;
            for (int i = 0; i < 5; ++i)
                colunas << linha.text(i);
            // Joining with the 0x1f separator keeps ("AB","C") and ("A","BC") apart as keys.
            const QString chave = colunas.join(QChar(0x1f));
            auto indice = e->indiceConta.constFind(chave);
            if (indice == e->indiceConta.constEnd()) {
                // A new account takes the next index, and its digits are extracted once here
                // rather than on every payment row.
                indice = e->indiceConta.insert(chave, int(e->contas.size()));
                e->contas.append(colunas);
                e->digitosConta.append(SoDigitos(colunas.at(1)));
            }
            // operator[] creates the commitment's list on first sight, and contains keeps one
            // entry per account. Shares from X, Y, X, Z therefore give [X, Y, Z].
            QList<int> &doEmpenho = e->contasDoEmpenho[linha.text(5)];
            if (!doEmpenho.contains(indice.value()))
                doEmpenho.append(indice.value());
        }};

    // Slot names are ordered by position, so the n-th account used fills @CONTATCEn and
    // @CORRENTEn.
    static const QString contaTCE[] = {S("@CONTATCE1"), S("@CONTATCE2"), S("@CONTATCE3")};
    static const QString corrente[] = {S("@CORRENTE1"), S("@CORRENTE2"), S("@CORRENTE3")};
    const auto prepara = [e](const db::Query &q, Derivados &d) {
        carregaPlano(e->rel);

        int usadas = 0;
        // A commitment with no shares in the auxiliary query gets no slot values at all.
        const auto achadas = e->contasDoEmpenho.constFind(q.text(QStringLiteral("NEMPG")));
        if (achadas == e->contasDoEmpenho.constEnd())
            return;
        for (const int indice : achadas.value()) {
            const QStringList &colunas = e->contas.at(indice);
            // The lookup sets rel.ContaCorrenteTCE, which the slot reads just after, so this call
            // must come first.
            e->rel.BUSCA_CONTA_TCE(colunas.at(0), colunas.at(1), colunas.at(4), colunas.at(3),
                                   colunas.at(2));
            if (usadas >= 3)
                continue; // looked up, but the record has room for three
            // The slot holds the digits of the account's TCE sequence column, cached in the
            // callback.
            d.insert(contaTCE[usadas], e->digitosConta.at(indice));
            d.insert(corrente[usadas], e->rel.ContaCorrenteTCE);
            ++usadas;
        }
    };
    return {prepara, {contasPagamento}};
}

PassoArquivo PassoRetencao(ContextoArquivo &c)
{
    // Each step owns its own Relacionamentos. The lambda's copy of the pointer keeps it alive for
    // as long as the step exists.
    auto rel = std::make_shared<Relacionamentos>(c);
    const auto prepara = [rel](const db::Query &q, Derivados &d) {
        // Loaded here, whatever an earlier file of the run loaded: the
        // file may be generated alone.
        carregaPlano(*rel);
        buscaConta(*rel, q);
        // Both values are read just after buscaConta sets them for the current row.
        d.insert(S("@CONTACONTABIL"), rel->ContaContabilTCE);
        d.insert(S("@CONTACORRENTE"), rel->ContaCorrenteTCE);
    };
    return {prepara, {}};
}

PassoArquivo PassoNotaFiscal(ContextoArquivo &c)
{
    // The context is captured by reference, so the ContextoArquivo must outlive the step. A null
    // VALOR is reported under code 37, keyed by the commitment number; nothing is inserted into
    // Derivados.
    const auto prepara = [&c](const db::Query &q, Derivados &) {
        if (q.isNull(QStringLiteral("VALOR"))) {
            const QString nempg = q.text(QStringLiteral("NEMPG"));
            c.erro(37, nempg,
                   S("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"") + nempg + S("\""),
                   S("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
        }
    };
    return {prepara, {}};
}

Parametros ParametrosNotaFiscal(const ValoresExecucao &v)
{
    // The order follows SqlNotaFiscal's placeholders: entity, payment start and end, then invoice
    // start and end over the same month.
    return {v.empresa, v.periodo.inicio, v.periodo.fim, v.periodo.inicio, v.periodo.fim};
}

} // namespace tcerj::sigfis
