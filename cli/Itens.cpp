#include "cli/Itens.h"

#include "cli/Opcoes.h"
#include "cli/SigfisCli.h"
#include "config/DataModule.h"
#include "relations/ItensTCE.h"
#include "util/report/ReportPainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

namespace tcerj::cli {

int itens(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString uso =
        QStringLiteral("Uso: sigfis itens receita|despesa --pdf ARQUIVO [--pesquisa TEXTO]\n");
    if (arguments.isEmpty() || (arguments.first() != QLatin1String("receita") &&
                                arguments.first() != QLatin1String("despesa"))) {
        err << uso;
        return Stopped;
    }
    const ListaItens lista =
        arguments.first() == QLatin1String("receita") ? ListaItens::Receita : ListaItens::Despesa;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("ARQUIVO"));
    const QCommandLineOption pesquisa(QStringLiteral("pesquisa"), QString(),
                                      QStringLiteral("TEXTO"));
    parser.addOptions({pdf, pesquisa});
    if (!parser.parse(QStringList{QStringLiteral("sigfis")} + arguments.mid(1)) ||
        !parser.positionalArguments().isEmpty()) {
        err << (parser.errorText().isEmpty() ? QStringLiteral("Argumento inesperado: %1\n")
                                                   .arg(parser.positionalArguments().value(0))
                                             : MensagemOpcaoRecusada(parser, arguments) + u'\n')
            << uso;
        return Stopped;
    }
    const QString arquivo = parser.value(pdf);
    if (arquivo.trimmed().isEmpty()) {
        err << QStringLiteral("Informe o arquivo PDF a gravar: --pdf ARQUIVO\n");
        return Stopped;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << QStringLiteral("A listagem não pode ser gerada neste ambiente.\n");
        return Stopped;
    }

    Tdm sessao;
    QString erro;
    if (!sessao.DataModuleCreate(&erro)) {
        err << (erro.isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro)
            << "\n";
        return Stopped;
    }
    TabelaListaTCE tabela({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")}});
    if (!tabela.carrega(arquivoItens(lista), sessao.exercicio, {}, &erro)) {
        err << arquivoItens(lista) << ": " << erro << "\n";
        return Stopped;
    }
    tabela.pesquisa(parser.value(pesquisa));
    QString falha;
    if (!report::writePdf(report::layOut(listagemItens(lista, tabela)), arquivo, &falha)) {
        err << falha << "\n";
        return Stopped;
    }
    out << QStringLiteral("Listagem: %1 (%2)\n")
               .arg(QDir::toNativeSeparators(arquivo), tabela.contagem());
    return Success;
}

} // namespace tcerj::cli
