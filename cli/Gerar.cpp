#include "cli/Gerar.h"

#include "cli/Comparar.h"
#include "cli/Opcoes.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/DataModule.h"
#include "config/FalhaBanco.h"
#include "config/StartupChecks.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "sigfis/Geracao.h"
#include "sigfis/LogErros.h"
#include "sigfis/Parametros.h"
#include "sigfis/PastaSaida.h"
#include "sigfis/RelatorioErros.h"
#include "sigfis/VerificacaoPrevia.h"
#include "util/Texto.h"
#include "util/platform/Platform.h"
#include "util/report/ReportPainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

namespace tcerj::cli {

namespace {

using namespace tcerj::sigfis;

QString linhaDeMensagem(QString texto)
{
    texto.replace(QStringLiteral("\r"), QStringLiteral("\n"));
    return texto;
}

// Prints the run as it goes: one line per finished file; on a terminal a live
// progress line for the file being written.
class ObservadorTerminal : public ObservadorGeracao {
public:
    ObservadorTerminal(QTextStream &out, QTextStream &err, bool terminal,
                       std::function<void()> aCada)
        : out_(out), err_(err), terminal_(terminal), aCada_(std::move(aCada))
    {}

    void arquivoIniciado(const LinhaStatus &linha) override
    {
        atual_ = linha.arquivo;
        ultimoPercentual_ = -1;
        if (terminal_) {
            out_ << "\r" << CompletaDireita(20, Maiusculas(atual_)) << " ...";
            out_.flush();
        }
    }

    void progressoArquivo(int atual, int total) override
    {
        aCada_();
        if (!terminal_)
            return;
        if (total <= 0) {
            // Rows read as they come: the count so far, now and then.
            if (atual % 1000 == 0) {
                out_ << "\r" << CompletaDireita(20, Maiusculas(atual_)) << " " << atual
                     << " registros";
                out_.flush();
            }
            return;
        }
        const int percentual = atual * 100 / total;
        if (percentual == ultimoPercentual_)
            return;
        ultimoPercentual_ = percentual;
        const int cheio = percentual * 30 / 100;
        out_ << "\r" << CompletaDireita(20, Maiusculas(atual_)) << " ["
             << QString(cheio, QLatin1Char('#')) << QString(30 - cheio, QLatin1Char('.')) << "] "
             << atual << "/" << total;
        out_.flush();
    }

    void arquivoConcluido(const LinhaStatus &linha) override
    {
        aCada_();
        imprime(linha);
    }
    void progressoGeral(int, int) override { aCada_(); }
    void linhaRemovida(const LinhaStatus &linha) override { imprime(linha); }

    void mensagem(MessageSink::Kind tipo, const QString &texto) override
    {
        limpaLinha();
        if (tipo == MessageSink::Kind::Information)
            out_ << linhaDeMensagem(texto) << "\n";
        else
            err_ << linhaDeMensagem(texto) << "\n";
        out_.flush();
        err_.flush();
    }

private:
    void limpaLinha()
    {
        if (terminal_) {
            out_ << "\r" << QString(70, QLatin1Char(' ')) << "\r";
            out_.flush();
        }
    }

    void imprime(const LinhaStatus &linha)
    {
        limpaLinha();
        const bool cancelado = !linha.concluida && !linha.textoStatus.isEmpty();
        out_ << CompletaDireita(20, Maiusculas(linha.arquivo)) << " "
             << (cancelado ? linha.textoStatus : LegendaStatus(linha.status));
        if (linha.concluida)
            out_ << " (" << linha.registros << " registros)";
        if (!linha.textoStatus.isEmpty() && !cancelado)
            out_ << " " << linha.textoStatus;
        out_ << "\n";
        out_.flush();
    }

