/*
 * Presents a ListaTCE as a read-only Qt table model whose columns come from the Coluna list passed
 * in. Loading and searching reset the model around the ListaTCE call. sort reorders the underlying
 * data inside a layout change. Factory functions build the two grid layouts, and listagemItens
 * builds a report from the rows the grid holds, in their current order.
 */
#include "relations/ItensTCE.h"
#include "config/ArquivosInstalacao.h"

namespace tcerj {

using namespace tcerj::report;

TabelaListaTCE::TabelaListaTCE(QList<Coluna> colunas, QObject *parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas))
{}

bool TabelaListaTCE::carrega(const QString &arquivo, const QString &exercicio,
                             const QString &pastaTD, QString *erro)
{
    beginResetModel();
    // The reset wraps the load, so views read the new row count even when loading fails.
    const bool ok = lista_.carrega(arquivo, exercicio, pastaTD, erro);
    endResetModel();
    return ok;
}

void TabelaListaTCE::pesquisa(const QString &texto)
{
    beginResetModel();
    lista_.pesquisa(texto);
    endResetModel();
}

QString TabelaListaTCE::texto(int linha, const QString &campo) const
{
    // A row out of range or a field the data lacks gives an empty string; values are trimmed.
    if (linha < 0 || linha >= lista_.dados().rowCount() || lista_.dados().fieldIndex(campo) < 0)
        return QString();
    return lista_.dados().text(linha, campo).trimmed();
}

QString TabelaListaTCE::contagem() const
{
    // Counts the rows held now, so after a search it counts only the matches.
    return QString::number(rowCount()) + QStringLiteral(" Registro Encontrados");
}

bool TabelaListaTCE::semLancamento(int linha) const
{
    // TIPO is compared after trimming, so " 0" also counts.
    return texto(linha, QStringLiteral("TIPO")) == QStringLiteral("0");
}

int TabelaListaTCE::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lista_.dados().rowCount();
}

int TabelaListaTCE::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant TabelaListaTCE::data(const QModelIndex &index, int role) const
{
    // The row is checked inside texto; only the column is checked here.
    if (!index.isValid() || index.column() >= colunas_.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return texto(index.row(), colunas_[index.column()].campo);
    // Each column's own alignment, left and vertically centred unless the Coluna sets another.
    if (role == Qt::TextAlignmentRole)
        return int(colunas_[index.column()].alinhamento);
    return QVariant();
}

QVariant TabelaListaTCE::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < colunas_.size())
        return colunas_[section].titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TabelaListaTCE::sort(int column, Qt::SortOrder order)
{
    // Sections outside the column list are ignored.
    if (column < 0 || column >= colunas_.size())
        return;
    // Only the order changes, not the row count, so a layout change is signalled instead of a
    // reset.
    emit layoutAboutToBeChanged();
    lista_.dados().sort(colunas_[column].campo, order);
    emit layoutChanged();
}

QString arquivoItens(ListaItens lista)
{
    // Any value other than Receita gives the expenditure file.
    return lista == ListaItens::Receita ? arquivos::especificacaoReceita
                                        : arquivos::especificacaoDespesa;
}

TabelaListaTCE *novaTabelaItens(QObject *parent)
{
    return new TabelaListaTCE({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")},
                               {QStringLiteral("TIPO"), QStringLiteral("LANÇ."), Qt::AlignCenter}},
                              parent);
}

TabelaListaTCE *novaTabelaFontes(QObject *parent)
{
    return new TabelaListaTCE({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")}},
                              parent);
}

Report listagemItens(ListaItens lista, const TabelaListaTCE &tabela)
{
    Report r;
    r.name = lista == ListaItens::Receita
                 ? QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCE - RJ")
                 : QStringLiteral("TABELA DA ESPECIFICAÇÃO DA DESPESA  -  TCE - RJ");
    r.paper = Paper::A4;
    r.margins = QMarginsF(10, 10, 6.35, 6.35);
    r.noData = NoData::BlankPage;
    // w is the printable width: the paper width minus the left and right margins. Every horizontal
    // position below derives from it.
    const double w = paperSize(r.paper, false).width() - r.margins.left() - r.margins.right();
    const Font normal{8};
    const Font negrito{8, true};
    const auto meio = Qt::AlignLeft | Qt::AlignVCenter;
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    // The code column sits at the left and TIPO at the right, and the description takes the rest.
    // With w of 190, for example, the description is 190 − 32 − 14 = 144 wide.
    const double larguraCodigo = 32;
    const double larguraTipo = 14;

    // Inside the 20-unit band: the title from 0 to 7, the page counter at the right from 7 to 11,
    // a rule at 12, the column titles from 13 to 19 and a closing rule at 19.5.
    r.pageHeader.height = 20;
    r.pageHeader.items = {
        text(QRectF(0, 0, w, 7), r.name, Font{11, true}, centro),
        systemValue(QRectF(w - 40, 7, 40, 4), System::PageOfCount, normal),
        line(QRectF(0, 12, w, 0), 0.3),
        text(QRectF(0, 13, larguraCodigo, 6), QStringLiteral("CÓDIGO"), negrito, meio),
        text(QRectF(larguraCodigo, 13, w - larguraCodigo - larguraTipo, 6),
             QStringLiteral("DESCRIÇÃO"), negrito, meio),
        text(QRectF(w - larguraTipo, 13, larguraTipo, 6), QStringLiteral("LANÇ."), negrito, centro),
        line(QRectF(0, 19.5, w, 0), 0.3),
    };

    r.detail.height = 4.5;
    // A memo field for the description. It is 2 units narrower than the gap between the columns,
    // leaving space before TIPO.
    Item descricao = memo(QRectF(larguraCodigo, 0.3, w - larguraCodigo - larguraTipo - 2, 4),
                          QStringLiteral("DESCRICAO"), normal);
    r.detail.items = {
        field(QRectF(0, 0.3, larguraCodigo, 4), QStringLiteral("CODIGO"), normal, meio),
        descricao,
        field(QRectF(w - larguraTipo, 0.3, larguraTipo, 4), QStringLiteral("TIPO"), normal, centro),
    };

    r.pageFooter.height = 5;
    r.pageFooter.items = {line(QRectF(0, 2, w, 0), 0.3)};

    // One report row per grid row, in the grid's present order, so a searched or sorted grid
    // prints as shown. The keys match the field names used by the detail items.
    for (int linha = 0; linha < tabela.rowCount(); ++linha) {
        r.rows.push_back(Row{
            {QStringLiteral("CODIGO"), tabela.texto(linha, QStringLiteral("CODIGO"))},
            {QStringLiteral("DESCRICAO"), tabela.texto(linha, QStringLiteral("DESCRICAO"))},
            {QStringLiteral("TIPO"), tabela.texto(linha, QStringLiteral("TIPO"))},
        });
    }
    return r;
}

} // namespace tcerj
