#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace tcerj {

// Rows of one query shown in a relationship grid, in which some columns take
// typed values. Edits stay in the table until grava() writes them: one
// UPDATE per changed row, on the key column only, values bound, every row in
// one transaction.
class TabelaEdicao : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;  // column of the result (and of the table written)
        QString titulo; // grid title
        bool editavel = false;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };

    // `tabela` and `chave` name the database table the edits go to and the
    // column that identifies its rows; both are the program's, never typed.
    TabelaEdicao(QString tabela, QString chave, QList<Coluna> colunas, QObject *parent = nullptr);

    // Runs `sql` with `valores` bound to its "?" placeholders and keeps its
    // rows; edits not saved are dropped. On failure the table is empty and
    // *erro holds the database's text.
    bool carrega(const QSqlDatabase &database, const QString &sql, const QVariantList &valores = {},
                 QString *erro = nullptr);
    void limpa();

    // What a typed value becomes before it is kept: the value to keep, or
    // nothing when the column refuses it (the cell keeps its value). Texts
    // are trimmed and an empty text becomes NULL when no rule is set.
    using Regra = std::function<std::optional<QVariant>(const QVariant &digitado)>;
    void setRegra(const QString &campo, Regra regra);

    // Values of row `linha` by column name (case-insensitive), as edited. A
    // NULL or an unknown column gives an empty text; dates as dd/mm/yyyy.
    QVariant valor(int linha, const QString &campo) const;
    QString texto(int linha, const QString &campo) const;
    int colunaDe(const QString &campo) const; // grid column, -1 when not shown
    QString campoDa(int coluna) const;

    // Sets an editable column through its rule; false when refused.
    bool altera(int linha, const QString &campo, const QVariant &valor);

    // Rows holding a value that differs from what the database holds.
    int alteracoesPendentes() const;
    // Puts back what was read (or last saved).
    void descartaAlteracoes();

    enum class Gravacao {
        Gravado,        // committed (also when nothing was pending)
        Recusado,       // the database refused a statement; rolled back
        FalhaTransacao, // the transaction could not be started or committed; rolled back
    };
    Gravacao grava(const QSqlDatabase &database, QString *erro = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Orders the rows on a column title click (stable; NULLs first ascending).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A date column's text as the grid shows it ("" for NULL).
    static QString textoValor(const QVariant &valor);

private:
    struct Linha {
        QVariantList valores;
        QVariantList gravados; // the editable columns as the database holds them
    };
    int indiceCampo(const QString &campo) const;
    bool alterada(const Linha &l) const;

    QString tabela_;
    QString chave_;
    QList<Coluna> colunas_;
    QStringList campos_;         // columns of the result, upper case
    std::vector<int> editaveis_; // result positions of the editable columns
    std::vector<QMetaType> tiposEditaveis_;
    std::vector<Linha> linhas_;
    QHash<QString, Regra> regras_;
};

// "&OK" / "&Salvar" of the relationship windows: writes the table and tells
// the user how it went:
// - saved (also when nothing was pending): `sucesso` (title "Atenção");
// - a statement refused by the database: all rolled back, the error goes to
//   TrataErroBanco;
// - the transaction could not be started or committed: "Problemas ao salvar
//   o Arquivo! O seguinte erro ocorreu: \"...\"", rolled back.
// On failure the typed values stay in the grid. True when saved.
bool salvaTabela(TabelaEdicao &tabela, const QSqlDatabase &database, const QString &sucesso);

} // namespace tcerj
