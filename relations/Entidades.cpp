/*
 * Holds the entity relationship grid and the helpers of the two entity lookups.
 * RelacionamentoEntidades reads TABEMPRESA into an in-memory vector. Only the CODAUDESP column can
 * be changed, through setData. Each row keeps two copies of the code: the edited one and the one
 * last read or saved (gravado). alteracoesPendentes compares the two, and salva writes only the
 * rows where they differ, in one transaction. It updates gravado only after the commit succeeds.
 * The lookup helpers build TabelaConsulta grids, fill them with fixed queries and turn a grid row
 * into EmpresaEscolhida or DestinoEscolhido.
 */
#include "relations/Entidades.h"

#include "config/Database.h"
#include "config/Sessao.h"
#include "util/Messages.h"

#include <QRegularExpression>
#include <QSqlError>

namespace tcerj {

// Uses the current session when there is one, passing erro to its conecta. Otherwise it uses the
// main named connection. On failure it returns a default-constructed, invalid QSqlDatabase, and
// sets *erro only when erro is not null.
QSqlDatabase conexaoAberta(QString *erro)
{
    if (sessaoAtual()) {
        if (!sessaoAtual()->conecta(erro))
            return QSqlDatabase();
        return sessaoAtual()->conexao();
    }
    // The false argument looks the connection up without opening it, so an already open connection
    // is reused and open() runs only when it is closed.
    QSqlDatabase database = QSqlDatabase::database(db::conexaoPrincipal, false);
    if (!database.isOpen() && !database.open()) {
        if (erro)
            *erro = db::errorText(database.lastError());
        return QSqlDatabase();
    }
    return database;
}

RelacionamentoEntidades::RelacionamentoEntidades(QObject *parent) : QAbstractTableModel(parent) {}

bool RelacionamentoEntidades::carrega(const QSqlDatabase &database, QString *erro)
{
    // The reset brackets the whole reload, and endResetModel runs on failure too. A failed query
    // therefore leaves views showing an empty grid.
    beginResetModel();
    linhas_.clear();
    db::Query q(database);
    const bool ok = q.exec(QStringLiteral("select * from TABEMPRESA order by EMPRESA"));
    if (ok) {
        while (q.next()) {
            Linha l;
            l.empresa = q.value(QStringLiteral("EMPRESA")).toInt();
            l.nome = q.text(QStringLiteral("NOME"));
            l.codAudesp = q.text(QStringLiteral("CODAUDESP"));
            // gravado starts equal to the code read, so a freshly loaded grid has zero pending
            // changes.
            l.gravado = l.codAudesp;
            linhas_.push_back(l);
        }
    } else if (erro) {
        *erro = q.errorString();
    }
    endResetModel();
    return ok;
}

int RelacionamentoEntidades::rowCount(const QModelIndex &parent) const
{
    // Flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(linhas_.size());
}

int RelacionamentoEntidades::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant RelacionamentoEntidades::data(const QModelIndex &index, int role) const
{
    // Negative rows are already excluded by isValid; this also guards rows beyond the vector.
    if (!index.isValid() || index.row() >= int(linhas_.size()))
        return QVariant();
    const Linha &l = linhas_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case ColEmpresa:
            // The entity number is given as text for both display and editing.
            return QString::number(l.empresa);
        case ColNome:
            return l.nome;
        case ColCodAudesp:
            return l.codAudesp;
        }
    }
    // Every column except the name is centred; the name keeps the view's default alignment.
    if (role == Qt::TextAlignmentRole && index.column() != ColNome)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant RelacionamentoEntidades::headerData(int section, Qt::Orientation orientation,
                                             int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case ColEmpresa:
            return QStringLiteral("Empresa");
        case ColNome:
            return QStringLiteral("Descrição da Unidade");
        case ColCodAudesp:
            return QStringLiteral("Código SIGIFS");
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RelacionamentoEntidades::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only CODAUDESP cells gain the editable flag; the other columns keep the base flags.
    if (index.isValid() && index.column() == ColCodAudesp)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RelacionamentoEntidades::codigoValido(const QString &codigo)
{
    // The whole string must be zero to nine digits. "" matches, which is how a code is cleared;
    // "12a" and "1234567890" do not match.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{0,9}$"));
    return digitos.match(codigo).hasMatch();
}

bool RelacionamentoEntidades::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != ColCodAudesp ||
        index.row() >= int(linhas_.size()))
        return false;
    // Trimmed before the check, so " 42 " is stored as "42". A refused value returns false, leaves
    // the row untouched and emits nothing.
    const QString codigo = value.toString().trimmed();
    if (!codigoValido(codigo))
        return false;
    linhas_[index.row()].codAudesp = codigo;
    emit dataChanged(index, index);
    return true;
}

bool RelacionamentoEntidades::codigoVazio(int linha) const
{
    // Rows out of range report false rather than empty.
    return linha >= 0 && linha < int(linhas_.size()) && linhas_[linha].codAudesp.isEmpty();
}

