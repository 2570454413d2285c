/*
 * Keeps the rows of one query as lists of values by result column, and lets a grid edit the
 * columns marked editable, each edit passing through the column's rule. carrega() reads the rows
 * and, for each editable column, records its result position, its database type and a second copy
 * of its value as stored; edits change only the first copy. alterada() compares the two copies,
 * and alteracoesPendentes(), descartaAlteracoes() and grava() all work from that pair. grava()
 * sends one UPDATE per changed row inside a transaction and, once committed, makes the saved
 * values the new stored copy; salvaTabela() turns its outcome into a message for the user.
 */
#include "relations/TabelaEdicao.h"

#include "config/Database.h"
#include "config/Sessao.h"
#include "util/Messages.h"

#include <QDate>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

namespace tcerj {

// Only stores the names and columns; campos_, editaveis_ and the rows stay empty until carrega().
TabelaEdicao::TabelaEdicao(QString tabela, QString chave, QList<Coluna> colunas, QObject *parent)
    : QAbstractTableModel(parent), tabela_(std::move(tabela)), chave_(std::move(chave)),
      colunas_(std::move(colunas))
{}

void TabelaEdicao::setRegra(const QString &campo, Regra regra)
{
    // Keys are upper case so altera() finds the rule whatever case the column name was given in.
    regras_.insert(campo.toUpper(), std::move(regra));
}

bool TabelaEdicao::carrega(const QSqlDatabase &database, const QString &sql,
                           const QVariantList &valores, QString *erro)
{
    // The reset wraps all clearing and reading, so a failed query still leaves the views with an
    // empty table rather than the old rows.
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    // The editable positions and types are rebuilt from the new result, since its column positions
    // may differ from the last query's.
    editaveis_.clear();
    tiposEditaveis_.clear();
    db::Query q(database);
    const bool ok = q.exec(sql, valores);
    if (ok) {
        // Result names are kept upper case and indiceCampo() upper-cases its argument, which makes
        // lookups by name case-insensitive.
        for (int i = 0; i < q.columnCount(); ++i)
            campos_ << q.sqlQuery().record().fieldName(i).toUpper();
        for (const Coluna &c : colunas_) {
            if (!c.editavel)
                continue;
            // A column marked editable but absent from the result gets position -1; it still takes
            // a slot so editaveis_ stays parallel to gravados, and every later loop skips it.
            const int pos = int(campos_.indexOf(c.campo.toUpper()));
            editaveis_.push_back(pos);
            // The field's own type is kept for binding NULLs in grava(); a missing column falls
            // back to a text type.
            tiposEditaveis_.push_back(pos >= 0 ? q.sqlQuery().record().field(pos).metaType()
                                               : QMetaType(QMetaType::QString));
        }
        while (q.next()) {
            Linha l;
            for (int i = 0; i < campos_.size(); ++i) {
                QVariant v = q.value(i);
                // Texts as the grid edits them: CHAR padding does not count.
                if (v.typeId() == QMetaType::QString)
                    v = v.toString().trimmed();
                // A database NULL is kept as an invalid QVariant, which the comparisons and
                // textoValor() treat as empty.
                l.valores << (q.isNull(i) ? QVariant() : v);
            }
            // gravados holds one entry per editable column in editaveis_ order, copied from the
            // values just read; for example editaveis_ = {2, -1} gives gravados = {valores[2],
            // invalid}.
            for (int pos : editaveis_)
                l.gravados << (pos >= 0 ? l.valores.at(pos) : QVariant());
            linhas_.push_back(std::move(l));
        }
    } else if (erro) {
        *erro = q.errorString();
    }
    endResetModel();
    return ok;
}

void TabelaEdicao::limpa()
{
    beginResetModel();
    // Only the rows are cleared; campos_, editaveis_ and their types stay as the last carrega()
    // left them.
    linhas_.clear();
    endResetModel();
}

int TabelaEdicao::indiceCampo(const QString &campo) const
{
    return int(campos_.indexOf(campo.toUpper()));
}

QVariant TabelaEdicao::valor(int linha, const QString &campo) const
{
    const int i = indiceCampo(campo);
    // An out-of-range row or a name not in the result gives an invalid QVariant instead of
    // failing.
    if (linha < 0 || linha >= int(linhas_.size()) || i < 0)
        return QVariant();
    return linhas_[linha].valores.at(i);
}

QString TabelaEdicao::textoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The time part is dropped, leaving the same dd/MM/yyyy form as a plain date.
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return valor.toString();
}

