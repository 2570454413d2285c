#pragma once

#include "datapacket/DataPacket.h"

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

// The TCE-RJ chart of accounts kept in PLANO_CONTAS_RJ.XML of the data
// folder: the manual register of its accounts and the lookup that chooses
// one, without a screen. Every view shows the rows of one exercise (ANO).
namespace tcerj {

// A quoted text for a filter expression: 'it''s'.
QString textoFiltro(const QString &texto);

// Message of the lookup when the chart has no account for the exercise.
QString avisoPlanoTceVazio();
// Message of the lookup when a synthetic account is chosen.
QString avisoContaSintetica();

// "Cadastro Manual de Códigos do TCE-RJ": the accounts of the exercise,
// typed, inserted and deleted by hand. The grid's order is the model's own
// (by CODIGO when opened, then by the column last sorted), so an inserted row
// stays where it was inserted while it is typed.
class CadastroPlanoTce : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        ColAno,
        ColCodigo,
        ColDescricao,
        ColSeq,
        ColAtrib,
        ColFonCodigo1,
        ColFonCodigo2,
        ColDescrConta,
        ColTipo,
        NumColunas
    };

    explicit CadastroPlanoTce(QObject *parent = nullptr);

    // Loads the file and shows the rows of `exercicio` ordered by CODIGO.
    // False with *erro when the file cannot be read (the grid is empty).
    bool abre(const QString &arquivo, const QString &exercicio, QString *erro = nullptr);
    QString arquivo() const { return arquivo_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // SEQ and ATRIB take whole numbers, TIPO "0", "1" or nothing; a value
    // that does not fit is refused (false).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A click on a column title: the rows of the grid ordered by that column.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // "Inserir": an empty row at grid position `linha` (at the end when out
    // of range). Returns its grid row.
    int insere(int linha);
    // "Excluir": asks for confirmation; on Yes removes the row and writes the
    // file at once ("REgistro Excluido com Sucesso!"). A failed write keeps
    // the row and the file as they were. True when the row was deleted.
    bool exclui(int linha);
    // "Salvar": writes every row (of every exercise) over the file, which
    // must exist; tells the user how it went. Afterwards the grid shows the
    // rows of the exercise only.
    bool salva();

    // " Nº da Linha Atual: 000012" for grid row 11 (counted from one).
    static QString textoLinhaAtual(int linha);

private:
    int linhaPacote(int linha) const { return ordem_.at(linha); }
    void mostraExercicio();

    DataPacket plano_;
    std::vector<int> ordem_; // grid row -> row of the packet's view
    QString arquivo_;
    QString exercicio_;
};

// An account chosen in the lookup.
struct ContaTce {
    QString codigo;
    QString tipo; // "0" synthetic, "1" analytic
    QString descricao;
};

// "SIGFIS - Elenco de Contas TCE - RJ": the accounts of the exercise, each
// code once (the first row of a code wins), filtered by a search text and by
// "Mostrar Somente as Analiticas".
class ConsultaPlanoTce : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColDescricao, NumColunas };

    explicit ConsultaPlanoTce(QObject *parent = nullptr);

    // Loads `arquivo` (PLANO_CONTAS_RJ.XML) for the exercise and keeps its
    // de-duplicated copy; when `copiaTemporaria` is given the copy is also
    // written there. With no account for the exercise the user is told
    // (avisoPlanoTceVazio) and the list stays empty. False when the file
    // cannot be read (*erro says why).
    bool abre(const QString &arquivo, const QString &exercicio,
              const QString &copiaTemporaria = QString(), QString *erro = nullptr);

    // Rows whose description (any case) or code contains `texto` (upper
    // case, as the search box types it); with `somenteAnaliticas` only
    // accounts of TIPO "1". A blank text filters nothing.
    void filtra(const QString &texto, bool somenteAnaliticas);

    // "<n> Registro Encontrados"
    QString textoContagem() const;

    ContaTce conta(int linha) const;
    // Choosing row `linha`: an analytic account is the answer; a synthetic
    // one is refused with avisoContaSintetica() (nothing when out of range).
    std::optional<ContaTce> escolhe(int linha) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ContaTce> contas_; // de-duplicated, in file order
    std::vector<int> visiveis_;    // rows of contas_ that pass the filter
};

} // namespace tcerj
