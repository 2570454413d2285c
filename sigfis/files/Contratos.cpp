/*
 * Builds the contract and amendment files from two fixed-width layouts, two SQL statements and the
 * derivations those layouts call. Both statements start from the distinct (contract, allocation)
 * pairs of the commitments, so each contract or amendment comes out once per allocation. The
 * allocation's DESDIS row supplies the budget columns: organ, unit, program, project/activity,
 * expense nature, source, function and subfunction. TipoDoContrato and AcaoDoProjeto turn TIPOCO
 * and PROJATIV into the court's codes as layout derivations.
 */
#include "sigfis/files/Contratos.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Documentos.h"
#include "util/Texto.h"

#include <QDate>
#include <QHash>

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

// Fields are laid end to end, each start being the previous start plus its width (1+4=5, 5+36=41).
// The last field, at 719 with width 1, closes the 719-character record.
const Layout &LayoutContrato()
{
    // PROJATIV feeds two fields: the action kind derived from it at 686, and its four characters
    // at 688-691. CATEC is wrapped by Restrito with the NaturezaDespesa domain.
    static const Layout l{S("CONTRATO.TXT"),
                          719,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 36, R::Texto, S("NPROLI")},
                           {41, 16, R::TextoLivre, S("CODIGO")},
                           {57, 2, R::Constante, S(" 1")},
                           {59, 400, R::Texto, S("OBJETO")},
                           {459, 1, R::Texto, S("INSMF"), TipoPessoa},
                           {460, 14, R::Digitos, S("INSMF")},
                           {474, 50, R::Texto, S("NOME")},
                           {524, 8, R::Data, S("DTASSI")},
                           {532, 8, R::Data, S("VIGENF")},
                           {540, 50, R::Texto, S("VEICPUB")},
                           {590, 8, R::Data, S("DTPUBL")},
                           {598, 16, R::Valor, S("VALCON")},
                           {614, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {620, 30, R::Branco, QString()},
                           {650, 8, R::Data, S("VIGENI")},
                           {658, 16, R::Branco, QString()},
                           {674, 4, R::Numero, S("ORGAO")},
                           {678, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {682, 4, R::Numero, S("PROGRAMA")},
                           {686, 1, R::Numero, S("PROJATIV"), AcaoDoProjeto},
                           {687, 1, R::Branco, QString()},
                           {688, 4, R::Numero, S("PROJATIV")},
                           {692, 1, R::Branco, QString()},
                           Restrito({693, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {701, 4, R::Numero, S("FONCODIGO")},
                           {705, 4, R::Numero, S("ANO")},
                           {709, 2, R::Numero, S("FUNCAO")},
                           {711, 4, R::Numero, S("SUBFUNCAO")},
                           {715, 1, R::Constante, S("2")},
                           {716, 2, R::Numero, S("TIPOCO"), TipoDoContrato},
                           {718, 1, R::Constante, S("N")},
                           {719, 1, R::Constante, S("N")}}};
    return l;
}

// The same end-to-end rule holds over 460 characters, since 457 plus width 4 ends at 460. DTLAN is
// written at both 147 and 363, and ANO feeds both the competence at 357 and the field at 439.
const Layout &LayoutAdCont()
{
    static const Layout l{S("ADCONT.TXT"),
                          460,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 26, R::TextoLivre, S("CONTRATO")},
                           {31, 16, R::Texto, S("TERMO")},
                           {47, 50, R::Texto, S("DESCRICAO")},
                           {97, 50, R::Branco, QString()},
                           {147, 8, R::Data, S("DTLAN")},
                           {155, 8, R::Data, S("DATAENCERRAMENTO")},
                           {163, 50, R::Texto, S("VEICPUB")},
                           {213, 8, R::Data, S("DTPUBL")},
                           {221, 16, R::Valor, S("VALOR")},
                           {237, 120, R::Branco, QString()},
                           {357, 6, R::TextoLivre, S("ANO"), Competencia, S("MES")},
                           {363, 8, R::Data, S("DTLAN")},
                           {371, 4, R::Numero, S("ORGAO")},
                           {375, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {379, 4, R::Texto, S("PROGRAMA")},
                           {383, 1, R::TextoLivre, S("PROJATIV"), AcaoDoProjeto},
                           {384, 4, R::Texto, S("PROJATIV")},
                           {388, 50, R::Texto, S("FLEGAL")},
                           {438, 1, R::Constante, S("S")},
                           {439, 4, R::TextoLivre, S("ANO")},
                           {443, 4, R::Constante, S("00  ")},
                           {447, 2, R::Texto, S("FUNCAO")},
                           Restrito({449, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {457, 4, R::Texto, S("SUBFUNCAO")}}};
    return l;
}

namespace {

// The commitments have no index on their contract: they are read once,
// reduced to the (contract, allocation) pairs they hold, and the contracts
// and their amendments join those pairs. Every join after the first table
// is an outer one whose match the WHERE then requires (the same rows as an
// inner join), so that the pairs are read first and once.
QString ContratosDosEmpenhos()
{
    // GROUP BY on both columns leaves one row per distinct pair. Three commitments of contract 7
    // on allocation 12 give a single (7, 12), and a fourth on allocation 13 adds (7, 13).
    // Commitments without a contract are dropped.
    return S("(SELECT X.CONTRATO, X.FICHA FROM DESPES X WHERE X.CONTRATO IS NOT NULL GROUP BY "
             "X.CONTRATO, X.FICHA)");
}

} // namespace

QString SqlContrato()
{
    // Binds A.EMPRESA, then the first and last day compared with VIGENI, which also yields ANO and
    // MES. DISTINCT collapses pairs that produce identical lines. The unit is CODAUDESP or, when
    // that is null, the first four characters of CODLO.
    return S("SELECT DISTINCT A.EMPRESA, A.NPROLI, A.CODIGO, A.OBJETO, B.INSMF, B.NOME, A.DTASSI, "
             "A.VIGENF, A.VEICPUB, A.DTPUBL, A.VALCON, A.VIGENI, A.TIPOCO, A.FLEGAL, "
             "(D.PODER||D.ORGAO) AS ORGAO, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) "
             "AS cd_UnidadeOrcamentaria, D.PROGRAMA, D.PROJATIV, D.CATEC, D.FONCODIGO, D.FUNCAO, "
             "D.SUBFUNCAO, EXTRACT(YEAR FROM A.VIGENI) AS ANO, EXTRACT(MONTH FROM A.VIGENI) AS MES "
             "FROM ") +
           ContratosDosEmpenhos() +
           S(" C LEFT JOIN CONTRATOS A ON A.CODIGO = C.CONTRATO LEFT JOIN DESFOR B ON B.CODIF = "
             "A.CODIF LEFT JOIN DESDIS D ON D.FICHA = C.FICHA LEFT JOIN TABUNIDADE U ON U.CODLO = "
             "D.CODLO WHERE A.CODIGO IS NOT NULL AND B.CODIF IS NOT NULL AND U.CODLO IS NOT NULL "
             "AND (A.EMPRESA = ? OR D.EMPRESA IS NULL) AND (A.VIGENI >= ? AND A.VIGENI <= ?)");
}

QString SqlAdCont()
{
    // Amendments join last, on the contract, so an amendment of a contract committed through two
    // allocations yields two lines. DESCRICAO is cut to 50 characters, the width of its field at
    // 47. A null VALOR becomes 0.
    return S("SELECT DISTINCT DD.EMPRESA, AD.CONTRATO, AD.TERMO, Substring(AD.DESCRICAO from 1 for "
             "50) AS DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO, CO.VEICPUB, CO.DTPUBL, "
             "COALESCE(AD.VALOR, 0) AS VALOR , (DD.PODER||DD.ORGAO) AS ORGAO, "
             "COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, DD.PROGRAMA, TP.PROJATIV, CO.FLEGAL, DD.ACAO, DD.FUNCAO, "
             "DD.CATEC, DD.SUBFUNCAO, EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM "
             "AD.DTLAN) AS MES FROM ") +
           ContratosDosEmpenhos() +
           S(" DP LEFT JOIN CONTRATOS CO ON CO.CODIGO = DP.CONTRATO LEFT JOIN DESDIS DD ON "
             "DD.FICHA = DP.FICHA LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO LEFT JOIN "
             "TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV LEFT JOIN CONTRATOSADITAMENTO AD ON "
             "AD.CONTRATO = CO.CODIGO WHERE CO.CODIGO IS NOT NULL AND DD.FICHA IS NOT NULL AND "
             "TU.CODLO IS NOT NULL AND TP.PROJATIV IS NOT NULL AND AD.CONTRATO IS NOT NULL AND "
             "(DD.EMPRESA = ? OR DD.EMPRESA IS NULL) AND AD.DTLAN >= ? AND AD.DTLAN <= ?");
}

QString TipoContrato(const QString &tipoco)
{
    // Exact key lookup: a key such as "5", "08" or an empty text is absent and falls to "17".
    static const QHash<QString, QString> codigos{{S("1"), S("2")},  {S("2"), S("14")},
                                                 {S("3"), S("15")}, {S("4"), S("9")},
                                                 {S("6"), S("4")},  {S("8"), S("3")}};
    return codigos.value(tipoco, S("17"));
}

QString TipoAcaoContrato(const QString &projativ)
{
    // For example, "2045" gives "2", while "0012" gives "0" and therefore "3".
    const QString primeiro = LimpaTexto(projativ).left(1);
    return primeiro == QLatin1String("0") ? S("3") : primeiro;
}

// The second argument is ignored; textoDe turns the value into text before the lookup.
QVariant TipoDoContrato(const QVariant &tipoco, const QVariant &)
{
    return TipoContrato(textoDe(tipoco));
}

QVariant AcaoDoProjeto(const QVariant &projativ, const QVariant &)
{
    return TipoAcaoContrato(textoDe(projativ));
}

} // namespace tcerj::sigfis
