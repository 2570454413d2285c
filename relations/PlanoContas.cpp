/*
 * Keeps a working copy of the local chart of accounts, each account paired with a TCE code, and
 * serves it to a grid as a table model. abre loads the exercise's TCE chart into tce_, rebuilds
 * the copy from the database and writes it to file. Later edits, lookup choices and imports change
 * the copy and rewrite that file; only salva writes codes back to CONPLA_TCE. The view filter is
 * kept in filtro_ and is applied again after any step that widens the copy. Long steps report
 * through an optional EsperaPlano, and a scoped wrapper ends the wait.
 */
#include "relations/PlanoContas.h"

#include "config/Database.h"
#include "relations/PlanoContasTce.h"
#include "util/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace tcerj {

namespace {

const QString tituloAtencao = QStringLiteral("Atenção");
const QString tituloErro = QStringLiteral("Erro");

const QString campoBalco = QStringLiteral("BALCO");
const QString campoTitco = QStringLiteral("TITCO");
const QString campoCodigo = QStringLiteral("CODIGO_TCE");
const QString campoTipo = QStringLiteral("TIPO");
const QString campoErro = QStringLiteral("ERRO");

const QString sqlPlano =
    QStringLiteral("SELECT DISTINCT A.BALCO, A.TITCO, A.CODIGO_TCE, A.TIPO FROM CONPLA_TCE A "
                   "LEFT JOIN CONDIA_TCE B ON B.BALCO = A.BALCO LEFT JOIN DESCON C ON C.BALCO = "
                   "A.BALCO");

// Rows listed in a message at most; the rest are counted.
constexpr int maxLinhasListadas = 30;

// Ends a wait on every way out of a step.
class EsperaAtiva {
public:
    // A null EsperaPlano turns every call into a no-op, so steps run the same way when no wait is
    // set.
    explicit EsperaAtiva(EsperaPlano *espera) : espera_(espera)
    {
        if (espera_)
            espera_->inicia();
    }
    ~EsperaAtiva() { termina(); }
    void progresso(int atual, int total)
    {
        if (espera_)
            espera_->progresso(atual, total);
    }
    // The pointer is cleared after ending, so an early call before a message box and the later
    // destructor call end the wait only once.
    void termina()
    {
        if (espera_)
            espera_->termina();
        espera_ = nullptr;
    }

private:
    EsperaPlano *espera_;
};

QString nomeArquivo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

QString nadaAlterado()
{
    return QStringLiteral("\r\rNenhum código foi alterado.");
}

} // namespace

QString avisoPlanoTceNaoEncontrado()
{
    return QStringLiteral("Plano de Contas do TCE não encontrado.") + QStringLiteral("\r") +
           QStringLiteral("Necessário Importa-lo novamente ou digita-lo manualmente!");
}

// The copy starts with the config field layout, so the model has known fields and zero rows before
// abre runs.
RelacionamentoPlanoContas::RelacionamentoPlanoContas(QObject *parent)
    : QAbstractTableModel(parent), copia_(camposConfigPlano())
{}

QString RelacionamentoPlanoContas::arquivoCopia() const
{
    return ArquivoNaPasta(pastas_.dados, arquivos::configPlanoContas);
}

QString RelacionamentoPlanoContas::arquivoModelo() const
{
    return ArquivoNaPasta(pastas_.tabelas, arquivos::planoPadrao);
}

