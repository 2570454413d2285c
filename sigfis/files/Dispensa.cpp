/*
 * Builds DISPENSA.TXT from three sources joined by UNION. The first is CADLIC processes of
 * modality DIS1 or INE9, the second the DISPINEX/PARTDISP register, and the third commitments that
 * name no process. SqlDispensa(ContextoArquivo&) swaps in empty subqueries when the register's
 * tables are absent, so the union keeps its shape. BaseLegalDispensa turns the stored basis into
 * the text written at 329, and PassoDispensa checks two documents on each row.
 */
#include "sigfis/files/Dispensa.h"

#include "sigfis/Catalogo.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Documentos.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

// A text copied as stored, less its line breaks: a break would split the
// record in two.
QVariant SemQuebras(const QVariant &texto, const QVariant &)
{
    return TiraQuebras(textoDe(texto));
}

// The register's tables, or empty stand-ins of the same columns for a
// database where the register was never opened.
const char *const semDispinex =
    "(SELECT CAST(NULL AS INTEGER) AS CODIGO, CAST(NULL AS VARCHAR(16)) AS NUMDISP, "
    "CAST(NULL AS DATE) AS DT_PUBL, CAST(NULL AS VARCHAR(35)) AS BALSE_LEGAL, "
    "CAST(NULL AS VARCHAR(120)) AS VEIC_PUBL, CAST(NULL AS VARCHAR(14)) AS CPF_RESP, "
    "CAST(NULL AS VARCHAR(2)) AS MODALIDADE, CAST(NULL AS VARCHAR(255)) AS OBJETO, "
    "CAST(NULL AS NUMERIC(15,2)) AS VALOR, CAST(NULL AS DATE) AS DT_RETIF, "
    "CAST(NULL AS DATE) AS DT_INICIO, CAST(NULL AS INTEGER) AS EMPRESA "
    "FROM RDB$DATABASE WHERE 1 = 0)";
// WHERE 1 = 0 over the one-row RDB$DATABASE yields no rows. The casts give each column a type that
// lines up with the real tables in the UNION.
const char *const semPartdisp = "(SELECT CAST(NULL AS INTEGER) AS CODIGO, CAST(NULL AS INTEGER) "
                                "AS CODIF FROM RDB$DATABASE WHERE 1 = 0)";

} // namespace

const Layout &LayoutDispensa()
{
    // BASE_LEGAL passes ORIGEM_BASE to BaseLegalDispensa as its second value. INSMF feeds both the
    // digits at 29 and the person type at 450, and DT_RETIF fills both 434 and 442.
    static const Layout l{
        S("DISPENSA.TXT"),
        450,
        {{1, 4, R::Numero, S("@UG")},
         {5, 16, R::TextoLivre, S("NUMDISP")},
         {21, 8, R::Data, S("DT_PUBL")},
         {29, 14, R::Digitos, S("INSMF")},
         {43, 120, R::TextoLivre, S("VEIC_PUBL"), SemQuebras},
         {163, 14, R::Digitos, S("CPF_RESP")},
         {177, 8, R::Digitos, S("@MANDATO")},
         {185, 2, R::Constante, S("1 ")},
         {187, 14, R::Branco, QString()},
         {201, 8, R::Branco, QString()},
         {209, 2, R::Branco, QString()},
         {211, 2, R::Branco, QString()},
         {213, 100, R::TextoLivre, S("OBJETO"), SemQuebras},
         {313, 16, R::Valor, S("VALOR")},
         Restrito({329, 16, R::TextoLivre, S("BASE_LEGAL"), BaseLegalDispensa, S("ORIGEM_BASE")},
                  Dominio::BaseLegal),
         {345, 30, R::Branco, QString()},
         {375, 6, R::TextoLivre, S("ANOMES")},
         Restrito({381, 1, R::Zeros, S("MODALIDADE")}, Dominio::ModalidadeDispensa),
         {382, 1, R::Branco, QString()},
         {383, 50, R::TextoLivre, S("NOME"), SemQuebras},
         {433, 1, R::Constante, S("5")},
         {434, 8, R::Data, S("DT_RETIF")},
         {442, 8, R::Data, S("DT_RETIF")},
         {450, 1, R::Numero, S("INSMF"), TipoPessoa}}};
    return l;
}

