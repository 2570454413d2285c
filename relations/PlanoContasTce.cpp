/*
 * Keeps the TCE-RJ chart of accounts as two table models over a DataPacket loaded by carregaPlano.
 * CadastroPlanoTce is the editable register. It filters the packet to one exercise and maps grid
 * rows to packet rows through ordem_, so sorting, inserting and deleting only reorder or patch
 * that vector. It writes the whole packet back to the file in exclui and salva. ConsultaPlanoTce
 * is the read-only lookup: it copies the exercise's accounts into contas_, keeping each code once,
 * and filters them through visiveis_. escolhe lets only analytic accounts be picked.
 */
#include "relations/PlanoContasTce.h"

#include "config/RelationshipFiles.h"
#include "util/Messages.h"

#include <QCollator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace tcerj {

namespace {

const QString tituloAtencao = QStringLiteral("Atenção");
const QString tituloErro = QStringLiteral("Erro");

// Field of the file behind each column of the register.
const char *const camposCadastro[] = {"ANO",        "CODIGO",     "DESCRICAO",  "SEQ", "ATRIB",
                                      "FONCODIGO1", "FONCODIGO2", "DESCRCONTA", "TIPO"};
// Titles shown in the grid header, in the same order as camposCadastro and the Coluna enum.
const char *const titulosCadastro[] = {"Ano",
                                       "Código",
                                       "Descrição",
                                       "Seq.",
                                       "Atrib.",
                                       "C.Corr. 1",
                                       "C.Corr. 2",
                                       "Descrição da Conta Corrente",
                                       "Sint.=(0) / Anal.=(1)"};

// Loads a chart file and checks that it has the fields the windows read.
bool carregaPlano(DataPacket &plano, const QString &arquivo, QString *erro)
{
    // On a read failure the packet's own error text is passed on, and the caller decides what to
    // show.
    if (!plano.loadFromFile(arquivo)) {
        if (erro)
            *erro = plano.errorString();
        return false;
    }
    // Only these four fields are required. The register's other columns (SEQ, ATRIB, FONCODIGO1/2,
    // DESCRCONTA) may be absent from the file.
    for (const char *campo : {"ANO", "CODIGO", "DESCRICAO", "TIPO"}) {
        if (plano.fieldIndex(QLatin1String(campo)) < 0) {
            if (erro)
                *erro = QStringLiteral("O arquivo \"%1\" não tem o campo %2: não é um Plano de "
                                       "Contas do TCE.")
                            .arg(QFileInfo(arquivo).fileName(), QLatin1String(campo));
            return false;
        }
    }
    return true;
}

} // namespace

// Wraps the text in single quotes and doubles any inner quote. For example, "2013" becomes '2013',
// so the filter reads ANO = '2013'.
QString textoFiltro(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString avisoPlanoTceVazio()
{
    return QStringLiteral("Plano de Contas não encontrado!!") + QStringLiteral("\r") +
           QStringLiteral(
               "Necessário importa-lo através do Menu \"Utilitários\" > \"ImportarXLS\".") +
           QStringLiteral("\r\r") +
           QStringLiteral("Obs.: A importação é feita através de um arquivo xls que contem os "
                          "dados do plano de conta e outras informações. Caso o exercicio não "
                          "estiver presente, será necessário acessar o site do tribunal e incluir "
                          "as informações manualmente o xls para depois importa-lo.");
}

QString avisoContaSintetica()
{
    return QStringLiteral("CONTAS do Tipo \"0\" não podem Receber Lançamento.!");
}

// --- register ---------------------------------------------------------------

CadastroPlanoTce::CadastroPlanoTce(QObject *parent) : QAbstractTableModel(parent) {}

// The reset brackets the whole reload so views never see ordem_ and plano_ out of step.
bool CadastroPlanoTce::abre(const QString &arquivo, const QString &exercicio, QString *erro)
{
    beginResetModel();
    arquivo_ = arquivo;
    exercicio_ = exercicio;
    ordem_.clear();
    DataPacket plano;
    const bool ok = carregaPlano(plano, arquivo, erro);
    // On failure the grid is backed by an empty packet with the chart's fields, so later setData
    // or insere calls still find their fields.
    plano_ = ok ? std::move(plano) : DataPacket(camposPlanoContas());
    if (ok) {
        // Sorting by CODIGO before filtering gives the identity order built in mostraExercicio its
        // CODIGO order.
        plano_.sort(QStringLiteral("CODIGO"));
        mostraExercicio();
    }
    endResetModel();
    return ok;
}

void CadastroPlanoTce::mostraExercicio()
{
    // After the filter, packet row numbers count only the exercise's rows. ordem_ becomes 0..n-1,
    // a one-to-one map from grid row to filtered packet row.
    plano_.setFilter(QStringLiteral("ANO = ") + textoFiltro(exercicio_));
    ordem_.resize(plano_.rowCount());
    std::iota(ordem_.begin(), ordem_.end(), 0);
}

int CadastroPlanoTce::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ordem_.size());
}

