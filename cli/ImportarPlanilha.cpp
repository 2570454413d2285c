/*
 * Defines the importar-planilha command. It resolves the installation's TD and D folders and reads
 * the code lists from them. It then imports the workbook into those folders, reads the lists again
 * and prints the file names, the changes and the importer's message. The command object is a
 * function-local static returned by comandoImportarPlanilha, so every caller shares one instance.
 * Relationship counts need the exercise's database; when the session cannot be opened or counting
 * fails, the change report still lists the code differences and carries the reason in
 * semRelacionamentos.
 */
#include "cli/ImportarPlanilha.h"

#include "cli/Comando.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/Sessao.h"
#include "registers/ImportaPlanilha.h"
#include "registers/MudancasImportacao.h"

namespace tcerj::cli {

namespace {

class ImportarPlanilha : public Comando {
public:
    QString nome() const override { return QStringLiteral("importar-planilha"); }
    QString argumentos() const override { return QStringLiteral("ARQUIVO"); }
    QString resumo() const override
    {
        return QStringLiteral("importa as listas do TCE (receita, despesa, fontes de recurso e\n"
                              "plano de contas) de uma pasta de trabalho .xls, .xlsx ou .ods");
    }
    QString uso() const override
    {
        return QStringLiteral("Uso: sigfis importar-planilha ARQUIVO [--config DIR]");
    }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> nenhuma;
        return nenhuma;
    }
    qsizetype maxPosicionais() const override { return 1; }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        // Exactly one workbook path is required; any other count prints the usage line on standard
        // error and exits Stopped (2).
        if (a.posicionais().size() != 1) {
            err << uso() << "\n";
            return Stopped;
        }
        const QString planilha = a.posicionais().first();
        QString erro;
        // Caminho returns an empty path on failure with the reason in erro; both folders must
        // resolve before anything is read or written.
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
        // The lists are read before the import so that comparaListas can set them against the
        // state after it.
        const CodigosListas antes = leCodigosListas(td, d);
        const ResultadoImportacao r = importaPlanilha(planilha, td, d);
        // On a failed import nothing below runs: no file names, no change report, only the
        // importer's message on standard error.
        if (!r.ok) {
            err << r.mensagem << '\n';
            return Stopped;
        }
        for (const QString &arquivo : r.gravados)
            out << arquivo << '\n';
        // What changed, as the importer window shows it; the relationships are
        // counted in the exercise's database when it can be opened.
        const CodigosListas depois = leCodigosListas(td, d);
        Sessao sessao;
        QString erroBanco;
        MudancasImportacao mudancas;
        // With an open session the comparison uses the exercise; if counting relationships fails,
        // the engine's text is kept in semRelacionamentos and the command still succeeds.
        if (sessao.abre(&erroBanco)) {
            mudancas = comparaListas(antes, depois, sessao.textoExercicio());
            if (!contaRelacionamentos(mudancas, sessao.conexao(), sessao.textoExercicio(), antes,
                                      depois, &erroBanco))
                mudancas.semRelacionamentos = erroBanco;
        } else {
            // Without a database the comparison runs with no exercise, and a fixed reason is
            // supplied when abre gave no text.
            mudancas = comparaListas(antes, depois);
            mudancas.semRelacionamentos =
                erroBanco.isEmpty() ? QStringLiteral("a base de dados não pôde ser aberta.")
                                    : erroBanco;
        }
        for (const QString &linha : mudancas.linhas())
            out << linha << '\n';
        out << r.mensagem << '\n';
        return Success;
    }
};

} // namespace

const Comando &comandoImportarPlanilha()
{
    static const ImportarPlanilha comando;
    return comando;
}

} // namespace tcerj::cli
