/*
 * Lists the budget units the exercise uses and loads their TABUNIDADE rows into an editable grid
 * where only CODAUDESP can be typed, under a rule that takes up to nine digits. abre() first
 * gathers the codes in use with one query bound to 1 January of the exercise, then loads the rows
 * of exactly those codes; salva() writes the edits through salvaTabela(). Separately,
 * problemasRestos() finds commitments payable on that date whose CODLO_ANT is absent from
 * TABUNIDADE, and relatorioProblemas() places those rows under a header built from the client data
 * cliente() reads.
 */
#include "relations/UnidadesOrcamentarias.h"

#include "config/Database.h"
#include "util/Messages.h"
#include "util/report/RelacaoProblemas.h"

#include <QDate>
#include <QRegularExpression>

namespace tcerj {

using namespace tcerj::report;

namespace {

// The units in use: budget allocations, carried-over commitments of an
// existing entity, and commitments still payable on 1 January (parameter).
QString sqlUnidadesEmUso()
{
    // Codes come from three branches joined by UNION, which drops repeats, and each branch keeps
    // only non-null, non-empty codes. The test on E.EMPRESA in the second branch keeps only
    // commitments whose allocation names an existing company, and only the third branch takes the
    // bound date, passed to CALCULA_APAGAR. The joins on the gestor and agent tables add no output
    // column and, being left joins under DISTINCT, do not change which codes come out.
    return QStringLiteral(
        "SELECT DISTINCT T.CODLO AS \"CODLO\" FROM TABUNIDADE T "
        "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "LEFT JOIN TCEPI_GESTOR G ON G.UNIDADE = SUBSTRING(COALESCE(T.CODLO,'') FROM 2 FOR 5) "
        "LEFT JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
        "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) "
        "UNION "
        "SELECT DISTINCT P.CODLO_ANT AS \"CODLO\" FROM DESPES P "
        "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
        "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "LEFT JOIN TCEPI_GESTOR G ON G.UNIDADE = SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 2 FOR 5) "
        "LEFT JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
        "WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) "
        "UNION "
        "SELECT DISTINCT P.CODLO_ANT AS \"CODLO\" FROM CALCULA_APAGAR(?) C "
        "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
        "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
        "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "LEFT JOIN TCEPI_GESTOR G ON G.UNIDADE = SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 2 FOR 5) "
        "LEFT JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
        "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) "
        "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))");
}

QDate primeiroDia(const QString &exercicio)
{
    // The trimmed exercise is read as a year Y, giving 1 January of Y; a text that is not a number
    // gives year 0, which QDate treats as invalid.
    return QDate(exercicio.trimmed().toInt(), 1, 1);
}

} // namespace

