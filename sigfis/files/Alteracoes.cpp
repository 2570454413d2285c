/*
 * Describes two SIGFIS files, ALTORC.TXT and RECLANC.TXT, as fixed-width layouts, each with the
 * SQL that feeds it and a step that derives some field values from every query row. Each returned
 * step's `prepara` lambda runs once per row and fills `Derivados` with the '@' fields it computes.
 * `TipoAlteracao` turns a posting's kind, sign and allotment state into the court's type code. The
 * revenue step loads the ESPREC relationship once, reuses it across rows, and reports bad codes
 * through the context's `erro`.
 */
#include "sigfis/files/Alteracoes.h"

#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

#include <cmath>

namespace tcerj::sigfis {

namespace {

using R = Regra;

} // namespace

const Layout &LayoutAltOrc()
{
    // Each field gives its start (from 1), width, rule and name. The record length 226 is where
    // the last field ends: 219 + 8 - 1. CATEC is held to the expenditure-nature domain.
    static const Layout l{S("ALTORC.TXT"),
                          226,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("PROJATIV")},
                           {9, 1, R::Numero, S("@TIPOACAO")},
                           {10, 1, R::Constante, S("1")},
                           {11, 2, R::Numero, S("@TIPOALTERACAO")},
                           {13, 16, R::Numero, S("DECRETO")},
                           {29, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           Restrito({33, 8, R::Numero, S("CATEC")}, Dominio::NaturezaDespesa),
                           {41, 4, R::Numero, S("FONCODIGO")},
                           {45, 2, R::Numero, S("FUNCAO")},
                           {47, 4, R::Numero, S("ANO")},
                           {51, 4, R::Numero, S("SUBFUNCAO")},
                           {55, 4, R::Numero, S("PROGRAMA")},
                           {59, 8, R::Data, S("ALT")},
                           {67, 16, R::Valor, S("@VALOR")},
                           {83, 6, R::Numero, S("@ANOMES")},
                           {89, 8, R::Data, S("DTLAN")},
                           {97, 100, R::TextoSemQuebras, S("HISTORICO")},
                           {197, 10, R::Texto, S("LEI")},
                           {207, 8, R::Data, S("DTLEI")},
                           {215, 4, R::Numero, S("ORGAO")},
                           {219, 8, R::Data, S("PUBLICACAO")}}};
    return l;
}

const Layout &LayoutRecLanc()
{
    // The record length 35 is where @VALOR ends: 20 + 16 - 1.
    static const Layout l{S("RECLANC.TXT"),
                          35,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 1, R::TextoLivre, S("@TIPO")},
                           {6, 8, R::Digitos, S("CD_ITEMRECEITA")},
                           {14, 6, R::Numero, S("@ANOMES")},
                           {20, 16, R::Valor, S("@VALOR")}}};
    return l;
}

// Kind "1" with an amount of zero or less gives "19" whatever `semDotacao` is. With a positive
// amount it gives "4" without an allotment, or "6" with one. Kind "5" always gives "12", and any
// unlisted kind gives the empty text.
QString TipoAlteracao(const QString &ie, double valor, bool semDotacao)
{
    if (ie == QLatin1String("1")) {
        if (valor <= 0)
            return S("19");
        return semDotacao ? S("4") : S("6");
    }
    if (ie == QLatin1String("2"))
        return semDotacao ? S("7") : S("9");
    if (ie == QLatin1String("3"))
        return semDotacao ? S("10") : S("12");
    if (ie == QLatin1String("4"))
        return semDotacao ? S("13") : S("15");
    if (ie == QLatin1String("5"))
        return S("12");
    return QString();
}

QString SqlAltOrc()
{
    // Produces one row per classification, decree and posting day, with amounts summed. The three
    // placeholders are the company, the start date and the end date. ANO and MES come from the
    // posting date and are joined later into @ANOMES.
    return S("SELECT C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CATEC, C.FONCODIGO, C.FUNCAO, "
             "C.SUBFUNCAO, C.PROGRAMA, B.DTLAN AS ALT, D.DTLAN, D.HISTORICO, B.DECRETO AS LEI, "
             "B.DTLAN AS DTLEI, D.DTLAN AS PUBLICACAO, (C.PODER||C.ORGAO) AS ORGAO, "
             "COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria, "
             "EXTRACT(YEAR FROM B.DTLAN) AS ANO, EXTRACT(MONTH FROM B.DTLAN) AS MES, C.ESPECIAL, "
             "SUM(B.VALOR) AS VALOR, SUM(C.DOTAC) AS DOTAC FROM DESDIS C INNER JOIN DESALD B ON "
             "B.FICHA = C.FICHA INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO INNER JOIN "
             "TABUNIDADE U ON U.CODLO = C.CODLO WHERE (C.EMPRESA = ?) AND (B.DTLAN >= ? AND "
             "B.DTLAN <= ?) GROUP BY C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CATEC, C.FONCODIGO, "
             "C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, B.DTLAN, D.DTLAN, D.HISTORICO, B.DECRETO, "
             "B.DTLAN, C.ORGAO, C.PODER, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), "
             "C.ESPECIAL");
}

