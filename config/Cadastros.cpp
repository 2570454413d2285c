/*
 * Reads the client record (CADCLI) and the entity rows (TABEMPRESA) through db::Query and parses
 * the user's entity choice. leEntidade and leEntidades share one SELECT * prefix and one row
 * mapper. The mapper reads each column only if the result has it, so a database without the later
 * columns yields empty fields instead of a failed query. Each reader clears the caller's error
 * text first, so an empty text after a nothing result means nothing was found rather than a read
 * failure.
 */
#include "config/Cadastros.h"

#include "config/Database.h"

namespace tcerj {

std::optional<Cliente> leCliente(const QSqlDatabase &db, QString *erro)
{
    if (erro)
        erro->clear();
    db::Query q(db);
    // first fails on a query error and also when no row comes back; in both cases *erro receives
    // q.errorString().
    if (!q.first(QStringLiteral("SELECT CLNT1, ENDERE, CGC, CID, EST, MEXER FROM CADCLI"))) {
        if (erro)
            *erro = q.errorString();
        return std::nullopt;
    }
    Cliente c;
    c.nome = q.text(0).trimmed();
    c.endereco = q.text(1).trimmed();
    c.cgc = q.text(2).trimmed();
    c.cidade = q.text(3).trimmed();
    c.estado = q.text(4).trimmed();
    bool ok = false;
    // MEXER must parse as a positive integer; otherwise the exercise is 0, e.g. " 15 " gives 15
    // while "", "abc" or "-3" give 0.
    const int ano = q.text(5).trimmed().toInt(&ok);
    c.exercicio = ok && ano > 0 ? ano : 0;
    return c;
}

namespace {

// Every column: the header columns (MNOME, ENDERECO, CGC) came with later
// versions of the suite, and a database without them still names its
// entities for the files.
const QString colunasEntidade = QStringLiteral("SELECT * FROM TABEMPRESA");

QString coluna(const db::Query &q, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    // A negative column index means the result has no such column, so the field becomes empty
    // rather than an error.
    return q.column(n) < 0 ? QString() : q.text(n).trimmed();
}

Entidade entidadeDaLinha(const db::Query &q)
{
    Entidade e;
    // toInt of an empty or non-numeric text gives code 0.
    e.codigo = coluna(q, "EMPRESA").toInt();
    e.nome = coluna(q, "NOME");
    e.endereco = coluna(q, "ENDERECO");
    e.cnpj = coluna(q, "CGC");
    e.codAudesp = coluna(q, "CODAUDESP");
    e.nomeAutoridade = coluna(q, "NOME_AUTORID");
    e.cpfAutoridade = coluna(q, "CPF_AUTORID");
    // Only the exact text "T" after trimming turns nomeProprio on; "t" or any other value leaves
    // it false.
    e.nomeProprio = coluna(q, "MNOME") == QLatin1String("T");
    return e;
}

} // namespace

std::optional<Entidade> leEntidade(const QSqlDatabase &db, int codigo, QString *falha)
{
    if (falha)
        falha->clear();
    db::Query q(db);
    if (!q.first(colunasEntidade + QStringLiteral(" WHERE EMPRESA = ?"), {codigo})) {
        // A lookup that returns no row, with no engine error and no failed fetch, leaves *falha
        // empty, which tells a missing entity apart from an unreadable database.
        if (falha && (!q.errorString().isEmpty() || q.fetchFailed()))
            *falha = q.errorString();
        return std::nullopt;
    }
    return entidadeDaLinha(q);
}

std::optional<std::vector<Entidade>> leEntidades(const QSqlDatabase &db, QString *falha)
{
    if (falha)
        falha->clear();
    db::Query q(db);
    if (!q.exec(colunasEntidade + QStringLiteral(" ORDER BY EMPRESA"))) {
        if (falha)
            *falha = q.errorString();
        return std::nullopt;
    }
    std::vector<Entidade> entidades;
    // A fetch error ends this loop just as the last row would; the fetchFailed test after it keeps
    // a partial list from being returned as complete.
    while (q.next())
        entidades.push_back(entidadeDaLinha(q));
    if (q.fetchFailed()) {
        if (falha)
            *falha = q.errorString();
        return std::nullopt;
    }
    return entidades;
}

std::optional<EscolhaEntidade> EscolhaEntidade::doTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0)
        return cadaUma();
    if (t.compare(QLatin1String("consolidado"), Qt::CaseInsensitive) == 0)
        return consolidado();
    // Any other text gives nothing, e.g. "12a"; " 12 " is accepted as uma(12) because it was
    // trimmed above.
    if (!db::isWholeNumber(t))
        return std::nullopt;
    return uma(t.toInt());
}

QString EscolhaEntidade::texto() const
{
    switch (tipo_) {
    case Tipo::Uma:
        return QString::number(codigo_);
    case Tipo::CadaUma:
        return QStringLiteral("todas");
    case Tipo::Consolidado:
        return QStringLiteral("consolidado");
    }
    // Reached only if tipo_ holds a value outside the three enumerators the switch covers.
    return {};
}

} // namespace tcerj
