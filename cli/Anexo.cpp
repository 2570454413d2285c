#include "cli/Anexo.h"

#include "annexes/Modelos.h"
#include "cli/Opcoes.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "util/report/ReportPainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace tcerj::cli {

using namespace tcerj::anexos;

QString ajudaAnexo()
{
    QString texto = QStringLiteral("Modelos de anexo (sigfis anexo MODELO ...):\n");
    for (const ModeloImpresso &m : modelosImpressos()) {
        const int i = indiceModelo(m.codigo);
        texto += QStringLiteral("  %1 %2\n")
                     .arg(m.codigo.leftJustified(8),
                          i >= 0 ? listaModelos()[std::size_t(i)].descricao : QString());
        for (const OpcaoModelo &o : m.opcoes) {
            const QString nome =
                QStringLiteral("--") + o.nome + (o.valor.isEmpty() ? QString() : u' ' + o.valor);
            texto += QStringLiteral("      %1 %2\n").arg(nome.leftJustified(20), o.ajuda);
        }
    }
    return texto;
}

int anexo(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1Char('-'))) {
        err << QStringLiteral("Informe o modelo: sigfis anexo MODELO --mes MM --pdf ARQUIVO\n")
            << ajudaAnexo();
        return Stopped;
    }
    const QString codigo = arguments.first();
    const ModeloImpresso *modelo = modeloImpresso(codigo);
    if (!modelo) {
        const int i = indiceModelo(codigo);
        if (i >= 0 && listaModelos()[std::size_t(i)].acao == Acao::Documento)
            err << QStringLiteral("O %1 é um documento do editor de textos: abra-o em \"Impressão "
                                  "dos Anexos\".\n")
                       .arg(listaModelos()[std::size_t(i)].modelo);
        else if (i >= 0)
            err << QStringLiteral("O %1 ainda não é impresso por esta ferramenta.\n")
                       .arg(listaModelos()[std::size_t(i)].modelo);
        else
            err << QStringLiteral("Modelo desconhecido: %1\n").arg(codigo) << ajudaAnexo();
        return Stopped;
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption mes(QStringLiteral("mes"), QString(), QStringLiteral("MM"));
    const QCommandLineOption entidade(QStringLiteral("entidade"), QString(), QStringLiteral("N"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("ARQUIVO"));
    parser.addOptions({mes, entidade, pdf});
    for (const OpcaoModelo &o : modelo->opcoes) {
        if (o.valor.isEmpty())
            parser.addOption(QCommandLineOption(o.nome));
        else
            parser.addOption(QCommandLineOption(o.nome, QString(), o.valor));
    }
    if (!parser.parse(QStringList{QStringLiteral("sigfis")} + arguments.mid(1))) {
        if (!parser.unknownOptionNames().isEmpty())
            err << QStringLiteral("Opção desconhecida para o modelo %1: --%2\n")
                       .arg(modelo->codigo, parser.unknownOptionNames().first());
        else
            err << MensagemOpcaoRecusada(parser, arguments) << "\n";
        return Stopped;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("Argumento inesperado: %1\n")
                   .arg(parser.positionalArguments().first());
        return Stopped;
    }
    bool ok = false;
    const int mesNumero = parser.value(mes).trimmed().toInt(&ok);
    if (!parser.isSet(mes) || !ok || mesNumero < 1 || mesNumero > 12) {
        err << QStringLiteral("Escolha o Mês de Referência ! (--mes 01 a 12)\n");
        return Stopped;
    }
    int codEmp = 0;
    if (parser.isSet(entidade)) {
        if (!db::isWholeNumber(parser.value(entidade))) {
            err << QStringLiteral("Entidade inválida: %1\n").arg(parser.value(entidade));
            return Stopped;
        }
        codEmp = parser.value(entidade).trimmed().toInt();
    }
    const QString arquivo = parser.value(pdf);
    if (arquivo.trimmed().isEmpty()) {
        err << QStringLiteral("Informe o arquivo PDF a gravar: --pdf ARQUIVO\n");
        return Stopped;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << QStringLiteral("O anexo não pode ser gerado neste ambiente.\n");
        return Stopped;
    }

    Tdm sessao;
    QString erro;
    if (!sessao.DataModuleCreate(&erro)) {
        err << (erro.isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro)
            << "\n";
        return Stopped;
    }
    const QSqlDatabase db = sessao.Conexao();
    if (codEmp != 0) {
        db::Query q(db);
        if (!q.first(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"),
                     {codEmp})) {
            err << QStringLiteral("Entidade não encontrada: %1\n").arg(codEmp);
            return Stopped;
        }
    }
    const std::optional<Cliente> cliente = LeCliente(db, &erro);
    if (!cliente) {
        err << erro << "\n";
        return Stopped;
    }
    // The signatures as the menu finds them; the tool never asks, so an
    // entity without them prints without blocks, and no file is created.
    DataPacket assinaturas;
    const QString pastaD = Caminho(QStringLiteral("D"), &erro);
    if (!LeAssinaturasEntidade(pastaD + arquivos::assinatura(), codEmp, &assinaturas, &erro)) {
        err << erro << "\n";
        return Stopped;
    }
    ValoresAnexo valores =
        CalculaValores(sessao.exercicio.isEmpty() ? cliente->exercicio : sessao.exercicio,
                       mesNumero, codEmp, *cliente);
    CopiaRegioes(assinaturas, valores);
    const std::optional<ContextoAnexo> contexto = PreparaContexto(db, valores, assinaturas, &erro);
    if (!contexto) {
        err << erro << "\n";
        return Stopped;
    }

    QMap<QString, QString> opcoes;
    for (const OpcaoModelo &o : modelo->opcoes) {
        if (parser.isSet(o.nome))
            opcoes.insert(o.nome, o.valor.isEmpty() ? QStringLiteral("1") : parser.value(o.nome));
    }
    const ResultadoAnexo resultado = modelo->gera(*contexto, opcoes);
    if (!resultado.relatorio) {
        err << resultado.mensagem << "\n";
        return Stopped;
    }
    if (resultado.relatorio->rows.empty()) {
        err << report::noDataMessage() << "\n";
        return Stopped;
    }
    for (const QString &aviso : resultado.avisos)
        err << QStringLiteral("Aviso: ") << aviso << "\n";
    QString falha;
    if (!report::writePdf(report::layOut(*resultado.relatorio), arquivo, &falha)) {
        err << falha << "\n";
        return Stopped;
    }
    out << QStringLiteral("Anexo: %1\n").arg(QDir::toNativeSeparators(arquivo));
    return Success;
}

} // namespace tcerj::cli