QString TabelaEdicao::texto(int linha, const QString &campo) const
{
    return textoValor(valor(linha, campo));
}

int TabelaEdicao::colunaDe(const QString &campo) const
{
    // Searches the grid's columns, not the result, so a result column that is not shown gives -1.
    for (int i = 0; i < colunas_.size(); ++i) {
        if (colunas_[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TabelaEdicao::campoDa(int coluna) const
{
    return coluna >= 0 && coluna < colunas_.size() ? colunas_[coluna].campo : QString();
}

bool TabelaEdicao::altera(int linha, const QString &campo, const QVariant &valor)
{
    // Both positions are needed: i finds the value in the row, and coluna checks the editable flag
    // and names the cell to signal.
    const int i = indiceCampo(campo);
    const int coluna = colunaDe(campo);
    if (linha < 0 || linha >= int(linhas_.size()) || i < 0 || coluna < 0 ||
        !colunas_[coluna].editavel)
        return false;
    std::optional<QVariant> novo;
    if (const auto r = regras_.constFind(campo.toUpper()); r != regras_.constEnd()) {
        // A rule gets the typed value untouched; trimming and empty-to-NULL apply only when no
        // rule exists.
        novo = (*r)(valor);
    } else {
        QVariant v = valor;
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            // For example "  12 " is kept as "12" and "   " becomes NULL; non-text values pass
            // unchanged.
            v = t.isEmpty() ? QVariant() : QVariant(t);
        }
        novo = v;
    }
    // An empty optional from the rule leaves the cell as it was and reports the edit as refused.
    if (!novo)
        return false;
    // Only valores changes; gravados keeps the stored value so alterada() sees the difference.
    linhas_[linha].valores[i] = *novo;
    const QModelIndex celula = index(linha, coluna);
    emit dataChanged(celula, celula);
    return true;
}

bool TabelaEdicao::alterada(const Linha &l) const
{
    for (std::size_t k = 0; k < editaveis_.size(); ++k) {
        const int pos = editaveis_[k];
        if (pos < 0)
            continue;
        const QVariant &a = l.valores.at(pos);
        const QVariant &b = l.gravados.at(int(k));
        // Two NULLs count as equal and a NULL against any value counts as a change; otherwise
        // QVariant equality decides.
        if (a.isValid() != b.isValid() || (a.isValid() && a != b))
            return true;
    }
    return false;
}

int TabelaEdicao::alteracoesPendentes() const
{
    // Counts rows, not cells: a row with three changed columns adds one.
    return int(std::count_if(linhas_.begin(), linhas_.end(),
                             [this](const Linha &l) { return alterada(l); }));
}

void TabelaEdicao::descartaAlteracoes()
{
    for (Linha &l : linhas_) {
        for (std::size_t k = 0; k < editaveis_.size(); ++k) {
            if (editaveis_[k] >= 0)
                l.valores[editaveis_[k]] = l.gravados.at(int(k));
        }
    }
    // One signal covers the whole grid, since any row may have been restored; with no rows there
    // is no valid index to signal.
    if (!linhas_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TabelaEdicao::Gravacao TabelaEdicao::grava(const QSqlDatabase &database, QString *erro)
{
    // The key is found in the result by name; each row's value of it is bound to the WHERE
    // placeholder.
    const int posChave = indiceCampo(chave_);
    QStringList atribuicoes;
    for (int pos : editaveis_) {
        if (pos >= 0)
            atribuicoes << campos_.at(pos) + QStringLiteral(" = ?");
    }
    db::Transaction transacao(database);
    if (!transacao.begin(erro))
        return Gravacao::FalhaTransacao;
    // One statement text serves every row, e.g. "UPDATE TABUNIDADE SET CODAUDESP = ? WHERE CODLO =
    // ?" when CODAUDESP is the only editable column.
    const QString sql = QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ") +
                        atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                        chave_ + QStringLiteral(" = ?");
    for (const Linha &l : linhas_) {
        // Unchanged rows send nothing, so with no pending edits only the begin and commit run and
        // the result is Gravado.
        if (!alterada(l))
            continue;
        QVariantList valores;
        for (std::size_t k = 0; k < editaveis_.size(); ++k) {
            if (editaveis_[k] < 0)
                continue;
            const QVariant &v = l.valores.at(editaveis_[k]);
            // NULL of the column's kind, the way the grid leaves a cleared field.
            valores << (v.isValid() ? v : QVariant(tiposEditaveis_[k]));
        }
        // The key value comes last to match the WHERE placeholder.
        valores << l.valores.at(posChave);
        db::Query update(database);
        // The first refused statement rolls back every row written so far; gravados is untouched,
        // so all edits stay pending and the grid still shows them.
        if (!update.exec(sql, valores)) {
            if (erro)
                *erro = update.errorString();
            transacao.rollback();
            return Gravacao::Recusado;
        }
    }
    if (!transacao.commit(erro)) {
        transacao.rollback();
        return Gravacao::FalhaTransacao;
    }
    // Only after the commit do the saved values become the stored copy, which brings
    // alteracoesPendentes() to zero.
    for (Linha &l : linhas_) {
        for (std::size_t k = 0; k < editaveis_.size(); ++k) {
            if (editaveis_[k] >= 0)
                l.gravados[int(k)] = l.valores.at(editaveis_[k]);
        }
    }
    if (!linhas_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return Gravacao::Gravado;
}

int TabelaEdicao::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(linhas_.size());
}

int TabelaEdicao::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant TabelaEdicao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas_.size()) || index.column() >= colunas_.size())
        return QVariant();
    const Coluna &c = colunas_[index.column()];
    // Display and edit both give the formatted text, so an editor opens with dates as dd/MM/yyyy
    // and NULL as empty.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return texto(index.row(), c.campo);
    if (role == Qt::TextAlignmentRole)
        return int(c.alinhamento);
    return QVariant();
}

QVariant TabelaEdicao::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal titles come from the columns; row headers use the base class's numbering.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < colunas_.size())
        return colunas_[section].titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TabelaEdicao::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < colunas_.size() && colunas_[index.column()].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TabelaEdicao::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Grid edits go through altera(), so the editable flag and the column's rule apply to them
    // too.
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return altera(index.row(), campoDa(index.column()), value);
}

void TabelaEdicao::sort(int column, Qt::SortOrder order)
{
    // Sorts by the stored value, not its text, so numbers and dates order by value.
    const int pos = indiceCampo(campoDa(column));
    if (pos < 0)
        return;
    const auto menor = [pos](const Linha &a, const Linha &b) {
        const QVariant &x = a.valores.at(pos);
        const QVariant &y = b.valores.at(pos);
        // NULL comes before any value, and two NULLs are equivalent, so stable_sort keeps their
        // order.
        if (!x.isValid() || !y.isValid())
            return !x.isValid() && y.isValid();
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    // Rows only move, so a layout change is signalled rather than a reset.
    emit layoutAboutToBeChanged();
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // relative order and NULLs come last.
    if (order == Qt::AscendingOrder)
        std::stable_sort(linhas_.begin(), linhas_.end(), menor);
    else
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [&menor](const Linha &a, const Linha &b) { return menor(b, a); });
    emit layoutChanged();
}

bool salvaTabela(TabelaEdicao &tabela, const QSqlDatabase &database, const QString &sucesso)
{
    QString erro;
    // erro is filled by grava() only in the two failure cases, which are the only ones that show
    // it.
    switch (tabela.grava(database, &erro)) {
    case TabelaEdicao::Gravacao::Gravado:
        messages().information(sucesso, QStringLiteral("Atenção"));
        return true;
    case TabelaEdicao::Gravacao::Recusado:
        TrataErroBanco(erro);
        return false;
    case TabelaEdicao::Gravacao::FalhaTransacao:
        messages().warning(
            QStringLiteral("Problemas ao salvar o Arquivo! O seguinte erro ocorreu: \"") + erro +
                QStringLiteral("\""),
            QStringLiteral("Atenção"));
        return false;
    }
    // Reached only when grava() returns a value outside the enum.
    return false;
}

} // namespace tcerj
