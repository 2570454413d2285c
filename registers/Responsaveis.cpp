/*
 * Keeps the RESPONSAVEIS table of persons who sign reports, keyed by entity (EMPRESA) and CODIGO:
 * it creates the table on demand, reads rows into Responsavel through responsavelDaLinha, checks
 * typed fields, and writes through emTransacao so each change commits or rolls back whole. Text
 * values are cut to their column widths and empty ones stored as NULL, with valoresSemChave and
 * kColunas kept in the same order. migraResponsaveis copies persons once from the entity table
 * TABEMPRESA and from older configuration-file keys, inserting them with consecutive codes in one
 * transaction. The migration's done mark and the key removal happen only after that commit, so a
 * failed run is tried again.
 */
#include "registers/Responsaveis.h"

#include "config/Configuracoes.h"
#include "config/Database.h"
#include "config/IniFile.h"
#include "util/Documentos.h"

#include <QRegularExpression>
#include <QSqlError>

namespace tcerj {

namespace {

// Key is the pair (EMPRESA, CODIGO). The VARCHAR widths here are the same widths valoresSemChave
// cuts text to, so the two must change together.
const QString kCriaTabela = QStringLiteral(
    "CREATE TABLE RESPONSAVEIS ("
    " EMPRESA INTEGER NOT NULL, CODIGO INTEGER NOT NULL,"
    " NOME VARCHAR(60), CARGO VARCHAR(50), RG VARCHAR(14), ORGAO_EXP VARCHAR(10),"
    " CPF VARCHAR(14), ENDERECO VARCHAR(50), NUMERO VARCHAR(4), COMPLEMENTO VARCHAR(50),"
    " BAIRRO VARCHAR(30), MUNICIPIO VARCHAR(60), ESTADO VARCHAR(2), CEP VARCHAR(8),"
    " DDDFONE VARCHAR(2), FONE VARCHAR(8), FILIACAO VARCHAR(40), DATA_INICIO DATE,"
    " DATA_FIM DATE, EMAIL VARCHAR(50), ATIVO VARCHAR(1), MATRICULA VARCHAR(30),"
    " TIPO_RESP VARCHAR(30), TIPO_RELAT VARCHAR(30), CRC VARCHAR(20), UF_CRC VARCHAR(2),"
    " CONSTRAINT PK_RESPONSAVEIS PRIMARY KEY (EMPRESA, CODIGO))");

// Returns false only when the catalog query fails, and then leaves *existe unchanged. `existe`
// must not be null; `erro` may be.
bool tabelaExiste(const QSqlDatabase &database, bool *existe, QString *erro)
{
    db::Query q(database);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                {QStringLiteral("RESPONSAVEIS")}) ||
        !q.next()) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    *existe = q.value(0).toInt() > 0;
    return true;
}

} // namespace

// Checks first, so an existing table costs one catalog query. A failure of that first check is
// reported as is, without attempting CREATE.
bool garanteTabelaResponsaveis(const QSqlDatabase &database, QString *erro)
{
    bool existe = false;
    if (!tabelaExiste(database, &existe, erro))
        return false;
    if (existe)
        return true;
    db::Query q(database);
    if (!q.exec(kCriaTabela)) {
        // Another session may have created it meanwhile.
        QString outro;
        // The recheck's own error goes to a throwaway string, so a real failure reports the CREATE
        // error rather than the recheck's.
        if (tabelaExiste(database, &existe, &outro) && existe)
            return true;
        if (erro)
            *erro = q.errorString();
        return false;
    }
    return true;
}