bool RelacionamentoPlanoContas::abre(const QSqlDatabase &database, const PastasPlanoContas &pastas,
                                     const QString &exercicio, QString *erro)
{
    // The reset happens before anything can fail, so a failed opening leaves an empty grid,
    // aberto_ false and no TCE codes.
    beginResetModel();
    pastas_ = pastas;
    exercicio_ = exercicio;
    filtro_ = Filtro();
    aberto_ = false;
    copia_ = DataPacket(camposConfigPlano());
    tce_.clear();
    endResetModel();

    // 1. The TCE chart of the exercise.
    const QString arquivoTce = ArquivoNaPasta(pastas_.dados, arquivos::planoContas);
    if (!QFileInfo::exists(arquivoTce)) {
        messages().information(avisoPlanoTceNaoEncontrado(), tituloAtencao);
        return false;
    }
    DataPacket plano;
    // A failed load, a missing CODIGO or TIPO column, or a rejected ANO filter is shown to the
    // user with the file name and the packet's error text; *erro is left untouched.
    if (!plano.loadFromFile(arquivoTce) || plano.fieldIndex(QStringLiteral("CODIGO")) < 0 ||
        plano.fieldIndex(QStringLiteral("TIPO")) < 0 ||
        !plano.setFilter(QStringLiteral(" ANO = ") + textoFiltro(exercicio_))) {
        messages().warning(QStringLiteral("O Plano de Contas do TCE não pôde ser lido:\r\r") +
                               nomeArquivo(arquivoTce) + QStringLiteral("\r\r") +
                               plano.errorString(),
                           tituloAtencao);
        return false;
    }
    // Only the first row of each CODIGO is kept; later rows of the exercise with the same code are
    // ignored.
    for (int r = 0; r < plano.rowCount(); ++r) {
        const QString codigo = plano.text(r, QStringLiteral("CODIGO"));
        if (!tce_.contains(codigo))
            tce_.insert(codigo, {plano.text(r, QStringLiteral("TIPO")),
                                 plano.text(r, QStringLiteral("DESCRICAO"))});
    }

    // 2-4. The working copy rebuilt from the database.
    {
        // The wait ends when this block closes, before the question below is asked.
        EsperaAtiva espera(espera_);
        beginResetModel();
        const bool ok = reconstroi(database, erro);
        endResetModel();
        if (!ok)
            return false;
    }
    // Set only after the copy has been rebuilt and written to file.
    aberto_ = true;

    // 5. A database without any code is offered the standard model.
    bool semCodigo = false;
    // If this query fails, abre returns false even though aberto_ is already true and the copy is
    // loaded.
    if (!semCodigoSalvo(database, &semCodigo, erro))
        return false;
    if (semCodigo &&
        messages().question(QStringLiteral("Plano de Contas não Parametrizado") +
                                QStringLiteral("\r") +
                                QStringLiteral("Deseja parametrizar pelo nosso modelo?"),
                            false, tituloAtencao)) {
        bool importado = false;
        {
            EsperaAtiva espera(espera_);
            // The import has its own block, so its wait has ended before salva starts a wait of
            // its own.
            importado = importa(arquivoModelo());
        }
        if (importado)
            salva(database);
    }
    return true;
}

bool RelacionamentoPlanoContas::reconstroi(const QSqlDatabase &database, QString *erro)
{
    db::Query q(database);
    if (!q.exec(sqlPlano)) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    // Whatever the file held (an older structure without ERRO, another
    // database's accounts), the copy is made anew from the database; an
    // empty chart gives an empty copy.
    copia_ = DataPacket(camposConfigPlano());
    while (q.next()) {
        const QString balco = q.text(0);
        // DISTINCT covers four columns, so the joins can still return one BALCO several times.
        // Each repeat overwrites the same row, and the last row read wins.
        int linha = linhaDoBalco(balco);
        if (linha < 0)
            linha = copia_.appendRow();
        const QString codigo = q.text(2);
        copia_.setValue(linha, campoBalco, balco);
        copia_.setValue(linha, campoTitco, q.text(1));
        copia_.setValue(linha, campoCodigo, codigo);
        // A source value of "S", ignoring case and surrounding blanks, becomes TIPO "0", which
        // sintetica treats as a synthetic account. Any other value, empty included, becomes "1".
        copia_.setValue(linha, campoTipo,
                        q.text(3).trimmed().toUpper() == u"S" ? QStringLiteral("0")
                                                              : QStringLiteral("1"));
        // ERRO is checked against tce_, which is why abre fills tce_ before rebuilding.
        copia_.setValue(linha, campoErro, codigoComErro(codigo));
    }
    // If writing the sorted copy fails, reconstroi fails, and so does abre.
    copia_.sort(campoBalco);
    return gravaCopia(erro);
}

bool RelacionamentoPlanoContas::gravaCopia(QString *erro)
{
    // When erro is given, the failure text goes back to the caller and is not shown; when it is
    // not, the user sees it at once.
    if (copia_.saveToFile(arquivoCopia()))
        return true;
    const QString texto = QStringLiteral("Não foi possível gravar o arquivo:\r\r") +
                          nomeArquivo(arquivoCopia()) + QStringLiteral("\r\r") +
                          copia_.errorString();
    if (erro)
        *erro = texto;
    else
        messages().warning(texto, tituloAtencao);
    return false;
}