// Each of the three SELECTs binds EMPRESA and then the first and last day, nine parameters in all.
// UNION drops lines that repeat within or across parts. ANOMES is the year followed by a two-digit
// month, so month 3 gives RIGHT('003', 2) = '03'.
QString SqlDispensa(bool comCadastro)
{
    // ORIGEM_BASE tells where BASE_LEGAL comes from: a commitment holds the
    // court's text already, the others hold a code of the legal-basis list.
    // The commitment's legal basis gives both BASE_LEGAL and ORIGEM_BASE: it
    // is asked once per row, in the inner DISTINCT, which keeps its value.
    const QString compras =
        S("SELECT DISTINCT TB, NUMDISP, CODIF, DT_PUBL, COALESCE(INCISO_DESPES, INCISO_TCE) AS "
          "BASE_LEGAL, CASE WHEN INCISO_DESPES IS NULL THEN 'CADLIC' ELSE 'DESPES' END AS "
          "ORIGEM_BASE, INSMF, NOME, VEIC_PUBL, CPF_RESP, MODALIDADE, OBJETO, VALOR, DT_RETIF, "
          "ANOMES FROM (SELECT DISTINCT 'CADLIC' AS TB, A.PROCLIC AS NUMDISP, B.CODIF, (SELECT "
          "FIRST 1 CAST(Z.DTPUB AS DATE) FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS DT_PUBL, "
          "(SELECT FIRST 1 Z.INCISO FROM DESPES Z WHERE Z.NUMLIC = A.NUMLIC) AS INCISO_DESPES, "
          "A.INCISO_TCE, D.INSMF, D.NOME, (SELECT FIRST 1 Z.TIPOPUBL FROM PUBLICLIC Z WHERE "
          "Z.NUMLIC = A.NUMLIC) AS VEIC_PUBL, (SELECT Z.CPF_AUTORID FROM TABEMPRESA Z WHERE "
          "Z.EMPRESA = A.EMPRESA) AS CPF_RESP, CASE WHEN A.MODLIC = 'DIS1' THEN '5' ELSE '6' END "
          "AS MODALIDADE, A.DISCR AS OBJETO, A.VALOR, CAST(A.DTREAL AS DATE) AS DT_RETIF, "
          "EXTRACT(YEAR FROM A.DATAE) || RIGHT('00' || EXTRACT(MONTH FROM A.DATAE), 2) AS ANOMES "
          "FROM CADPRO B INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC INNER JOIN DESFOR D ON "
          "D.CODIF = B.CODIF WHERE A.MODLIC IN ('DIS1', 'INE9') AND A.DTADJ IS NOT NULL AND "
          "A.EMPRESA = ? AND A.DTENC >= ? AND A.DTENC <= ?) ");
    const QString cadastro =
        S("SELECT DISTINCT 'DISPINEX' AS TB, A.NUMDISP, P.CODIF, CAST(A.DT_PUBL AS DATE) AS "
          "DT_PUBL, A.BALSE_LEGAL AS BASE_LEGAL, 'DISPINEX' AS ORIGEM_BASE, D.INSMF, D.NOME, "
          "A.VEIC_PUBL, A.CPF_RESP, A.MODALIDADE, A.OBJETO, A.VALOR, A.DT_RETIF, EXTRACT(YEAR "
          "FROM A.DT_INICIO) || RIGHT('00' || EXTRACT(MONTH FROM A.DT_INICIO), 2) AS ANOMES FROM "
          "%1 A INNER JOIN %2 P ON P.CODIGO = A.CODIGO INNER JOIN DESFOR D ON D.CODIF = P.CODIF "
          "WHERE (A.EMPRESA = ?) AND (A.DT_INICIO >= ? AND A.DT_INICIO <= ?) ")
            .arg(comCadastro ? S("DISPINEX") : S(semDispinex),
                 comCadastro ? S("PARTDISP") : S(semPartdisp));
    // Only commitments outside any process (NUMLIC null) with a positive VADEM, on allocations
    // with EXTRA = 'N', are taken. NUMDISP is PROC, then '/', then the year of DATAE. DT_PUBL is
    // set only for INCISO 24I or 24II.
    const QString empenhos =
        S("SELECT DISTINCT 'DESPES' AS TB, A.PROC || '/' || EXTRACT(YEAR FROM A.DATAE) AS NUMDISP, "
          "A.CODIF, (CASE WHEN A.INCISO IN ('24I', '24II') THEN CAST(A.DATAE AS DATE) ELSE "
          "CAST(NULL AS DATE) END) AS DT_PUBL, A.INCISO AS BASE_LEGAL, 'DESPES' AS ORIGEM_BASE, "
          "D.INSMF, D.NOME, '' AS VEIC_PUBL, (SELECT Z.CPF_AUTORID FROM TABEMPRESA Z WHERE "
          "Z.EMPRESA = B.EMPRESA) AS CPF_RESP, CASE WHEN A.LICIT LIKE '%INEXIG%' THEN '6' ELSE '5' "
          "END AS MODALIDADE, CAST(SUBSTRING(A.PRODU FROM 1 FOR 1080) AS VARCHAR(1080)) AS "
          "OBJETO, A.VADEM, CAST(A.DATAE AS DATE) AS DT_RETIF, EXTRACT(YEAR FROM A.DATAE) || "
          "RIGHT('00' || EXTRACT(MONTH FROM A.DATAE), 2) AS ANOMES FROM DESPES A INNER JOIN DESDIS "
          "B ON B.FICHA = A.FICHA INNER JOIN DESFOR D ON D.CODIF = A.CODIF WHERE A.LICIT IN "
          "('INEXIGIB', 'DISPENSA') AND B.EXTRA = 'N' AND A.NUMLIC IS NULL AND A.VADEM > 0 AND "
          "B.EMPRESA = ? AND A.DATAE >= ? AND A.DATAE <= ?");
    return compras + S("UNION ") + cadastro + S("UNION ") + empenhos;
}

