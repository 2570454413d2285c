/*
 * Holds the result of one SQL query as a read-only table model. carrega copies every row into
 * linhas_ and records the result's field names, upper-cased, in campos_. The displayed columns
 * come from the fixed colunas_ list and are matched to fields by name, so a query may return
 * fields that are never shown. valor and texto give name-based access to any field, regardless of
 * case.
 */
#include "relations/TabelaConsulta.h"

#include "config/Database.h"

namespace tcerj {

TabelaConsulta::TabelaConsulta(QList<Coluna> colunas, QObject *parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas))
{}

bool TabelaConsulta::carrega(const QSqlDatabase &database, const QString &sql,
                             const QVariantList &valores, QString *erro)
{
    beginResetModel();
    campos_.clear();
    linhas_.clear();
    db::Query q(database);
    const bool ok = q.exec(sql, valores);
    if (ok) {
        // Field names are upper-cased so lookups through indiceCampo match whatever case the SQL
        // or the caller uses.
        const QSqlRecord record = q.sqlQuery().record();
        for (int i = 0; i < record.count(); ++i)
            campos_ << record.fieldName(i).toUpper();
        while (q.next()) {
            QVariantList linha;
            linha.reserve(campos_.size());
            for (int i = 0; i < campos_.size(); ++i)
                linha << (q.isNull(i) ? QVariant() : q.value(i));
            linhas_.push_back(std::move(linha));
        }
    } else if (erro) {
        *erro = q.errorString();
    }
    // On failure the model is left empty, and *erro has the driver's message when the caller
    // passed one.
    endResetModel();
    return ok;
}

void TabelaConsulta::limpa()
{
    beginResetModel();
    // Only the rows are dropped. campos_ is kept, so field lookups still resolve until the next
    // carrega.
    linhas_.clear();
    endResetModel();
}

int TabelaConsulta::indiceCampo(const QString &campo) const
{
    return campos_.indexOf(campo.toUpper());
}

QVariant TabelaConsulta::valor(int linha, const QString &campo) const
{
    const int c = indiceCampo(campo);
    // An unknown field or a row out of range gives a null value rather than throwing.
    if (linha < 0 || linha >= int(linhas_.size()) || c < 0)
        return QVariant();
    return linhas_[linha].at(c);
}

QString TabelaConsulta::texto(int linha, const QString &campo) const
{
    const QVariant v = valor(linha, campo);
    return v.isNull() ? QString() : v.toString();
}

int TabelaConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(linhas_.size());
}

int TabelaConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colunas_.size();
}

QVariant TabelaConsulta::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // A column whose field is not in the query's result shows as empty text.
    return texto(index.row(), colunas_.at(index.column()).campo);
}

QVariant TabelaConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= colunas_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return colunas_.at(section).titulo;
}

} // namespace tcerj
