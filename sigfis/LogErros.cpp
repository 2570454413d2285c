#include "sigfis/LogErros.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "util/Gravacao.h"

namespace tcerj::sigfis {

bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    DataPacket log(camposLogErros());
    for (const LinhaErro &e : erros) {
        if (log.appendRow({{QStringLiteral("SEQ"), e.seq},
                           {QStringLiteral("STATUS"), e.status},
                           {QStringLiteral("TIPO"), e.tipo},
                           {QStringLiteral("ID"), e.id},
                           {QStringLiteral("ERRO"), e.erro},
                           {QStringLiteral("SOLUCAO"), e.solucao}}) < 0) {
            if (erro)
                *erro = log.errorString();
            return false;
        }
    }
    if (!log.saveToFile(arquivo)) {
        if (erro)
            *erro = log.errorString();
        return false;
    }
    return true;
}

namespace {

// A text cell. One a spreadsheet would take for a formula (=, +, -, @, a
// tab or a carriage return first) gets an apostrophe before it: the
// spreadsheet shows the text as it is and never runs it.
QString aspas(const QString &texto)
{
    QString t = texto;
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QByteArray LogErrosCsv(const std::vector<LinhaErro> &erros)
{
    QString csv =
        QStringLiteral("\uFEFF") +
        QStringList{QStringLiteral("SEQ"),   QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                    QStringLiteral("CHAVE"), QStringLiteral("ERRO"),   QStringLiteral("SOLUÇÃO")}
            .join(QLatin1Char(';')) +
        QStringLiteral("\r\n");
    for (const LinhaErro &e : erros) {
        const QString status =
            e.status == QLatin1String("E") ? QStringLiteral("Erro") : QStringLiteral("Advertência");
        csv += QString::number(e.seq) + QLatin1Char(';') + aspas(status) + QLatin1Char(';') +
               aspas(e.tipo) + QLatin1Char(';') + aspas(e.id) + QLatin1Char(';') + aspas(e.erro) +
               QLatin1Char(';') + aspas(e.solucao) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

bool SalvaLogErrosCsv(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    const QString falha = gravaArquivo(arquivo, LogErrosCsv(erros));
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    return true;
}

} // namespace tcerj::sigfis
