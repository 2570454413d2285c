#pragma once

#include "relations/TabelaConsulta.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// The accounting entities (TABEMPRESA) and their SIGFIS code (CODAUDESP):
// the relationship grid and the two entity lookups, without a screen.
namespace tcerj {

// The session's connection (the data module's `Conexao`), opened when it is
// closed. Invalid with *erro set when it cannot be opened.
QSqlDatabase conexaoAberta(QString *erro = nullptr);

// Rows of TABEMPRESA with their SIGFIS code, which is the only value edited.
// Edits stay in the table until salva() writes them.
class RelacionamentoEntidades : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColEmpresa, ColNome, ColCodAudesp, NumColunas };

    explicit RelacionamentoEntidades(QObject *parent = nullptr);

    // "select * from TABEMPRESA" in key order; edits not saved are dropped.
    bool carrega(const QSqlDatabase &database, QString *erro = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Only CODAUDESP takes a value: digits (at most 9) or nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // True when the row's SIGFIS code is empty (the grid paints it red).
    bool codigoVazio(int linha) const;
    // Rows whose code differs from what was read or last saved.
    int alteracoesPendentes() const;

    // "&OK": writes the changed codes in one transaction on `database`
    // ("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = ?", values bound)
    // and tells the user how it went:
    // - saved (also when nothing was pending): "Alteração Salva Com Sucesso!";
    // - a statement refused by the database: everything is rolled back and
    //   the error goes to TrataErroBanco;
    // - the transaction could not be started or committed: "Problemas ao
    //   salvar o Arquivo! O seguinte erro ocorreu: \"...\"", rolled back.
    // On failure the typed codes stay in the grid. True when saved.
    bool salva(const QSqlDatabase &database);

    static bool codigoValido(const QString &codigo);

private:
    struct Linha {
        int empresa = 0;
        QString nome;
        QString codAudesp;
        QString gravado; // CODAUDESP as the database holds it
    };
    std::vector<Linha> linhas_;
};

// Lookup of the entities ("Pesquisa de Entidades").
struct EmpresaEscolhida {
    QString empresa; // entity code as text
    QString nome;
    QString nomeAutorid;
    QString cpfAutorid;
    QString codAudesp;
};

// Lookup of the destination units of an entity ("Pesquisa de Destinos da Entidade").
struct DestinoEscolhido {
    QString cod;
    QString desti;
};

// Grid of the entity lookup: EMPRESA, NOME, CODAUDESP ("SIGFIS").
TabelaConsulta *novaTabelaEmpresas(QObject *parent = nullptr);
// "select EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID from TABEMPRESA order by NOME"
bool carregaEmpresas(TabelaConsulta &tabela, const QSqlDatabase &database, QString *erro = nullptr);
EmpresaEscolhida empresaDaLinha(const TabelaConsulta &tabela, int linha);

// Grid of the destination lookup: COD "Código", DESTI "Nome da Unidade",
// EMPRESA "Entidade".
TabelaConsulta *novaTabelaDestinos(QObject *parent = nullptr);
// The destinations of entity `codEntidade`, ordered by code and name. A code
// that is not a whole number has no destinations (the table is empty).
bool carregaDestinos(TabelaConsulta &tabela, const QSqlDatabase &database,
                     const QString &codEntidade, QString *erro = nullptr);
DestinoEscolhido destinoDaLinha(const TabelaConsulta &tabela, int linha);

// Warning of the destination lookup when the entity has no destination.
QString avisoEntidadeSemDestino();

} // namespace tcerj
