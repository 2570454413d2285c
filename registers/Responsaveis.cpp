#include "registers/Responsaveis.h"

#include "config/Database.h"

namespace tcerj {

namespace {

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
        if (tabelaExiste(database, &existe, &outro) && existe)
            return true;
        if (erro)
            *erro = q.errorString();
        return false;
    }
    return true;
}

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

} // namespace tcerj
