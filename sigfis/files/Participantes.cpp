/*
 * Describes three fixed-width files about the participants of closed bids and the statements that
 * feed them. Each Layout function returns a static table, built on first call, that maps positions
 * to query columns or to derived "@" values. The Passo functions give a per-row preparation that
 * checks the supplier's document and, for PartLic, fills the qualification flag before the row is
 * laid out.
 */
#include "sigfis/files/Participantes.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Documentos.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

// %1 is filled with the supplier code (CODIF), not with the rejected document, so the log points
// at the register entry to correct.
const QString erroDocumento = QStringLiteral("CPF/CNPJ INVALIDO (COD. %1)");

} // namespace

// Each field is start, width, rule and source. Each start is the previous start plus its width
// (1+36=37, 37+4=41), and the last field ends at the record length: 114+6-1=119. INSMF feeds two
// fields: one position through TipoPessoa, then the fourteen digits.
const Layout &LayoutConvLict()
{
    static const Layout l{S("CONVLICT.TXT"),
                          119,
                          {{1, 36, R::TextoLivre, S("NUMLIC")},
                           {37, 4, R::Numero, S("@UG")},
                           {41, 1, R::Numero, S("INSMF"), TipoPessoa},
                           {42, 14, R::Digitos, S("INSMF")},
                           {56, 50, R::Texto, S("NOME")},
                           {106, 8, R::Data, S("DTPUB")},
                           {114, 6, R::Numero, S("ANO"), Competencia, S("MES")}}};
    return l;
}

