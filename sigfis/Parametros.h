#pragma once

#include "config/ArquivosInstalacao.h"

#include "sigfis/Entrada.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The generator's remembered inputs (TCERJPARAM.INI, section PCERJ, in the
// exercise's data folder) and the entity lookup that fills the inputs that
// follow from the chosen entity.
namespace tcerj::sigfis {

inline const QString secaoParametros = QStringLiteral("PCERJ");

struct ParametrosGeracao {
    QString nome;
    QString cpf;
    QString data; // mandate start, as the box shows it
    QString caminho;
    QString unidade;
    QString codEnt;
    QString nomeEnt;
    int comboMes = -1; // item index of the month box; -1 = none
    QString codDestino;
    QString nomeDestino;
    bool cheio = false;
    bool relaciona = true;
    bool contaContMes = true;
};

// Reads the file; every missing key keeps its default.
ParametrosGeracao LeParametros(const QString &arquivo);
// Writes every key (booleans as "True"/"False", the month as its index),
// keeping the rest of the file.
bool GRAVA_PARAMETROS(const QString &arquivo, const ParametrosGeracao &p, QString *erro = nullptr);

// The run inputs the remembered values give (chLicitacao is never remembered).
EntradaGeracao EntradaDe(const ParametrosGeracao &p);

// The row of TABEMPRESA of an entity code.
struct DadosEmpresa {
    QString nome;
    QString codAudesp; // management unit code of the court
    QString nomeAutoridade;
    QString cpfAutoridade;
};
// Nothing when the code is not a whole number or the entity does not exist,
// and when the database could not be read: then `falha` (when given) gets
// the engine's text, so that a damaged database is never told as a missing
// entity.
std::optional<DadosEmpresa> BuscaEmpresa(const QSqlDatabase &db, const QString &codigo,
                                         QString *falha = nullptr);

// Name of a destination unit of an entity; nothing when not found.
std::optional<QString> BuscaDestino(const QSqlDatabase &db, const QString &empresa,
                                    const QString &destino);

// The warning shown when the entity has no management unit code.
QString AvisoUnidadeGestora();

} // namespace tcerj::sigfis
