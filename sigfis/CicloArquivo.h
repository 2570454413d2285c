#pragma once

#include "config/Database.h"
#include "sigfis/ArquivoSaida.h"
#include "sigfis/Arquivos.h"
#include "sigfis/ContextoArquivo.h"
#include "sigfis/Entrada.h"
#include "sigfis/StatusGeracao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tcerj::sigfis {

class LogGeracao;
struct RegistroInvalido;

// The cycle of one file of a run: its status row, its statements (logged),
// its records formatted by its layout and written beside the reading, its
// final status and its time. A file's own code sees only its
// ContextoArquivo. The run (Geracao) owns one and hands it the files in
// order.
class CicloArquivo {
public:
    // The references are the run's and outlive the cycle; `parar` is the
    // run's stop flag.
    CicloArquivo(QSqlDatabase db, const EntradaGeracao &entrada, const ValoresExecucao &valores,
                 const PastasGeracao &pastas, LogGeracao &log, std::atomic<bool> &parar);

    void setObservador(ObservadorGeracao *observador) { observador_ = observador; }
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
    void setTabela(const TabelaArquivos &tabela) { tabela_ = &tabela; }
    const TabelaArquivos &tabela() const { return *tabela_; }
    void setSomenteLeitura(bool somenteLeitura) { somenteLeitura_ = somenteLeitura; }
    bool somenteLeitura() const { return somenteLeitura_; }
    // Told of each file written in its place (its name), on the thread that
    // wrote it, as soon as its status is final.
    void setAoGravar(std::function<void(const QString &)> aoGravar)
    {
        aoGravar_ = std::move(aoGravar);
    }

    // A new run into `pasta` (the month folder, with its separator).
    void inicia(const QString &pasta);
    // One row of the table: written, passed over, or a file without data.
    void gera(const ArquivoSigfis &arquivo);
    // The file being written is dropped (the run failed); its older
    // complete file stays.
    void abandona() { saida_->abandona(); }

    const std::vector<LinhaStatus> &linhasStatus() const { return status_; }
    const std::vector<TempoArquivo> &tempos() const { return tempos_; }
    StatusArquivo statusArquivo() const { return statusArquivo_; }
    void marcaStatus(StatusArquivo status) { statusArquivo_ = status; }
    const QString &pasta() const { return pasta_; }
    QSqlDatabase banco() const { return db_; }
    const ValoresExecucao &valores() const { return valores_; }
    const PastasGeracao &pastas() const { return pastas_; }

    // A small statement; an error ends the run.
    db::Query consulta(const QString &sql, const Parametros &parametros = {});
    std::optional<QString> buscaMemorizada(const QString &sql, const QVariant &valor);
    // Passes over a row of the table that is not written (the overall bar).
    void avancaGeral();
    void avisa(MessageSink::Kind tipo, const QString &texto);
    void avisa(MessageSink::Kind tipo, const QString &texto, const QString &titulo);

private:
    bool arquivoMarcado() const;
    bool escreveStatus(StatusArquivo status);
    void concluiLinha(StatusArquivo status);
    // Logs the statement with its bound values and opens it forward-only.
    db::Query abreSql(const QString &sql, const Parametros &parametros);
    // The message of a statement whose rows stopped because the engine failed.
    QString falhaLeitura(const db::Query &q) const;
    void leTudo(db::Query &q, const std::function<void(const db::Query &)> &linha);
    void arquivoVazio();
    void proximoRegistro();
    void geraArquivo(const ArquivoSigfis &arquivo);
    // A file that never has data: status row, no file, status "3".
    void geraArquivoSemDados(const QString &nomeArquivo);
    QVariant valorPadrao(const QString &fonte) const;
    bool cancelamentoSentido(QElapsedTimer &desde);
    void registroInvalido(const RegistroInvalido &invalido);

    QSqlDatabase db_;
    const EntradaGeracao &entrada_;
    const ValoresExecucao &valores_;
    const PastasGeracao &pastas_;
    LogGeracao &log_;
    std::atomic<bool> &parar_;
    const TabelaArquivos *tabela_;
    ObservadorGeracao *observador_ = nullptr;
    std::function<QDate()> hoje_;
    bool somenteLeitura_ = false;
    std::function<void(const QString &)> aoGravar_;
    // "Operação Cancelada!!" after the file that saw the stop; a worker of
    // a parallel run leaves it to the run.
    bool avisaCancelamento_ = true;

    QString pasta_;
    QString nomeArquivo_; // the file being written
    // Its last step on the disk, when a parallel run makes it later: the
    // file, and whether it takes its final name (or the older file goes).
    std::unique_ptr<ArquivoSaida> pendente_;
    bool pendenteInstala_ = false;
    StatusArquivo statusArquivo_ = StatusSendoPreenchido;
    std::unique_ptr<ArquivoSaida> saida_ = std::make_unique<ArquivoSaida>();
    // Set for a worker of a parallel run: a file's last step on the disk
    // (its new file takes the final name, or a file without records takes
    // the older one away) is handed over here, the new file complete under
    // its temporary name, for the run to make it in table order.
    std::function<void(std::shared_ptr<ArquivoSaida> saida, bool instala)> adiaInstalacao_;
    std::vector<LinhaStatus> status_;
    std::vector<TempoArquivo> tempos_;
    int arquivosFeitos_ = 0;
    int registroAtual_ = 0;
    bool canceladoNoArquivo_ = false;
    QHash<QString, std::optional<QString>> memoria_;
    QElapsedTimer relogioArquivo_;
    qint64 linhasArquivo_ = 0;

    friend class ContextoArquivo;
    friend class GeracaoParalela;
};

} // namespace tcerj::sigfis