QString SqlDispensa(ContextoArquivo &c)
{
    db::Query q = c.consulta(S("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                               "('DISPINEX', 'PARTDISP')"));
    return SqlDispensa(q.next() && q.value(0).toInt() == 2);
}

Parametros ParametrosDispensa(const ValoresExecucao &v)
{
    // There is one porPeriodo per UNION part, in the order compras, cadastro, empenhos.
    return porPeriodo(v) + porPeriodo(v) + porPeriodo(v);
}

QVariant BaseLegalDispensa(const QVariant &base, const QVariant &origem)
{
    // The origin is trimmed, so a padded "DESPES " still copies the base unchanged. Any other
    // origin sends only the first two characters to FUNDAMENTO_LEGAL, so "0312" is looked up as
    // "03".
    if (textoDe(origem).trimmed() == QLatin1String("DESPES"))
        return textoDe(base);
    return FUNDAMENTO_LEGAL(textoDe(base).left(2));
}

PassoArquivo PassoDispensa(ContextoArquivo &c)
{
    // c is captured by reference, so the context must outlive the returned step. The two documents
    // are checked independently, so one row can report two errors, each with code 19 and keyed by
    // NUMDISP.
    const auto confere = [&c](const db::Query &q, Derivados &) {
        const QString numdisp = q.text(QStringLiteral("NUMDISP"));
        const QString codif = q.text(QStringLiteral("CODIF"));
        const QString invalido = S("CPF/CNPJ INVALIDO (COD. ") + codif + S(")");
        const QString fornecedores =
            S("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES");

        const QString insmf = q.text(QStringLiteral("INSMF"));
        // Non-digits are stripped first, so a value of only dots and dashes gets the
        // empty-document message rather than the invalid one.
        if (SoNumeros(insmf).trimmed().isEmpty())
            c.erro(19, numdisp,
                   S("CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO NA LICITAÇÃO (COD. ") + codif +
                       S(")"),
                   fornecedores + S(" OU INFORME FORNECEDOR PARA A LICITAÇÃO."));
        else if (!DocumentoValido(insmf))
            c.erro(19, numdisp, invalido, fornecedores);

        const QString cpfResp = q.text(QStringLiteral("CPF_RESP"));
        if (SoNumeros(cpfResp).trimmed().isEmpty())
            c.erro(19, numdisp,
                   S("CPF/CNPJ VAZIO OU PARECER NÃO INFORMADO NA LICITAÇÃO (COD. ") + codif +
                       S(")"),
                   fornecedores + S(" OU INFORME O CPF DO PARECER PARA A LICITAÇÃO."));
        else if (!DocumentoValido(cpfResp))
            c.erro(19, numdisp, invalido, fornecedores);
    };
    return {confere, {}};
}

} // namespace tcerj::sigfis
