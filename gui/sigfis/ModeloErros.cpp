/*
 * Serves a run's error log to the error tab. ModeloErros holds the rows in a vector and answers
 * the grid's display, image, tooltip and sort-value roles from them. FiltroErros sits between it
 * and the grid, hiding rows by status and by file and sorting on ValorRole. limpa and define
 * replace the model whole and reset every attached view, while adiciona grows it one row at a time
 * as a run reports errors.
 */
#include "gui/sigfis/ModeloErros.h"

#include "gui/sigfis/ImagensStatus.h"

namespace tcerj::sigfis {

int ModeloErros::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(erros_.size());
}

int ModeloErros::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QString ModeloErros::textoCelula(const LinhaErro &e, int coluna)
{
    // Columns outside the enum, such as NumColunas or a negative one, fall to the default and give
    // an empty string.
    switch (coluna) {
    case Status:
        return e.status;
    case Seq:
        return QString::number(e.seq);
    case Tipo:
        return e.tipo;
    case Id:
        return e.id;
    case Erro:
        return e.erro;
    case Corrigir:
        return corrigir(e.solucao);
    default:
        return {};
    }
}

QVariant ModeloErros::data(const QModelIndex &index, int role) const
{
    // A row past the end of the vector yields an empty variant rather than reading out of range.
    if (!index.isValid() || index.row() >= int(erros_.size()))
        return {};
    const LinhaErro &e = erros_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // The status column shows only its image and tooltip, never the letter itself.
        if (index.column() == Status)
            return {};
        // One line in the grid; the memo below shows the whole text.
        return textoCelula(e, index.column()).simplified();
    case Qt::DecorationRole:
        // Only status "E" picks image 2; every other status, "A" and an empty one included, gets
        // the not-generated image.
        if (index.column() == Status)
            return ImagemStatus(e.status == QLatin1String("E") ? 2 : ImagemNaoGerado);
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Status)
            return e.status == QLatin1String("E") ? QStringLiteral("Erro")
                                                  : QStringLiteral("Advertência");
        return {};
    case ValorRole:
        // SEQ returns the raw number so the proxy sorts 10 after 9 rather than after 1; other
        // columns sort on their full, unsimplified text.
        if (index.column() == Seq)
            return e.seq;
        return textoCelula(e, index.column());
    default:
        return {};
    }
}

QVariant ModeloErros::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by Coluna, so the order must match the enum; the status column's title is "...".
    static const char16_t *titulos[] = {u"...", u"SEQ", u"TIPO", u"CHAVE", u"ERRO", u"SOLUÇÃO"};
    if (section >= 0 && section < NumColunas)
        return QString::fromUtf16(titulos[section]);
    return {};
}

void ModeloErros::limpa()
{
    beginResetModel();
    erros_.clear();
    endResetModel();
}

void ModeloErros::define(const std::vector<LinhaErro> &erros)
{
    beginResetModel();
    erros_ = erros;
    endResetModel();
}

void ModeloErros::adiciona(const LinhaErro &erro)
{
    const int row = int(erros_.size());
    // Appending with begin/endInsertRows lets the view add the row without the reset that limpa
    // and define cause.
    beginInsertRows({}, row, row);
    erros_.push_back(erro);
    endInsertRows();
}

FiltroErros::FiltroErros(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Sorting on ValorRole rather than the shown text keeps SEQ numeric and compares the other
    // cells without case, by the locale.
    setSortRole(ModeloErros::ValorRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

void FiltroErros::setFiltroStatus(int item)
{
    status_ = item;
    invalidateFilter();
}

void FiltroErros::setFiltroArquivo(const QString &arquivo)
{
    arquivo_ = arquivo == QLatin1String("TODOS") ? QString() : arquivo;
    invalidateFilter();
}

bool FiltroErros::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    (void)sourceParent;
    const auto *m = qobject_cast<const ModeloErros *>(sourceModel());
    // Rejects rows when the source is not a ModeloErros or the row is beyond the log.
    if (!m || sourceRow >= m->rowCount())
        return false;
    const LinhaErro &e = m->erro(sourceRow);
    // Item 0 keeps only "E" and item 1 only "A"; items 2, 3 and any other value pass every status.
    // For example, an "A" row with item 0 is hidden.
    if (status_ == 0 && e.status != QLatin1String("E"))
        return false;
    if (status_ == 1 && e.status != QLatin1String("A"))
        return false;
    // TIPO must equal the chosen file exactly, case included.
    return arquivo_.isEmpty() || e.tipo == arquivo_;
}

} // namespace tcerj::sigfis
