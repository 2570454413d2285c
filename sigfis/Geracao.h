#pragma once

#include "config/Database.h"
#include "sigfis/ArquivoSaida.h"
#include "util/Messages.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tcerj::sigfis {

struct Layout;

// What the user chose for a run: the generator window's boxes and options,
// also filled by the command-line tool.
struct EntradaGeracao {
    int mes = 0;         // 1..12; 0 = no month chosen
    QString empresa;     // "Entidade Contábil" (TABEMPRESA.EMPRESA)
    QString nomeEmpresa; // its name, as shown beside the box
    QString destino;     // "Unidade Destino"
    QString nomeDestino;
    QString unidadeGestora; // "Unidade Gestora", as typed
    QString nome;           // responsible person
    QString cpf;
    QString dataMandato;             // "dd/mm/yyyy" text of the mandate start box
    QString pasta;                   // output folder, as typed
    bool relaciona = true;           // "Não Exportar Contas sem Relacionamento"
    bool semLicitacao = false;       // "Não Exportar Nº de Licitação nos Empenhos"
    bool somentePreenchidos = false; // "Mostrar Somente os Arquivos Preenchidos"
    bool contaContMes = true;        // "Gerar somente registro do Mês (ContaCont)"
    // Checked entries of the file choice list (upper case, as listed). Empty
    // optional = every entry that can be chosen.
    std::optional<QSet<QString>> escolhidos;
};

// Folders the run needs, already resolved from the installation's path codes.
struct PastasGeracao {
    QString dados;    // "D": the exercise's data folder
    QString tabdef;   // "TD": definition tables
    QString programa; // program folder (LOG_ERROS.XML)
};

// "01 - Janeiro" .. "12 - Dezembro"; empty for any other month.
QString ItemMes(int mes);

// Output folder of a run: the folder as typed, "MENSAL (", the month item and
// ")" with a closing separator ("\" when the folder is written Windows-style).
QString PastaMensal(const QString &pasta, int mes);

// Period literals 'dd.mm.yyyy' of the reference month.
QString DataInicialDe(int mes, const QString &exercicio);
QString DataFinalDe(int mes, const QString &exercicio);

// The control of the window a failed check sends the user back to.
enum class CampoEntrada { Mes, Nome, Cpf, Pasta, Empresa, Destino, Unidade, Nenhum };

struct ProblemaEntrada {
    CampoEntrada campo;
    MessageSink::Kind tipo;
    QString mensagem;
};

// The input checks of a run, in order; the first that fails.
std::optional<ProblemaEntrada> VerificaEntrada(const EntradaGeracao &entrada,
                                               const PastasGeracao &pastas);

// Status codes of a file.
inline const QString StatusSendoPreenchido = QStringLiteral("0");
inline const QString StatusGerado = QStringLiteral("1");
inline const QString StatusComErros = QStringLiteral("2");
inline const QString StatusSemDados = QStringLiteral("3");
QString LegendaStatus(const QString &codigo);

struct LinhaStatus {
    QString arquivo; // NomeArquivo
    QString descricao;
    QString status = StatusSendoPreenchido;
    bool concluida = false;
    int registros = 0;
    QDate data;
    QString tamanho;     // "12,5 Kb"
    QString textoStatus; // "3 REGISTROS COM ERROS!", "Operação Cancelada!!" or empty
};

struct LinhaErro {
    int seq = 0;
    QString status = QStringLiteral("E");
    QString tipo;
    QString id;
    QString erro;
    QString solucao;
};

// What a window or the command-line tool sees of a run. Calls come from the
// thread that runs it.
class ObservadorGeracao {
public:
    virtual ~ObservadorGeracao() = default;
    virtual void arquivoIniciado(const LinhaStatus &) {}
    virtual void progressoArquivo(int /*atual*/, int /*total*/) {}
    virtual void arquivoConcluido(const LinhaStatus &) {}
    // The row of a file without data is taken away ("Mostrar Somente os
    // Arquivos Preenchidos").
    virtual void linhaRemovida(const LinhaStatus &) {}
    virtual void progressoGeral(int /*atual*/, int /*total*/) {}
    virtual void erroRegistrado(const LinhaErro &, int /*totalErros*/) {}
    virtual void sqlRegistrado(const QString &) {}
    // A message for the user; by default it goes to the process-wide sink.
    virtual void mensagem(MessageSink::Kind tipo, const QString &texto);
};