bool RelacionamentoPlanoContas::semCodigoSalvo(const QSqlDatabase &database, bool *semCodigo,
                                               QString *erro)
{
    db::Query q(database);
    // Only NULL is excluded, so a row whose CODIGO_TCE is an empty string counts as a saved code.
    if (!q.exec(sqlPlano + QStringLiteral(" WHERE A.CODIGO_TCE IS NOT NULL "))) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    *semCodigo = !q.next();
    return true;
}

int RelacionamentoPlanoContas::linhaDoBalco(const QString &balco) const
{
    return copia_.locate(campoBalco, {balco});
}

// --- validity ---------------------------------------------------------------

bool RelacionamentoPlanoContas::codigoComErro(const QString &codigo) const
{
    // An empty code is not an error; a code missing from tce_ is one; a code present with tipo "0"
    // is one; a code present with any other tipo is not.
    if (codigo.isEmpty())
        return false;
    const auto it = tce_.constFind(codigo);
    return it == tce_.constEnd() || it->tipo == u"0";
}

bool RelacionamentoPlanoContas::descricaoTce(const QString &codigo, QString *descricao) const
{
    const auto it = tce_.constFind(codigo);
    if (it == tce_.constEnd())
        return false;
    if (descricao)
        *descricao = it->descricao;
    return true;
}

// --- view -------------------------------------------------------------------

QString RelacionamentoPlanoContas::expressaoFiltro(const Filtro &filtro)
{
    QStringList condicoes;
    // With semRelacionamento, analiticas and the search "1.1", the result is the no-code condition
    // AND (TIPO = '1') AND the CODIGO_TCE/BALCO LIKE pair over textoFiltro("%1.1%"). With every
    // flag off and no search, it is an empty string.
    const QString semCodigo = QStringLiteral("((CODIGO_TCE IS NULL) OR (CODIGO_TCE = ''))");
    const QString invalida = QStringLiteral("(ERRO = TRUE)");
    if (filtro.semRelacionamento && filtro.invalidas)
        condicoes << QLatin1Char('(') + semCodigo + QStringLiteral(" OR ") + invalida +
                         QLatin1Char(')');
    else if (filtro.semRelacionamento)
        condicoes << semCodigo;
    else if (filtro.invalidas)
        condicoes << invalida;
    if (filtro.analiticas)
        condicoes << QStringLiteral("(TIPO = '1')");
    // A search of blanks only adds no condition.
    const QString pesquisa = filtro.pesquisa.trimmed();
    if (!pesquisa.isEmpty()) {
        // The typed text is a quoted value of the expression, never part of it.
        const QString contem = textoFiltro(QLatin1Char('%') + pesquisa + QLatin1Char('%'));
        condicoes << QStringLiteral("((CODIGO_TCE LIKE ") + contem +
                         QStringLiteral(") OR (BALCO LIKE ") + contem + QStringLiteral("))");
    }
    return condicoes.join(QStringLiteral(" AND "));
}

void RelacionamentoPlanoContas::filtra(const Filtro &filtro)
{
    filtro_ = filtro;
    reaplicaFiltro();
}

void RelacionamentoPlanoContas::reaplicaFiltro()
{
    beginResetModel();
    // The row set changes with the filter, so views are told with a full reset.
    copia_.setFilter(expressaoFiltro(filtro_), true);
    endResetModel();
}

void RelacionamentoPlanoContas::mudaExibicao(const QSqlDatabase &database, const Filtro &filtro)
{
    // This only asks once the window is open. On No, edits are still in the written copy file but
    // not in the database.
    if (aberto_ &&
        messages().question(
            QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"), false,
            tituloAtencao))
        salva(database);
    filtra(filtro);
}

QString RelacionamentoPlanoContas::textoContagem() const
{
    return QString::number(copia_.rowCount()) + QStringLiteral(" Registro Encontrados...");
}

// --- grid -------------------------------------------------------------------

int RelacionamentoPlanoContas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : copia_.rowCount();
}

