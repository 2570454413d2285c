#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The responsible persons (RESPONSAVEIS): the people who sign the printed
// annexes of each entity, with the kind of signature and the role in which
// they sign.
namespace tcerj {

// Columns of RESPONSAVEIS, in table order, with their widths.
struct Responsavel {
    int empresa = 0;
    int codigo = 0;
    QString nome;        // 60
    QString cargo;       // 50
    QString rg;          // 14
    QString orgaoExp;    // 10
    QString cpf;         // 14
    QString endereco;    // 50
    QString numero;      // 4
    QString complemento; // 50
    QString bairro;      // 30
    QString municipio;   // 60
    QString estado;      // 2
    QString cep;         // 8
    QString dddFone;     // 2
    QString fone;        // 8
    QString filiacao;    // 40
    QDate dataInicio;
    QDate dataFim;
    QString email;     // 50
    QString ativo;     // 1
    QString matricula; // 30
    QString tipoResp;  // 30: role
    QString tipoRelat; // 30: "ELABORADO", "CONFERIDO" or "VISTO"
    QString crc;       // 20
    QString ufCrc;     // 2
};

// Creates RESPONSAVEIS (key EMPRESA, CODIGO) on `database` when the database
// has no such table; a database that has it is left as it is. True when the
// table is there afterwards.
bool garanteTabelaResponsaveis(const QSqlDatabase &database, QString *erro = nullptr);

// The first person of entity `empresa` with role `tipoResp` (the annexes'
// signatures), lowest code first; nothing when there is none.
std::optional<Responsavel> responsavelPorFuncao(const QSqlDatabase &database, int empresa,
                                                const QString &tipoResp, QString *erro = nullptr);

} // namespace tcerj
