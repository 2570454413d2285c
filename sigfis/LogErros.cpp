#include "sigfis/LogErros.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"

#include <QSaveFile>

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

QString aspas(const QString &texto)
{
    QString t = texto;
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
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(LogErrosCsv(erros)) < 0 || !f.commit()) {
        if (erro)
            *erro =
                QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}

} // namespace tcerj::sigfis