int RelacionamentoEntidades::alteracoesPendentes() const
{
    int n = 0;
    for (const Linha &l : linhas_)
        n += l.codAudesp != l.gravado ? 1 : 0;
    return n;
}

bool RelacionamentoEntidades::salva(const QSqlDatabase &database)
{
    // Used only for transaction begin and commit errors; a failed UPDATE is reported through
    // TrataErroBanco instead.
    const auto problema = [](const QString &texto) {
        messages().warning(
            QStringLiteral("Problemas ao salvar o Arquivo! O seguinte erro ocorreu: \"") + texto +
                QStringLiteral("\""),
            QStringLiteral("Atenção"));
    };
    db::Transaction transacao(database);
    QString erro;
    if (!transacao.begin(&erro)) {
        problema(erro);
        return false;
    }
    for (const Linha &l : linhas_) {
        // Unchanged rows are skipped. With nothing pending, the transaction just begins and
        // commits, and the success message is still shown.
        if (l.codAudesp == l.gravado)
            continue;
        db::Query update(database);
        // An empty code is written as NULL, the way the grid leaves a cleared field.
        const QVariant codigo =
            l.codAudesp.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.codAudesp);
        // The values are bound in the order of the placeholders: first the code, then the entity
        // number.
        if (!update.exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = ?"),
                         {codigo, l.empresa})) {
            // Returns before the loop that copies codes into gravado, so every typed code stays
            // pending and can be saved again.
            transacao.rollback();
            TrataErroBanco(update.errorString());
            return false;
        }
    }
    if (!transacao.commit(&erro)) {
        transacao.rollback();
        problema(erro);
        return false;
    }
    // Only after a successful commit does gravado take the new codes, which brings
    // alteracoesPendentes back to 0.
    for (Linha &l : linhas_)
        l.gravado = l.codAudesp;
    messages().information(QStringLiteral("Alteração Salva Com Sucesso!"),
                           QStringLiteral("Atenção"));
    return true;
}

TabelaConsulta *novaTabelaEmpresas(QObject *parent)
{
    // Each pair is a field name and its column title.
    return new TabelaConsulta({{QStringLiteral("EMPRESA"), QStringLiteral("Código")},
                               {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade")},
                               {QStringLiteral("CODAUDESP"), QStringLiteral("SIGFIS")}},
                              parent);
}

bool carregaEmpresas(TabelaConsulta &tabela, const QSqlDatabase &database, QString *erro)
{
    // Ordered by name, unlike the relationship grid, which is ordered by EMPRESA. The query has no
    // bound values.
    return tabela.carrega(database,
                          QStringLiteral("select EMPRESA, NOME, CODAUDESP, NOME_AUTORID, "
                                         "CPF_AUTORID from TABEMPRESA order by NOME"),
                          {}, erro);
}

EmpresaEscolhida empresaDaLinha(const TabelaConsulta &tabela, int linha)
{
    // NOME_AUTORID and CPF_AUTORID come from the query even though the grid does not show them as
    // columns.
    return {tabela.texto(linha, QStringLiteral("EMPRESA")),
            tabela.texto(linha, QStringLiteral("NOME")),
            tabela.texto(linha, QStringLiteral("NOME_AUTORID")),
            tabela.texto(linha, QStringLiteral("CPF_AUTORID")),
            tabela.texto(linha, QStringLiteral("CODAUDESP"))};
}

TabelaConsulta *novaTabelaDestinos(QObject *parent)
{
    return new TabelaConsulta({{QStringLiteral("COD"), QStringLiteral("Código")},
                               {QStringLiteral("DESTI"), QStringLiteral("Nome da Unidade")},
                               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")}},
                              parent);
}

bool carregaDestinos(TabelaConsulta &tabela, const QSqlDatabase &database,
                     const QString &codEntidade, QString *erro)
{
    // A code that is not a whole number, such as an empty box, empties the grid and counts as
    // success without querying.
    if (!db::isWholeNumber(codEntidade)) {
        tabela.limpa();
        return true;
    }
    // "order by 1,2" sorts by COD, then DESTI. The code is trimmed before toInt and bound to the
    // placeholder.
    return tabela.carrega(
        database,
        QStringLiteral(
            "SELECT   COD, DESTI, EMPRESA FROM   DESTINO WHERE   EMPRESA = ? order by 1,2 "),
        {codEntidade.trimmed().toInt()}, erro);
}

DestinoEscolhido destinoDaLinha(const TabelaConsulta &tabela, int linha)
{
    return {tabela.texto(linha, QStringLiteral("COD")),
            tabela.texto(linha, QStringLiteral("DESTI"))};
}

QString avisoEntidadeSemDestino()
{
    // "\r\r" separates the two paragraphs of the warning.
    return QStringLiteral("Entidade não contêm Unidade Destino cadastrada.") +
           QStringLiteral("\r\r") +
           QStringLiteral("Vá até o Compras > 05.Cadastro Auxiliares > 0504.Cadastro de Unidades e "
                          "Setores e insira "
                          "uma UNIDADE para esta Empresa!!");
}

} // namespace tcerj