int CadastroPlanoTce::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant CadastroPlanoTce::data(const QModelIndex &index, int role) const
{
    // The column check keeps camposCadastro from being read past its nine entries.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= NumColunas)
        return QVariant();
    // Each grid row is translated through ordem_ to its packet row, so the grid order can differ
    // from the packet order.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return plano_.text(linhaPacote(index.row()), QLatin1String(camposCadastro[index.column()]));
    // Centred columns are the short code-like ones. Codes and descriptions keep the default
    // alignment.
    if (role == Qt::TextAlignmentRole &&
        (index.column() == ColAno || index.column() == ColSeq || index.column() == ColAtrib ||
         index.column() == ColTipo || index.column() == ColFonCodigo1 ||
         index.column() == ColFonCodigo2))
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant CadastroPlanoTce::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < NumColunas)
        return QString::fromUtf8(titulosCadastro[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CadastroPlanoTce::flags(const QModelIndex &index) const
{
    // Every valid cell is editable, including ANO, so a row can be moved to another exercise by
    // typing.
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool CadastroPlanoTce::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    QString texto = value.toString().trimmed();
    // TIPO accepts only "0", "1" or blank. Anything else, such as "2", is refused before the
    // packet is touched.
    if (index.column() == ColTipo && !texto.isEmpty() && texto != u"0" && texto != u"1")
        return false;
    // CODIGO is stored upper-cased, so a typed " 1a.2 " is kept as "1A.2".
    if (index.column() == ColCodigo)
        texto = texto.toUpper();
    // A blank entry is stored as a null value, not as an empty string.
    const QVariant valor = texto.isEmpty() ? QVariant() : QVariant(texto);
    if (!plano_.setValue(linhaPacote(index.row()), QLatin1String(camposCadastro[index.column()]),
                         valor))
        return false;
    emit dataChanged(index, index);
    return true;
}

void CadastroPlanoTce::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= NumColunas)
        return;
    const QString campo = QLatin1String(camposCadastro[column]);
    // SEQ and ATRIB compare as integers. All other columns use a numeric-aware collator, so "2"
    // sorts before "10" in text columns too.
    const bool numero = column == ColSeq || column == ColAtrib;
    QCollator collator;
    collator.setNumericMode(true);
    emit layoutAboutToBeChanged();
    // The persistent indexes and the old order are saved so that selections and the current cell
    // can be moved to their rows' new positions after the sort.
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> anterior = ordem_;
    std::stable_sort(ordem_.begin(), ordem_.end(), [&](int a, int b) {
        const QVariant va = plano_.value(a, campo), vb = plano_.value(b, campo);
        int c = 0;
        // An empty (invalid) value is treated as smaller than any value. Empty cells come first
        // when ascending and last when descending.
        if (!va.isValid() || !vb.isValid())
            c = int(va.isValid()) - int(vb.isValid());
        else if (numero)
            c = va.toLongLong() < vb.toLongLong() ? -1 : (va.toLongLong() > vb.toLongLong());
        else
            c = collator.compare(va.toString(), vb.toString());
        // The stable sort keeps rows with equal keys in their previous grid order.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QModelIndexList depois;
    for (const QModelIndex &i : antes) {
        // Each persistent index is mapped old grid row → packet row → that packet row's new grid
        // position.
        const int pacote = anterior.at(i.row());
        const auto pos = std::find(ordem_.begin(), ordem_.end(), pacote) - ordem_.begin();
        depois << index(int(pos), i.column());
    }
    changePersistentIndexList(antes, depois);
    emit layoutChanged();
}

int CadastroPlanoTce::insere(int linha)
{
    // A position past the last row, or negative, appends at the end. For 5 rows, insere(9) inserts
    // at 5.
    if (linha < 0 || linha > rowCount())
        linha = rowCount();
    beginInsertRows(QModelIndex(), linha, linha);
    const int nova = plano_.appendRow();
    // The new packet row is placed at the requested grid position, not in sort order, so it stays
    // where the user put it.
    ordem_.insert(ordem_.begin() + linha, nova);
    endInsertRows();
    return linha;
}

bool CadastroPlanoTce::exclui(int linha)
{
    if (linha < 0 || linha >= rowCount())
        return false;
    const int pacote = linhaPacote(linha);
    const QString codigo = plano_.text(pacote, QStringLiteral("CODIGO"));
    if (!messages().question(QStringLiteral("Deseja realmente excluir o registro: \"") + codigo +
                                 QStringLiteral("\" ") + QStringLiteral("\r") +
                                 QStringLiteral("Confirma?"),
                             false, QStringLiteral("Excluir?")))
        return false;
    // The deletion is tried on a copy. If the write fails, plano_ and ordem_ stay untouched. The
    // copy also carries any unsaved edits of other rows, so they are written along with the
    // deletion.
    DataPacket semALinha = plano_;
    semALinha.removeRow(pacote);
    if (!semALinha.saveToFile(arquivo_)) {
        messages().error(QStringLiteral("Erro ao Excluir o Registro. Processo Cancelado!"),
                         tituloErro);
        return false;
    }
    beginRemoveRows(QModelIndex(), linha, linha);
    plano_ = std::move(semALinha);
    ordem_.erase(ordem_.begin() + linha);
    // Removing packet row p shifts later packet rows down by one. For example, with p = 3, entries
    // 4 and 7 become 3 and 6, keeping ordem_ aligned with the new packet.
    for (int &r : ordem_) {
        if (r > pacote)
            --r;
    }
    endRemoveRows();
    messages().information(QStringLiteral("Registro Excluído com Sucesso!"), tituloAtencao);
    return true;
}

bool CadastroPlanoTce::salva()
{
    // Saving requires an existing file, so a register that was never opened cannot create one.
    if (arquivo_.isEmpty() || !QFileInfo::exists(arquivo_)) {
        messages().warning(
            QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."),
            tituloAtencao);
        return false;
    }
    if (!plano_.saveToFile(arquivo_)) {
        messages().error(QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"),
                         tituloErro);
        return false;
    }
    // Rows typed with another exercise (or none) leave the view once saved.
    beginResetModel();
    // Re-applying the exercise filter also drops any custom sort: the grid returns to packet
    // order.
    mostraExercicio();
    endResetModel();
    messages().information(QStringLiteral("Arquivo Salvo com Sucesso!"), tituloAtencao);
    return true;
}

QString CadastroPlanoTce::textoLinhaAtual(int linha)
{
    return QStringLiteral(" Nº da Linha Atual: ") +
           QStringLiteral("%1").arg(linha + 1, 6, 10, QLatin1Char('0'));
}

// --- lookup -----------------------------------------------------------------

ConsultaPlanoTce::ConsultaPlanoTce(QObject *parent) : QAbstractTableModel(parent) {}

// contas_ and visiveis_ are cleared first, so a failed load leaves an empty lookup rather than the
// previous chart.
bool ConsultaPlanoTce::abre(const QString &arquivo, const QString &exercicio,
                            const QString &copiaTemporaria, QString *erro)
{
    beginResetModel();
    contas_.clear();
    visiveis_.clear();
    DataPacket plano;
    const bool ok = carregaPlano(plano, arquivo, erro);
    // A filter that setFilter rejects is handled like an exercise with no rows: contas_ stays
    // empty and the user gets avisoPlanoTceVazio.
    if (ok && plano.setFilter(QStringLiteral(" ANO = ") + textoFiltro(exercicio))) {
        QSet<QString> vistos;
        // The copy holds only ANO, CODIGO, DESCRICAO and TIPO, with ANO set to the requested
        // exercise.
        DataPacket copia(camposEspecificacao());
        for (int r = 0; r < plano.rowCount(); ++r) {
            ContaTce c{plano.text(r, QStringLiteral("CODIGO")),
                       plano.text(r, QStringLiteral("TIPO")),
                       plano.text(r, QStringLiteral("DESCRICAO"))};
            if (vistos.contains(c.codigo))
                continue; // the first row of a code wins
            vistos.insert(c.codigo);
            copia.appendRow({{QStringLiteral("ANO"), exercicio},
                             {QStringLiteral("CODIGO"), c.codigo},
                             {QStringLiteral("DESCRICAO"), c.descricao},
                             {QStringLiteral("TIPO"), c.tipo}});
            contas_.push_back(std::move(c));
        }
        // The copy is a convenience for whoever looks at the folder; the
        // lookup works on what it holds in memory.
        if (!copiaTemporaria.isEmpty())
            copia.saveToFile(copiaTemporaria);
    }
    visiveis_.resize(contas_.size());
    // Right after loading, every account is visible, in file order.
    std::iota(visiveis_.begin(), visiveis_.end(), 0);
    endResetModel();
    // The empty-chart notice comes after endResetModel, so the view is already consistent while
    // the message box is open.
    if (ok && contas_.empty())
        messages().information(avisoPlanoTceVazio(), tituloAtencao);
    return ok;
}

void ConsultaPlanoTce::filtra(const QString &texto, bool somenteAnaliticas)
{
    // The space-stripped copy only decides whether the search is blank: a text of spaces alone
    // shows everything. The match itself uses the text as typed, spaces included.
    QString semEspacos = texto;
    semEspacos.remove(QLatin1Char(' '));
    const QString procura = texto.toUpper();
    beginResetModel();
    visiveis_.clear();
    for (int i = 0; i < int(contas_.size()); ++i) {
        const ContaTce &c = contas_[size_t(i)];
        // Accounts with an empty TIPO also fail the analytic filter.
        if (somenteAnaliticas && c.tipo != u"1")
            continue;
        // Descriptions are upper-cased before matching but codes are not. With texto "rec", the
        // search "REC" finds description "Receita"; codes match only the upper-cased text
        // literally.
        if (!semEspacos.isEmpty() && !c.descricao.toUpper().contains(procura) &&
            !c.codigo.contains(procura))
            continue;
        visiveis_.push_back(i);
    }
    endResetModel();
}

QString ConsultaPlanoTce::textoContagem() const
{
    return QString::number(visiveis_.size()) + QStringLiteral(" Registro Encontrados");
}

ContaTce ConsultaPlanoTce::conta(int linha) const
{
    // Out-of-range rows give an empty ContaTce, which escolhe then treats as synthetic.
    if (linha < 0 || linha >= int(visiveis_.size()))
        return {};
    return contas_.at(size_t(visiveis_[size_t(linha)]));
}

std::optional<ContaTce> ConsultaPlanoTce::escolhe(int linha) const
{
    if (linha < 0 || linha >= int(visiveis_.size()))
        return std::nullopt;
    ContaTce c = conta(linha);
    // Any TIPO other than "1", blank included, is refused as synthetic.
    if (c.tipo != u"1") {
        messages().information(avisoContaSintetica(), tituloAtencao);
        return std::nullopt;
    }
    return c;
}

int ConsultaPlanoTce::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(visiveis_.size());
}

int ConsultaPlanoTce::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant ConsultaPlanoTce::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const ContaTce c = conta(index.row());
        // Only column 0 shows the code. Any other column shows the description.
        return index.column() == ColCodigo ? c.codigo : c.descricao;
    }
    return QVariant();
}

QVariant ConsultaPlanoTce::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == ColCodigo ? QStringLiteral("CONTAS") : QStringLiteral("DESCRIÇÃO");
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tcerj
