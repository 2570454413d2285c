#include "sigfis/files/Restos.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

// The first column of a lookup, or the empty text when it finds nothing. The
// code is bound through a wide cast so that a code longer than the column is
// simply not found.
QString busca(ContextoArquivo &g, const QString &sql, const QString &codigo)
{
    return g.buscaMemorizada(sql, codigo).value_or(QString());
}

} // namespace

// Cancellations (by their date) and payments (by payment date, summed per
// day) on allotment records of carried-over commitments, processed first.
// The names of the result are those of the first branch.
QString SqlRestos()
{
    const QString cancelamentos =
        S("SELECT B.EMPRESA, Coalesce(A.CODLO_ANT, B.CODLO) as %1, A.NEMPG, A.DATAE, "
          "EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, A.VADEM, "
          "CAST('C' AS VARCHAR(1)) AS \"TIPO\", CAST('%2' AS VARCHAR(1)) AS \"PROCESSADO\" FROM "
          "DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE (B.RPROC = '%2') AND "
          "(B.EMPRESA = ? OR B.EMPRESA IS NULL) AND (A.DATAE >= ? AND A.DATAE <= ?) AND (B.BALCO "
          "LIKE '3211%') AND (A.VADEM < 0)");
    const QString pagamentos =
        S("SELECT C.EMPRESA, Coalesce(B.CODLO_ANT, C.CODLO) as CODLO, A.NEMPG, A.DTPAG, "
          "EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(MONTH FROM B.DATAE) AS MES, SUM(A.VAPAG) AS "
          "VALOR, CAST('P' AS VARCHAR(1)) AS \"TIPO\", CAST('%1' AS VARCHAR(1)) AS \"PROCESSADO\" "
          "FROM VIEWVAPAG A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR D ON "
          "D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE (C.RPROC = '%1') AND "
          "(C.EMPRESA = ? OR C.EMPRESA IS NULL) AND (A.DTPAG >= ? AND A.DTPAG <= ?) AND (C.BALCO "
          "LIKE '3211%') AND (B.VADEM > 0) GROUP BY C.EMPRESA, Coalesce(B.CODLO_ANT, C.CODLO), "
          "A.NEMPG, A.DTPAG, B.DATAE");
    const QString uniao = S(" UNION ALL ");
    return cancelamentos.arg(S("cd_UnidadeOrcamentaria"), S("S")) + uniao +
           cancelamentos.arg(S("CODLO"), S("N")) + uniao + pagamentos.arg(S("S")) + uniao +
           pagamentos.arg(S("N"));
}

const Layout &LayoutRestosAP()
{
    static const Layout l{S("RESTOSAP.TXT"),
                          73,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("ANO")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 4, R::Numero, S("@UNIDADE")},
                           {23, 4, R::Numero, S("@ORGAO")},
                           {27, 8, R::Data, S("DATAE")},
                           {35, 6, R::Numero, S("@ANOMES")},
                           {41, 1, R::TextoLivre, S("TIPO")},
                           {42, 16, R::Valor, S("@PROCESSADO")},
                           {58, 16, R::Valor, S("@NAOPROCESSADO")}}};
    return l;
}

PassoArquivo PassoRestos(ContextoArquivo &c)
{
    const QString sqlUnidade =
        S("select COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) as unidade from "
          "TABUNIDADE tu where tu.codlo = CAST(? AS VARCHAR(1000))");
    const QString sqlOrgao = S("select (o.PODER||o.ORGAO) as orgao from TABORGAO O where "
                               "O.PODER||O.ORGAO = CAST(? AS VARCHAR(1000))");
    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        const QString exato = DecimalExato(q.value(QStringLiteral("VADEM")));
        const bool processado = q.text(QStringLiteral("PROCESSADO")) == QLatin1String("S");
        d.insert(S("@PROCESSADO"), processado ? exato : S("0"));
        d.insert(S("@NAOPROCESSADO"), processado ? S("0") : exato);
        d.insert(S("@ANOMES"),
                 q.text(QStringLiteral("ANO")) + ZerosEsquerda(q.text(QStringLiteral("MES")), 2));

        // The local unit code (the former one when the unit was renumbered).
        const QString unidade = q.text(QStringLiteral("CD_UNIDADEORCAMENTARIA"));
        d.insert(S("@UNIDADE"), busca(c, sqlUnidade, unidade));
        d.insert(S("@ORGAO"), busca(c, sqlOrgao, unidade.left(4)));
    };
    return {prepara, {}};
}

Parametros ParametrosRestos(const ValoresExecucao &v)
{
    Parametros p;
    for (int i = 0; i < 4; ++i)
        p << v.empresa << v.periodo.inicio << v.periodo.fim;
    return p;
}

} // namespace tcerj::sigfis