    QTextStream &out_;
    QTextStream &err_;
    bool terminal_;
    std::function<void()> aCada_;
    QString atual_;
    int ultimoPercentual_ = -1;
};

// A refused input, with the option and the value it came from.
QString mensagemDeEntrada(const ProblemaEntrada &problema, const EntradaGeracao &e)
{
    QString opcao;
    QString valor;
    switch (problema.campo) {
    case CampoEntrada::Mes:
        opcao = QStringLiteral("--mes");
        valor = e.mes ? QString::number(e.mes) : QString();
        break;
    case CampoEntrada::Nome:
        opcao = QStringLiteral("--nome");
        valor = e.nome;
        break;
    case CampoEntrada::Cpf:
        opcao = QStringLiteral("--cpf");
        valor = e.cpf;
        break;
    case CampoEntrada::Mandato:
        opcao = QStringLiteral("--mandato");
        valor = e.dataMandato;
        break;
    case CampoEntrada::Pasta:
        opcao = QStringLiteral("--pasta");
        valor = e.pasta;
        break;
    case CampoEntrada::Empresa:
        opcao = QStringLiteral("--entidade");
        valor = e.empresa;
        break;
    case CampoEntrada::Destino:
        opcao = QStringLiteral("--destino");
        valor = e.destino;
        break;
    case CampoEntrada::Unidade:
        opcao = QStringLiteral("--unidade");
        valor = e.unidadeGestora;
        break;
    case CampoEntrada::Arquivos:
        opcao = QStringLiteral("--arquivos");
        break;
    case CampoEntrada::Nenhum:
        return linhaDeMensagem(problema.mensagem);
    }
    return linhaDeMensagem(problema.mensagem) + QStringLiteral(" (%1 \"%2\")").arg(opcao, valor);
}

void imprimeResumo(const Geracao &g, QTextStream &out)
{
    if (!g.linhasStatus().empty()) {
        out << "\n"
            << CompletaDireita(18, QStringLiteral("Arquivo"))
            << CompletaDireita(62, QStringLiteral("Tipo de Arquivo"))
            << CompletaEsquerda(10, QStringLiteral("Registros"))
            << CompletaEsquerda(12, QStringLiteral("Tamanho")) << "  Status\n";
        for (const LinhaStatus &l : g.linhasStatus()) {
            out << CompletaDireita(18, Maiusculas(l.arquivo)) << CompletaDireita(62, l.descricao)
                << CompletaEsquerda(10, l.concluida ? QString::number(l.registros) : QString())
                << CompletaEsquerda(12, l.tamanho) << "  "
                << (l.textoStatus.isEmpty() ? LegendaStatus(l.status) : l.textoStatus) << "\n";
        }
    }
    if (!g.erros().empty()) {
        out << "\nLog de Erros (" << g.erros().size() << ")\n";
        for (const LinhaErro &e : g.erros()) {
            out << "- " << e.tipo << " | " << e.id << " | " << e.erro.trimmed() << "\n"
                << "  Solução: " << linhaDeMensagem(e.solucao).trimmed() << "\n";
        }
    }
    if (!g.resumoVerificacao().isEmpty())
        out << "\n" << g.resumoVerificacao() << "\n";
    out.flush();
}

// One line per file: name, rows handed over by the database, seconds.
void imprimeTempos(const Geracao &g, QTextStream &out)
{
    out << "\n"
        << CompletaDireita(18, QStringLiteral("Arquivo"))
        << CompletaEsquerda(12, QStringLiteral("Linhas"))
        << CompletaEsquerda(12, QStringLiteral("Segundos")) << "\n";
    qint64 total = 0;
    for (const TempoArquivo &t : g.tempos()) {
        total += t.milissegundos;
        out << CompletaDireita(18, Maiusculas(t.arquivo))
            << CompletaEsquerda(12, QString::number(t.linhas))
            << CompletaEsquerda(12, QString::number(double(t.milissegundos) / 1000.0, 'f', 3))
            << "\n";
    }
    out << CompletaDireita(18, QStringLiteral("TOTAL")) << CompletaEsquerda(12, QString())
        << CompletaEsquerda(12, QString::number(double(total) / 1000.0, 'f', 3)) << "\n";
    out.flush();
}

// The value of option `nome` in `argumentos` ("--nome valor" or
// "--nome=valor") and where it stands; -1 when absent.
std::pair<qsizetype, QString> valorOpcao(const QStringList &argumentos, const QString &nome)
{
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        if (argumentos.at(i) == nome && i + 1 < argumentos.size())
            return {i, argumentos.at(i + 1)};
        if (argumentos.at(i).startsWith(nome + QLatin1Char('=')))
            return {i, argumentos.at(i).mid(nome.size() + 1)};
    }
    return {-1, QString()};
}

// `argumentos` with option `nome` set to `valor` (added when absent).
QStringList comOpcao(QStringList argumentos, const QString &nome, const QString &valor)
{
    const qsizetype i = valorOpcao(argumentos, nome).first;
    if (i >= 0) {
        const bool junto = argumentos.at(i).startsWith(nome + QLatin1Char('='));
        argumentos.remove(i, junto ? 1 : 2);
    }
    return argumentos << nome << valor;
}

// A file of one entity's run beside the one given: "erros.csv" becomes
// "erros-ENTIDADE-2.csv".
QString arquivoDaEntidade(const QString &arquivo, const QString &codigo)
{
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-ENTIDADE-") + codigo +
                               sufixo);
}

} // namespace