PassoArquivo PassoAltOrc(ContextoArquivo &)
{
    const auto prepara = [](const db::Query &q, Derivados &d) {
        // Only the first character of the cleaned PROJATIV is kept, and "0" maps to "3". For
        // example, "0012" gives "3" and "2005" gives "2".
        QString acao = LimpaTexto(q.text(QStringLiteral("PROJATIV"))).left(1);
        if (acao == QLatin1String("0"))
            acao = S("3");
        d.insert(S("@TIPOACAO"), acao);

        // A record opened by a special credit has no initial allotment; its
        // credits take the codes of the first table.
        // Amounts stay exact decimals: only their signs are looked at here.
        const QVariant valor = q.value(QStringLiteral("VALOR"));
        // `semDotacao` holds only when the summed allotment is exactly zero cents and ESPECIAL is
        // anything other than "N".
        const bool semDotacao = CentavosDe(q.value(QStringLiteral("DOTAC"))) == 0 &&
                                q.text(QStringLiteral("ESPECIAL")) != QLatin1String("N");
        // The amount is passed as cents converted to double, so only its sign matters here. For
        // example, IE " 1 " with -15000 cents gives "19".
        d.insert(S("@TIPOALTERACAO"), TipoAlteracao(q.text(QStringLiteral("IE")).trimmed(),
                                                    double(CentavosDe(valor)), semDotacao));
        // The sign is carried by the type code.
        d.insert(S("@VALOR"), DecimalAbsoluto(valor));
        // The month is zero-padded to two digits: ANO 2013 and MES 3 give "201303".
        d.insert(S("@ANOMES"),
                 q.text(QStringLiteral("ANO")) + ZerosEsquerda(q.text(QStringLiteral("MES")), 2));
    };
    return {prepara, {}};
}

QString SqlRecLanc()
{
    // The two halves split codes on their first digit. Sums of codes starting with '9' are
    // negated, so a deduction enters as a negative amount. Each half takes start, end and company,
    // in that order, and drops codes whose sum is zero.
    return S(
        "SELECT SUBSTRING(B.COD_TCE FROM 1 FOR 10) AS Cd_ItemReceita, SUM(A.MES) AS DOTAC FROM "
        "RECEITA_NIVEL(?,?) A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "
        "SUBSTRING(B.COD_TCE FROM 1 FOR 1) <> '9' GROUP BY 1 HAVING SUM(A.MES) <> 0 UNION "
        "SELECT SUBSTRING(B.COD_TCE FROM 1 FOR 10) AS Cd_ItemReceita, (SUM(A.MES)*-1) AS DOTAC "
        "FROM RECEITA_NIVEL(?,?) A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? "
        "AND SUBSTRING(B.COD_TCE FROM 1 FOR 1) = '9' GROUP BY 1 HAVING SUM(A.MES) <> 0");
}

PassoArquivo PassoRecLanc(ContextoArquivo &c)
{
    // The pointer is shared so that every copy of the lambda uses one `Relacionamentos`, loaded a
    // single time.
    auto rel = std::make_shared<Relacionamentos>(c);
    const QString chaveAnoCodigo = S("ANO;CODIGO");
    const QString anoMes = c.valores().periodo.anoMes();
    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        // ESPREC is loaded on the first row and again only if another type has replaced it.
        if (rel->tipoCarregado() != QLatin1String("ESPREC"))
            rel->CARREGA_XML(S("ESPREC"));
        // A deduction arrives negated by the query; what is left below zero
        // is a refund, written as a positive amount of kind "2".
        const QVariant total = q.value(QStringLiteral("DOTAC"));
        // For example, a total of -1234.56 becomes kind "2" with the amount 1234.56.
        d.insert(S("@TIPO"), CentavosDe(total) > 0 ? S("1") : S("2"));
        d.insert(S("@VALOR"), DecimalAbsoluto(total));
        d.insert(S("@ANOMES"), anoMes);

        const QString codigo = q.text(QStringLiteral("CD_ITEMRECEITA"));
        const QString especificacao = rel->BUSCA_ESPECIFICACAO(codigo);
        // The key is the exercise year plus the first eight digits of the specification. `locate`
        // returns a negative index when the pair is absent.
        const int item =
            rel->dados().locate(chaveAnoCodigo, {QString::number(c.valores().exercicio),
                                                 SoNumeros(especificacao.left(8))});
        // A code missing from the table is not reported; only a found item whose TIPO is not "1"
        // raises error 56.
        if (item >= 0 && rel->dados().text(item, QStringLiteral("TIPO")) != QLatin1String("1")) {
            c.erro(56, codigo, S("CODIGO INVALIDO (%1)").arg(codigo),
                   S("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                     "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
        }
    };
    return {prepara, {}};
}

Parametros ParametrosRecLanc(const ValoresExecucao &v)
{
    const QDate inicio = v.periodo.inicio;
    const QDate fim = v.periodo.fim;
    // The order matches the six placeholders of `SqlRecLanc`: start, end and company, once for
    // each half of the union.
    return {inicio, fim, v.empresa, inicio, fim, v.empresa};
}

} // namespace tcerj::sigfis
