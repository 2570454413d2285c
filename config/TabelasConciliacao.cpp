/*
 * Makes sure the two reconciliation tables exist. For each entry of the table list it asks the
 * Firebird system catalogue RDB$RELATIONS whether a relation of that name is there, and runs the
 * entry's CREATE TABLE only when it is not. A failed creation is accepted when a second look finds
 * the table after all. Any other failure stops the loop and hands back the database's text.
 */
#include "config/TabelasConciliacao.h"

#include "config/Database.h"

namespace tcerj {

namespace {

struct Tabela {
    const char *nome;
    const char *criacao;
};

const Tabela tabelas[] = {
    {"CONCILIACAO_RJ",
     "CREATE TABLE CONCILIACAO_RJ (SEQUENCIAL INTEGER, EMPRESA INTEGER, DATALANC DATE, "
     "DATACONC DATE, CONTA VARCHAR(12), CHEQN VARCHAR(6), UNIDADE VARCHAR(4), "
     "CONTA_CONTABIL VARCHAR(34), TIPO VARCHAR(1), CONTA_CORRENTE VARCHAR(30), "
     "DESCRICAO VARCHAR(100), VALOR DOUBLE PRECISION, DATAREF DATE)"},
    {"REGULARIZACAO_RJ",
     "CREATE TABLE REGULARIZACAO_RJ (EMPRESA INTEGER, SEQ_CONCILIA INTEGER, "
     "COMPETREG VARCHAR(10), DATAREG DATE, DESCRICAO VARCHAR(100), CHEQN VARCHAR(6), "
     "VALOR DOUBLE PRECISION, DATAREF DATE)"},
};

// Sets *sim to whether the relation exists and returns true. On a failed query it leaves *sim
// untouched, copies the error only when erro is given, and returns false.
bool existe(const QSqlDatabase &database, const QString &nome, bool *sim, QString *erro)
{
    db::Query q(database);
    if (!q.first(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                 {nome})) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    *sim = q.value(0).toInt() > 0;
    return true;
}

} // namespace

bool GaranteTabelasConciliacao(const QSqlDatabase &database, QString *erro)
{
    // Tables are handled in list order, so a failure on the first leaves the second unchecked.
    for (const Tabela &t : tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        bool sim = false;
        if (!existe(database, nome, &sim, erro))
            return false;
        if (sim)
            continue;
        db::Query q(database);
        if (!q.exec(QString::fromLatin1(t.criacao))) {
            // Another session may have created it meanwhile.
            QString outro;
            if (existe(database, nome, &sim, &outro) && sim)
                continue;
            if (erro)
                *erro = q.errorString();
            return false;
        }
    }
    return true;
}

} // namespace tcerj
