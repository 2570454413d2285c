#pragma once

#include "config/Database.h"
#include "sigfis/ArquivoSaida.h"
#include "sigfis/Arquivos.h"
#include "sigfis/ContextoArquivo.h"
#include "sigfis/Entrada.h"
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
class LogDaExecucao;

// Status of a file; the value is the index of its picture in the status
// list (NaoGerado is only shown in the legend).
enum class StatusArquivo {
    SendoPreenchido = 0,
    Gerado = 1,
    ComErros = 2, // written, with data errors recorded for it
    SemDados = 3, // no records; no file
    NaoGerado = 4,
};
inline constexpr StatusArquivo StatusSendoPreenchido = StatusArquivo::SendoPreenchido;
inline constexpr StatusArquivo StatusGerado = StatusArquivo::Gerado;
inline constexpr StatusArquivo StatusComErros = StatusArquivo::ComErros;
inline constexpr StatusArquivo StatusSemDados = StatusArquivo::SemDados;
// "Sendo Preenchido", "Gerado com Sucesso", ...
QString LegendaStatus(StatusArquivo status);

// Empty when the database's exercise (CADCLI.MEXER) is the exercise of the
// configuration (Ano of KELM.INI, whose ARQyyyy folder holds the database);
// otherwise why no run may write from it, naming both years. Without a
// configured year there is nothing to compare and the answer is empty.
QString ConfereExercicio(const QSqlDatabase &db);

struct LinhaStatus {
    QString arquivo; // NomeArquivo
    QString descricao;
    StatusArquivo status = StatusSendoPreenchido;
    bool concluida = false;
    int registros = 0;
    QDate data;
    QString tamanho;     // "12,5 Kb"
    QString textoStatus; // "3 REGISTROS COM ERROS!", "Operação Cancelada!!" or empty
};

// Type (TIPO) of the error log's rows that the check of the folder adds
// (status "A"): warnings, counted apart from the data errors.
inline const QString tipoVerificacao = QStringLiteral("Verificação");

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
    // A message under a caption of its own ("Erro"); an observer that shows
    // no captions takes it as mensagem().
    virtual void mensagemTitulada(MessageSink::Kind tipo, const QString &texto,
                                  const QString &titulo)
    {
        (void)titulo;
        mensagem(tipo, texto);
    }
};

// Shows a message through the process-wide sink under `titulo`.
void MostraMensagem(MessageSink::Kind tipo, const QString &texto, const QString &titulo);

// Time one file of a run took, from its status row to its final status.
struct TempoArquivo {
    QString arquivo;
    qint64 linhas = 0; // rows its statements handed over
    qint64 milissegundos = 0;
};

// One run of the files of a table: the driver, the bookkeeping of status
// rows and error rows, and the per-file cycle (status row, statements,
// records formatted by the layout, final status). A file's own code sees only
// its ContextoArquivo.
class Geracao {
public:
    enum class Resultado {
        Sucesso,         // every file written without data errors
        ComErros,        // data errors were recorded (or a precondition failed)
        EntradaInvalida, // an input check stopped the run
        Cancelada,       // the user cancelled
        Falha,           // a fatal error ended the run
    };

    // `exercicio` is the open exercise (CADCLI.MEXER).
    Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio);
    ~Geracao();

    void setObservador(ObservadorGeracao *observador) { observador_ = observador; }
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
    // The files the run writes; the SIGFIS files unless replaced.
    void setTabela(const TabelaArquivos &tabela) { tabela_ = &tabela; }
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
    // The line the check of the written folder left at the end of the run
    // ("Verificação: ..."); empty when no check ran.
    const QString &resumoVerificacao() const { return resumoVerificacao_; }
    // The files of the folder the check found something in, by name.
    const QStringList &arquivosVerificacao() const { return arquivosVerificacao_; }
    // Whether the run ends by checking the folder it wrote (the window and
    // the command-line tool ask for it).
    void setVerificaAoFim(bool verifica) { verificaAoFim_ = verifica; }
    const std::vector<LinhaStatus> &linhasStatus() const { return status_; }
    const std::vector<LinhaErro> &erros() const { return erros_; }
    const QStringList &ArquivosComErro() const { return arquivosComErro_; }
    const QStringList &logSql() const { return logSql_; }
    const std::vector<TempoArquivo> &tempos() const { return tempos_; }
    int ContaErrosTotal() const { return contaErrosTotal_; }
    int ContaErrosArquivo() const { return contaErrosArquivo_; }

    const EntradaGeracao &entrada() const { return entrada_; }
    // The resolved values of the run (before executa(): the inputs as given).
    const ValoresExecucao &valores() const { return valores_; }
    const PastasGeracao &pastas() const { return pastas_; }
    QSqlDatabase banco() const { return db_; }
    // Output folder of the run (set by executa()).
    QString CaminhoArquivos;
    // Some error row was recorded in the run.
    bool HouveErro = false;
    // The file being written (TIPO of the error rows recorded meanwhile).
    QString NomeArquivo;
    StatusArquivo statusArquivo() const { return statusArquivo_; }
    bool Parar() const { return parar_; }

    // Records one error row for the current file (once per file, ID and
    // text, ignoring case).
    void ESCREVE_ERRO(int seq, const QString &id, const QString &erro, const QString &solucao);

private:
    friend class ContextoArquivo;

    bool ARQUIVO_MARCADO() const;
    bool ESCREVE_ESTATUS(StatusArquivo status);
    // Logs the statement with its bound values and opens it forward-only.
    db::Query ABRE_SQL(const QString &sql, const Parametros &parametros);
    db::Query consulta(const QString &sql, const Parametros &parametros = {});
    // The message of a statement whose rows stopped because the engine failed.
    QString falhaLeitura(const db::Query &q) const;
    std::optional<QString> buscaMemorizada(const QString &sql, const QVariant &valor);
    void ARQUIVO_VAZIO();
    void PROXIMO_REGISTRO();
    void geraArquivo(const ArquivoSigfis &arquivo);
    // A file that never has data: status row, no file, status "3".
    void geraArquivoSemDados(const QString &nomeArquivo);
    QVariant valorPadrao(const QString &fonte) const;

    void avisa(MessageSink::Kind tipo, const QString &texto);
    void avisa(MessageSink::Kind tipo, const QString &texto, const QString &titulo);
    void avancaGeral();
    bool verificaPrecondicoes();
    bool cancelamentoSentido(QElapsedTimer &desde);
    void leTudo(db::Query &q, const std::function<void(const db::Query &)> &linha);
    void concluiArquivo();
    // The run's error log saved (LOG_ERROS.XML), or at the start of the run
    // started: the empty text, or why not.
    QString salvaLogErros(bool inicio = false);

    QSqlDatabase db_;
    EntradaGeracao entrada_;
    PastasGeracao pastas_;
    int exercicio_ = 0;
    ValoresExecucao valores_;
    const TabelaArquivos *tabela_;
    ObservadorGeracao *observador_ = nullptr;
    LogDaExecucao *log_ = nullptr; // while executa() runs
    std::function<QDate()> hoje_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> cancelado_{false};
    std::optional<ProblemaEntrada> problema_;
    QString erroFatal_;
    QString resumoVerificacao_;
    QStringList arquivosVerificacao_;
    bool verificaAoFim_ = false;
    void verificaPasta();
    // The files this run wrote (with or without data errors), by name.
    QStringList arquivosGravados() const;
    StatusArquivo statusArquivo_ = StatusSendoPreenchido;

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