// "--entidade todas": every entity of the database in turn, each into its own
// folder under --pasta ("ENTIDADE 2"), then a table of how each ended. One
// entity's failure does not stop the others; the exit status is the worst.
static int gerarTodas(const QStringList &arguments, QTextStream &out, QTextStream &err,
                      bool terminal)
{
    const QString pastaBase = valorOpcao(arguments, QStringLiteral("--pasta")).second;
    if (TiraEspacos(pastaBase).isEmpty()) {
        err << QStringLiteral("--entidade todas exige --pasta DIR (cada entidade em sua "
                              "própria pasta dentro dela).\n");
        return Stopped;
    }
    std::vector<std::pair<QString, QString>> entidades; // code, name
    {
        Tdm sessao;
        QString erro;
        if (!sessao.DataModuleCreate(&erro)) {
            err << linhaDeMensagem(erro.isEmpty()
                                       ? QStringLiteral("Não foi possível abrir a base de dados.")
                                       : erro)
                << "\n";
            return Stopped;
        }
        db::Query q(sessao.Conexao());
        const bool executou =
            q.exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        while (executou && q.next())
            entidades.emplace_back(q.text(0).trimmed(), q.text(1).trimmed());
        // A read that fails is that failure, never a database without entities.
        if (!executou || q.fetchFailed()) {
            err << linhaDeMensagem(
                       QStringLiteral("Não foi possível ler as entidades da base de dados:\r%1")
                           .arg(db::MensagemErroConsulta(q.errorString())))
                << "\n";
            return Stopped;
        }
    }
    if (entidades.empty()) {
        err << QStringLiteral("A base de dados não tem entidades.\n");
        return Stopped;
    }
    int pior = Success;
    QStringList resumo;
    for (const auto &[codigo, nomeEntidade] : entidades) {
        const QString pasta =
            QDir(pastaBase).filePath(QStringLiteral("ENTIDADE ") + codigo) + QLatin1Char('/');
        if (const QString link = PastaEhLink(pasta); !link.isEmpty()) {
            err << linhaDeMensagem(link) << "\n";
            pior = Stopped;
            resumo << QStringLiteral("%1 | %2 | interrompida | %3")
                          .arg(codigo, nomeEntidade, QDir::toNativeSeparators(pasta));
            continue;
        }
        QDir().mkpath(pasta);
        QStringList args = comOpcao(arguments, QStringLiteral("--entidade"), codigo);
        args = comOpcao(args, QStringLiteral("--pasta"), pasta);
        for (const QString &opcao :
             {QStringLiteral("--relatorio-erros"), QStringLiteral("--erros-csv")}) {
            const auto [i, valor] = valorOpcao(args, opcao);
            if (i >= 0 && !valor.isEmpty())
                args = comOpcao(args, opcao, arquivoDaEntidade(valor, codigo));
        }
        out << QStringLiteral("=== Entidade %1 - %2 ===\n").arg(codigo, nomeEntidade);
        out.flush();
        const int codigoSaida = gerar(args, out, err, terminal);
        pior = std::max(pior, codigoSaida);
        const QString situacao = codigoSaida == Success      ? QStringLiteral("sem erros")
                                 : codigoSaida == DataErrors ? QStringLiteral("com erros nos dados")
                                                             : QStringLiteral("interrompida");
        resumo << QStringLiteral("%1 | %2 | %3 | %4")
                      .arg(codigo, nomeEntidade, situacao, QDir::toNativeSeparators(pasta));
    }
    out << QStringLiteral("\nResumo por entidade (entidade | nome | geração | pasta):\n");
    for (const QString &linha : resumo)
        out << linha << "\n";
    return pior;
}

