/*
 * Defines the itens command, which writes the court's revenue or expenditure item table of the
 * open exercise to a PDF. It validates the list name and the --pdf value and refuses to run
 * without a QGuiApplication. It then opens the database session, loads the list file into a
 * TabelaListaTCE with the session's exercise text, and filters it with --pesquisa. The listing
 * goes through report::layOut and report::writePdf. The single command instance is a
 * function-local static.
 */
#include "cli/Itens.h"

#include "cli/Comando.h"
#include "cli/Sessao.h"
#include "cli/SigfisCli.h"
#include "config/Sessao.h"
#include "relations/ItensTCE.h"
#include "util/report/ReportPainter.h"

#include <QDir>
#include <QGuiApplication>

namespace tcerj::cli {

namespace {

class Itens : public Comando {
public:
    QString nome() const override { return QStringLiteral("itens"); }
    QString argumentos() const override { return QStringLiteral("LISTA"); }
    QString resumo() const override
    {
        return QStringLiteral("grava em PDF a tabela de itens de receita ou de despesa do TCE-RJ");
    }
    QString uso() const override
    {
        return QStringLiteral("Uso: sigfis itens receita|despesa --pdf ARQUIVO [--pesquisa TEXTO]");
    }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> opcoes{
            {QStringLiteral("pdf"), QStringLiteral("ARQUIVO"), QStringLiteral("o PDF a gravar")},
            {QStringLiteral("pesquisa"), QStringLiteral("TEXTO"),
             QStringLiteral("só os itens que têm o texto")},
        };
        return opcoes;
    }
    qsizetype maxPosicionais() const override { return 1; }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        // value(0) yields an empty string when no positional is given, so that case also fails the
        // check below and prints the usage.
        const QString qual = a.posicionais().value(0);
        if (qual != QLatin1String("receita") && qual != QLatin1String("despesa")) {
            err << uso() << "\n";
            return Stopped;
        }
        const ListaItens lista =
            qual == QLatin1String("receita") ? ListaItens::Receita : ListaItens::Despesa;
        const QString arquivo = a.valor(QStringLiteral("pdf"));
        // A missing, empty or whitespace-only --pdf value stops the run before the database is
        // opened.
        if (arquivo.trimmed().isEmpty()) {
            err << QStringLiteral("Informe o arquivo PDF a gravar: --pdf ARQUIVO\n");
            return Stopped;
        }
        // The listing is drawn with the report painter; under an application that is not a
        // QGuiApplication the command stops instead of drawing.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            err << QStringLiteral("A listagem não pode ser gerada neste ambiente.\n");
            return Stopped;
        }

        Sessao sessao;
        if (!abreSessao(sessao, err))
            return Stopped;
        QString erro;
        // The table has one column, CODIGO, shown with the heading CÓDIGO.
        TabelaListaTCE tabela({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")}});
        if (!tabela.carrega(arquivoItens(lista), sessao.textoExercicio(), {}, &erro)) {
            err << arquivoItens(lista) << ": " << erro << "\n";
            return Stopped;
        }
        // pesquisa gets the --pesquisa value, which is empty when the option is absent; the count
        // printed below is taken from the table after this call.
        tabela.pesquisa(a.valor(QStringLiteral("pesquisa")));
        QString falha;
        if (!report::writePdf(report::layOut(listagemItens(lista, tabela)), arquivo, &falha)) {
            err << falha << "\n";
            return Stopped;
        }
        // The path is printed with the platform's separators, followed by the table's count.
        out << QStringLiteral("Listagem: %1 (%2)\n")
                   .arg(QDir::toNativeSeparators(arquivo), tabela.contagem());
        return Success;
    }
};

} // namespace

const Comando &comandoItens()
{
    static const Itens itens;
    return itens;
}

} // namespace tcerj::cli
