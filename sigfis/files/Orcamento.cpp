/*
 * Describes six budget and multi-year-plan files and the statements that fill them. None of these
 * layouts has a competence field. The only placeholders are the entity codes of SqlOrgao,
 * SqlUnidorca, SqlPrograma and SqlProjatv; the two plan statements read every programme without an
 * entity filter. No per-row step is defined here, so every column a statement selects maps
 * straight to a field of the same name.
 */
#include "sigfis/files/Orcamento.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

// Positions 63, 80 and 89 are constants, and the width is 89 + 1 - 1. ORGAO receives PODER||ORGAO
// from SqlOrgao in a four-wide Numero field.
const Layout &LayoutOrgao()
{
    static const Layout l{S("ORGAO.TXT"),
                          89,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 4, R::Numero, S("ORGAO")},
                           {13, 50, R::Texto, S("NOME")},
                           {63, 6, R::Constante, S("000000")},
                           {69, 11, R::Digitos, S("@CPF")},
                           {80, 1, R::Constante, S("1")},
                           {81, 8, R::Digitos, S("@MANDATO")},
                           {89, 1, R::Constante, S("1")}}};
    return l;
}

// ORGAO at 69 takes the same PODER||ORGAO value as ORGAO.TXT, which links each unit to its organ.
const Layout &LayoutUnidorca()
{
    static const Layout l{S("UNIDORCA.TXT"),
                          72,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {13, 50, R::Texto, S("NOME")},
                           {63, 6, R::Constante, S("000000")},
                           {69, 4, R::Numero, S("ORGAO")}}};
    return l;
}

// The 120 blank positions, 65 to 184, sit between the year and VALOR (185 + 16 - 1 = 200).
const Layout &LayoutPrograma()
{
    static const Layout l{S("PROGRAMA.TXT"),
                          200,
                          {{1, 4, R::Numero, S("PROGRAMA")},
                           {5, 1, R::Constante, S("0")},
                           {6, 1, R::Constante, S("0")},
                           {7, 50, R::Texto, S("NOME")},
                           {57, 4, R::Numero, S("@UG")},
                           {61, 4, R::Numero, S("@ANO")},
                           {65, 120, R::Branco, QString()},
                           {185, 16, R::Valor, S("VALOR")}}};
    return l;
}

// TIPOATIV is one position wide, matching the '1', '2' or '3' produced by SqlProjatv's CASE. Two
// separate 120-wide blank fields close the record (525 + 120 - 1 = 644).
const Layout &LayoutProjatv()
{
    static const Layout l{S("PROJATV.TXT"),
                          644,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 1, R::Numero, S("TIPOATIV")},
                           {10, 4, R::Numero, S("PROJATIV")},
                           {14, 255, R::Texto, S("NOME")},
                           {269, 120, R::Branco, QString()},
                           {389, 6, R::Constante, S("000000")},
                           {395, 2, R::Numero, S("FUNCAO")},
                           {397, 4, R::Numero, S("SUBFUNCAO")},
                           {401, 4, R::Numero, S("PROGRAMA")},
                           {405, 120, R::Branco, QString()},
                           {525, 120, R::Branco, QString()}}};
    return l;
}

// OBJETIVO is 120 wide, the same length SqlProgramappa cuts the objective to.
const Layout &LayoutProgramappa()
{
    static const Layout l{S("PROGRAMAPPA.TXT"),
                          208,
                          {{1, 4, R::Numero, S("COD_PROG")},
                           {5, 2, R::Branco, QString()},
                           {7, 50, R::Texto, S("DESCRICAO")},
                           {57, 4, R::Numero, S("@UG")},
                           {61, 4, R::Branco, QString()},
                           {65, 120, R::TextoSemQuebras, S("OBJETIVO")},
                           {185, 16, R::Valor, S("VALOR")},
                           {201, 4, R::Numero, S("ANO_INICIAL")},
                           {205, 4, R::Numero, S("ANO_FINAL")}}};
    return l;
}

const Layout &LayoutIndprog()
{
    static const Layout l{S("INDPROG.TXT"),
                          174,
                          {{1, 6, R::Numero, S("NUM_SEQ")},
                           {7, 4, R::Numero, S("@UG")},
                           {11, 4, R::Numero, S("COD_PROG")},
                           {15, 120, R::Texto, S("DESCRICAO")},
                           {135, 16, R::Valor, S("SIT_INI")},
                           {151, 16, R::Valor, S("SIT_FIM")},
                           {167, 4, R::Numero, S("ANO_INICIAL")},
                           {171, 4, R::Numero, S("ANO_FINAL")}}};
    return l;
}

