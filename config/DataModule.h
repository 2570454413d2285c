#pragma once

#include "config/Database.h"
#include "datapacket/DataPacket.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace tcerj {

// The process-wide database session (the data module): owns the connection
// `Conexao` for the life of the process, the exercise year and the names of
// the relationship files. Other threads open their own connection with
// db::openConfiguredConnection().
class Tdm {
public:
    Tdm();  // becomes the global `dm`
    ~Tdm(); // closes `Conexao`
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Start of the session: ConexaoBeforeConnect, connect, read the exercise
    // (CADCLI.MEXER) and set the file names. False when the database cannot
    // be used; the user has been told when the database was not found, and
    // termination has been requested.
    bool DataModuleCreate(QString *errorString = nullptr);

    // Checks the configured database with a separate connection; when it
    // fails shows "Base de Dados do sistema não encontrada !!! O Sistema será
    // finalizado." and requests termination. Returns the check's result.
    bool ConexaoBeforeConnect();

    // Opens `Conexao` when closed (ConexaoBeforeConnect first, as before every
    // connect).
    bool conecta(QString *errorString = nullptr);
    QSqlDatabase Conexao() const;

    // Runs one statement on `Conexao` (opening it when closed). True on
    // success, false on any error, which is reported only by the result.
    // Values, when given, are bound to "?" placeholders.
    bool ExecutaSQL(const QString &sql, const QVariantList &values = {});

    // The signatures of the printed reports (ASSINATURA_RELATORIO.XML in the
    // data folder) filtered on the entity; true when the report may be
    // printed as it is. When the entity has no signature the user is asked
    // whether to define them now (false: the caller opens the signature
    // window). An unreadable file is false with the reason in *errorString.
    bool VerificaAssinatura(const QString &CodEMP, QString *errorString = nullptr);
    DataPacket CdsAssinatura;

    QString exercicio;       // exercise year, CADCLI.MEXER
    bool AbreDesenv = false; // developer mode (second program argument "design")

    const QString ArqConfPlanoXML = QStringLiteral("CONFIG_PLANO_CONTAS_RJ_2013.XML");
    const QString ArqEspRecXML = QStringLiteral("ESP_RECEITA_RJ_2013.XML");
    const QString ArqEspDesXML = QStringLiteral("ESP_DESPESA_RJ_2013.XML");
    const QString ArqFontRecXML = QStringLiteral("FONTE_RECURSO_RJ_2013.XML");
    const QString ArqPlanoPadraoXML = QStringLiteral("PLANO_PADRAO_RJ.XML");
    const QString ArqPlanoXML = QStringLiteral("PLANO_CONTAS_RJ.XML");
};

// The data module of the running program; null before it is created.
extern Tdm *dm;

// "The application is told to terminate": the front end installs a handler
// (the desktop program quits its event loop); the request is also remembered.
void setTerminationHandler(std::function<void()> handler);
void solicitaTerminacao();
bool terminacaoSolicitada();
void limpaTerminacao(); // for tests

// Opens and closes a separate connection to Caminho(code with its first "D"
// replaced by "B") + `name`. True when it opened.
// The engine's text of a failure goes to *errorString, the database checked
// to *database. A server that keeps the check waiting longer than the
// connection time (db::connectTimeoutSeconds()) is given up.
bool TestaConexao(const QString &name, const QString &code, QString *errorString = nullptr,
                  QString *database = nullptr);

// Turns a database error text into the messages the user sees (one per
// marker found), through tcerj::messages(). Always true.
bool TrataErroBanco(const QString &text);

// A line feed, then the text from `position` (0-based) up to and including
// the next double quote, or to the end.
QString TrechoAteAspas(qsizetype position, const QString &text);

} // namespace tcerj
