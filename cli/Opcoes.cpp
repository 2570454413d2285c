#include "cli/Opcoes.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace tcerj::cli {

QString MensagemOpcaoRecusada(const QCommandLineParser &parser, const QStringList &argumentos)
{
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("Opção desconhecida: --%1").arg(parser.unknownOptionNames().first());
    // The parser names the option between quotes in its own (English) text.
    static const QRegularExpression opcao(QStringLiteral("'(-[^']*)'"));
    QString nome = opcao.match(parser.errorText()).captured(1);
    if (nome.isEmpty() && !argumentos.isEmpty())
        nome = argumentos.last();
    return QStringLiteral("Falta o valor da opção %1.").arg(nome);
}

} // namespace tcerj::cli
