/*
 * Keeps the status list of a run as a vector of LinhaStatus rows and presents them to a view. Each
 * row shows the file name with its state image and the description. The count, date and size
 * appear only once the file is finished, and the row's background comes from its status text. Rows
 * are appended as each file starts and replaced in place by conclui when it ends. removeUltima
 * drops them from the end, and define and limpa replace them all at once.
 */
#include "gui/sigfis/ModeloStatus.h"

#include "gui/sigfis/ImagensStatus.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace tcerj::sigfis {

int ModeloStatus::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(linhas_.size());
}

int ModeloStatus::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QColor ModeloStatus::corComErros()
{
    // 15132415 as the toolkit writes colours: 0x00BBGGRR.
    const unsigned c = 15132415;
    // Red sits in the lowest byte, green in the next and blue in the third, so each is shifted
    // down and masked; the top byte is ignored.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int ModeloStatus::largura(int coluna)
{
    // Columns without a case, Status and NumColunas among them, return 0.
    switch (coluna) {
    // A little wider than the classic list so the longest names and
    // descriptions fit in the larger default fonts.
    case Arquivo:
        return 150;
    case TipoArquivo:
        return 460;
    case Registros:
        return 110;
    case Data:
        return 90;
    case Tamanho:
        return 120;
    case Extra:
        return 100;
    default:
        return 0;
    }
}

QVariant ModeloStatus::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas_.size()))
        return {};
    const LinhaStatus &l = linhas_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Arquivo:
            return l.arquivo;
        case TipoArquivo:
            return l.descricao;
        case Registros:
            // Until concluida is set, the count, date and size cells stay empty, so a file still
            // being written shows no numbers.
            return l.concluida ? QVariant(QString::number(l.registros)) : QVariant();
        case Data:
            // The date is written with two-digit day and month, then a four-digit year, separated
            // by slashes.
            return l.concluida ? QVariant(l.data.toString(QStringLiteral("dd/MM/yyyy")))
                               : QVariant();
        case Tamanho:
            return l.concluida ? QVariant(l.tamanho) : QVariant();
        case Status:
            return l.textoStatus;
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() == Arquivo)
            return ImagemStatus(int(l.status));
        return {};
    case Qt::BackgroundRole:
        // The colour follows the end of the status text, so "12 REGISTROS COM ERROS!" takes the
        // error colour; an unfinished row takes none whatever its text.
        if (l.concluida && l.textoStatus.endsWith(QStringLiteral("COM ERROS!")))
            return corComErros();
        // Warnings take the palette's button colour, so they follow the current style.
        if (l.concluida && l.textoStatus.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        // These alignments match those in headerData, so each title lines up with its cells.
        if (index.column() == Registros || index.column() == Data)
            return int(Qt::AlignCenter);
        if (index.column() == Tamanho)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case StatusRole:
        return int(l.status);
    default:
        return {};
    }
}

QVariant ModeloStatus::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        static const char16_t *titulos[] = {u"Arquivo", u"Tipo de Arquivo", u"Registros", u"Data",
                                            u"Tamanho", u"Status",          u""};
        if (section >= 0 && section < NumColunas)
            return QString::fromUtf16(titulos[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        if (section == Registros || section == Data)
            return int(Qt::AlignCenter);
        if (section == Tamanho)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

void ModeloStatus::limpa()
{
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

void ModeloStatus::define(const std::vector<LinhaStatus> &linhas)
{
    beginResetModel();
    linhas_ = linhas;
    endResetModel();
}

void ModeloStatus::adiciona(const LinhaStatus &linha)
{
    const int row = int(linhas_.size());
    beginInsertRows({}, row, row);
    linhas_.push_back(linha);
    endInsertRows();
}

void ModeloStatus::conclui(const LinhaStatus &linha)
{
    // The search runs from the last row backwards, so a file started more than once updates its
    // newest row; only that row's cells are signalled as changed.
    for (int row = int(linhas_.size()) - 1; row >= 0; --row) {
        if (linhas_[size_t(row)].arquivo == linha.arquivo) {
            linhas_[size_t(row)] = linha;
            emit dataChanged(index(row, 0), index(row, NumColunas - 1));
            return;
        }
    }
    // A finished file with no row of its own is appended instead.
    adiciona(linha);
}

void ModeloStatus::removeUltima()
{
    // An empty list is left as it is, so removal with no rows does nothing.
    if (linhas_.empty())
        return;
    const int row = int(linhas_.size()) - 1;
    beginRemoveRows({}, row, row);
    linhas_.pop_back();
    endRemoveRows();
}

} // namespace tcerj::sigfis
