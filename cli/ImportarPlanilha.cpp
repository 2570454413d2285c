#include "cli/ImportarPlanilha.h"

#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "registers/ImportaPlanilha.h"
#include "registers/MudancasImportacao.h"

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
    const CodigosListas antes = leCodigosListas(td, d);
    const ResultadoImportacao r = importaPlanilha(arguments.first(), td, d);
    if (!r.ok) {
        err << r.mensagem << '\n';
        return Stopped;
    }
    for (const QString &arquivo : r.gravados)
        out << arquivo << '\n';
    // What changed, as the importer window shows it; the relationships are
    // counted in the exercise's database when it can be opened.
    const CodigosListas depois = leCodigosListas(td, d);
    Tdm sessao;
    QString erroBanco;
    MudancasImportacao mudancas;
    if (sessao.DataModuleCreate(&erroBanco)) {
        mudancas = comparaListas(antes, depois, sessao.exercicio);
        if (!contaRelacionamentos(mudancas, sessao.Conexao(), sessao.exercicio, antes, depois,
                                  &erroBanco))
            mudancas.semRelacionamentos = erroBanco;
    } else {
        mudancas = comparaListas(antes, depois);
        mudancas.semRelacionamentos = erroBanco.isEmpty()
                                          ? QStringLiteral("a base de dados não pôde ser aberta.")
                                          : erroBanco;
    }
    for (const QString &linha : mudancas.linhas())
        out << linha << '\n';
    out << r.mensagem << '\n';
    return Success;
}

} // namespace tcerj::cli
