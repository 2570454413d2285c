#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

namespace tcerj {

// Read-only rows of one query for the grids of the lookup windows. The grid
// shows the columns named when the table is made; every column of the result
// stays readable by name (the caller of a lookup reads more than it shows).
class TabelaConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;  // column of the result
        QString titulo; // grid title
    };

    explicit TabelaConsulta(QList<Coluna> colunas, QObject *parent = nullptr);

    // Runs `sql` with `valores` bound to its "?" placeholders and keeps all
    // its rows. On failure the table is empty and *erro holds the database's
    // error text.
    bool carrega(const QSqlDatabase &database, const QString &sql, const QVariantList &valores = {},
                 QString *erro = nullptr);
    void limpa();

    // A value of row `linha` by column name (case-insensitive); NULL or an
    // unknown column give an empty text.
    QString texto(int linha, const QString &campo) const;
    QVariant valor(int linha, const QString &campo) const;
    // The result column a grid column shows; empty for none.
    QString campo(int coluna) const
    {
        return coluna >= 0 && coluna < colunas_.size() ? colunas_.at(coluna).campo : QString();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int indiceCampo(const QString &campo) const;

    QList<Coluna> colunas_;
    QStringList campos_; // columns of the result, upper case
    std::vector<QVariantList> linhas_;
};

} // namespace tcerj