// Each organ is listed once per PODER||ORGAO and name, reached through any allotment of the
// entity's power.
QString SqlOrgao()
{
    return S("SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME FROM TABORGAO A INNER JOIN "
             "DESORC B ON B.PODER = A.PODER WHERE (B.EMPRESA = ?)");
}

// Lists units that have allotments of the entity, matched through CODLO.
QString SqlUnidorca()
{
    return S("SELECT DISTINCT A.CODAUDESP AS cd_UnidadeOrcamentaria, A.NOME, "
             "(A.PODER||A.ORGAO) AS ORGAO FROM TABUNIDADE A INNER JOIN DESORC B ON B.CODLO = "
             "A.CODLO WHERE (B.EMPRESA = ?)");
}

// Allotments are summed per programme, once from DESORC and once from DESDIS. UNION drops rows
// equal in all three columns, so a programme with 500 in both sources appears once, but one with
// 500 and 300 appears twice. The entity placeholder appears twice. Rows with a null EMPRESA pass
// both halves.
QString SqlPrograma()
{
    return S(
        "SELECT A.PROGRAMA, A.NOME, SUM(COALESCE(B.DOTAC,0)) AS VALOR FROM TABPROGRAMA A INNER "
        "JOIN DESORC B ON A.PROGRAMA = B.PROGRAMA WHERE B.EMPRESA = ? OR B.EMPRESA IS NULL "
        "GROUP BY A.PROGRAMA, A.NOME UNION SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM "
        "TABPROGRAMA A INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA WHERE B.EMPRESA = ? OR "
        "B.EMPRESA IS NULL GROUP BY A.PROGRAMA, A.NOME");
}

// The CASE folds TIPO 3 and 4 into '3' and leaves unlisted values null. arg replaces all three %1
// markers, so the second half groups by the same expression it selects. The entity placeholder
// appears twice.
QString SqlProjatv()
{
    const QString tipo =
        S("CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' WHEN A.TIPO IN "
          "('3', '4') THEN '3' END");
    return S("SELECT %1 AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM "
             "TABPROJATIV A INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV WHERE B.EMPRESA = ? OR "
             "B.EMPRESA IS NULL UNION SELECT %1 AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, "
             "B.SUBFUNCAO, "
             "B.PROGRAMA FROM TABPROJATIV A INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV WHERE "
             "B.EMPRESA = ? OR B.EMPRESA IS NULL AND B.DOTAC = 0 AND B.EXTRA = 'N' GROUP BY "
             "A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, %1")
        .arg(tipo);
}

// VALOR adds the four yearly sums, each coalesced on its own, so a year with no values counts as
// 0: 100, null, 50 and null give 150. The objective is cut to 120 characters to fit its field.
QString SqlProgramappa()
{
    return S(
        "SELECT A.PROGRAMA AS COD_PROG, C.NOME AS DESCRICAO, Cast(Substring(C.OBJETIVO from 1 "
        "for "
        "120) as varchar(120)) as OBJETIVO, D.ANOINI AS ANO_INICIAL, D.ANOFIM AS ANO_FINAL, "
        "(COALESCE(SUM(B.ANO1),0) + COALESCE(SUM(B.ANO2),0) + COALESCE(SUM(B.ANO3),0) + "
        "COALESCE(SUM(B.ANO4),0)) AS VALOR FROM PPA_PROGRAMA A INNER JOIN PPA_ACOES B ON "
        "B.CODPROG "
        "= A.CODPROG INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA INNER JOIN PPA_CADASTRO "
        "D "
        "ON D.CODLEI = A.CODLEI GROUP BY A.PROGRAMA, C.NOME, C.OBJETIVO, D.ANOINI, D.ANOFIM");
}

// DISTINCT removes the repeats made by the join with PPA_ACOES, one for each action of the
// programme.
QString SqlIndprog()
{
    return S(
        "SELECT DISTINCT C.CODMETA AS NUM_SEQ, A.PROGRAMA AS COD_PROG, C.DESCRICAO AS DESCRICAO, "
        "D.ANOINI AS ANO_INICIAL, D.ANOFIM AS ANO_FINAL, C.INDICER AS SIT_INI, C.INDICEF AS "
        "SIT_FIM "
        "FROM PPA_PROGRAMA A INNER JOIN PPA_ACOES B ON B.CODPROG = A.CODPROG INNER JOIN "
        "PPA_METAS C "
        "ON C.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI");
}

} // namespace tcerj::sigfis