int RelacionamentoPlanoContas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant RelacionamentoPlanoContas::data(const QModelIndex &index, int role) const
{
    // Rows past the filtered count yield nothing in every role.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case ColBalco:
            return balco(index.row());
        case ColCodigoTce:
            return codigoTce(index.row());
        case ColTitco:
            return titco(index.row());
        case ColTipo:
            // TIPO is shown as stored, "0" or "1".
            return copia_.text(index.row(), campoTipo);
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == ColTipo)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant RelacionamentoPlanoContas::headerData(int section, Qt::Orientation orientation,
                                               int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case ColBalco:
            return QStringLiteral("BALCO");
        case ColCodigoTce:
            return QStringLiteral("TCE - SIGFIS");
        case ColTitco:
            return QStringLiteral("DESCRIÇÃO");
        case ColTipo:
            return QStringLiteral("TIPO");
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RelacionamentoPlanoContas::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the code column is editable, and only on analytic rows.
    if (index.isValid() && index.column() == ColCodigoTce && !sintetica(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool RelacionamentoPlanoContas::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != ColCodigoTce ||
        index.row() >= rowCount() || sintetica(index.row()))
        return false;
    const QString codigo = value.toString().trimmed();
    // A code longer than 255 characters after trimming is refused, and the cell keeps its old
    // value.
    if (codigo.size() > 255)
        return false;
    // An unchanged code reports success without rewriting the file or emitting a signal.
    if (codigo == codigoTce(index.row()))
        return true;
    copia_.setValue(index.row(), campoCodigo, codigo);
    // A typed code is kept even when it is not in the chart; only ERRO records that.
    copia_.setValue(index.row(), campoErro, codigoComErro(codigo));
    // The result is ignored; a write failure has already been shown by gravaCopia.
    gravaCopia();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), NumColunas - 1));
    return true;
}

QString RelacionamentoPlanoContas::balco(int linha) const
{
    return copia_.text(linha, campoBalco);
}

QString RelacionamentoPlanoContas::titco(int linha) const
{
    return copia_.text(linha, campoTitco);
}

QString RelacionamentoPlanoContas::codigoTce(int linha) const
{
    return copia_.text(linha, campoCodigo);
}

bool RelacionamentoPlanoContas::sintetica(int linha) const
{
    // Rows out of range are not synthetic, so the row checks below also refuse them.
    return linha >= 0 && linha < rowCount() && copia_.text(linha, campoTipo) == u"0";
}

bool RelacionamentoPlanoContas::erro(int linha) const
{
    return linha >= 0 && linha < rowCount() && copia_.value(linha, campoErro).toBool();
}

RelacionamentoPlanoContas::Estado RelacionamentoPlanoContas::estado(int linha) const
{
    // Synthetic is tested first. A synthetic row that carries a code is still Sintetica, and the
    // code lookup order follows codigoComErro.
    if (sintetica(linha))
        return Estado::Sintetica;
    const QString codigo = codigoTce(linha);
    if (codigo.isEmpty())
        return Estado::SemCodigo;
    const auto it = tce_.constFind(codigo);
    if (it == tce_.constEnd())
        return Estado::NaoEncontrado;
    return it->tipo == u"0" ? Estado::TceSintetica : Estado::Valido;
}

QString RelacionamentoPlanoContas::faixaTce(int linha) const
{
    const QString codigo = codigoTce(linha);
    QString descricao;
    if (codigo.isEmpty() || !descricaoTce(codigo, &descricao))
        return QString();
    // Code "123" with title "Caixa" gives 17 spaces followed by "123  Caixa".
    return QString(17, QLatin1Char(' ')) + codigo + QStringLiteral("  ") + descricao;
}

bool RelacionamentoPlanoContas::podeLocalizar(int linha) const
{
    return linha >= 0 && linha < rowCount() && !sintetica(linha);
}

QString RelacionamentoPlanoContas::tituloLocalizar(int linha) const
{
    return balco(linha) + QStringLiteral(" - ") + titco(linha);
}

bool RelacionamentoPlanoContas::aplicaEscolha(int linha, const QString &codigo,
                                              const QString &tipoTce)
{
    if (!podeLocalizar(linha))
        return false;
    // A synthetic TCE account is refused here, because setData does not check the TCE type.
    if (tipoTce == u"0") {
        messages().information(avisoContaSintetica(), tituloAtencao);
        return false;
    }
    return setData(index(linha, ColCodigoTce), codigo);
}

bool RelacionamentoPlanoContas::podeEditar(int linha)
{
    if (linha < 0 || linha >= rowCount())
        return false;
    if (sintetica(linha)) {
        messages().information(avisoContaSintetica(), tituloAtencao);
        return false;
    }
    return true;
}

// --- save -------------------------------------------------------------------