// An error that ends the run (database error, disk error, missing file).
class ErroGeracao : public std::runtime_error {
public:
    explicit ErroGeracao(const QString &texto)
        : std::runtime_error(texto.toStdString()), texto_(texto)
    {}
    QString texto() const { return texto_; }

private:
    QString texto_;
};

// Time one file of a run took, from its status row to its final status.
struct TempoArquivo {
    QString arquivo;
    qint64 linhas = 0; // rows its statements handed over
    qint64 milissegundos = 0;
};

// Values bound, in order, to the "?" placeholders of a statement.
using Parametros = QVariantList;

// One run of the generators: the run values every generator reads, the
// bookkeeping of status rows and error rows, and the driver.
class Geracao {
public:
    enum class Resultado {
        Sucesso,         // every file written without data errors
        ComErros,        // data errors were recorded (or a precondition failed)
        EntradaInvalida, // an input check stopped the run
        Cancelada,       // the user cancelled
        Falha,           // a fatal error ended the run
    };

    Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio);
    ~Geracao();

    void setObservador(ObservadorGeracao *observador) { observador_ = observador; }
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
    // Read-only run: each file's statements are executed and every row is
    // fetched, and nothing more: no formatting, no checks, no file. What the
    // database alone needs to hand the rows over.
    void setSomenteLeitura(bool somenteLeitura) { somenteLeitura_ = somenteLeitura; }

    Resultado executa();
    // Stops the run before the next file (and soon within a long file).
    // Safe to call from another thread.
    void cancela()
    {
        cancelado_ = true;
        parar_ = true;
    }

    std::optional<ProblemaEntrada> problemaEntrada() const { return problema_; }
    QString erroFatal() const { return erroFatal_; }
    // The run stopped before any file because the chart relationship or the
    // journal of the period was missing.
    bool precondicaoFalhou() const { return precondicaoFalhou_; }
    const std::vector<LinhaStatus> &linhasStatus() const { return status_; }
    const std::vector<LinhaErro> &erros() const { return erros_; }
    const QStringList &ArquivosComErro() const { return arquivosComErro_; }
    const QStringList &logSql() const { return logSql_; }
    const std::vector<TempoArquivo> &tempos() const { return tempos_; }
    int ContaErrosTotal() const { return contaErrosTotal_; }
    int ContaErrosArquivo() const { return contaErrosArquivo_; }

    // --- run values -------------------------------------------------------
    const EntradaGeracao &entrada() const { return entrada_; }
    QSqlDatabase banco() const { return db_; }
    QString NomeArquivo;
    QString CaminhoArquivos;
    QString StatusArquivo;
    QString DataInicial;
    QString DataFinal;
    QString UnidadeGestora;
    QString Mexer;
    bool HouveErro = false;
    bool Parar() const { return parar_; }
    // Exercise year of the reference period (characters 8 to 11 of DataFinal).
    QString anoReferencia() const { return DataFinal.mid(7, 4); }
    // Path of the relationship files.
    const PastasGeracao &pastas() const { return pastas_; }

    // --- operations the generators use ------------------------------------
    bool ARQUIVO_MARCADO() const;
    bool ESCREVE_ESTATUS(const QString &status);
    void ESCREVE_ERRO(int seq, const QString &id, const QString &erro, const QString &solucao);
    // Logs the statement with its bound values, counts its rows for the
    // progress bar and opens it forward-only. Throws ErroGeracao on error.
    db::Query ABRE_SQL(const QString &sql, const Parametros &parametros = {});
    // A small query (lookups); throws ErroGeracao on error.
    db::Query consulta(const QString &sql, const Parametros &parametros = {});
    // The first column of the first row of a lookup with one parameter, or
    // nothing when it finds no row; asked of the database once per statement
    // and value in a file (registers do not change while a run reads them).
    std::optional<QString> buscaMemorizada(const QString &sql, const QVariant &valor);
    void ARQUIVO_VAZIO();
    void PROXIMO_REGISTRO();

    // The common cycle of a file fed by one query: status row, query, one
    // record per row formatted by the layout, final status. A field source
    // is, in this order: a value the generator derived for the row
    // ("@TIPOACAO", ...), a run value ("@ANO", "@UG", "@CPF", "@MANDATO"),
    // or the column of that name.
    // A handful per row, looked up by field source: a flat list that keeps
    // its storage from one row to the next.
    class Derivados {
    public:
        // Sets the value of a source, replacing an earlier one.
        void insert(const QString &fonte, const QVariant &valor)
        {
            for (auto &item : itens_) {
                if (item.first == fonte) {
                    item.second = valor;
                    return;
                }
            }
            itens_.emplace_back(fonte, valor);
        }
        // The value of a source, or null when none was derived.
        const QVariant *find(const QString &fonte) const
        {
            for (const auto &item : itens_)
                if (item.first == fonte)
                    return &item.second;
            return nullptr;
        }
        bool contains(const QString &fonte) const { return find(fonte) != nullptr; }
        void clear() { itens_.clear(); }

    private:
        std::vector<std::pair<QString, QVariant>> itens_;
    };
    // Runs for each row before its record is built: the row's checks and the
    // values derived from it (emptied before each row).
    using PreparaRegistro = std::function<void(const db::Query &linha, Derivados &derivados)>;
    // Set by a preparation among the derived values: the row gives no record
    // (its checks have recorded why). A file whose rows all give none is not
    // left behind empty.
    static inline const QString SemRegistro = QStringLiteral("@SEMREGISTRO");
    // A statement a file reads whole besides its main one (the month's
    // payment shares, say), instead of one lookup per row: run once, before
    // the main statement, each row handed to `linha`. A read-only run
    // fetches its rows like the main statement's.
    struct ConsultaAuxiliar {
        QString sql;
        Parametros parametros;
        std::function<void(const db::Query &linha)> linha;
    };
    void GeraArquivo(const QString &nomeArquivo, const Layout &layout, const QString &sql,
                     const Parametros &parametros, const PreparaRegistro &prepara = {},
                     const std::vector<ConsultaAuxiliar> &auxiliares = {});
    // First and last day of the reference month, for binding.
    QDate inicioPeriodo() const;
    QDate fimPeriodo() const;
    QVariant valorPadrao(const QString &fonte, const db::Query &linha) const;

    // A file that never has data: status row, no file, status "3".
    void GeraArquivoSemDados(const QString &nomeArquivo);

