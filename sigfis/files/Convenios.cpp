/*
 * Builds the agreement, partner and amendment files from three fixed-width layouts, their SQL
 * statements and one row step for ADCONV. Agreements and amendments take their budget columns from
 * the allocation (DESDIS) of commitments sharing the agreement's VINGRUPO and VINCODIGO link.
 * Partners come instead from revenue allocations (RECDIS) with that same link. Only the amendment
 * layout reads a derived value, @ENCERRAMENTO, which PassoAdConv computes from DATAENCERRAMENTO
 * and the run's exercise.
 */
#include "sigfis/files/Convenios.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "sigfis/files/Contratos.h"
#include "util/Documentos.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

// The record is 354 characters: SUBFUNCAO at 350 with width 4 ends at 353, and one blank fills
// 354. DATA fills both 147 and 309. ESPECIF is cut to 60 characters under the TextoSemQuebras
// rule.
const Layout &LayoutConvenio()
{
    static const Layout l{S("CONVENIO.TXT"),
                          354,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 16, R::Texto, S("NUMCONV")},
                           {21, 16, R::Branco, QString()},
                           {37, 60, R::TextoSemQuebras, S("ESPECIF")},
                           {97, 50, R::Branco, QString()},
                           {147, 8, R::Data, S("DATA")},
                           {155, 8, R::Data, S("DTVENC")},
                           {163, 26, R::Texto, S("LEGISLACAONUM")},
                           {189, 8, R::Branco, QString()},
                           {197, 50, R::Branco, QString()},
                           {247, 8, R::Data, S("DTPUB")},
                           {255, 16, R::Valor, S("VALOR")},
                           {271, 2, R::Constante, S("1 ")},
                           {273, 30, R::Branco, QString()},
                           {303, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {309, 8, R::Data, S("DATA")},
                           {317, 4, R::Numero, S("ORGAO")},
                           {321, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {325, 4, R::Numero, S("PROGRAMA")},
                           {329, 1, R::Numero, S("PROJATIV"), AcaoDoProjeto},
                           {330, 4, R::Numero, S("PROJATIV")},
                           Restrito({334, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {342, 4, R::Numero, S("FONCODIGO")},
                           {346, 2, R::Numero, S("ANO")},
                           {348, 2, R::Numero, S("FUNCAO")},
                           {350, 4, R::Numero, S("SUBFUNCAO")},
                           {354, 1, R::Branco, QString()}}};
    return l;
}

const Layout &LayoutPartConv()
{
    // This record starts with the agreement number rather than the unit. The field named FUNCAO is
    // the agreement's NOME column, which SqlPartConv renames, written in 40 characters at 220.
    // DTVENC at 268 with width 8 ends the record at 275.
    static const Layout l{S("PARTCONV.TXT"),
                          275,
                          {{1, 16, R::Texto, S("NUMCONV")},
                           {17, 4, R::Numero, S("@UG")},
                           {21, 1, R::Numero, S("INSMF"), TipoPessoa},
                           {22, 14, R::Digitos, S("INSMF")},
                           {36, 50, R::Texto, S("NOME")},
                           {86, 16, R::Valor, S("VALOR")},
                           {102, 112, R::Branco, QString()},
                           {214, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {220, 40, R::Texto, S("FUNCAO")},
                           {260, 8, R::Data, S("DATA")},
                           {268, 8, R::Data, S("DTVENC")}}};
    return l;
}

const Layout &LayoutAdConv()
{
    // Position 411 is not read from the query: it takes @ENCERRAMENTO, the eight characters
    // PassoAdConv composes. DESCRICAO takes 300 characters at 53, matching the cut in SqlAdConv.
    static const Layout l{S("ADCONV.TXT"),
                          805,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 16, R::Texto, S("CONVENIO")},
                           {21, 16, R::Texto, S("TERMO")},
                           {37, 16, R::Branco, QString()},
                           {53, 300, R::Texto, S("DESCRICAO")},
                           {353, 50, R::Branco, QString()},
                           {403, 8, R::Data, S("DTLAN")},
                           {411, 8, R::TextoLivre, S("@ENCERRAMENTO")},
                           {419, 100, R::Texto, S("LEGISLACAONUM")},
                           {519, 8, R::Branco, QString()},
                           {527, 50, R::Branco, QString()},
                           {577, 8, R::Data, S("DTPUB")},
                           {585, 16, R::Valor, S("VALOR")},
                           {601, 2, R::Constante, S("1 ")},
                           {603, 30, R::Branco, QString()},
                           {633, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {639, 8, R::Data, S("DTLAN")},
                           {647, 120, R::Branco, QString()},
                           {767, 4, R::Numero, S("ORGAO")},
                           {771, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {775, 4, R::Numero, S("PROGRAMA")},
                           {779, 1, R::Numero, S("PROJATIV"), AcaoDoProjeto},
                           {780, 4, R::Numero, S("PROJATIV")},
                           Restrito({784, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {792, 4, R::Numero, S("FONCODIGO")},
                           {796, 4, R::Numero, S("ANO")},
                           {800, 2, R::Numero, S("FUNCAO")},
                           {802, 4, R::Numero, S("SUBFUNCAO")}}};
    return l;
}

QString SqlConvenio()
{
    // There is no DISTINCT, so each matching commitment gives its own line. An agreement with no
    // commitment drops out, because the inner join on D.FICHA cannot match the null C.FICHA that
    // the LEFT JOIN leaves. The parameters are D.EMPRESA, then the first and last day compared
    // with A.DATA.
    return S("SELECT D.EMPRESA, A.NUMCONV, A.ESPECIF, A.DATA, A.DTVENC, A.LEGISLACAONUM, A.VALOR, "
             "A.DTPUB, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES, "
             "(D.PODER||D.ORGAO) AS ORGAO, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) "
             "AS cd_UnidadeOrcamentaria, D.PROGRAMA, D.PROJATIV, D.CATEC, D.FONCODIGO, D.FUNCAO, "
             "D.SUBFUNCAO FROM CADCONV A INNER JOIN DESFOR B ON B.CODIF = A.CODIF LEFT JOIN DESPES "
             "C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO INNER JOIN DESDIS D ON "
             "D.FICHA = C.FICHA INNER JOIN TABUNIDADE U ON U.CODLO = D.CODLO WHERE (D.EMPRESA = ? "
             "OR D.EMPRESA IS NULL) AND (A.DATA >= ? AND A.DATA <= ?)");
}

QString SqlPartConv()
{
    // The entity test has no null escape here: only agreements linked to a RECDIS row of the given
    // entity appear. The parameters are C.EMPRESA, then the first and last day compared with
    // A.DATA.
    return S("SELECT A.NUMCONV, C.EMPRESA, B.INSMF, B.NOME, A.VALOR, A.DATA, EXTRACT(YEAR FROM "
             "A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES, A.DTVENC, A.NOME AS FUNCAO FROM "
             "CADCONV A INNER JOIN DESFOR B ON A.CODIF = B.CODIF INNER JOIN RECDIS C ON C.VINGRUPO "
             "= A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO WHERE (C.EMPRESA = ?) AND (A.DATA >= ? "
             "And A.DATA <= ?)");
}

// The parameters are DD.EMPRESA, then the range on AD.DTLAN. The inner grouping needs both
// VINGRUPO and VINCODIGO, so a commitment with only one of them set is left out. DESCRICAO is cut
// to 300 characters to fit its field, and VALOR is not given a default for null here.
QString SqlAdConv()
{
    // The commitments have no index on their agreement: they are read once,
    // reduced to the (agreement, allocation) pairs they hold, and the
    // amendments join those pairs. Every join after the first table is an
    // outer one whose match the WHERE then requires (the same rows as an
    // inner join), so that the pairs are read first and once.
    return S("SELECT DISTINCT DD.EMPRESA, AD.CONVENIO, AD.TERMO, Substring(AD.DESCRICAO from 1 "
             "for 300) AS DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO, CO.LEGISLACAONUM, CO.DTPUB, "
             "AD.VALOR, (DD.PODER||DD.ORGAO) AS ORGAO, COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO "
             "FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria, DD.PROGRAMA, TP.PROJATIV, CO.FONCODIGO, "
             "DD.FUNCAO, DD.CATEC, DD.SUBFUNCAO, EXTRACT(YEAR FROM AD.DTLAN) AS ANO, "
             "EXTRACT(MONTH FROM AD.DTLAN) AS MES FROM (SELECT X.VINGRUPO, X.VINCODIGO, X.FICHA "
             "FROM DESPES X WHERE X.VINGRUPO IS NOT NULL AND X.VINCODIGO IS NOT NULL GROUP BY "
             "X.VINGRUPO, X.VINCODIGO, X.FICHA) DP LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
             "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO LEFT JOIN TABPROJATIV TP ON "
             "TP.PROJATIV = DD.PROJATIV LEFT JOIN CADCONV CO ON CO.VINGRUPO = DP.VINGRUPO AND "
             "CO.VINCODIGO = DP.VINCODIGO LEFT JOIN CADCONVADITAMENTO AD ON AD.CONVENIO = "
             "CO.CONVENIO WHERE DD.FICHA IS NOT NULL AND TU.CODLO IS NOT NULL AND TP.PROJATIV IS "
             "NOT NULL AND CO.CONVENIO IS NOT NULL AND AD.CONVENIO IS NOT NULL AND (DD.EMPRESA = "
             "? OR DD.EMPRESA IS NULL) AND AD.DTLAN >= ? AND AD.DTLAN <= ?");
}

QString EncerramentoAdConv(const QVariant &dataEncerramento, const QString &exercicio)
{
    // The date as the user sees it, dd/mm/yyyy: its first four digits are
    // the day and the month.
    QString texto;
    // A date or date-time is formatted as dd/MM/yyyy; anything else, including a null, goes
    // through toString. For day 15 of month 3, the text begins "15/03/" and its first four digits
    // are 1503. Four exercise digits then complete the eight characters.
    if (dataEncerramento.metaType().id() == QMetaType::QDate ||
        dataEncerramento.metaType().id() == QMetaType::QDateTime)
        texto = dataEncerramento.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else
        texto = dataEncerramento.toString();
    return NumeroEsquerda(texto, 4) + exercicio;
}

PassoArquivo PassoAdConv(ContextoArquivo &c)
{
    // The exercise is formatted once per file and captured by value, so the lambda keeps no
    // reference to c.
    const QString exercicio = QString::number(c.valores().exercicio);
    // For each row's query, stores the computed text in its Derivados under @ENCERRAMENTO, the
    // name that the ADCONV layout reads at 411.
    const auto prepara = [exercicio](const db::Query &q, Derivados &d) {
        d.insert(S("@ENCERRAMENTO"),
                 EncerramentoAdConv(q.value(QStringLiteral("DATAENCERRAMENTO")), exercicio));
    };
    return {prepara, {}};
}

} // namespace tcerj::sigfis
