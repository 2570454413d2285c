/*
 * Holds the process-wide session and the database error handling around it. Sessao registers
 * itself as the current session and owns the main connection. abre() runs these steps in order:
 * verificaBanco checks the exercise database through a throw-away connection, conecta opens the
 * main one, the client record is read and the exercise's chart is seeded. A failed check shows a
 * message and calls solicitaTerminacao, which sets a shared flag and runs the handler the front
 * end installed. TrataErroBanco maps engine error texts to user messages, opening its own short
 * connection to read the block state from CADCLI.
 */
#include "config/Sessao.h"

#include "config/FalhaBanco.h"
#include "config/RelationshipFiles.h"

#include "config/Configuration.h"
#include "util/Messages.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace tcerj {

namespace {
// Set by the constructor, and cleared only by the destructor of the session it points to.
Sessao *atual = nullptr;
} // namespace

Sessao *sessaoAtual()
{
    return atual;
}

namespace {

std::function<void()> terminationHandler;
bool terminationRequested = false;

// Upper case of ASCII letters only; accented letters keep their case, so
// positions found in the result are positions in the original text.
QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

// A connection name of its own for each short-lived check connection, so
// checks made at the same time never share one.
QString checkConnectionName(const char *purpose)
{
    // Shared by all callers; the relaxed fetch-and-add still gives each call a distinct number,
    // producing names such as "TrataErroBanco-0" and "TrataErroBanco-1".
    static QAtomicInt counter;
    return QStringLiteral("%1-%2")
        .arg(QString::fromLatin1(purpose))
        .arg(counter.fetchAndAddRelaxed(1));
}

const QString tituloErro = QStringLiteral("Erro");

// The BLOQBANCO check of TrataErroBanco; false when it could not be made.
bool mensagemBancoBloqueado(const QString &text)
{
    const QString ano = leKelm(secaoKelm, QStringLiteral("Ano"));
    QString error;
    const QString folder = Caminho(QStringLiteral("B"), &error);
    // Without the database folder there is nothing to check; false makes the caller show the
    // generic message.
    if (!error.isEmpty())
        return false;
    const QString name = checkConnectionName("TrataErroBanco");
    bool handled = false;
    // The query lives only inside this block, so it is destroyed before the connection is closed
    // below.
    if (db::openConnection(name, db::settingsFor(folder + QStringLiteral("KELM") + ano +
                                                 QStringLiteral(".FDB")))) {
        db::Query q{QSqlDatabase::database(name, false)};
        if (q.exec(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"))) {
            // Counted as handled once the query ran, whether or not the database is blocked; only
            // a failed open or query returns false.
            handled = true;
            if (q.next() && q.text(0) == QStringLiteral("S")) {
                messages().error(
                    QStringLiteral(
                        "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado "
                        "para manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                        "responsável pelo bloqueio: ") +
                        q.text(1) + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") +
                        q.text(2) + QStringLiteral("\r") + QStringLiteral("\r") +
                        QStringLiteral("Erro:") + text,
                    tituloErro);
            } else {
                messages().error(text, tituloErro);
            }
        }
    }
    // Closed on every path, including when the open failed.
    db::closeConnection(name);
    return handled;
}

} // namespace

void setTerminationHandler(std::function<void()> handler)
{
    terminationHandler = std::move(handler);
}

void solicitaTerminacao()
{
    // The flag is set before the handler runs, so the handler and anything it triggers already see
    // terminacaoSolicitada() as true; without a handler the request is only remembered.
    terminationRequested = true;
    if (terminationHandler)
        terminationHandler();
}

bool terminacaoSolicitada()
{
    return terminationRequested;
}

void limpaTerminacao()
{
    terminationRequested = false;
}

Sessao::Sessao()
{
    atual = this;
}

Sessao::~Sessao()
{
    db::closeConnection(db::conexaoPrincipal);
    // A session destroyed after another one took over does not clear the newer one.
    if (atual == this)
        atual = nullptr;
}

QSqlDatabase Sessao::conexao() const
{
    // With false the registered connection is returned without an attempt to open it, so isOpen()
    // tells whether it is usable.
    return QSqlDatabase::database(db::conexaoPrincipal, false);
}

bool Sessao::verificaBanco()
{
    const QString ano = leKelm(secaoKelm, QStringLiteral("ANO"));
    QString error, database;
    if (TestaConexao(QStringLiteral("KELM") + ano + QStringLiteral(".FDB"), QStringLiteral("D"),
                     &error, &database))
        return true;
    // Which failure it was (not found, in use, read-only, server, login,
    // damaged), the database, and the engine's text as the detail.
    QString text = db::MensagemFalhaBanco(error, database);
    // The ending goes at the end of the first line: "Falha X\rDetalhe" becomes "Falha X O Sistema
    // será finalizado.\rDetalhe"; a text with no '\r' gets it at its end.
    const qsizetype firstLine = text.indexOf(u'\r');
    text.insert(firstLine < 0 ? text.size() : firstLine,
                QStringLiteral(" O Sistema será finalizado."));
    messages().error(text, QStringLiteral("Erro na Base de Dados"));
    solicitaTerminacao();
    return false;
}

bool Sessao::conecta(QString *erro)
{
    // An open connection is reused without a new check.
    if (conexao().isOpen())
        return true;
    // After a failed check the user has been told; a second attempt would
    // only fail again (or wait again on a server that does not answer).
    if (!verificaBanco()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir a base de dados.");
        return false;
    }
    QString error;
    const QString database = db::databaseOfExercise(&error);
    // The exercise's database name is used only when it could be found; the text of either failure
    // goes through MensagemFalhaBanco.
    if (error.isEmpty() &&
        db::openConnection(db::conexaoPrincipal,
                           db::settingsFor(database, QStringLiteral("gds32.DLL")), &error))
        return true;
    if (erro)
        *erro = db::MensagemFalhaBanco(error, database);
    return false;
}

bool Sessao::abre(QString *erro)
{
    if (!conecta(erro))
        return false;
    QString falha;
    // An empty result with no failure text means there is no client record: the session goes on
    // with an empty Cliente, so exercicio() stays 0.
    if (auto lido = leCliente(conexao(), &falha)) {
        cliente_ = *lido;
    } else if (!falha.isEmpty()) {
        if (erro)
            *erro = db::MensagemErroConsulta(falha);
        return false;
    } else {
        cliente_ = Cliente{};
    }

    // The exercise's editable chart relationship is seeded once from the
    // read-only template of the definition-tables folder.
    QString falhaPasta;
    const QString pastaD = Caminho(QStringLiteral("D"), &falhaPasta);
    // The second folder is looked up only when the first was found, so falhaPasta holds the first
    // failure.
    const QString pastaTD =
        falhaPasta.isEmpty() ? Caminho(QStringLiteral("TD"), &falhaPasta) : QString();
    // A folder failure becomes a failed seeding result, so the single check below reports both
    // kinds.
    const ResultadoSemeadura semeadura = falhaPasta.isEmpty()
                                             ? SemeiaPlanoContas(pastaD, pastaTD)
                                             : ResultadoSemeadura{false, false, falhaPasta};
    if (!semeadura.ok) {
        if (erro)
            *erro = semeadura.erro;
        return false;
    }
    return true;
}

bool Sessao::verificaAssinatura(const QString &codEmp, QString *erroLeitura)
{
    QString erro;
    const QString pastaD = Caminho(QStringLiteral("D"), &erro);
    if (!erro.isEmpty()) {
        if (erroLeitura)
            *erroLeitura = erro;
        return false;
    }
    const ResultadoAssinatura r =
        tcerj::VerificaAssinatura(assinaturas, pastaD + arquivos::assinaturas, codEmp);
    if (!r.ok && erroLeitura)
        *erroLeitura = r.erro;
    // False both when the caller must open the signature window and when the file failed; only the
    // second case writes *erroLeitura.
    return r.ok && r.imprimir;
}

bool Sessao::executa(const QString &sql, const QVariantList &values)
{
    // conecta may run verificaBanco, which can show a message and request termination.
    if (!conexao().isOpen() && !conecta())
        return false;
    db::Query q(conexao());
    return q.exec(sql, values);
}

bool TestaConexao(const QString &name, const QString &code, QString *errorString, QString *database)
{
    QString c = code;
    const qsizetype d = c.indexOf(u'D');
    // Only the first 'D' becomes 'B': "D" gives "B", and "TD" gives "TB".
    if (d >= 0)
        c[d] = u'B';
    QString error;
    const QString folder = Caminho(c, &error);
    if (!error.isEmpty()) {
        if (errorString)
            *errorString = error;
        return false;
    }
    if (database)
        *database = folder + name;
    return db::checkConnection(db::settingsFor(folder + name), errorString);
}

QString TrechoAteAspas(qsizetype position, const QString &text)
{
    QString result = QStringLiteral("\n");
    // A negative position starts at 0, and a position past the end gives just the line feed.
    // Example: p at the 'F' of `FK_X" violated` gives "\nFK_X\"".
    for (qsizetype i = qMax<qsizetype>(position, 0); i < text.size(); ++i) {
        result.append(text.at(i));
        if (text.at(i) == u'"')
            break;
    }
    return result;
}

bool TrataErroBanco(const QString &t)
{
    // Matching runs on the ASCII upper case, while TrechoAteAspas cuts from the original text at
    // the same position; asciiUpper keeps both the same length so the positions line up.
    const QString upper = asciiUpper(t);
    bool matched = false;
    bool blockCheckFailed = false;

    // The checks are independent: one text can produce several messages, and a deadlock requests
    // termination and still goes through the remaining checks.
    if (upper.contains(QStringLiteral("DEADLOCK"))) {
        matched = true;
        messages().warning(
            QStringLiteral(
                "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                "persistir o problema entre em contato com seu representante ou suporte "
                "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
                t,
            QStringLiteral("Atenção"));
        solicitaTerminacao();
    }
    if (const qsizetype p = upper.indexOf(QStringLiteral("VALOR_MENOR_ANULADO")); p >= 0) {
        matched = true;
        messages().error(
            QStringLiteral(
                "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                "Checagem:") +
                TrechoAteAspas(p, t),
            tituloErro);
    }
    if (const qsizetype p = upper.indexOf(QStringLiteral("FK_")); p >= 0) {
        matched = true;
        messages().error(
            QStringLiteral(
                "Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                "chave estrangeira:") +
                TrechoAteAspas(p, t),
            tituloErro);
    }
    // This message shows the upper-cased text, unlike the others, which show the text as given.
    if (upper.contains(QStringLiteral("UNIQUE INDEX")) || upper.contains(QStringLiteral("PK_"))) {
        matched = true;
        messages().error(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                        "Existe...\r\rA Operação será cancelada.\r") +
                             upper,
                         tituloErro);
    }
    if (upper.contains(QStringLiteral("MUST HAVE A VALUE"))) {
        matched = true;
        messages().error(
            QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor "
                           "Informar um Valor"),
            tituloErro);
    }
    if (upper.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        matched = true;
        messages().error(
            QStringLiteral(
                "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do "
                "Exercicio Anterior\r\rErro Campo Não Encontrado:") +
                upper,
            tituloErro);
    }
    // The markers keep their accented letters in lower case because asciiUpper changes only ASCII
    // letters.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        matched = true;
        blockCheckFailed = !mensagemBancoBloqueado(t);
    }
    // A text that matched no marker, or a block check that could not be made, still reaches the
    // user through the generic message.
    if (!matched || blockCheckFailed)
        messages().error(QStringLiteral("Ocorreram Problemas...\r") + t, tituloErro);
    return true;
}

} // namespace tcerj