bool RelacionamentoPlanoContas::salva(const QSqlDatabase &database)
{
    EsperaAtiva espera(espera_);
    // Every failure ends the wait before the warning and returns false through this lambda.
    const auto problema = [&](const QString &texto) {
        espera.termina();
        messages().warning(
            QStringLiteral("Problemas ao salvar o Plano de Contas! Nenhum código foi gravado.") +
                QStringLiteral("\r\rO seguinte erro ocorreu: \"") + texto + QStringLiteral("\""),
            tituloAtencao);
        return false;
    };

    // What the database holds now: only changed codes are written.
    QHash<QString, QString> gravados;
    {
        db::Query q(database);
        if (!q.exec(QStringLiteral("SELECT BALCO, CODIGO_TCE FROM CONPLA_TCE")))
            return problema(q.errorString());
        while (q.next())
            gravados.insert(q.text(0), q.text(1));
    }

    // Every analytic row of the copy, whatever the view shows.
    beginResetModel();
    // Restricting to analytic rows makes r walk the analytic rows whatever the user's view shows.
    copia_.setFilter(QStringLiteral(" (TIPO = '1') "));
    QList<QPair<QString, QString>> alteracoes; // BALCO, code
    const int total = copia_.rowCount();
    for (int r = 0; r < total; ++r) {
        espera.progresso(r + 1, total);
        const QString codigo = codigoTce(r).trimmed();
        if (codigo.isEmpty())
            continue;
        const auto gravado = gravados.constFind(balco(r));
        // Stored "1" with a copy code "2" in the chart is written. A copy code "9" missing from
        // tce_, or a BALCO absent from CONPLA_TCE, is skipped without notice.
        if (gravado != gravados.constEnd() && tce_.contains(codigo) && *gravado != codigo)
            alteracoes.append({balco(r), codigo});
        // ERRO is refreshed for rows with a code; rows with an empty code keep their previous
        // flag.
        copia_.setValue(r, campoErro, codigoComErro(codigo));
    }
    // The view the check boxes and the search box ask for comes back.
    copia_.setFilter(expressaoFiltro(filtro_), true);
    endResetModel();
    // The copy is written before the database; a write failure is shown but does not stop the
    // save.
    gravaCopia();

    db::Transaction transacao(database);
    QString erro;
    if (!transacao.begin(&erro))
        return problema(erro);
    // Each statement binds its values instead of joining them into the SQL.
    for (const auto &[balcoConta, codigo] : alteracoes) {
        db::Query update(database);
        if (!update.exec(QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = ? WHERE BALCO = ?"),
                         {codigo, balcoConta})) {
            const QString texto = update.errorString();
            // The rollback comes before the warning, which tells the user that no code was
            // written.
            transacao.rollback();
            return problema(texto);
        }
    }
    if (!transacao.commit(&erro)) {
        transacao.rollback();
        return problema(erro);
    }
    // With no changes found, an empty transaction is committed and success is still reported.
    espera.termina();
    messages().information(QStringLiteral("Alteração Salva Com Sucesso!"), tituloAtencao);
    return true;
}

// --- export and import ------------------------------------------------------

bool RelacionamentoPlanoContas::exporta(const QString &arquivo)
{
    // A blank name or a missing folder returns false without any message.
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).absoluteDir().exists())
        return false;
    DataPacket exportacao(camposPlanoPadrao());
    // rowCount counts the filtered rows, so only the rows the current view shows are exported.
    for (int r = 0; r < rowCount(); ++r) {
        const QString codigo = codigoTce(r).trimmed();
        if (!codigo.isEmpty())
            exportacao.appendRow(
                {{QStringLiteral("BALCO"), balco(r)}, {QStringLiteral("SIGFIS"), codigo}});
    }
    if (!exportacao.saveToFile(arquivo)) {
        messages().error(QStringLiteral("Não foi possível salvar o arquivo:\r\r") +
                             nomeArquivo(arquivo) + QStringLiteral("\r\r") +
                             exportacao.errorString(),
                         tituloErro);
        return false;
    }
    messages().information(QStringLiteral("Arquivo:\r\n\r\n") + nomeArquivo(arquivo) +
                               QStringLiteral("\r\n\r\n") + QStringLiteral("Salvo com Sucesso!"),
                           tituloAtencao);
    return true;
}