int gerar(const QStringList &arguments, QTextStream &out, QTextStream &err, bool terminal)
{
    if (valorOpcao(arguments, QStringLiteral("--entidade"))
            .second.trimmed()
            .compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0)
        return gerarTodas(arguments, out, err, terminal);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption mes(QStringLiteral("mes"), QString(), QStringLiteral("MM"));
    const QCommandLineOption entidade(QStringLiteral("entidade"), QString(), QStringLiteral("N"));
    const QCommandLineOption unidade(QStringLiteral("unidade"), QString(), QStringLiteral("UG"));
    const QCommandLineOption destino(QStringLiteral("destino"), QString(), QStringLiteral("COD"));
    const QCommandLineOption nome(QStringLiteral("nome"), QString(), QStringLiteral("TEXTO"));
    const QCommandLineOption cpf(QStringLiteral("cpf"), QString(), QStringLiteral("CPF"));
    const QCommandLineOption mandato(QStringLiteral("mandato"), QString(), QStringLiteral("DATA"));
    const QCommandLineOption pasta(QStringLiteral("pasta"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption arquivos(QStringLiteral("arquivos"), QString(),
                                      QStringLiteral("LISTA"));
    const QCommandLineOption semRelacionamento(
        QStringLiteral("exportar-contas-sem-relacionamento"));
    const QCommandLineOption semLicitacao(QStringLiteral("sem-licitacao"));
    const QCommandLineOption contaContTodos(QStringLiteral("contacont-todos"));
    const QCommandLineOption somentePreenchidos(QStringLiteral("somente-preenchidos"));
    const QCommandLineOption relatorioErros(QStringLiteral("relatorio-erros"), QString(),
                                            QStringLiteral("PDF"));
    const QCommandLineOption errosCsv(QStringLiteral("erros-csv"), QString(),
                                      QStringLiteral("ARQUIVO"));
    const QCommandLineOption somenteLeitura(QStringLiteral("somente-leitura"));
    const QCommandLineOption tempos(QStringLiteral("tempos"));
    const QCommandLineOption compararCom(QStringLiteral("comparar-com"), QString(),
                                         QStringLiteral("PASTA"));
    parser.addOptions({mes, entidade, unidade, destino, nome, cpf, mandato, pasta, arquivos,
                       semRelacionamento, semLicitacao, contaContTodos, somentePreenchidos,
                       relatorioErros, errosCsv, somenteLeitura, tempos, compararCom});
    if (!parser.parse(QStringList{QStringLiteral("sigfis")} + arguments)) {
        err << MensagemOpcaoRecusada(parser, arguments) << "\n";
        return Stopped;
    }
    // "--mes --entidade 1": the option after --mes is not its value.
    for (const QCommandLineOption &o : {mes, entidade, unidade, destino, nome, cpf, mandato, pasta,
                                        arquivos, relatorioErros, errosCsv}) {
        if (parser.isSet(o) && parser.value(o).startsWith(QStringLiteral("--"))) {
            err << QStringLiteral("Falta o valor da opção --%1.\n").arg(o.names().first());
            return Stopped;
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("Argumento inesperado: %1\n")
                   .arg(parser.positionalArguments().first());
        return Stopped;
    }

    Tdm sessao;
    QString erro;
    if (!sessao.DataModuleCreate(&erro)) {
        // A failed check has been told by the session already.
        if (!terminacaoSolicitada())
            err << linhaDeMensagem(erro.isEmpty()
                                       ? QStringLiteral("Não foi possível abrir a base de dados.")
                                       : erro)
                << "\n";
        return Stopped;
    }

    PastasGeracao pastas;
    pastas.dados = Caminho(QStringLiteral("D"), &erro);
    pastas.tabdef = Caminho(QStringLiteral("TD"), &erro);
    pastas.programa = configurationFolder();
    if (pastas.dados.isEmpty() || pastas.tabdef.isEmpty()) {
        err << linhaDeMensagem(erro) << "\n";
        return Stopped;
    }
    // The one-time fixes the desktop program makes when it starts are made
    // here too, before the first run of either: the TCE codes a run reads
    // are in place, and the reconciliation tables are not emptied at a
    // later start of the desktop program after items were numbered and sent.
    if (!parser.isSet(somenteLeitura) &&
        !AjustaTabelasIniciais(sessao.Conexao(), pastas.dados, &erro)) {
        err << linhaDeMensagem(erro) << "\n";
        return Stopped;
    }

    // Everything not given comes from the remembered inputs of the window.
    EntradaGeracao entrada = EntradaDe(LeParametros(pastas.dados + arquivoParametros));
    entrada.relaciona = !parser.isSet(semRelacionamento);
    entrada.semLicitacao = parser.isSet(semLicitacao);
    entrada.contaContMes = !parser.isSet(contaContTodos);
    entrada.somentePreenchidos = parser.isSet(somentePreenchidos);
    if (parser.isSet(mes)) {
        bool ok = false;
        const int m = parser.value(mes).toInt(&ok);
        entrada.mes = ok ? m : 0;
    }
    if (parser.isSet(entidade)) {
        // As leaving the entity box does: the entity's name, and its unit,
        // authority and CPF when it has them. An entity that does not exist
        // is refused (never a unit remembered for another entity).
        const QString codigo = parser.value(entidade).trimmed();
        if (EscolheEmpresa(entrada, sessao.Conexao(), codigo) == EscolhaEmpresa::NaoEncontrada) {
            // Refused by the input checks below.
            entrada.empresa = codigo;
            entrada.nomeEmpresa.clear();
            entrada.unidadeGestora.clear();
            entrada.destino.clear();
            entrada.nomeDestino.clear();
        }
    }
    if (parser.isSet(unidade))
        entrada.unidadeGestora = parser.value(unidade);
    if (parser.isSet(destino)) {
        entrada.destino = parser.value(destino);
        entrada.nomeDestino =
            BuscaDestino(sessao.Conexao(), entrada.empresa, entrada.destino).value_or(QString());
    }
    if (parser.isSet(nome))
        entrada.nome = parser.value(nome);
    if (parser.isSet(cpf))
        entrada.cpf = parser.value(cpf);
    if (parser.isSet(mandato))
        entrada.dataMandato = parser.value(mandato);
    if (parser.isSet(pasta)) {
        // A blank folder stays blank (and is refused): a separator added to
        // it would name the root of the file system.
        entrada.pasta = parser.value(pasta);
        if (!TiraEspacos(entrada.pasta).isEmpty() && !entrada.pasta.endsWith(QLatin1Char('/')) &&
            !entrada.pasta.endsWith(QLatin1Char('\\')))
            entrada.pasta += QDir::separator();
    }
    if (parser.isSet(arquivos)) {
        QSet<QString> escolhidos;
        for (const QString &a :
             parser.value(arquivos).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString nomeArquivo = Maiusculas(a.trimmed());
            if (!EntradasEscolha().contains(nomeArquivo) || EntradaBloqueada(nomeArquivo)) {
                err << QStringLiteral("Arquivo desconhecido ou que não pode ser escolhido: %1\n")
                           .arg(a.trimmed());
                return Stopped;
            }
            escolhidos.insert(nomeArquivo);
        }
        entrada.escolhidos = escolhidos;
    }

    // The report's file is known before any file of the run is touched.
    if (parser.isSet(relatorioErros)) {
        const QString problema = parser.value(relatorioErros).isEmpty()
                                     ? QStringLiteral("Falta o valor da opção --relatorio-erros.")
                                     : VerificaArquivoGravavel(parser.value(relatorioErros));
        if (!problema.isEmpty()) {
            err << linhaDeMensagem(problema) << "\n";
            return Stopped;
        }
    }

    if (parser.isSet(errosCsv)) {
        const QString problema = VerificaArquivoGravavel(parser.value(errosCsv));
        if (!problema.isEmpty()) {
            err << linhaDeMensagem(problema) << "\n";
            return Stopped;
        }
    }

    // The copy to compare the month with is there before anything is written.
    if (parser.isSet(compararCom) && !QFileInfo(parser.value(compararCom)).isDir()) {
        err << QStringLiteral("A pasta \"%1\" não existe.\n").arg(parser.value(compararCom));
        return Stopped;
    }

    // The report needs fonts: a GUI application object (the program makes one).
    if (parser.isSet(relatorioErros) &&
        !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << QStringLiteral("O relatório de erros não pode ser gerado neste ambiente.\n");
        return Stopped;
    }

    // A database of another exercise stops the tool before anything is
    // written (the run checks it again).
    if (const QString problema = ConfereExercicio(sessao.Conexao()); !problema.isEmpty()) {
        err << linhaDeMensagem(problema) << "\n";
        return Stopped;
    }
    // An input the window would refuse stops the tool before the run starts.
    if (const auto problema = VerificaEntrada(entrada, pastas, sessao.Conexao())) {
        err << mensagemDeEntrada(*problema, entrada) << "\n";
        return Stopped;
    }
    // Ctrl+C or a termination request cancels the run as "Cancelar" does:
    // the file being written is finished (or abandoned after a second).
    platform::captureTerminationSignals();
    Geracao geracao(sessao.Conexao(), entrada, pastas, sessao.exercicio);
    ObservadorTerminal observador(out, err, terminal, [&geracao] {
        if (platform::terminationRequested())
            geracao.cancela();
    });
    geracao.setObservador(&observador);
    geracao.setSomenteLeitura(parser.isSet(somenteLeitura));
    geracao.setVerificaAoFim(true);
    const Geracao::Resultado resultado = geracao.executa();
    imprimeResumo(geracao, out);
    if (parser.isSet(tempos))
        imprimeTempos(geracao, out);
    if (parser.isSet(relatorioErros)) {
        // The error log as "Imprimir" of the window prints it.
        DadosCliente cliente = LeDadosCliente(sessao.Conexao()).value_or(DadosCliente{});
        if (cliente.exercicio.isEmpty())
            cliente.exercicio = sessao.exercicio;
        const QString arquivo = parser.value(relatorioErros);
        QString falha;
        if (!report::writePdf(report::layOut(RelatorioErros(cliente, geracao.erros())), arquivo,
                              &falha)) {
            err << falha << "\n";
            return Stopped;
        }
        out << QStringLiteral("Relatório de erros: %1\n").arg(QDir::toNativeSeparators(arquivo));
    }
    if (parser.isSet(errosCsv)) {
        QString falha;
        if (!SalvaLogErrosCsv(parser.value(errosCsv), geracao.erros(), &falha)) {
            err << falha << "\n";
            return Stopped;
        }
        out << QStringLiteral("Log de erros em CSV: %1\n")
                   .arg(QDir::toNativeSeparators(parser.value(errosCsv)));
    }
    // What changed since the copy given, once the month is written.
    if (parser.isSet(compararCom) && !parser.isSet(somenteLeitura) &&
        !geracao.precondicaoFalhou() &&
        (resultado == Geracao::Resultado::Sucesso || resultado == Geracao::Resultado::ComErros))
        imprimeComparacao(parser.value(compararCom), geracao.CaminhoArquivos, out, err);
    switch (resultado) {
    case Geracao::Resultado::Sucesso:
        return Success;
    case Geracao::Resultado::ComErros:
        return geracao.precondicaoFalhou() ? Stopped : DataErrors;
    default:
        return Stopped;
    }
}

} // namespace tcerj::cli