private:
    void avisa(MessageSink::Kind tipo, const QString &texto);
    void avancaGeral();
    bool verificaPrecondicoes();
    bool cancelamentoSentido(QElapsedTimer &desde);
    void leTudo(db::Query &q, const std::function<void(const db::Query &)> &linha);
    void concluiArquivo();
    // The run's error log saved (LOG_ERROS.XML): the empty text, or why not.
    QString salvaLogErros();

    QSqlDatabase db_;
    EntradaGeracao entrada_;
    PastasGeracao pastas_;
    ObservadorGeracao *observador_ = nullptr;
    std::function<QDate()> hoje_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> cancelado_{false};
    std::optional<ProblemaEntrada> problema_;
    QString erroFatal_;

    ArquivoSaida saida_;
    std::vector<LinhaStatus> status_;
    std::vector<LinhaErro> erros_;
    QSet<QString> chavesErro_;
    QStringList arquivosComErro_;
    QStringList logSql_;
    int contaErrosTotal_ = 0;
    int contaErrosArquivo_ = 0;
    int arquivosFeitos_ = 0;
    int registroAtual_ = 0;
    bool canceladoNoArquivo_ = false;
    bool precondicaoFalhou_ = false;
    bool somenteLeitura_ = false;
    std::vector<TempoArquivo> tempos_;
    QHash<QString, std::optional<QString>> memoria_;
    QElapsedTimer relogioArquivo_;
    qint64 linhasArquivo_ = 0;
};

} // namespace tcerj::sigfis
