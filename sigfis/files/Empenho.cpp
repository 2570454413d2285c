/*
 * Produces the commitment file and its annulment file: a fixed-width layout for each, the
 * statement that selects the month's rows, and a step whose lambda runs once per row. The lambda
 * fills the "@" names the layouts read that the row does not carry (all but "@UG", which comes
 * from elsewhere). It also reports through c.erro an invalid creditor document, a contract number,
 * or a bid number that no register holds. Register lookups go through existe(), which binds the
 * number into a caller's statement that has one "%1" slot.
 */
#include "sigfis/files/Empenho.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/Texto.h"

#include <QDate>

namespace tcerj::sigfis {

namespace {

using R = Regra;

// Whether a register holds a number. The number is bound as a value (an
// apostrophe in it is just a character); the cast lets a number longer than
// the register's column simply not be found, where a bare parameter would
// take the column's width and fail.
bool existe(ContextoArquivo &g, const QString &sql, const QString &numero)
{
    // `sql` must contain exactly one "%1", which becomes the cast placeholder; any returned row
    // counts as found and an empty result as absent.
    return g.buscaMemorizada(sql.arg(S("CAST(? AS VARCHAR(1000))")), numero).has_value();
}

} // namespace

// Each entry is start column, width, rule and source, and each starts where the one before ends:
// 1+4 = 5, 5+4 = 9, and so on up to 524+16 = 540, whose one-character constant closes the 540-wide
// line. ANO feeds both the year at 55 and, with MES, the competence at 436; INSMF feeds the
// document at 442 and the person type at 456. The static is built on the first call and shared by
// later ones.
const Layout &LayoutEmpenho()
{
    static const Layout l{S("EMPENHO.TXT"),
                          540,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 36, R::TextoLivre, S("@NUMLIC")},
                           {55, 4, R::Numero, S("ANO")},
                           {59, 1, R::TextoLivre, S("@TIPOACAO")},
                           {60, 4, R::Numero, S("PROJATIV")},
                           {64, 4, R::Numero, S("FONCODIGO")},
                           {68, 14, R::Branco, QString()},
                           Restrito({82, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {90, 16, R::Valor, S("VADEM")},
                           {106, 255, R::TextoLivre, S("@PRODU")},
                           {361, 1, R::TextoLivre, S("@TIPOEMPENHO")},
                           Restrito({362, 8, R::Data, S("DATAE")}, Dominio::DataDoMes),
                           {370, 16, R::Branco, QString()},
                           {386, 50, R::Texto, S("NOME")},
                           {436, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {442, 14, R::Digitos, S("INSMF")},
                           {456, 1, R::TextoLivre, S("INSMF"), TipoPessoa},
                           {457, 4, R::Numero, S("ORGAO")},
                           {461, 16, R::Branco, QString()},
                           {477, 1, R::Constante, S("0")},
                           {478, 2, R::Numero, S("FUNCAO")},
                           {480, 4, R::Numero, S("SUBFUNCAO")},
                           {484, 4, R::Numero, S("PROGRAMA")},
                           {488, 1, R::Constante, S("N")},
                           {489, 1, R::TextoLivre, S("@TEMLICITACAO")},
                           {490, 16, R::Texto, S("NU_CONVENIO")},
                           {506, 16, R::Texto, S("NU_TERMOPARCERIA")},
                           {522, 1, R::TextoLivre, S("@TEMCONVENIO")},
                           {523, 1, R::TextoLivre, S("@TEMTERMO")},
                           {524, 16, R::Branco, QString()},
                           {540, 1, R::Constante, S("0")}}};
    return l;
}

// Same scheme over 193 columns: the last field, a ten-character constant at 184, ends at 193. The
// amount and the liquidated flag come from PassoEstorEmp, not straight from the row.
const Layout &LayoutEstorEmp()
{
    static const Layout l{S("ESTOREMP.TXT"),
                          193,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 4, R::Numero, S("ANO")},
                           {23, 6, R::Numero, S("NUMEST")},
                           Restrito({29, 8, R::Data, S("DATAE")}, Dominio::DataDoMes),
                           {37, 120, R::TextoLivre, S("@PRODU")},
                           {157, 16, R::Valor, S("@VALOR")},
                           {173, 1, R::TextoLivre, S("@LIQUIDADO")},
                           {174, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {180, 4, R::Numero, S("ORGAO")},
                           {184, 10, R::Constante, S("         0")}}};
    return l;
}

QString FiltroCredor(bool somenteComDocumento)
{
    // Empty when off, so the statement is unchanged. When on, the text starts with "AND " and ends
    // with a space, so it fits between the date range and ORDER BY in SqlEmpenho and before the
    // date range in SqlEstorEmp. It has no placeholder, so the parameter order stays the same.
    return somenteComDocumento ? S("AND (NOT C.INSMF IS NULL OR C.INSMF <> '') ") : QString();
}

QString SqlEmpenho(const QString &filtroCredor)
{
    // Only positive amounts (A.VADEM > 0) of non-extra budget lines whose entity matches or is
    // NULL. The unit code falls back to the first four characters of CODLO when CODAUDESP is NULL.
    // ANO and MES come from the commitment date and feed both the year column and the competence.
    return S("SELECT B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, A.NEMPG, A.PROCLIC AS NUMLIC, B.PROJATIV, B.FONCODIGO, "
             "B.CATEC, "
             "A.VADEM, CAST(Substring(A.PRODU from 1 for 250) as varchar(250)) as PRODU, A.TPEM, "
             "A.DATAE, A.CONTRATO, C.NOME, EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM "
             "A.DATAE) AS MES, C.INSMF, (B.PODER||B.ORGAO) AS ORGAO, B.FUNCAO, B.SUBFUNCAO, "
             "B.PROGRAMA, C.CODIF, D.NUMCONV AS NU_CONVENIO, '' AS NU_TERMOPARCERIA FROM DESPES A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
             "INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO LEFT JOIN CADCONV D ON D.CONVENIO = "
             "A.CONVENIO WHERE (B.EMPRESA = ? OR B.EMPRESA IS NULL) AND (A.VADEM > 0) AND (B.EXTRA "
             "= 'N') AND (A.DATAE >= ? AND A.DATAE <= ?) ") +
           filtroCredor + S("ORDER BY A.NEMPG");
}

QString SqlEstorEmp(const QString &filtroCredor)
{
    // An annulment is a DESPES row with a negative amount. Its NEMPG is that of the row whose
    // PKEMP equals its PKEMPA, found by the subquery, and its own PKEMP becomes NUMEST. DTLIQ is
    // selected for the liquidated flag in PassoEstorEmp.
    return S("SELECT B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, (SELECT DD.NEMPG FROM DESPES DD WHERE DD.PKEMP = A.PKEMPA) "
             "AS "
             "NEMPG, EXTRACT(YEAR FROM A.DATAE) ANO, A.PKEMP AS NUMEST, A.DATAE, "
             "CAST(Substring(A.PRODU from 1 for 120) as varchar(120)) as PRODU, A.VADEM, A.DTLIQ, "
             "EXTRACT(MONTH FROM A.DATAE) AS MES, (B.PODER||B.ORGAO) AS ORGAO FROM DESPES A INNER "
             "JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF INNER "
             "JOIN "
             "TABUNIDADE U ON U.CODLO = B.CODLO WHERE (B.EMPRESA = ? OR B.EMPRESA IS NULL) AND "
             "A.VADEM < 0 AND B.EXTRA = 'N' ") +
           filtroCredor + S("AND (A.DATAE >= ? AND A.DATAE <= ?)");
}

QString TipoAcao(const QString &projativ)
{
    // A project/activity whose digits are "2015" yields "2", "0123" yields "3", and a value with
    // no digit yields an empty string.
    const QString digitos = SoNumeros(projativ);
    if (digitos.isEmpty())
        return QString();
    return digitos.at(0) == QLatin1Char('0') ? S("3") : digitos.left(1);
}

QString TipoEmpenho(const QString &tpem)
{
    // The match is exact and case-sensitive: "or", " OR" or an empty value all fall through to
    // "1".
    if (tpem == QLatin1String("OR"))
        return S("3");
    if (tpem == QLatin1String("GL"))
        return S("2");
    return S("1");
}

PassoArquivo PassoEmpenho(ContextoArquivo &c)
{
    // Read once when the step is built and captured by value, so every row of one run sees the
    // same setting.
    const bool semLicitacao = c.valores().semLicitacao;

    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        const QString numlic = q.text(QStringLiteral("NUMLIC"));
        const QString contrato = q.text(QStringLiteral("CONTRATO"));
        const QString nempg = q.text(QStringLiteral("NEMPG"));
        const QString codif = q.text(QStringLiteral("CODIF"));
        const QString insmf = q.text(QStringLiteral("INSMF"));
        const QString convenio = q.text(QStringLiteral("NU_CONVENIO"));
        // With the option on, a commitment never counts as bid-backed: its bid number is blanked
        // in column 19 and no bid lookup happens.
        const bool comLicitacao = !semLicitacao && !numlic.isEmpty();

        d.insert(S("@NUMLIC"), semLicitacao ? QString() : numlic);
        d.insert(S("@TIPOACAO"), TipoAcao(q.text(QStringLiteral("PROJATIV"))));
        // Line breaks are removed before cleaning, then the text is cut to 250 characters, though
        // its column is 255 wide.
        d.insert(S("@PRODU"), LimpaTexto(TiraQuebras(q.text(QStringLiteral("PRODU")))).left(250));
        d.insert(S("@TIPOEMPENHO"), TipoEmpenho(q.text(QStringLiteral("TPEM"))));
        d.insert(S("@TEMLICITACAO"), comLicitacao ? S("S") : S("N"));
        d.insert(S("@TEMCONVENIO"), EstaVazio(convenio) ? S("N") : S("S"));
        d.insert(S("@TEMTERMO"),
                 EstaVazio(q.text(QStringLiteral("NU_TERMOPARCERIA"))) ? S("N") : S("S"));

        // An error does not stop the lambda: after a bad document the contract and bid checks
        // still run, and the derived values above are already in place.
        if (!DocumentoValido(insmf)) {
            c.erro(26, codif, S("CPF/CNPJ INVALIDO (COD. ") + codif + S(")"),
                   S("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
        }
        // A commitment with no contract number skips the lookup. One whose number CONTRATOS lacks
        // is reported with a key naming both, e.g. contract 15 on commitment 345 gives "COD. 15 -
        // EMP. 345".
        if (!contrato.isEmpty() &&
            !existe(c, S("SELECT CONTRATOS.CODIGO FROM CONTRATOS WHERE CONTRATOS.CODIGO = %1"),
                    contrato)) {
            const QString chave = S("COD. ") + contrato + S(" - EMP. ") + nempg;
            c.erro(26, chave, S("NUMERO DO CONTRATO NAO ENCONTRADO (") + chave + S(")"),
                   S("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "));
        }
        // The bid: the accounting module's register first, then the
        // purchases module's.
        if (comLicitacao &&
            !existe(c, S("SELECT CADLIC.PROCLIC AS NUMLIC FROM CADLIC WHERE CADLIC.PROCLIC = %1"),
                    numlic) &&
            !existe(c, S("SELECT A.PROCLIC AS NUMLIC FROM CADLICITACAO A WHERE A.PROCLIC = %1"),
                    numlic)) {
            // Reached only when both registers miss the number; the && chain queries the purchases
            // register only after the accounting one misses.
            const QString chave = S("COD. ") + numlic + S(" - EMP. ") + nempg;
            c.erro(26, chave, S("NUMERO DA LICITACAO NAO ENCONTRADO (") + chave + S(")"),
                   S("INFORME NO MODULO COMPRAS MENU \"LICITACOES\""));
        }
    };

    return {prepara, {}};
}

PassoArquivo PassoEstorEmp(ContextoArquivo &c)
{

    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        d.insert(S("@PRODU"), LimpaTexto(TiraQuebras(q.text(QStringLiteral("PRODU")))).left(120));
        // An annulment is stored with a negative amount; the file wants it
        // positive.
        const QVariant vadem = q.value(QStringLiteral("VADEM"));
        // A NULL amount is written as 0; otherwise the stored text, e.g. "-150.00", goes through
        // NegaDecimal to come out positive.
        d.insert(S("@VALOR"),
                 vadem.isNull() ? QVariant(0) : QVariant(NegaDecimal(vadem.toString())));
        const QVariant dtliq = q.value(QStringLiteral("DTLIQ"));
        // A NULL DTLIQ converts to an invalid QDate, so an unliquidated commitment gets "2" and
        // one with a valid liquidation date gets "1".
        d.insert(S("@LIQUIDADO"), DataValida(dtliq.toDate()) ? S("1") : S("2"));
    };

    return {prepara, {}};
}

} // namespace tcerj::sigfis
