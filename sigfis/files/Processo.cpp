/*
 * Describes the payment-process and inspector files and their statements. Neither file has a
 * preparation step here. Each Layout function returns a static table built once, and its length
 * (215 or 100) equals the end of its last field.
 */
#include "sigfis/files/Processo.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Documentos.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

const Layout &LayoutProcesso()
{
    // Several columns feed two fields. DTLAN sits at 19 and again at 172. INSMF gives the person
    // type and the document digits. ANO appears alone and again with MES through Competencia. The
    // last ten positions are fixed: nine spaces and a zero.
    static const Layout l{S("PROCESSO.TXT"),
                          215,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 8, R::Data, S("DTLAN")},
                           {27, 20, R::Texto, S("ORDPG")},
                           {47, 4, R::Numero, S("ANO")},
                           {51, 1, R::TextoLivre, S("INSMF"), TipoPessoa},
                           {52, 20, R::Digitos, S("INSMF")},
                           {72, 50, R::Texto, S("NOME")},
                           {122, 50, R::Branco, QString()},
                           {172, 8, R::Data, S("DTLAN")},
                           {180, 16, R::Valor, S("VALOR")},
                           {196, 6, R::TextoLivre, S("ANO"), Competencia, S("MES")},
                           {202, 4, R::Numero, S("ORGAO")},
                           {206, 10, R::Constante, S("         0")}}};
    return l;
}

const Layout &LayoutFiscal()
{
    static const Layout l{S("FISCAL.TXT"),
                          100,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 10, R::Texto, S("CODIGO")},
                           {15, 50, R::Texto, S("NOME")},
                           {65, 16, R::Texto, S("CREA")},
                           {81, 20, R::Digitos, S("CPF")}}};
    return l;
}

QString SqlProcesso()
{
    // VALOR sums the RATEIO_PAGAMENTO shares per commitment, order, sub-number and date. Only
    // non-extra allotments of commitments with a positive VADEM count, and rows with no entity
    // pass the entity test.
    return S("SELECT C.EMPRESA, A.NEMPG, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, B.DATAE, A.ORDPG, D.INSMF, D.NOME, EXTRACT(YEAR FROM "
             "A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES, A.NUMSUB, A.DTLAN, B.TPEM, "
             "(C.PODER||C.ORGAO) AS ORGAO, SUM(A.VALOR) AS VALOR FROM RATEIO_PAGAMENTO A INNER "
             "JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER "
             "JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON E ON E.CONTA = A.CONTA INNER "
             "JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) "
             "AND (A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N') AND (B.VADEM > 0) GROUP BY "
             "C.EMPRESA, A.NEMPG, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), "
             "B.DATAE, A.ORDPG, D.INSMF, D.NOME, A.NUMSUB, A.DTLAN, B.TPEM, (C.PODER||C.ORGAO) "
             "ORDER BY A.NEMPG");
}

QString SqlFiscal()
{
    // There are no placeholders: the whole CADFISCAL register is read, and the layout takes
    // CODIGO, NOME, CREA and CPF from it by name.
    return S("SELECT * FROM CADFISCAL");
}

} // namespace tcerj::sigfis
