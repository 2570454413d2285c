/*
 * Describes three files of paid expenditure: payroll payments, travel allowances and travel
 * tickets. Each is a fixed-width layout plus the statement that feeds it, with placeholders for
 * the entity and the first and last day of the month. The allowance statement has two shapes, and
 * SqlDiariaDoCliente picks one from the client record when the file is written. No per-row step is
 * defined here: the columns are read straight from the row, with Hora and Competencia as
 * per-column conversions and Zero shared by the three layouts' closing constant.
 */
#include "sigfis/files/Folha.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

const QString Zero = S("         0"); // "0" through NumeroEsquerda 10

// "hh:mm" of a time kept as free text, cleaned.
QVariant Hora(const QVariant &hora, const QVariant &)
{
    // The second argument is unused. The text is cut to five characters before cleaning, so
    // "08:30:00" becomes "08:30" and fits the five-wide time columns of the ticket layout.
    return LimpaTexto(textoDe(hora).left(5));
}

} // namespace

const Layout &LayoutFolhaPgt()
{
    // 192 columns, each field starting where the previous one ends; the last, Zero at 183, fills
    // columns 183 to 192. ANO, the commitment's year, appears at both 27 and 33. MES and COMP are
    // the payment's month and year, so the competence at 173 follows the payment date.
    static const Layout l{S("FOLHAPGT.TXT"),
                          192,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           Restrito({19, 8, R::Data, S("DTPAG")}, Dominio::DataDoMes),
                           {27, 4, R::Numero, S("ANO")},
                           {31, 2, R::Numero, S("MES")},
                           {33, 4, R::Numero, S("ANO")},
                           {37, 120, R::TextoSemQuebras, S("PRODU")},
                           {157, 16, R::Valor, S("VAPAG")},
                           {173, 6, R::Numero, S("COMP"), Competencia, S("MES")},
                           {179, 4, R::Numero, S("ORGAO")},
                           {183, 10, R::Constante, Zero}}};
    return l;
}

const Layout &LayoutDiaria()
{
    // 464 columns ending with a nine-character constant at 456; the five blank columns after each
    // travel date stay empty.
    static const Layout l{S("DIARIA.TXT"),
                          464,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 10, R::Numero, S("NEMPG")},
                           {19, 8, R::Data, S("DTPAG")},
                           {27, 10, R::Texto, S("MATRICULA")},
                           {37, 4, R::Numero, S("ANO")},
                           {41, 50, R::Texto, S("NOMESERV")},
                           {91, 100, R::Branco, QString()},
                           {191, 200, R::TextoSemQuebras, S("MOTIVOS")},
                           {391, 8, R::Data, S("DATASAI")},
                           {399, 5, R::Branco, QString()},
                           {404, 8, R::Data, S("DATACHE")},
                           {412, 5, R::Branco, QString()},
                           {417, 3, R::Constante, S("  1")},
                           {420, 16, R::Valor, S("VAPAG")},
                           {436, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {442, 4, R::Numero, S("ORGAO")},
                           {446, 10, R::Constante, Zero},
                           {456, 9, R::Constante, S("        1")}}};
    return l;
}

const Layout &LayoutBilhete()
{
    // 589 columns ending with Zero at 580. The times at 476 and 489 pass through Hora, whose five
    // characters fill their five-wide columns exactly.
    static const Layout l{S("BILHETE.TXT"),
                          589,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("CD_UNIDADEORCAMENTARIA")},
                           {9, 4, R::Numero, S("ANO")},
                           {13, 10, R::Numero, S("NEMPG")},
                           {23, 8, R::Data, S("DTPAG")},
                           {31, 15, R::Texto, S("NUMBILH")},
                           {46, 14, R::Texto, S("CNPJEMI")},
                           {60, 100, R::Texto, S("NOMEEMI")},
                           {160, 8, R::Data, S("DATABILH")},
                           {168, 200, R::TextoSemQuebras, S("MOTIVO")},
                           {368, 100, R::Texto, S("DESTINO")},
                           {468, 8, R::Data, S("DATASAI")},
                           {476, 5, R::TextoLivre, S("HORASAI"), Hora},
                           {481, 8, R::Data, S("DATACHE")},
                           {489, 5, R::TextoLivre, S("HORACHE"), Hora},
                           {494, 10, R::Texto, S("MATRICULA")},
                           {504, 50, R::Texto, S("NOMESERV")},
                           {554, 16, R::Valor, S("VALORBILH")},
                           {570, 6, R::Numero, S("ANO"), Competencia, S("MES")},
                           {576, 4, R::Numero, S("ORGAO")},
                           {580, 10, R::Constante, Zero}}};
    return l;
}

QString FiltroCredorFolha(bool somenteComDocumento)
{
    // Ends with a space because SqlFolhaPgt appends "ORDER BY" right after it.
    return somenteComDocumento ? S("And (Not F.INSMF Is NULL Or F.INSMF <> '') ") : QString();
}

QString FiltroCredorBilhete(bool somenteComDocumento)
{
    // Starts with a space because SqlBilhete places it right after the entity placeholder and
    // before " AND (A.TIPO". Neither filter has a placeholder, so the parameters keep their order.
    return somenteComDocumento ? S(" AND (NOT F.INSMF IS NULL OR F.INSMF <> '')") : QString();
}

