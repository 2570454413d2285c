#pragma once

#include "relations/TabelaConsulta.h"

#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

// The bank reconciliation items and regularisations the CONCILIA and
// REGULARIZA files stored (CONCILIACAO_RJ, REGULARIZACAO_RJ) for a month and
// entity: the grids of "Conciliações Bancárias e Regularizações" and the
// wipe of both tables, without a screen.
namespace tcerj {

// Rows of one grid: dates shown "dd/mm/yyyy", amounts "#,##0.00"; the
// values as the database holds them under Qt::UserRole (for ordering).
class GradeConciliacao : public TabelaConsulta {
    Q_OBJECT
public:
    using TabelaConsulta::TabelaConsulta;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// The rows of the lower regularisation grid: only the item that the chosen
// regularisation settles (all rows until one is chosen).
class FiltroVinculo : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The item of number `sequencial` of entity `empresa`; a regularisation
    // without an item (empty number) leaves the filter as it was.
    void vincula(const QString &sequencial, const QString &empresa);
    // Every item again (the rows were read anew).
    void desvincula();

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;

private:
    QString sequencial_;
    QString empresa_;
    bool ativo_ = false;
};

class ConciliacoesBancarias {
public:
    ConciliacoesBancarias();

    // Value of the entity box's first entry, "TODOS".
    static inline const QString todas = QStringLiteral("XXX");
    // The entries of the entity box: "TODOS", then "<empresa> - <nome>".
    static bool entidades(const QSqlDatabase &database,
                          std::vector<std::pair<QString, QString>> *entradas,
                          QString *erro = nullptr);
    // The month (1..12) the generator window remembers in the data folder's
    // TCERJPARAM.INI; 0 when none.
    static int mesLembrado(const QString &pastaDados);

    // The rows of month `mes` (1..12) of `exercicio` for an entity code, or
    // every entity (`todas`). Month 0 empties the grids. The tables are
    // created when the database lacks them.
    bool carrega(const QSqlDatabase &database, int exercicio, int mes, const QString &empresa,
                 QString *erro = nullptr);

    GradeConciliacao &itensDoMes() { return itensDoMes_; }         // "Conciliação" tab
    GradeConciliacao &regularizacoes() { return regularizacoes_; } // "Regularizações"
    GradeConciliacao &itens() { return itens_; }                   // every item
    // Number and entity of the item a regularisation row settles.
    std::pair<QString, QString> itemDa(int linhaRegularizacao) const;

    // "Limpar Sequencial": asks first; on "Sim" both tables are emptied for
    // every entity in one transaction, the user is told, and true is
    // returned (the caller reloads). A refused delete empties neither.
    static bool limpaSequencial(const QSqlDatabase &database);
    // "Confirmar": the grids are read-only, nothing is ever pending.
    static void confirmar();

    static inline const QString textoRodape = QStringLiteral(
        "Para que apareça os registros é necessário gerar os arquivos CONCILIA e REGULARIZA");
    static inline const QString perguntaLimpar = QStringLiteral(
        "Deseja eliminar todos os registros de Conciliação e Regularização de todas as "
        "entidades?\rA próxima geração dos arquivos CONCILIA e REGULARIZA criará um novo "
        "sequencial.");
    static inline const QString mensagemLimpo =
        QStringLiteral("Sequencial dos Registros Eliminados com Sucesso!\rGere novamente a "
                       "Conciliação e Regularização para criar um novo sequencial.");

private:
    GradeConciliacao itensDoMes_;
    GradeConciliacao regularizacoes_;
    GradeConciliacao itens_;
};

} // namespace tcerj