// Grid columns follow the ColUnidade, ColNome, ColCodAudesp order; edits go to TABUNIDADE keyed by
// CODLO, only CODAUDESP is editable, and NOME takes the Coluna defaults.
UnidadesOrcamentarias::UnidadesOrcamentarias()
    : tabela_(QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO"),
              {{QStringLiteral("CODLO"), QStringLiteral("Unidade"), false, Qt::AlignCenter},
               {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária")},
               {QStringLiteral("CODAUDESP"), QStringLiteral("Código TCE"), true, Qt::AlignCenter}})
{
    // A whole number the database keeps in an integer: digits only, at most nine.
    tabela_.setRegra(QStringLiteral("CODAUDESP"),
                     [](const QVariant &digitado) -> std::optional<QVariant> {
                         // Zero to nine digits, so an empty text passes here and becomes NULL
                         // below, while letters, signs or a tenth digit refuse the edit.
                         static const QRegularExpression digitos(QStringLiteral("^[0-9]{0,9}$"));
                         // The typed value is trimmed first, so " 123 " is accepted as "123".
                         const QString t = digitado.toString().trimmed();
                         if (!digitos.match(t).hasMatch())
                             return std::nullopt;
                         return t.isEmpty() ? QVariant() : QVariant(t);
                     });
}

QStringList UnidadesOrcamentarias::unidadesEmUso(const QSqlDatabase &database,
                                                 const QString &exercicio, QString *erro)
{
    QStringList codigos;
    db::Query q(database);
    // The single placeholder, in the third branch, takes the first day of the exercise.
    if (!q.exec(sqlUnidadesEmUso(), {primeiroDia(exercicio)})) {
        if (erro)
            *erro = q.errorString();
        // On failure the list is empty, just as when no unit is in use; only erro tells the two
        // apart.
        return codigos;
    }
    // Codes are read as text in the order the database returns them; the query sets no ORDER BY.
    while (q.next())
        codigos << q.text(0);
    return codigos;
}

bool UnidadesOrcamentarias::abre(const QSqlDatabase &database, const QString &exercicio,
                                 QString *erro)
{
    QString erroUso;
    // A failed query is recognised by a non-empty error text, since the list alone looks the same
    // as having no units.
    const QStringList codigos = unidadesEmUso(database, exercicio, &erroUso);
    if (!erroUso.isEmpty()) {
        tabela_.limpa();
        if (erro)
            *erro = erroUso;
        return false;
    }
    // No units in use is not an error: the table is cleared, the user is told, and the call
    // reports success.
    if (codigos.isEmpty()) {
        tabela_.limpa();
        messages().information(
            QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"),
            QStringLiteral("Atenção"));
        return true;
    }
    // One placeholder per code keeps the codes bound rather than written into the SQL; three codes
    // give IN (?,?,?).
    QStringList marcas;
    QVariantList valores;
    for (const QString &c : codigos) {
        marcas << QStringLiteral("?");
        valores << c;
    }
    // SELECT * keeps every TABUNIDADE column, including the CODLO key grava() needs and the
    // CODAUDESP column it writes.
    return tabela_.carrega(database,
                           QStringLiteral("SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (") +
                               marcas.join(u',') + QStringLiteral(") ORDER BY TABUNIDADE.CODLO"),
                           valores, erro);
}

bool UnidadesOrcamentarias::codigoVazio(int linha) const
{
    // Goes through texto(), so a NULL code and a blank one trimmed at load both count as empty.
    return tabela_.texto(linha, QStringLiteral("CODAUDESP")).isEmpty();
}

bool UnidadesOrcamentarias::salva(const QSqlDatabase &database)
{
    return salvaTabela(tabela_, database, QStringLiteral("Alteração Salva Com Sucesso!"));
}

std::vector<Row> UnidadesOrcamentarias::problemasRestos(const QSqlDatabase &database,
                                                        const QString &exercicio, QString *erro)
{
    std::vector<Row> linhas;
    db::Query q(database);
    // Takes the same date parameter; each row is a commitment whose CODLO_ANT is not among
    // TABUNIDADE's codes, with fixed error and remedy texts, ordered by company and then type.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT D.EMPRESA, CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\", "
        "CAST(P.NEMPG AS VARCHAR(30)) AS \"CHAVE\", CAST(P.CODLO_ANT AS VARCHAR(30)) AS \"VALOR\", "
        "CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) "
        "AS \"ERRO\", CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' "
        "AS VARCHAR(250)) AS \"SOLUCAO\" FROM CALCULA_APAGAR(?) C "
        "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
        "WHERE P.CODLO_ANT NOT IN(SELECT T.CODLO FROM TABUNIDADE T) ORDER BY 1, 2");
    if (!q.exec(sql, {primeiroDia(exercicio)})) {
        if (erro)
            *erro = q.errorString();
        return linhas;
    }
    while (q.next()) {
        // EMPRESA is kept as read; the other five fields are trimmed.
        linhas.push_back(Row{
            {QStringLiteral("EMPRESA"), q.text(0)},
            {QStringLiteral("TIPO"), q.text(1).trimmed()},
            {QStringLiteral("CHAVE"), q.text(2).trimmed()},
            {QStringLiteral("VALOR"), q.text(3).trimmed()},
            {QStringLiteral("ERRO"), q.text(4).trimmed()},
            {QStringLiteral("SOLUCAO"), q.text(5).trimmed()},
        });
    }
    return linhas;
}

UnidadesOrcamentarias::Cliente UnidadesOrcamentarias::cliente(const QSqlDatabase &database)
{
    Cliente c;
    db::Query q(database);
    // Only the first CADCLI row is read; with none, every field stays empty.
    if (q.first(QStringLiteral("SELECT CLNT1, ENDERE, CGC FROM CADCLI"))) {
        c.nome = q.text(0).trimmed();
        c.endereco = q.text(1).trimmed();
        c.cgc = q.text(2).trimmed();
    }
    return c;
}

Report UnidadesOrcamentarias::relatorioProblemas(const std::vector<Row> &linhas,
                                                 const QString &exercicio, const Cliente &cliente)
{
    // The header gets the client's name, address and CGC, the exercise and the title; the columns
    // show TIPO, CHAVE and VALOR with widths 12, 8 and 14.
    Report r = relacaoDeProblemas({cliente.nome, cliente.endereco, cliente.cgc, exercicio,
                                   QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS")},
                                  QStringLiteral("CHAVE"),
                                  {{QStringLiteral("Tipo:"), 12, QStringLiteral("TIPO")},
                                   {QStringLiteral("ID:"), 8, QStringLiteral("CHAVE")},
                                   {QStringLiteral("CAMPO:"), 14, QStringLiteral("VALOR")}});
    // The rows are taken as given, in the query's order.
    r.rows = linhas;
    return r;
}

} // namespace tcerj