QString SqlFolhaPgt(const QString &filtroCredor)
{
    // Payments of the month from VIEWVAPAG with positive amounts, on non-extra lines whose nature
    // of expense begins with "3.1". The commitment (DESPES) supplies the description and the year
    // of its date.
    return S("SELECT B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, A.NEMPG, A.DTPAG, EXTRACT(YEAR FROM D.DATAE) AS ANO, "
             "EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES, "
             "CAST(Substring(D.PRODU from 1 for 120) as varchar(120)) as PRODU, A.VAPAG, A.NUMSUB, "
             "A.TPEM, (B.PODER||B.ORGAO) AS ORGAO FROM VIEWVAPAG A INNER JOIN DESPES D ON D.PKEMP "
             "= "
             "A.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR F ON F.CODIF = "
             "A.CODIF INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO WHERE (B.EMPRESA = ? OR "
             "B.EMPRESA IS NULL) AND (A.VAPAG > 0 AND B.EXTRA = 'N') AND (A.DTPAG >= ? AND "
             "A.DTPAG <= ?) AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1') ") +
           filtroCredor + S("ORDER BY A.NEMPG");
}

QString SqlDiaria(bool naLiquidacao)
{
    // Liquidation shape: allowances in TCMCE_DIARIA are matched to liquidations by commitment and
    // sub-number and dated by payment. Both shapes group by position on every selected column
    // except the sum (13 here, 14 below), so payments of the same allowance add up; adding a
    // column means extending the GROUP BY list.
    if (naLiquidacao)
        return S("SELECT C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
                 "cd_UnidadeOrcamentaria, EXTRACT(YEAR FROM P.DTPAG) AS ANO, EXTRACT(MONTH FROM "
                 "P.DTPAG) AS MES, B.NEMPG, P.DTPAG, D.MATRICULA, D.NOME AS \"NOMESERV\", "
                 "Coalesce(D.MOTIVO, 'NAO ESPECIFICADO') as MOTIVOS, D.DT_SAIDA AS \"DATASAI\", "
                 "D.DT_CHEGADA AS \"DATACHE\", (C.PODER||C.ORGAO) AS ORGAO, B.TPEM, "
                 "SUM(P.VAPAG) AS \"VAPAG\" FROM TCMCE_DIARIA D INNER JOIN VIEWLIQ A ON A.PKEMP = "
                 "D.PKEMP AND A.NUMSUB = D.NUMSUB INNER JOIN DESSUB P ON P.PKEMP = A.PKEMP AND "
                 "P.NUMSUB = A.NUMSUB INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C "
                 "ON C.FICHA = B.FICHA INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE "
                 "(C.EMPRESA = ?) AND (P.DTPAG >= ? AND P.DTPAG <= ?) GROUP BY "
                 "1,2,3,4,5,6,7,8,9,10,11,12,13");
    // Commitment shape: DESPESAD rows of type 'D', placed in the month by accountability date. In
    // both shapes a NULL motive becomes 'NAO ESPECIFICADO'.
    return S("SELECT C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, EXTRACT(YEAR FROM A.DTPRESTACAO) AS ANO, EXTRACT(MONTH FROM "
             "A.DTPRESTACAO) AS MES, B.NEMPG, B.DTPAG, A.MATRICULA, A.NOMESERV, "
             "Coalesce(A.MOTIVO, 'NAO ESPECIFICADO') as MOTIVOS, A.DATASAI, A.DATACHE, "
             "(C.PODER||C.ORGAO) AS ORGAO, D.SUBEM, D.TPEM, SUM(B.VAPAG) AS \"VAPAG\" FROM "
             "DESPESAD A INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP INNER JOIN DESPES D ON "
             "D.PKEMP = B.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR F ON "
             "F.CODIF = B.CODIF INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE C.EMPRESA = ? "
             "AND (A.TIPO = 'D') AND (A.DTPRESTACAO >= ? AND A.DTPRESTACAO <= ?) GROUP BY "
             "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
}

QString SqlBilhete(const QString &filtroCredor)
{
    // Tickets are DESPESAD rows of type 'V', placed in the month by the ticket date, which also
    // gives ANO and MES for the competence.
    return S("SELECT C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS "
             "cd_UnidadeOrcamentaria, EXTRACT(YEAR FROM A.DATABILH) AS ANO, EXTRACT(MONTH FROM "
             "A.DATABILH) AS MES, B.NEMPG, B.DTPAG, A.NUMBILH, A.CNPJEMI, A.NOMEEMI, A.DATABILH, "
             "A.MOTIVO, A.DESTINO, A.DATASAI, A.HORASAI, A.DATACHE, A.HORACHE, A.MATRICULA, "
             "A.NOMESERV, A.VALORBILH, (C.PODER||C.ORGAO) AS ORGAO, D.SUBEM, D.TPEM FROM DESPESAD "
             "A INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP INNER JOIN DESPES D ON D.PKEMP = "
             "B.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR F ON F.CODIF = "
             "B.CODIF INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE C.EMPRESA = ?") +
           filtroCredor + S(" AND (A.TIPO = 'V') AND (A.DATABILH >= ? AND A.DATABILH <= ?)");
}

QString SqlDiariaDoCliente(ContextoArquivo &c)
{
    // Whether travel allowances are paid on liquidation: a setting of the
    // client record, read only when the file is written.
    db::Query cliente = c.consulta(S("SELECT OBRIG_DIARIA_LIQ FROM CADCLI"));
    // Only the first CADCLI row is read. With no row, or any value other than "S" after trimming,
    // the commitment shape is used: " S " counts as "S", but "s" does not.
    return SqlDiaria(cliente.next() && cliente.text(0).trimmed() == QLatin1String("S"));
}

} // namespace tcerj::sigfis
