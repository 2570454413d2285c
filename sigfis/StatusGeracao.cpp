/*
 * Routes a message to the process-wide sink by its kind, with or without a caption, and gives the
 * caption text of each file status.
 */
#include "sigfis/StatusGeracao.h"

namespace tcerj::sigfis {

void ObservadorGeracao::mensagem(MessageSink::Kind tipo, const QString &texto)
{
    switch (tipo) {
    case MessageSink::Kind::Information:
        messages().information(texto);
        break;
    case MessageSink::Kind::Warning:
        messages().warning(texto);
        break;
    // Any kind other than Information or Warning is shown as an error.
    default:
        messages().error(texto);
        break;
    }
}

void MostraMensagem(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    switch (tipo) {
    case MessageSink::Kind::Information:
        messages().information(texto, titulo);
        break;
    case MessageSink::Kind::Warning:
        messages().warning(texto, titulo);
        break;
    default:
        messages().error(texto, titulo);
        break;
    }
}

QString LegendaStatus(StatusArquivo status)
{
    switch (status) {
    case StatusArquivo::SendoPreenchido:
        return QStringLiteral("Sendo Preenchido");
    case StatusArquivo::Gerado:
        return QStringLiteral("Gerado com Sucesso");
    case StatusArquivo::ComErros:
        return QStringLiteral("Dados incorretos no arquivo");
    case StatusArquivo::SemDados:
        return QStringLiteral("Nenhuma Informação Encontrada");
    case StatusArquivo::NaoGerado:
        // NaoGerado falls out of the switch, so it, and any value outside the enum, gets "Não
        // Gerado".
        break;
    }
    return QStringLiteral("Não Gerado");
}

} // namespace tcerj::sigfis