bool RelacionamentoPlanoContas::importa(const QString &arquivo)
{
    const QString nome = nomeArquivo(arquivo);
    // Each refusal below shows its own warning, ending with the no-change note, before the copy is
    // touched.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        messages().warning(QStringLiteral("Arquivo não encontrado:\r\r") + nome + nadaAlterado(),
                           tituloAtencao);
        return false;
    }
    DataPacket relacao;
    if (!relacao.loadFromFile(arquivo)) {
        messages().warning(QStringLiteral("O arquivo não pôde ser lido:\r\r") + nome +
                               QStringLiteral("\r\r") + relacao.errorString() + nadaAlterado(),
                           tituloAtencao);
        return false;
    }
    if (relacao.fieldIndex(QStringLiteral("BALCO")) < 0 ||
        relacao.fieldIndex(QStringLiteral("SIGFIS")) < 0) {
        messages().warning(QStringLiteral("O arquivo não é um Relacionamento do Plano de Contas "
                                          "(faltam os campos BALCO e SIGFIS):\r\r") +
                               nome + nadaAlterado(),
                           tituloAtencao);
        return false;
    }
    if (relacao.rowCount() == 0) {
        messages().warning(QStringLiteral("O arquivo não contém nenhum relacionamento:\r\r") +
                               nome + nadaAlterado(),
                           tituloAtencao);
        return false;
    }
    // This counts the whole copy, not the filtered rowCount, so a view that hides every row does
    // not block the import.
    if (copia_.totalRowCount() == 0) {
        messages().warning(QStringLiteral("A lista não tem contas para relacionar.") +
                               nadaAlterado(),
                           tituloAtencao);
        return false;
    }

    // The whole copy, whatever the view shows.
    beginResetModel();
    // Clearing the filter lets linhaDoBalco find accounts the current view hides.
    copia_.clearFilter();
    QStringList recusadas;
    int importadas = 0;
    for (int r = 0; r < relacao.rowCount(); ++r) {
        const QString balcoArquivo = relacao.text(r, QStringLiteral("BALCO")).trimmed();
        const QString codigo = relacao.text(r, QStringLiteral("SIGFIS")).trimmed();
        if (codigo.isEmpty())
            continue; // a row without a code takes none away either
        // BALCO is trimmed and must match exactly; unknown accounts are skipped without being
        // listed.
        const int linha = linhaDoBalco(balcoArquivo);
        if (linha < 0)
            continue; // an account this database does not have
        if (!tce_.contains(codigo)) {
            recusadas << balcoArquivo + QStringLiteral(" - ") + codigo;
            continue;
        }
        // A code in tce_ is taken even when it names a synthetic TCE account; codigoComErro then
        // flags the row ERRO.
        copia_.setValue(linha, campoCodigo, codigo);
        copia_.setValue(linha, campoErro, codigoComErro(codigo));
        ++importadas;
    }
    copia_.setFilter(expressaoFiltro(filtro_), true);
    endResetModel();
    // The file is written only when something changed; if writing fails, gravaCopia's warning is
    // the only message shown.
    if (importadas > 0 && !gravaCopia())
        return false;

    QString lista;
    if (!recusadas.isEmpty()) {
        // With 45 refused rows, the first 30 are listed, followed by "... e mais 15.".
        lista = recusadas.mid(0, maxLinhasListadas).join(QLatin1Char('\r'));
        if (recusadas.size() > maxLinhasListadas)
            lista += QStringLiteral("\r... e mais %1.").arg(recusadas.size() - maxLinhasListadas);
    }
    const QString motivo = QStringLiteral("o código não existe no Plano de Contas do TCE de ") +
                           exercicio_ + QLatin1Char('.');
    // When nothing was taken, the message depends on whether any row was refused. If every row was
    // skipped for an empty code or an unknown account, the user is told that no account matched.
    if (importadas == 0) {
        messages().warning(
            recusadas.isEmpty()
                ? QStringLiteral("Nenhuma conta do arquivo existe no Plano de Contas do banco de "
                                 "dados:\r\r") +
                      nome + nadaAlterado()
                : QStringLiteral("Nenhum código foi importado: ") + motivo +
                      QStringLiteral("\r\r") + lista,
            tituloAtencao);
        return false;
    }
    if (recusadas.isEmpty())
        messages().information(QStringLiteral("Operação Concluída com Sucesso!"), tituloAtencao);
    else
        messages().information(QStringLiteral("Operação Concluída com Sucesso!\r\r") +
                                   QStringLiteral("%1 código(s) importado(s). Linhas recusadas "
                                                  "(conta - código), pois ")
                                       .arg(importadas) +
                                   motivo + QStringLiteral("\r\r") + lista,
                               tituloAtencao);
    return true;
}

} // namespace tcerj
