#include "cli/Gerar.h"
#include "config/Cadastros.h"

#include "cli/Comando.h"
#include "cli/Comparar.h"
#include "cli/Sessao.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/FalhaBanco.h"
#include "config/Sessao.h"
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

#include <QDir>
#include <QGuiApplication>

namespace tcerj::cli {

namespace {

using namespace tcerj::sigfis;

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
        milhares_ = 0;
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
            // Rows read as they come: the count so far, at each thousand
            // passed (a run on several connections reports now and then).
            if (atual / 1000 != milhares_) {
                milhares_ = atual / 1000;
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
    int milhares_ = 0;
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

// The end of a run as the window shows it: the table of files, the error
// log and the check of the folder.
void imprimeResumo(const FimGeracao &g, QTextStream &out)
{
    if (!g.linhasStatus.empty()) {
        out << "\n"
            << CompletaDireita(18, QStringLiteral("Arquivo"))
            << CompletaDireita(62, QStringLiteral("Tipo de Arquivo"))
            << CompletaEsquerda(10, QStringLiteral("Registros"))
            << CompletaEsquerda(12, QStringLiteral("Tamanho")) << "  Status\n";
        for (const LinhaStatus &l : g.linhasStatus) {
            out << CompletaDireita(18, Maiusculas(l.arquivo)) << CompletaDireita(62, l.descricao)
                << CompletaEsquerda(10, l.concluida ? QString::number(l.registros) : QString())
                << CompletaEsquerda(12, l.tamanho) << "  "
                << (l.textoStatus.isEmpty() ? LegendaStatus(l.status) : l.textoStatus) << "\n";
        }
    }
    if (!g.erros.empty()) {
        out << "\nLog de Erros (" << g.erros.size() << ")\n";
        for (const LinhaErro &e : g.erros) {
            out << "- " << e.tipo << " | " << e.id << " | " << e.erro.trimmed() << "\n"
                << "  Solução: " << linhaDeMensagem(e.solucao).trimmed() << "\n";
        }
    }
    if (!g.resumoVerificacao.isEmpty())
        out << "\n" << g.resumoVerificacao << "\n";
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

// A file of one entity's run beside the one given: "erros.csv" becomes
// "erros-ENTIDADE-2.csv".
QString arquivoDaEntidade(const QString &arquivo, const QString &codigo)
{
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-ENTIDADE-") + codigo +
                               sufixo);
}

// Connections at most for "--paralelo N".
constexpr int maximoParalelo = 8;

// The value of "--paralelo": a whole number from 1 to maximoParalelo.
std::optional<int> conexoesParalelas(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > maximoParalelo)
        return std::nullopt;
    return n;
}

// What the line asks of a run; an entity of "--entidade todas" gets its own
// entity, folder and report files.
struct Pedido {
    explicit Pedido(const Argumentos &a) : a_(a) {}
    bool tem(const QString &nome) const { return sobre_.contains(nome) || a_.tem(nome); }
    QString valor(const QString &nome) const
    {
        return sobre_.contains(nome) ? sobre_.value(nome) : a_.valor(nome);
    }
    void define(const QString &nome, const QString &valor) { sobre_.insert(nome, valor); }
    int mes() const { return a_.mes(); }

private:
    const Argumentos &a_;
    QMap<QString, QString> sobre_;
};

const std::vector<Opcao> &opcoesGerar()
{
    static const std::vector<Opcao> opcoes{
        {QStringLiteral("mes"), QStringLiteral("MM"), QStringLiteral("mês de referência (01 a 12)"),
         true},
        {QStringLiteral("entidade"), QStringLiteral("N"),
         QStringLiteral("entidade contábil (preenche nome, CPF e unidade gestora da entidade);\n"
                        "--entidade todas: cada entidade da base, uma após a outra, na\n"
                        "pasta \"ENTIDADE N\" dentro de --pasta, com um resumo no fim")},
        {QStringLiteral("unidade"), QStringLiteral("UG"), QStringLiteral("unidade gestora")},
        {QStringLiteral("destino"), QStringLiteral("COD"),
         QStringLiteral("unidade de destino (obrigatória para entidade diferente de 1)")},
        {QStringLiteral("nome"), QStringLiteral("TEXTO"),
         QStringLiteral("nome do secretário municipal responsável")},
        {QStringLiteral("cpf"), QStringLiteral("CPF"), QStringLiteral("CPF do responsável")},
        {QStringLiteral("mandato"), QStringLiteral("dd/mm/aaaa"),
         QStringLiteral("início do mandato")},
        {QStringLiteral("pasta"), QStringLiteral("DIR"),
         QStringLiteral("pasta onde os arquivos serão gerados")},
        {QStringLiteral("arquivos"), QStringLiteral("LISTA"),
         QStringLiteral("só estes arquivos (ORGAO.TXT,EMPENHO.TXT,...)")},
        {QStringLiteral("exportar-contas-sem-relacionamento"), QString(),
         QStringLiteral("exporta também as contas sem relacionamento")},
        {QStringLiteral("sem-licitacao"), QString(),
         QStringLiteral("não exporta o nº de licitação nos empenhos")},
        {QStringLiteral("contacont-todos"), QString(),
         QStringLiteral("CONTACONT com todas as contas, não só as do mês")},
        {QStringLiteral("somente-preenchidos"), QString(),
         QStringLiteral("lista só os arquivos com dados")},
        {QStringLiteral("relatorio-erros"), QStringLiteral("ARQUIVO.pdf"),
         QStringLiteral("grava o relatório de erros da geração em PDF")},
        {QStringLiteral("erros-csv"), QStringLiteral("ARQUIVO.csv"),
         QStringLiteral("grava o log de erros da geração em CSV (planilha)")},
        {QStringLiteral("somente-leitura"), QString(),
         QStringLiteral("só executa as consultas e lê as linhas, sem gravar\n"
                        "arquivos (o tempo mínimo do banco de dados)")},
        {QStringLiteral("tempos"), QString(),
         QStringLiteral("mostra linhas e segundos de cada arquivo")},
        {QStringLiteral("paralelo"), QStringLiteral("N"),
         QStringLiteral("gera N arquivos ao mesmo tempo, cada um em sua conexão\n"
                        "(padrão: um por núcleo, no máximo 2; 1 gera um após o outro)")},
        {QStringLiteral("comparar-com"), QStringLiteral("PASTA"),
         QStringLiteral("depois de gravar, compara o mês com a cópia em PASTA\n"
                        "(a enviada ao TCE-RJ) e mostra o resumo")},
    };
    return opcoes;
}

// One run for the entity the line (or "--entidade todas") names, on the
// session open: the line over the remembered inputs, the checks, the run,
// its table and the files of its error log.
int geraUma(Sessao &sessao, const Pedido &pedido, Saidas &saidas)
{
    QTextStream &out = saidas.out;
    QTextStream &err = saidas.err;
    QString erro;
    PastasGeracao pastas;
    pastas.dados = Caminho(QStringLiteral("D"), &erro);
    pastas.tabdef = Caminho(QStringLiteral("TD"), &erro);
    pastas.programa = configurationFolder();
    if (pastas.dados.isEmpty() || pastas.tabdef.isEmpty()) {
        err << linhaDeMensagem(erro) << "\n";
        return Stopped;
    }

    // Everything not given comes from the remembered inputs of the window.
    EntradaGeracao entrada = EntradaDe(LeParametros(pastas.dados + arquivos::parametros));
    entrada.relaciona = !pedido.tem(QStringLiteral("exportar-contas-sem-relacionamento"));
    entrada.semLicitacao = pedido.tem(QStringLiteral("sem-licitacao"));
    entrada.contaContMes = !pedido.tem(QStringLiteral("contacont-todos"));
    entrada.somentePreenchidos = pedido.tem(QStringLiteral("somente-preenchidos"));
    if (pedido.tem(QStringLiteral("mes")))
        entrada.mes = pedido.mes();
    if (pedido.tem(QStringLiteral("entidade"))) {
        // As leaving the entity box does: the entity's name, and its unit,
        // authority and CPF when it has them. An entity that does not exist
        // is refused (never a unit remembered for another entity).
        const QString codigo = pedido.valor(QStringLiteral("entidade")).trimmed();
        if (EscolheEmpresa(entrada, sessao.conexao(), codigo) == EscolhaEmpresa::NaoEncontrada) {
            // Refused by the input checks below.
            entrada.empresa = codigo;
            entrada.nomeEmpresa.clear();
            entrada.unidadeGestora.clear();
            entrada.destino.clear();
            entrada.nomeDestino.clear();
        }
    }
    if (pedido.tem(QStringLiteral("unidade")))
        entrada.unidadeGestora = pedido.valor(QStringLiteral("unidade"));
    if (pedido.tem(QStringLiteral("destino"))) {
        entrada.destino = pedido.valor(QStringLiteral("destino"));
        entrada.nomeDestino =
            BuscaDestino(sessao.conexao(), entrada.empresa, entrada.destino).value_or(QString());
    }
    if (pedido.tem(QStringLiteral("nome")))
        entrada.nome = pedido.valor(QStringLiteral("nome"));
    if (pedido.tem(QStringLiteral("cpf")))
        entrada.cpf = pedido.valor(QStringLiteral("cpf"));
    if (pedido.tem(QStringLiteral("mandato")))
        entrada.dataMandato = pedido.valor(QStringLiteral("mandato"));
    if (pedido.tem(QStringLiteral("pasta"))) {
        // A blank folder stays blank (and is refused): a separator added to
        // it would name the root of the file system.
        entrada.pasta = pedido.valor(QStringLiteral("pasta"));
        if (!TiraEspacos(entrada.pasta).isEmpty() && !entrada.pasta.endsWith(QLatin1Char('/')) &&
            !entrada.pasta.endsWith(QLatin1Char('\\')))
            entrada.pasta += QDir::separator();
    }
    if (pedido.tem(QStringLiteral("arquivos"))) {
        QSet<QString> escolhidos;
        for (const QString &a :
             pedido.valor(QStringLiteral("arquivos")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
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
    const bool comRelatorio = pedido.tem(QStringLiteral("relatorio-erros"));
    const QString relatorio = pedido.valor(QStringLiteral("relatorio-erros"));
    if (comRelatorio) {
        const QString problema = relatorio.isEmpty()
                                     ? QStringLiteral("Falta o valor da opção --relatorio-erros.")
                                     : VerificaArquivoGravavel(relatorio);
        if (!problema.isEmpty()) {
            err << linhaDeMensagem(problema) << "\n";
            return Stopped;
        }
    }
    const bool comCsv = pedido.tem(QStringLiteral("erros-csv"));
    const QString csv = pedido.valor(QStringLiteral("erros-csv"));
    if (comCsv) {
        const QString problema = VerificaArquivoGravavel(csv);
        if (!problema.isEmpty()) {
            err << linhaDeMensagem(problema) << "\n";
            return Stopped;
        }
    }

    // The copy to compare the month with is there before anything is written.
    const QString compararCom = pedido.valor(QStringLiteral("comparar-com"));
    if (pedido.tem(QStringLiteral("comparar-com")) && !QFileInfo(compararCom).isDir()) {
        err << QStringLiteral("A pasta \"%1\" não existe.\n").arg(compararCom);
        return Stopped;
    }

    // The report needs fonts: a GUI application object (the program makes one).
    if (comRelatorio && !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << QStringLiteral("O relatório de erros não pode ser gerado neste ambiente.\n");
        return Stopped;
    }

    // A database of another exercise stops the tool before anything is
    // written (the run checks it again).
    if (const QString problema = ConfereExercicio(sessao.conexao()); !problema.isEmpty()) {
        err << linhaDeMensagem(problema) << "\n";
        return Stopped;
    }
    // An input the window would refuse stops the tool before the run starts.
    if (const auto problema = VerificaEntrada(entrada, pastas, sessao.conexao())) {
        err << mensagemDeEntrada(*problema, entrada) << "\n";
        return Stopped;
    }
    // Ctrl+C or a termination request cancels the run as "Cancelar" does:
    // the file being written is finished (or abandoned after a second).
    platform::captureTerminationSignals();
    Geracao geracao(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    ObservadorTerminal observador(out, err, saidas.terminal, [&geracao] {
        if (platform::terminationRequested())
            geracao.cancela();
    });
    geracao.setObservador(&observador);
    geracao.setSomenteLeitura(pedido.tem(QStringLiteral("somente-leitura")));
    geracao.setParalelo(
        pedido.tem(QStringLiteral("paralelo"))
            ? conexoesParalelas(pedido.valor(QStringLiteral("paralelo"))).value_or(1)
            : ParaleloPadrao());
    geracao.setVerificaAoFim(true);
    geracao.executa();
    const FimGeracao fim = geracao.fim();
    imprimeResumo(fim, out);
    if (pedido.tem(QStringLiteral("tempos")))
        imprimeTempos(geracao, out);
    if (comRelatorio) {
        // The error log as "Imprimir" of the window prints it.
        Cliente cliente = leCliente(sessao.conexao()).value_or(Cliente{});
        if (cliente.exercicio == 0)
            cliente.exercicio = sessao.exercicio();
        QString falha;
        if (!report::writePdf(report::layOut(RelatorioErros(cliente, fim.erros)), relatorio,
                              &falha)) {
            err << falha << "\n";
            return Stopped;
        }
        out << QStringLiteral("Relatório de erros: %1\n").arg(QDir::toNativeSeparators(relatorio));
    }
    if (comCsv) {
        QString falha;
        if (!SalvaLogErrosCsv(csv, fim.erros, &falha)) {
            err << falha << "\n";
            return Stopped;
        }
        out << QStringLiteral("Log de erros em CSV: %1\n").arg(QDir::toNativeSeparators(csv));
    }
    // What changed since the copy given, once the month is written.
    if (pedido.tem(QStringLiteral("comparar-com")) &&
        !pedido.tem(QStringLiteral("somente-leitura")) && !fim.precondicaoFalhou &&
        (fim.resultado == Geracao::Resultado::Sucesso ||
         fim.resultado == Geracao::Resultado::ComErros))
        imprimeComparacao(compararCom, fim.caminhoArquivos, out, err);
    switch (fim.resultado) {
    case Geracao::Resultado::Sucesso:
        return Success;
    case Geracao::Resultado::ComErros:
        return fim.precondicaoFalhou ? Stopped : DataErrors;
    default:
        return Stopped;
    }
}

// "--entidade todas": every entity of the database in turn, each into its own
// folder under --pasta ("ENTIDADE 2"), then a table of how each ended. One
// entity's failure does not stop the others; the exit status is the worst.
int geraTodas(Sessao &sessao, const Argumentos &argumentos, Saidas &saidas)
{
    QTextStream &out = saidas.out;
    QTextStream &err = saidas.err;
    const QString pastaBase = argumentos.valor(QStringLiteral("pasta"));
    std::vector<std::pair<QString, QString>> entidades; // code, name
    {
        db::Query q(sessao.conexao());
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
        Pedido pedido(argumentos);
        pedido.define(QStringLiteral("entidade"), codigo);
        pedido.define(QStringLiteral("pasta"), pasta);
        for (const QString &opcao :
             {QStringLiteral("relatorio-erros"), QStringLiteral("erros-csv")})
            if (!argumentos.valor(opcao).isEmpty())
                pedido.define(opcao, arquivoDaEntidade(argumentos.valor(opcao), codigo));
        out << QStringLiteral("=== Entidade %1 - %2 ===\n").arg(codigo, nomeEntidade);
        out.flush();
        const int codigoSaida = geraUma(sessao, pedido, saidas);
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

class Gerar : public Comando {
public:
    QString nome() const override { return QStringLiteral("gerar"); }
    QString resumo() const override
    {
        return QStringLiteral("gera os arquivos TXT do mês de referência");
    }
    QString uso() const override { return QStringLiteral("Uso: sigfis gerar [opções]"); }
    QString detalhes() const override
    {
        return QStringLiteral(
            "O que não for informado vem do TCERJPARAM.INI, como na janela.\n"
            "Saída: 0 sem erros nos dados; 1 arquivos gerados com erros nos dados;\n"
            "2 entrada inválida, pré-condição não atendida ou erro fatal.\n");
    }
    const std::vector<Opcao> &opcoes() const override { return opcoesGerar(); }

    int executa(const Argumentos &argumentos, Saidas &saidas) const override
    {
        const bool todas = argumentos.valor(QStringLiteral("entidade"))
                               .trimmed()
                               .compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
        if (argumentos.tem(QStringLiteral("paralelo")) &&
            !conexoesParalelas(argumentos.valor(QStringLiteral("paralelo")))) {
            saidas.err << QStringLiteral("Valor inválido para --paralelo: \"%1\" (informe um "
                                         "número de 1 a %2)\n")
                              .arg(argumentos.valor(QStringLiteral("paralelo")))
                              .arg(maximoParalelo);
            return Stopped;
        }
        if (todas && TiraEspacos(argumentos.valor(QStringLiteral("pasta"))).isEmpty()) {
            saidas.err << QStringLiteral("--entidade todas exige --pasta DIR (cada entidade em "
                                         "sua própria pasta dentro dela).\n");
            return Stopped;
        }
        Sessao sessao;
        if (!abreSessao(sessao, saidas.err))
            return Stopped;
        // The one-time fixes the desktop program makes when it starts are
        // made here too, once, before the first run of either: the TCE codes
        // a run reads are in place, and the reconciliation tables are not
        // emptied at a later start of the desktop program after items were
        // numbered and sent.
        QString erro;
        if (!argumentos.tem(QStringLiteral("somente-leitura")) &&
            !SessionStartupDatabase().adjustInitialTables(&erro)) {
            saidas.err << linhaDeMensagem(erro) << "\n";
            return Stopped;
        }
        return todas ? geraTodas(sessao, argumentos, saidas)
                     : geraUma(sessao, Pedido(argumentos), saidas);
    }
};

} // namespace

const Comando &comandoGerar()
{
    static const Gerar gerar;
    return gerar;
}

} // namespace tcerj::cli