// Positions 107 to 120 are blank. The last position takes @HABILITADO, which PassoPartLic's
// preparation inserts into the derived values.
const Layout &LayoutPartLic()
{
    static const Layout l{S("PARTLIC.TXT"),
                          127,
                          {{1, 36, R::TextoLivre, S("NUMLIC")},
                           {37, 4, R::Numero, S("@UG")},
                           {41, 1, R::Numero, S("INSMF"), TipoPessoa},
                           {42, 14, R::Digitos, S("INSMF")},
                           {56, 1, R::Numero, S("PARTC")},
                           {57, 50, R::Texto, S("NOME")},
                           {107, 14, R::Branco, QString()},
                           {121, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {127, 1, R::TextoLivre, S("@HABILITADO")}}};
    return l;
}

// There is no TipoPessoa position here, so INSMF starts at 41. The free-text description closes
// the record at 115+36-1=150.
const Layout &LayoutCpartLic()
{
    static const Layout l{S("CPARTLIC.TXT"),
                          150,
                          {{1, 36, R::TextoLivre, S("NUMLIC")},
                           {37, 4, R::Numero, S("@UG")},
                           {41, 14, R::Digitos, S("INSMF")},
                           {55, 2, R::TextoLivre, S("CODCERT")},
                           {57, 8, R::Data, S("DATAEMI")},
                           {65, 36, R::TextoLivre, S("NUMCERT")},
                           {101, 8, R::Data, S("DATAVALID")},
                           {109, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {115, 36, R::TextoLivre, S("DESCRICAO")}}};
    return l;
}

// DISTINCT collapses the repeats the CADPRO join gives, one per item a supplier quoted. Only
// adjudicated bids (DTADJ set) closed in the month count, and cost centres without an entity also
// pass. Rows are sorted by bid, then supplier code.
QString SqlConvLict(bool comDestino)
{
    return S("SELECT DISTINCT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, DESFOR.NOME, CADLIC.DTPUB, "
             "DESDIS.EMPRESA, EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM "
             "CADLIC.DATAE) AS "
             "MES, DESFOR.CODIF FROM CADPRO INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO "
             "INNER JOIN "
             "DESFOR ON DESFOR.CODIF = CADPRO.CODIF INNER JOIN CADLIC ON CADLIC.NUMLIC = "
             "CADPRO.NUMLIC LEFT "
             "JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA INNER JOIN centrocusto C on C.codccusto = "
             "CADPRO.codccusto WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) ") +
           filtro(comDestino, "c") +
           S("AND (CADLIC.DTADJ IS NOT NULL) AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) ORDER "
             "BY "
             "CADLIC.PROCLIC, DESFOR.CODIF");
}

// PARTC is the constant "3" for every row, and STATUS feeds Habilitado. Here the cost centre must
// belong to the entity; the CADPRO join repeats a participant per item until DISTINCT removes the
// repeats.
QString SqlPartLic(bool comDestino)
{
    return S("SELECT DISTINCT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, CAST('3' AS VARCHAR(1)) AS "
             "PARTC, "
             "PROLIC.NOME, EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM "
             "CADLIC.DATAE) AS MES, "
             "PROLIC.STATUS, DESFOR.CODIF FROM PROLIC INNER JOIN CADLIC ON CADLIC.NUMLIC = "
             "PROLIC.NUMLIC "
             "INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF INNER JOIN CADPRO D on D.NUMLIC = "
             "CADLIC.NUMLIC INNER JOIN centrocusto C on C.codccusto = D.codccusto WHERE "
             "(CADLIC.DTENC IS "
             "NOT NULL) AND c.empresa = ? ") +
           filtro(comDestino, "c") +
           S("AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) ORDER BY CADLIC.PROCLIC, DESFOR.CODIF");
}

// Each certificate in DESFORCRC becomes its own row, ordered by bid, supplier, certificate type
// and issue date.
QString SqlCpartLic(bool comDestino)
{
    return S("SELECT DISTINCT B.PROCLIC AS NUMLIC, C.INSMF, D.tipocert_tce AS CODCERT, "
             "D.dataemicrc AS "
             "DATAEMI, D.DOCNUMCRC AS NUMCERT, D.datafim AS DATAVALID, D.DESCCERTIDAO AS "
             "DESCRICAO, "
             "EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(MONTH FROM B.DATAE) AS MES FROM PROLIC A "
             "INNER "
             "JOIN CADLIC B ON B.NUMLIC = A.NUMLIC INNER JOIN DESFOR C ON C.CODIF = A.CODIF INNER "
             "JOIN "
             "DESFORCRC D ON D.CODIF = C.CODIF INNER JOIN CADPRO E ON E.NUMLIC = B.NUMLIC INNER "
             "JOIN "
             "CENTROCUSTO F ON F.CODCCUSTO = E.CODCCUSTO WHERE (B.DTENC IS NOT NULL) AND F.EMPRESA "
             "= ? ") +
           filtro(comDestino, "F") +
           S("AND (B.DTENC >= ? AND B.DTENC <= ?) ORDER BY B.PROCLIC, C.CODIF, D.tipocert_tce, "
             "D.dataemicrc");
}

// The comparison is exact: "A" gives "S", while "a", an empty text or any other status gives "N".
QString Habilitado(const QString &status)
{
    return status == QLatin1String("A") ? S("S") : S("N");
}

// An INSMF failing DocumentoValido only logs error 19. No derived value or SemRegistro is set, so
// the row goes on. Capturing c by reference requires the context to outlive the returned step.
PassoArquivo PassoConvLict(ContextoArquivo &c)
{
    const auto prepara = [&c](const db::Query &q, Derivados &) {
        const QString insmf = q.text(QStringLiteral("INSMF"));
        const QString codif = q.text(QStringLiteral("CODIF"));
        if (!DocumentoValido(insmf)) {
            c.erro(19, codif, erroDocumento.arg(codif),
                   S("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"));
        }
    };
    return {prepara, {}};
}

PassoArquivo PassoPartLic(ContextoArquivo &c)
{
    // The error stays in the log; the file itself keeps its status.
    const auto prepara = [&c](const db::Query &q, Derivados &d) {
        const QString insmf = q.text(QStringLiteral("INSMF"));
        const QString codif = q.text(QStringLiteral("CODIF"));
        // The flag is inserted before the document check, so a participant with an invalid
        // document still gets position 127.
        d.insert(S("@HABILITADO"), Habilitado(q.text(QStringLiteral("STATUS"))));
        if (!DocumentoValido(insmf))
            c.erroSemStatus(
                45, codif, erroDocumento.arg(codif),
                S("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
    };
    return {prepara, {}};
}

} // namespace tcerj::sigfis
