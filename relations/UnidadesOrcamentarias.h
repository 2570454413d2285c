#pragma once

#include "relations/TabelaEdicao.h"
#include "util/report/Report.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace tcerj {

// The budget units (TABUNIDADE) used in the exercise and their free SIGFIS
// number (CODAUDESP): the grid of the budget units relationship window, and
// the check of the units named by carried-over commitments, without a screen.
class UnidadesOrcamentarias {
public:
    enum Coluna { ColUnidade, ColNome, ColCodAudesp };

    UnidadesOrcamentarias();

    // The units in use in `exercicio` (allocations of the budget,
    // carried-over commitments, amounts payable on 1 January) with their
    // rows of TABUNIDADE. With none, the table is empty and the user is told
    // "Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!".
    bool abre(const QSqlDatabase &database, const QString &exercicio, QString *erro = nullptr);
    // The codes of the units in use, in the order the database gives them.
    static QStringList unidadesEmUso(const QSqlDatabase &database, const QString &exercicio,
                                     QString *erro = nullptr);

    TabelaEdicao &tabela() { return tabela_; }

    // The SIGFIS number is empty (the generator then writes the first four
    // characters of the unit's code).
    bool codigoVazio(int linha) const;
    // "&OK": "Alteração Salva Com Sucesso!" (see salvaTabela).
    bool salva(const QSqlDatabase &database);

    // "Verificar Unidade Orçam. dos Restos a Pagar": one row per
    // carried-over commitment payable on 1 January whose unit is missing
    // from TABUNIDADE (EMPRESA, TIPO, CHAVE, VALOR, ERRO, SOLUCAO).
    static std::vector<report::Row> problemasRestos(const QSqlDatabase &database,
                                                    const QString &exercicio,
                                                    QString *erro = nullptr);
    // The printed list of those problems, with the client's header.
    struct Cliente {
        QString nome;
        QString endereco;
        QString cgc;
    };
    static report::Report relatorioProblemas(const std::vector<report::Row> &linhas,
                                             const QString &exercicio, const Cliente &cliente);
    static Cliente cliente(const QSqlDatabase &database);

private:
    TabelaEdicao tabela_;
};

} // namespace tcerj