// The query must already be on a row (after next() or first()) from a SELECT * on RESPONSAVEIS,
// since columns are read by name. A NULL date becomes an invalid QDate.
static Responsavel responsavelDaLinha(db::Query &q)
{
    Responsavel r;
    r.empresa = q.value(QStringLiteral("EMPRESA")).toInt();
    r.codigo = q.value(QStringLiteral("CODIGO")).toInt();
    r.nome = q.text(QStringLiteral("NOME"));
    r.cargo = q.text(QStringLiteral("CARGO"));
    r.rg = q.text(QStringLiteral("RG"));
    r.orgaoExp = q.text(QStringLiteral("ORGAO_EXP"));
    r.cpf = q.text(QStringLiteral("CPF"));
    r.endereco = q.text(QStringLiteral("ENDERECO"));
    r.numero = q.text(QStringLiteral("NUMERO"));
    r.complemento = q.text(QStringLiteral("COMPLEMENTO"));
    r.bairro = q.text(QStringLiteral("BAIRRO"));
    r.municipio = q.text(QStringLiteral("MUNICIPIO"));
    r.estado = q.text(QStringLiteral("ESTADO"));
    r.cep = q.text(QStringLiteral("CEP"));
    r.dddFone = q.text(QStringLiteral("DDDFONE"));
    r.fone = q.text(QStringLiteral("FONE"));
    r.filiacao = q.text(QStringLiteral("FILIACAO"));
    r.dataInicio = q.value(QStringLiteral("DATA_INICIO")).toDate();
    r.dataFim = q.value(QStringLiteral("DATA_FIM")).toDate();
    r.email = q.text(QStringLiteral("EMAIL"));
    r.ativo = q.text(QStringLiteral("ATIVO"));
    r.matricula = q.text(QStringLiteral("MATRICULA"));
    r.tipoResp = q.text(QStringLiteral("TIPO_RESP"));
    r.tipoRelat = q.text(QStringLiteral("TIPO_RELAT"));
    r.crc = q.text(QStringLiteral("CRC"));
    r.ufCrc = q.text(QStringLiteral("UF_CRC"));
    return r;
}

// When several persons of the entity hold the role, the one with the lowest CODIGO wins. nullopt
// means either a query error, with *erro set, or no such person, with *erro untouched.
std::optional<Responsavel> responsavelPorFuncao(const QSqlDatabase &database, int empresa,
                                                const QString &tipoResp, QString *erro)
{
    db::Query q(database);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 * FROM RESPONSAVEIS WHERE EMPRESA = ? AND "
                               "TIPO_RESP = ? ORDER BY CODIGO"),
                {empresa, tipoResp})) {
        if (erro)
            *erro = q.errorString();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return responsavelDaLinha(q);
}

// These three values are exactly the ones funcoesDoTipo recognises.
QStringList tiposAssinatura()
{
    return {QStringLiteral("ELABORADO"), QStringLiteral("CONFERIDO"), QStringLiteral("VISTO")};
}

