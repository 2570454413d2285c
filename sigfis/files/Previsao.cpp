/*
 * Describes the budget files: revenue forecast per TCE code, expense allotments and the month's
 * forecast updates. Each Layout function returns a static field table read by column or derived
 * "@" name. ParametrosDotacao exists because the number of placeholders in the Dotacao statement
 * changes with the month. PassoPrevRec checks each code against revenue specifications loaded once
 * into a shared Relacionamentos.
 */
#include "sigfis/files/Previsao.h"

#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

const Layout &LayoutPrevRec()
{
    // The record holds the year, the unit, an eight-digit revenue code and a 16-wide value that
    // ends at 17+16-1=32.
    static const Layout l{S("PREVREC.TXT"),
                          32,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 8, R::Digitos, S("CD_ITEMRECEITA")},
                           {17, 16, R::Valor, S("TOTOR")}}};
    return l;
}

const Layout &LayoutDotacao()
{
    // Restrito limits CATEC to the NaturezaDespesa domain. Positions 56 to 68 are constants, "1"
    // followed by two runs of six zeros, and ORGAO ends the record at 69+4-1=72.
    static const Layout l{S("DOTACAO.TXT"),
                          72,
                          {{1, 4, R::Numero, S("@UG")},
                           Restrito({5, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {13, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {17, 4, R::TextoLivre, S("@ANO")},
                           {21, 1, R::TextoLivre, S("TIPO")},
                           {22, 4, R::Numero, S("PROJATIV")},
                           {26, 4, R::Numero, S("FONCODIGO")},
                           {30, 2, R::Numero, S("FUNCAO")},
                           {32, 4, R::Numero, S("SUBFUNCAO")},
                           {36, 4, R::Numero, S("PROGRAMA")},
                           {40, 16, R::Valor, S("DOTAC")},
                           {56, 1, R::Constante, S("1")},
                           {57, 6, R::Constante, S("000000")},
                           {63, 6, R::Constante, S("000000")},
                           {69, 4, R::Numero, S("ORGAO")}}};
    return l;
}

const Layout &LayoutAPrevRec()
{
    // @TIPOALTERACAO and @ANOMES are not query columns; PassoAPrevRec inserts both for each row.
    static const Layout l{S("APREVREC.TXT"),
                          39,
                          {{1, 4, R::Numero, S("@ANO")},
                           {5, 4, R::Numero, S("@UG")},
                           {9, 8, R::Digitos, S("CD_ITEMRECEITA")},
                           {17, 1, R::TextoLivre, S("@TIPOALTERACAO")},
                           {18, 16, R::Valor, S("VALOR")},
                           {34, 6, R::Numero, S("@ANOMES")}}};
    return l;
}

QString SqlPrevRec()
{
    // Both "?" are the entity. A positive total goes out as it is and a negative one is negated by
    // the second branch, so items of 100 and -250 give 150. A code totalling exactly zero passes
    // neither HAVING and gets no line.
    return S(
        "SELECT B.EMPRESA, SUBSTRING(B.COD_TCE FROM 1 FOR 10) as Cd_ItemReceita, SUM(B.TOTOR) AS "
        "TOTOR FROM RECDIS B WHERE B.EMPRESA = ? AND B.EXTRA = 'N' GROUP BY 1, 2 HAVING "
        "SUM(B.TOTOR) > 0 UNION SELECT B.EMPRESA, SUBSTRING(B.COD_TCE FROM 1 FOR 10) as "
        "Cd_ItemReceita, (SUM(B.TOTOR)*-1) AS TOTOR FROM RECDIS B WHERE B.EMPRESA = ? AND "
        "B.EXTRA = 'N' GROUP BY 1, 2 HAVING SUM(B.TOTOR) < 0");
}

PassoArquivo PassoPrevRec(ContextoArquivo &c)
{
    // The copies of the lambda share one loaded list through this pointer. CARREGA_XML runs on the
    // first row and runs again only when another list type has been loaded.
    auto rel = std::make_shared<Relacionamentos>(c);
    const QString chaveAnoCodigo = S("ANO;CODIGO");
    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        if (rel->tipoCarregado() != QLatin1String("ESPREC"))
            rel->CARREGA_XML(S("ESPREC"));
        const QString codigo = q.text(QStringLiteral("CD_ITEMRECEITA"));
        // A blank or spaces-only code logs error 28 and sets SemRegistro, returning before the
        // posting check.
        if (codigo.trimmed().isEmpty()) {
            c.erro(28, codigo, S("O Código não foi parametrizado."),
                   S("Menu Relacionamento > Receita Orçamentária"));
            d.insert(SemRegistro, true);
            return;
        }
        // A forecast may only sit on a code that takes postings; a code the
        // list does not know is not judged here.
        const QString especificacao = rel->BUSCA_ESPECIFICACAO(codigo);
        // The key is the exercise plus the digits of the specification's first eight characters: a
        // specification starting "12.34.56" looks up "123456". A negative index means no match.
        const int item =
            rel->dados().locate(chaveAnoCodigo, {QString::number(c.valores().exercicio),
                                                 SoNumeros(especificacao.left(8))});
        // A found item whose TIPO is not "1" only logs error 47; the row is not marked
        // SemRegistro.
        if (item >= 0 && rel->dados().text(item, QStringLiteral("TIPO")) != QLatin1String("1")) {
            c.erro(47, codigo, S("O Código \"%1\" não pode receber lançamentos.").arg(codigo),
                   S("Informe no Módulo Contas > Menu \"RECEITA\" > \"FICHA DA RECEITA\" > "
                     "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
        }
    };
    // A code whose items add up below zero is written with the opposite
    // sign: every line carries a positive forecast.
    return {prepara, {}};
}

QString SqlDotacao(ContextoArquivo &c)
{
    // January sends the whole initial budget (also the allotments without a
    // creation date); any other month only the allotments created in it.
    const QString filtro = c.valores().periodo.janeiro()
                               ? S("AND ((A.DT_INSERIR <= ?) OR (A.DT_INSERIR IS NULL))")
                               : S("AND (A.DT_INSERIR >= ? AND A.DT_INSERIR <= ?)");
    return S("SELECT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, case when TP.TIPO IN('1','2','3') "
             "then "
             "TP.TIPO else '3' end as TIPO, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
             "(A.PODER||A.ORGAO) AS ORGAO, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) "
             "AS "
             "cd_UnidadeOrcamentaria, SUM(A.DOTAC) AS DOTAC FROM DESDIS A INNER JOIN TABUNIDADE U "
             "ON "
             "U.CODLO = A.CODLO inner join tabprojativ tp on tp.projativ = a.projativ WHERE "
             "A.EMPRESA = ? AND A.EXTRA = 'N' %1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
             "COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4))")
        .arg(filtro);
}

Parametros ParametrosDotacao(const ValoresExecucao &v)
{
    // The order must match SqlDotacao's "?": January gives {entity, last day}, any other month
    // {entity, first day, last day}.
    Parametros parametros{v.empresa};
    if (!v.periodo.janeiro())
        parametros << v.periodo.inicio;
    parametros << v.periodo.fim;
    return parametros;
}

QString SqlAPrevRec()
{
    // The placeholders are the entity, the first day and the last day. Postings on records with no
    // entity are included.
    return S(
        "SELECT A.DTLAN, B.EMPRESA, SUBSTRING(B.COD_TCE FROM 1 FOR 10) as Cd_ItemReceita, "
        "EXTRACT(YEAR FROM A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES, Sum(A.VALOR) as "
        "Valor FROM RECALP A INNER JOIN RECDIS B ON A.FICHA = B.FICHA WHERE (B.EMPRESA = ? OR "
        "B.EMPRESA IS NULL) AND A.DTLAN >= ? AND A.DTLAN <= ? GROUP BY 1,2,3,4,5");
}

PassoArquivo PassoAPrevRec(ContextoArquivo &)
{
    const auto prepara = [](const db::Query &q, Derivados &d) {
        // A NULL, zero or negative VALOR gives "2"; only a positive one gives "1". Month 7 of year
        // YYYY gives @ANOMES "YYYY07".
        const bool acrescimo =
            !q.isNull(QStringLiteral("VALOR")) && q.value(QStringLiteral("VALOR")).toDouble() > 0;
        d.insert(S("@TIPOALTERACAO"), acrescimo ? S("1") : S("2"));
        d.insert(S("@ANOMES"),
                 q.text(QStringLiteral("ANO")) + ZerosEsquerda(q.text(QStringLiteral("MES")), 2));
    };
    // The posting date is a grouping column: a code updated on several days
    // of the month gives one line per day.
    return {prepara, {}};
}

} // namespace tcerj::sigfis
