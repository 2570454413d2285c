#pragma once

#include "util/Messages.h"

#include <QDate>
#include <QString>

// What a run reports, apart from the engine that makes it: the status rows
// of the files, the rows of the error log, the time of each file, how the
// run ended and the observer the window and the command-line tool give it.
namespace tcerj::sigfis {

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

// Time one file of a run took, from its status row to its final status.
struct TempoArquivo {
    QString arquivo;
    qint64 linhas = 0; // rows its statements handed over
    qint64 milissegundos = 0;
};

// How a run ended.
enum class ResultadoGeracao {
    Sucesso,         // every file written without data errors
    ComErros,        // data errors were recorded (or a precondition failed)
    EntradaInvalida, // an input check stopped the run
    Cancelada,       // the user cancelled
    Falha,           // a fatal error ended the run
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

} // namespace tcerj::sigfis