// No role is listed under two types: three ELABORADO, four CONFERIDO, two VISTO. Any other text,
// including lower case, gives an empty list.
QStringList funcoesDoTipo(const QString &tipoRelat)
{
    if (tipoRelat == QLatin1String("ELABORADO"))
        return {QStringLiteral("CONTADOR"), QStringLiteral("RESPONSÁVEL PELOS BENS"),
                QStringLiteral("RESP. PELOS BENS ALMOXARIFADO")};
    if (tipoRelat == QLatin1String("CONFERIDO"))
        return {QStringLiteral("SECRETÁRIO DE FINANÇAS"),
                QStringLiteral("RESPONSÁVEL PELOS CHEQUES"),
                QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"),
                QStringLiteral("COORD. GERAL ALMOXARIFADO")};
    if (tipoRelat == QLatin1String("VISTO"))
        return {QStringLiteral("PREFEITO MUNICIPAL"),
                QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO")};
    return {};
}

// Covers each of the nine roles funcoesDoTipo returns. Any other text, such as the TESOUREIRO or
// ORDENADOR roles the migration writes, gives an empty string. Comparison is exact and
// case-sensitive.
QString anexosDaFuncao(const QString &f)
{
    if (f == QStringLiteral("CONTADOR"))
        return QStringLiteral("Aplica-se aos Anexos 2,5,6 e IX");
    if (f == QStringLiteral("RESPONSÁVEL PELOS BENS") ||
        f == QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"))
        return QStringLiteral("Aplica-se aos Anexos 11,12 e 17");
    if (f == QStringLiteral("RESP. PELOS BENS ALMOXARIFADO") ||
        f == QStringLiteral("COORD. GERAL ALMOXARIFADO"))
        return QStringLiteral("Aplica-se aos Anexos 20 e 21");
    if (f == QStringLiteral("SECRETÁRIO DE FINANÇAS") || f == QStringLiteral("PREFEITO MUNICIPAL"))
        return QStringLiteral("Aplica-se aos Anexos 2,5 e IX");
    if (f == QStringLiteral("RESPONSÁVEL PELOS CHEQUES"))
        return QStringLiteral("Aplica-se ao Anexo 6");
    if (f == QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO"))
        return QStringLiteral("Aplica-se aos Anexos 11,12,17,20 e 21");
    return QString();
}

// MAX runs over every entity, so codes are unique across the whole table, not per entity. On an
// empty table MAX is NULL, which toInt turns into 0, giving 1. With codes 3 and 7 the result is 8.
// 0 signals a failed query, and the migration treats it that way.
int proximoCodigoResponsavel(const QSqlDatabase &database, QString *erro)
{
    db::Query q(database);
    if (!q.first(QStringLiteral("SELECT MAX(CODIGO) FROM RESPONSAVEIS"))) {
        if (erro)
            *erro = q.errorString();
        return 0;
    }
    return q.value(0).toInt() + 1;
}

bool listaResponsaveis(const QSqlDatabase &database, const QString &pesquisa,
                       std::vector<Responsavel> *lista, QString *erro)
{
    // Cleared up front, so a failed query leaves the list empty rather than stale.
    lista->clear();
    db::Query q(database);
    QString sql = QStringLiteral("SELECT * FROM RESPONSAVEIS R");
    QVariantList valores;
    if (!pesquisa.isEmpty()) {
        // The text is matched literally: LIKE's wildcards in it are escaped.
        auto literal = [](QString t) {
            // Backslash is doubled before % and _ are escaped. Done in the other order, the
            // backslashes just added would be doubled too and stop escaping. "10%" becomes
            // "%10\%%".
            t.replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'%', QStringLiteral("\\%"))
                .replace(u'_', QStringLiteral("\\_"));
            return u'%' + t + u'%';
        };
        // Casting the code to text lets a search match part of it: "1" finds codes 1, 10 and 21.
        // The name is upper-cased on both sides, so "ana" finds "Ana".
        sql += QStringLiteral(" WHERE (CAST(R.CODIGO AS VARCHAR(12)) LIKE ? ESCAPE '\\') OR "
                              "(UPPER(R.NOME) LIKE ? ESCAPE '\\')");
        valores << literal(pesquisa) << literal(pesquisa.toUpper());
    }
    sql += QStringLiteral(" ORDER BY R.EMPRESA, R.CODIGO");
    if (!q.exec(sql, valores)) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    while (q.next())
        lista->push_back(responsavelDaLinha(q));
    return true;
}

// Looks up by the full primary key, so at most one row comes back. nullopt means either an error,
// with *erro set, or no such row.
std::optional<Responsavel> carregaResponsavel(const QSqlDatabase &database, int empresa, int codigo,
                                              QString *erro)
{
    db::Query q(database);
    if (!q.exec(QStringLiteral("SELECT * FROM RESPONSAVEIS RS WHERE EMPRESA = ? AND CODIGO = ?"),
                {empresa, codigo})) {
        if (erro)
            *erro = q.errorString();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return responsavelDaLinha(q);
}

// Checks run in a fixed order and stop at the first failure, setting *campo to the field to focus.
// A valid record returns an empty string with Nenhum. CPF is optional: "123.456.789-09" is reduced
// to "12345678909" before CPFValido, and text without digits passes.
QString verificaResponsavel(const QString &empresa, const Responsavel &r, CampoResponsavel *campo)
{
    // Sets the field only when the caller asked for it, and turns the UTF-8 literal into the
    // message.
    auto falha = [campo](CampoResponsavel c, const char *texto) {
        if (campo)
            *campo = c;
        return QString::fromUtf8(texto);
    };
    if (empresa.trimmed().isEmpty())
        return falha(CampoResponsavel::Empresa,
                     "Código da Empresa do Responsável precisa ser Informado!");
    if (r.nome.trimmed().isEmpty())
        return falha(CampoResponsavel::Nome, "O Nome do Responsável precisa ser Informado!");
    if (r.tipoRelat.trimmed().isEmpty())
        return falha(CampoResponsavel::TipoAssinatura,
                     "O Tipo de Assinatura precisa ser informado!");
    if (r.cargo.trimmed().isEmpty())
        return falha(CampoResponsavel::Cargo, "O Cargo precisa ser informado!");
    QString digitos = r.cpf;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!digitos.isEmpty() && !CPFValido(digitos))
        return falha(CampoResponsavel::Cpf, "O CPF do Responsável não é válido!");
    if (campo)
        *campo = CampoResponsavel::Nenhum;
    return QString();
}

// Text made only of slashes, spaces and underscores, such as an unfilled "__/__/____" mask, counts
// as no date and gives nullopt. Anything else is parsed as dd/MM/yyyy, so "31/02/2020" gives an
// invalid QDate that callers report as a bad date.
std::optional<QDate> dataMandato(const QString &texto)
{
    QString digitos = texto;
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (digitos.isEmpty())
        return std::nullopt;
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Either date may be missing. Equal dates pass; only an end strictly before the start is refused.
// The start is checked before the end.
QString verificaDatasMandato(const QString &inicio, const QString &fim, CampoResponsavel *campo)
{
    auto falha = [campo](CampoResponsavel c, const char *texto) {
        if (campo)
            *campo = c;
        return QString::fromUtf8(texto);
    };
    const std::optional<QDate> de = dataMandato(inicio);
    const std::optional<QDate> ate = dataMandato(fim);
    if (de && !de->isValid())
        return falha(CampoResponsavel::DataInicio,
                     "A Data de Início do Mandato não é uma data válida (dd/mm/aaaa)!");
    if (ate && !ate->isValid())
        return falha(CampoResponsavel::DataFim,
                     "A Data de Fim do Mandato não é uma data válida (dd/mm/aaaa)!");
    if (de && ate && *ate < *de)
        return falha(CampoResponsavel::DataFim,
                     "O Fim do Mandato não pode ser anterior ao seu Início!");
    if (campo)
        *campo = CampoResponsavel::Nenhum;
    return QString();
}

namespace {

// An empty result becomes a null QVariant, so the column holds NULL instead of ''. With width 2,
// "RJX" is stored as "RJ".
QVariant texto(const QString &valor, int largura)
{
    // Text longer than its column is cut rather than refused by the database.
    const QString t = valor.left(largura);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant data(const QDate &d)
{
    // A null value typed as QDate keeps the bound parameter a date when the date is invalid or
    // missing.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariantList valoresSemChave(const Responsavel &r)
{
    // Order must match kColunas exactly. insere puts these after the key values, and the UPDATE
    // puts them before the key values of its WHERE.
    return {texto(r.nome, 60),      texto(r.cargo, 50),       texto(r.rg, 14),
            texto(r.orgaoExp, 10),  texto(r.cpf, 14),         texto(r.endereco, 50),
            texto(r.numero, 4),     texto(r.complemento, 50), texto(r.bairro, 30),
            texto(r.municipio, 60), texto(r.estado, 2),       texto(r.cep, 8),
            texto(r.dddFone, 2),    texto(r.fone, 8),         texto(r.filiacao, 40),
            data(r.dataInicio),     data(r.dataFim),          texto(r.email, 50),
            texto(r.ativo, 1),      texto(r.matricula, 30),   texto(r.tipoResp, 30),
            texto(r.tipoRelat, 30), texto(r.crc, 20),         texto(r.ufCrc, 2)};
}

// The ", " separator matters: gravaResponsavel splits this string on exactly that text to build
// its SET list.
const QString kColunas = QStringLiteral(
    "NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, "
    "ESTADO, CEP, DDDFONE, FONE, FILIACAO, DATA_INICIO, DATA_FIM, EMAIL, ATIVO, MATRICULA, "
    "TIPO_RESP, TIPO_RELAT, CRC, UF_CRC");

// Opens no transaction of its own; callers run it inside emTransacao. Placeholders are counted
// from the values: 2 key values plus 24 others give 25 "?, " and a final "?".
bool insere(const QSqlDatabase &database, const Responsavel &r, QString *erro)
{
    db::Query q(database);
    QVariantList v{r.empresa, r.codigo};
    v << valoresSemChave(r);
    const QString marcas = QStringLiteral("?, ").repeated(int(v.size()) - 1) + u'?';
    if (!q.exec(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, %1) VALUES (%2)")
                    .arg(kColunas, marcas),
                v)) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    return true;
}

// Runs `passos` in one transaction on `database`: committed when it returns
// true, rolled back otherwise.
template <typename F> bool emTransacao(const QSqlDatabase &database, QString *erro, F passos)
{
    // A Transaction not committed rolls back when destroyed, so every early return below undoes
    // the work.
    db::Transaction transacao(database);
    if (!transacao.begin(erro))
        return false;
    if (!passos()) {
        // An error already set by the steps is kept; the connection's last error is only a
        // fallback.
        if (erro && erro->isEmpty())
            *erro = db::errorText(database.lastError());
        return false; // rolled back when `transacao` goes
    }
    QString falha;
    if (!transacao.commit(&falha)) {
        if (erro && erro->isEmpty())
            *erro = falha;
        return false;
    }
    return true;
}

} // namespace

bool gravaResponsavel(const QSqlDatabase &database, const Responsavel &r, bool novo, QString *erro)
{
    // A new record is inserted with the key it carries; otherwise every non-key column is
    // overwritten by key. An UPDATE that matches no row is not an SQL error, so it still returns
    // true.
    return emTransacao(database, erro, [&] {
        if (novo)
            return insere(database, r, erro);
        QStringList sets;
        // The SET list comes from kColunas, so it follows valoresSemChave's order. Empresa and
        // codigo are appended last to fill the WHERE placeholders.
        for (const QString &c : kColunas.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        QVariantList v = valoresSemChave(r);
        v << r.empresa << r.codigo;
        db::Query q(database);
        if (!q.exec(QStringLiteral("UPDATE RESPONSAVEIS SET %1 WHERE EMPRESA = ? AND CODIGO = ?")
                        .arg(sets.join(QStringLiteral(", "))),
                    v)) {
            if (erro)
                *erro = q.errorString();
            return false;
        }
        return true;
    });
}

bool excluiResponsavel(const QSqlDatabase &database, int empresa, int codigo, QString *erro)
{
    // Deleting a key with no row is not an error and still commits.
    return emTransacao(database, erro, [&] {
        db::Query q(database);
        if (!q.exec(QStringLiteral("DELETE FROM RESPONSAVEIS WHERE EMPRESA = ? AND CODIGO = ?"),
                    {empresa, codigo})) {
            if (erro)
                *erro = q.errorString();
            return false;
        }
        return true;
    });
}

void preencheEnderecoEFone(Responsavel &r, const QString &endereco, const QString &fone)
{
    // numero keeps the last four digits found anywhere in the address: "Rua 7 de Setembro 1234"
    // gives digits "71234" and numero "1234". The address itself is kept whole and only cut to 50
    // when written.
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    QString d = endereco;
    d.remove(naoDigito);
    r.endereco = endereco;
    r.numero = d.right(4);
    QString f = fone;
    f.remove(naoDigito);
    // "(21) 2222-3333" becomes "2122223333", giving DDD "21" and fone "22223333". Digits past the
    // tenth are dropped.
    r.dddFone = f.left(2);
    r.fone = f.mid(2, 8);
}

namespace {

// The six roles of an entity's responsible-person columns.
struct FuncaoEntidade {
    // Appended to base names such as NOME, CPF or END to form this role's TABEMPRESA columns. The
    // other names are full column names, and funcao becomes tipoResp.
    const char *sufixo;
    const char *cargo;
    const char *inicio;
    const char *fim;
    const char *funcao;
};
// _AUTORID and _GESTOR both map to AUTORIDADE. tipoRelat is not set for any of these roles.
const FuncaoEntidade kFuncoesEntidade[] = {
    {"_CONT", "CARGO_CONTADOR", "INIMANDATO_CONTADOR", "FIMMANDATO_CONTADOR", "CONTADOR"},
    {"_TESOU", "CARGO_TESOU", "INIMANDATO_TESOUREIRO", "FIMMANDATO_TESOUREIRO", "TESOUREIRO"},
    {"_ORDENA", "CARGO_ORDENA", "INIMANDATO_ORDENADOR", "FIMMANDATO_ORDENADOR", "ORDENADOR"},
    {"_FINAN", "CARGO_FINAN", "INIMANDATO_FINANCAS", "FIMMANDATO_FINANCAS", "FINANÇAS"},
    {"_AUTORID", "CARGO_AUTORID", "INIMANDATO_AUTORIDADE", "FIMMANDATO_AUTORIDADE", "AUTORIDADE"},
    {"_GESTOR", "CARGO_GESTOR", "INIMANDATO_GESTOR", "FIMMANDATO_GESTOR", "AUTORIDADE"},
};

// The seven people of the configuration file's older keys.
struct PessoaIni {
    // Key names in the ZIVOV section of the configuration file.
    const char *nome;
    const char *cargo;
    const char *matricula; // null: none
    const char *tipoRelat;
    const char *tipoResp;
};
// The ELABORADOR and CONFERIDOR rows have no registration key, so their persons get no matricula.
const PessoaIni kPessoasIni[] = {
    {"CONT_RESP", "CONT_CARGO", "CONT_MATRI", "ELABORADO", "CONTADOR"},
    {"TESO_NOMECONF", "TESO_CARGOCONF", "TESO_MATRICONF", "CONFERIDO", "TESOUREIRO"},
    {"ALMOX_RESP", "ALMOX_CARGO", "ALMOX_MATRI", "ELABORADO", "RESP. PELOS BENS ALMOXARIFADO"},
    {"ALMOX_NOMECONF", "ALMOX_CARGOCONF", "ALMOX_MATRICONF", "CONFERIDO",
     "COORD. GERAL ALMOXARIFADO"},
    {"ALMOX_NOMEVISTO", "ALMOX_CARGOVISTO", "ALMOX_MATRIVISTO", "VISTO",
     "SECRETÁRIO DE ADMINISTRAÇÃO"},
    {"ELABORADOR", "ELE_MAT", nullptr, "ELABORADO", "RESPONSÁVEL PELOS BENS"},
    {"CONFERIDOR", "CON_MAT", nullptr, "CONFERIDO", "COORDENADOR GERAL PATRIMÔNIO"},
};

// A column of the current row by name; empty when the table has no such column.
QString coluna(db::Query &q, const QString &nome)
{
    // column() below 0 means the result has no such column, so tables lacking some role's columns
    // still work.
    return q.column(nome) < 0 ? QString() : q.text(nome).trimmed();
}

QDate dataColuna(db::Query &q, const QString &nome)
{
    return q.column(nome) < 0 ? QDate() : q.value(nome).toDate();
}

// Yields up to six persons per entity row, one per role whose name column is non-empty. CODIGO is
// left for the caller to assign. `erro` must not be null.
bool pessoasDaEntidade(const QSqlDatabase &database, std::vector<Responsavel> *pessoas,
                       QString *erro)
{
    db::Query q(database);
    if (!q.exec(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"))) {
        *erro = q.errorString();
        return false;
    }
    while (q.next()) {
        for (const FuncaoEntidade &f : kFuncoesEntidade) {
            const QString x = QString::fromLatin1(f.sufixo);
            const QString nome = coluna(q, QStringLiteral("NOME") + x);
            if (nome.isEmpty())
                continue;
            Responsavel r;
            r.empresa = q.value(QStringLiteral("EMPRESA")).toInt();
            r.nome = nome;
            r.cargo = coluna(q, QString::fromLatin1(f.cargo));
            r.tipoResp = QString::fromUtf8(f.funcao);
            r.rg = coluna(q, QStringLiteral("RG") + x);
            r.orgaoExp = coluna(q, QStringLiteral("RG_EMISSOR") + x);
            r.cpf = coluna(q, QStringLiteral("CPF") + x);
            preencheEnderecoEFone(r, coluna(q, QStringLiteral("END") + x),
                                  coluna(q, QStringLiteral("FONE") + x));
            r.bairro = coluna(q, QStringLiteral("BAIRRO") + x);
            r.municipio = coluna(q, QStringLiteral("CIDADE") + x);
            r.estado = coluna(q, QStringLiteral("UF") + x);
            r.cep = coluna(q, QStringLiteral("CEP") + x);
            r.filiacao = coluna(q, QStringLiteral("FILIACAO") + x);
            r.dataInicio = dataColuna(q, QString::fromLatin1(f.inicio));
            r.dataFim = dataColuna(q, QString::fromLatin1(f.fim));
            r.email = coluna(q, QStringLiteral("EMAIL") + x);
            // Only the accountant has CRC columns.
            if (x == QLatin1String("_CONT")) {
                r.crc = coluna(q, QStringLiteral("CRC_CONT"));
                r.ufCrc = coluna(q, QStringLiteral("UF_CRC_CONT"));
            }
            pessoas->push_back(r);
        }
    }
    return true;
}

// Entity of the client record; the main entity when the record has none.
int entidadeDoCliente(const QSqlDatabase &database)
{
    db::Query q(database);
    if (!q.first(QStringLiteral("SELECT * FROM CADCLI")) || q.column(QStringLiteral("EMPRESA")) < 0)
        return 1;
    bool ok = false;
    const int e = q.text(QStringLiteral("EMPRESA")).trimmed().toInt(&ok);
    return ok ? e : 1;
}

} // namespace

MigracaoResponsaveis migraResponsaveis(const QSqlDatabase &database, const QString &kelmIni,
                                       const QString &paramIni)
{
    MigracaoResponsaveis res;
    // Zeroes both counts, since a failure here means nothing was committed.
    auto falha = [&res](const QString &e) {
        res.ok = false;
        res.erro = e;
        res.daEntidade = res.daConfiguracao = 0;
        return res;
    };

    std::vector<Responsavel> pessoas;
    // The entity table's persons, while nothing was taken over yet.
    bool migraEntidade = false;
    // "N" under the migration key means the entity migration already ran. With no parameter file
    // the table is checked on every call.
    const bool registrada =
        !paramIni.isEmpty() &&
        IniFile::read(paramIni, configuracao::migraResponsaveis.secao,
                      configuracao::migraResponsaveis.nome) == QLatin1String("N");
    if (!registrada) {
        db::Query q(database);
        if (!q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM RESPONSAVEIS")))
            return falha(q.errorString());
        // Entity persons are taken only while RESPONSAVEIS is still empty.
        migraEntidade = !q.next();
        if (migraEntidade && !pessoasDaEntidade(database, &pessoas, &res.erro))
            return falha(res.erro);
        res.daEntidade = int(pessoas.size());
    }

    // The configuration file's person keys, while any of them is there.
    IniFile ini(kelmIni);
    const QString secao = QStringLiteral("ZIVOV");
    QStringList lidas;
    // Remembers just the keys present, so only those are removed once the persons are saved.
    for (const PessoaIni &p : kPessoasIni) {
        for (const char *k : {p.nome, p.cargo, p.matricula}) {
            if (k && ini.contains(secao, QString::fromLatin1(k)))
                lidas << QString::fromLatin1(k);
        }
    }
    if (!lidas.isEmpty()) {
        const int empresa = entidadeDoCliente(database);
        for (const PessoaIni &p : kPessoasIni) {
            // A person with an empty name is skipped, yet its cargo and registration keys, if
            // present, are still removed.
            const QString nome = ini.value(secao, QString::fromLatin1(p.nome));
            if (nome.isEmpty())
                continue;
            Responsavel r;
            r.empresa = empresa;
            r.nome = nome;
            r.cargo = ini.value(secao, QString::fromLatin1(p.cargo));
            if (p.matricula)
                r.matricula = ini.value(secao, QString::fromLatin1(p.matricula));
            r.tipoRelat = QString::fromLatin1(p.tipoRelat);
            r.tipoResp = QString::fromUtf8(p.tipoResp);
            pessoas.push_back(r);
            ++res.daConfiguracao;
        }
    }
    if (!migraEntidade && lidas.isEmpty())
        return res;

    // The list can be empty even when migraEntidade is set, for example when no entity row names
    // anyone. The done mark is then still written, so the entity table is not scanned again.
    if (!pessoas.empty()) {
        QString erro;
        const bool gravou = emTransacao(database, &erro, [&] {
            // Codes run consecutively from one MAX: with next code 5 and three persons they get 5,
            // 6 and 7. A 0 aborts, and its error is already in `erro`.
            int codigo = proximoCodigoResponsavel(database, &erro);
            if (codigo == 0)
                return false;
            for (Responsavel &r : pessoas) {
                r.codigo = codigo++;
                if (!insere(database, r, &erro))
                    return false;
            }
            return true;
        });
        if (!gravou)
            return falha(erro);
    }

    // Recorded only after the commit: a failed migration is tried again.
    if (migraEntidade && !paramIni.isEmpty()) {
        QString erro;
        if (!IniFile::write(paramIni, configuracao::migraResponsaveis.secao,
                            configuracao::migraResponsaveis.nome, QStringLiteral("N"), &erro)) {
            // The inserts are already committed, so res.daEntidade and res.daConfiguracao still
            // count them even though ok is false.
            res.ok = false;
            res.erro = erro;
        }
    }
    // Keys are removed only after the commit, so if the inserts fail they stay and are read again
    // on the next run.
    if (!lidas.isEmpty()) {
        for (const QString &k : lidas)
            ini.removeKey(secao, k);
        QString erro;
        if (!ini.save(&erro)) {
            res.ok = false;
            res.erro = erro;
        }
    }
    return res;
}

} // namespace tcerj
