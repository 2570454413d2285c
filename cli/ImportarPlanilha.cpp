#include "cli/ImportarPlanilha.h"

#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "registers/ImportaPlanilha.h"

namespace tcerj::cli {

int importarPlanilha(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--"))) {
        err << QStringLiteral("Uso: sigfis importar-planilha ARQUIVO [--config DIR]\n");
        return Stopped;
    }
    QString erro;
    const QString td = Caminho(QStringLiteral("TD"), &erro);
    if (td.isEmpty()) {
        err << erro << '\n';
        return Stopped;
    }
    const QString d = Caminho(QStringLiteral("D"), &erro);
    if (d.isEmpty()) {
        err << erro << '\n';
        return Stopped;
    }
    const ResultadoImportacao r = importaPlanilha(arguments.first(), td, d);
    if (!r.ok) {
        err << r.mensagem << '\n';
        return Stopped;
    }
    for (const QString &arquivo : r.gravados)
        out << arquivo << '\n';
    out << r.mensagem << '\n';
    return Success;
}

} // namespace tcerj::cli
