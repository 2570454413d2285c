/*
 * Drives one generation run from inputs to final message. executa() fills in the chosen files,
 * then checks the database's exercise and resolves the inputs. It then checks the folders, holds
 * the month folder open, opens the log and, when asked, starts the early folder check. It tests
 * the data preconditions, generates the files in parallel or one after another, checks the written
 * folder and saves the log. Each exit goes through encerra() or falha(), which set resultado_ for
 * fim(). parar_ and cancelado_ are atomics, so cancela() from another thread stops the file loop.
 */
#include "sigfis/Geracao.h"

#include "config/Configuracoes.h"
#include "config/Configuration.h"
#include "config/FalhaBanco.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "sigfis/GeracaoParalela.h"
#include "sigfis/PastaSaida.h"
#include "sigfis/Verificacao.h"
#include "sigfis/VerificacaoPrevia.h"
#include "util/Texto.h"

#include <QThread>

namespace tcerj::sigfis {

int ParaleloPadrao()
{
    // For example, 8 cores gives 2, and a single core gives 1; the result never drops below 1.
    return std::clamp(QThread::idealThreadCount(), 1, 2);
}

Geracao::Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio)
    : entrada_(std::move(entrada)), pastas_(std::move(pastas)),
      ciclo_(std::move(db), entrada_, valores_, pastas_, log_, parar_)
{
    const QString ano = exercicio.trimmed();
    // Only four characters that are all digits are taken. Anything else, such as "12", leaves
    // exercicio_ at 0.
    if (ano.size() == 4 && SoNumeros(ano) == ano)
        exercicio_ = ano.toInt();
    // Filled here so that valores() shows the inputs as given until executa() resolves them.
    valores_ = ValoresDe(entrada_, exercicio_);
}

Geracao::~Geracao() = default;

void Geracao::setObservador(ObservadorGeracao *observador)
{
    ciclo_.setObservador(observador);
    // The cycle and the log report to the same observer.
    log_.setObservador(observador);
}

Geracao::Resultado Geracao::encerra(Resultado resultado)
{
    resultado_ = resultado;
    return resultado;
}

Geracao::Resultado Geracao::falha(const QString &erro)
{
    erroFatal_ = erro;
    ciclo_.avisa(MessageSink::Kind::Error, erroFatal_);
    return encerra(Resultado::Falha);
}

Geracao::Resultado Geracao::executa()
{
    erroFatal_.clear();
    // Without an explicit choice, every entry of the table's choice list that is not blocked is
    // chosen.
    if (!entrada_.escolhidos) {
        QSet<QString> todos;
        for (const QString &e : ciclo_.tabela().escolha())
            if (!EntradaBloqueada(e))
                todos.insert(e);
        entrada_.escolhidos = todos;
    }
    // A database of another exercise would write its records into this
    // exercise's month folder and take that month's good files away.
    if (const QString erro = ConfereExercicio(banco()); !erro.isEmpty())
        return falha(erro);
    const ResolucaoEntrada resolucao = ResolveEntrada(entrada_, pastas_, exercicio_, banco());
    problema_ = resolucao.problema;
    // A problem tied to no input field and of Error kind ends the run as Falha. Any other problem
    // is shown and ends it as EntradaInvalida.
    if (problema_ && problema_->campo == CampoEntrada::Nenhum &&
        problema_->tipo == MessageSink::Kind::Error)
        return falha(problema_->mensagem);
    if (problema_) {
        ciclo_.avisa(problema_->tipo, problema_->mensagem);
        return encerra(Resultado::EntradaInvalida);
    }
    valores_ = resolucao.valores;

    // The run's state is reset here, so executa() can be called again on the same object.
    log_.limpa();
    parar_ = false;
    cancelado_ = false;
    precondicaoFalhou_ = false;
    ciclo_.inicia(PastaMensal(entrada_.pasta, entrada_.mes));
    // Everything the run needs is checked before its first file is touched,
    // and the month folder is the run's alone until it ends.
    PastaSaida pasta;
    // At the end of the run, whichever way it ends: the log is released and
    // the check of the folder stops reading ahead.
    const struct Encerra {
        Geracao &g;
        ~Encerra()
        {
            g.ciclo_.setAoGravar({});
            g.verificacao_.reset();
            g.log_.fechaArquivo();
        }
    } fimDaExecucao{*this};
    // Each step runs only while erro is still empty; the first failure is the one reported.
    QString erro = VerificaAntesDeGerar(pastas_, caminhoArquivos());
    if (erro.isEmpty())
        pasta.abre(caminhoArquivos(), &erro);
    if (erro.isEmpty())
        erro = log_.abreArquivo(pastas_.programa);
    if (!erro.isEmpty())
        return falha(erro);
    // The early check is made only when asked for and when the run writes files. Each file is
    // handed to it as soon as it is saved.
    if (verificaAoFim_ && !ciclo_.somenteLeitura()) {
        verificacao_ = std::make_unique<Verificacao>(
            caminhoArquivos(), valores_.periodo.inicio.month(), valores_.periodo.inicio.year());
        verificacao_->setTabelas(pastas_.tabdef);
        verificacao_->iniciaAntecipada();
        ciclo_.setAoGravar(
            [v = verificacao_.get()](const QString &nome) { v->arquivoPronto(nome); });
    }

    try {
        // A failed precondition sets parar_, so geraArquivos() starts no file but the run still
        // goes on to its message.
        precondicaoFalhou_ = !verificaPrecondicoes();
        geraArquivos();
    } catch (const ErroGeracao &e) {
        // The file being written is dropped; its older complete file stays.
        ciclo_.abandona();
        // The saved log's own error, if any, is appended to the generation error.
        erro = e.texto();
        if (const QString log = log_.gravaArquivo(); !log.isEmpty())
            erro += QStringLiteral("\r\r") + log;
        return falha(erro);
    }
    // Runs before the log is saved, so its warnings are written into the log.
    verificaPasta();
    // The files written stay; the run still failed when its log was lost.
    if (const QString log = log_.gravaArquivo(); !log.isEmpty())
        return falha(log);

    // A cancelled run ends without the error or success message.
    if (cancelado_)
        return encerra(Resultado::Cancelada);
    // The first count is the log rows beyond those counted as errors.
    const QString achados = TextoAchadosVerificacao(int(erros().size()) - log_.contaErrosTotal(),
                                                    arquivosVerificacao_, arquivosGravados());
    if (houveErro()) {
        ciclo_.avisa(
            MessageSink::Kind::Warning,
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!") +
                (achados.isEmpty() ? QString() : QStringLiteral("\r\r") + achados));
        return encerra(Resultado::ComErros);
    }
    if (!achados.isEmpty()) {
        // The data had no error, but the folder the court will read has
        // something to look at: no success message beside it.
        ciclo_.avisa(MessageSink::Kind::Warning,
                     QStringLiteral("Arquivos Gerados Sem Erros nos Dados em: ") +
                         caminhoArquivos() + QStringLiteral("\r\r") + achados +
                         QStringLiteral("\rClique em Visualizar Erros para Conferir!"));
        return encerra(Resultado::Sucesso);
    }
    ciclo_.avisa(MessageSink::Kind::Information,
                 QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") +
                     caminhoArquivos());
    return encerra(Resultado::Sucesso);
}

FimGeracao Geracao::fim() const
{
    FimGeracao fim;
    fim.resultado = resultado_;
    fim.houveErro = houveErro();
    fim.precondicaoFalhou = precondicaoFalhou_;
    fim.caminhoArquivos = caminhoArquivos();
    fim.erroFatal = erroFatal_;
    fim.linhasStatus = linhasStatus();
    fim.erros = erros();
    fim.arquivosComErro = log_.arquivosComErro();
    fim.resumoVerificacao = resumoVerificacao_;
    return fim;
}

QString ConfereExercicio(const QSqlDatabase &db)
{
    // With no configured year or no database, there is nothing to compare and the answer is empty.
    const QString configurado = configuracao::le(configuracao::ano);
    if (configurado.isEmpty() || !db.isValid())
        return QString(); // no installation or no database to compare
    db::Query q(db);
    const bool executou = q.exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    const bool linha = executou && q.next();
    // A failed query is reported apart from a real mismatch of years.
    if (!executou || q.fetchFailed())
        return QStringLiteral("Não foi possível ler o exercício da base de dados (CADCLI):\r%1")
            .arg(db::MensagemErroConsulta(q.errorString()));
    // A missing CADCLI row leaves base empty; it then never matches and is shown as "(não
    // informado)".
    const QString base = linha ? q.text(0).trimmed() : QString();
    if (base == configurado)
        return QString();
    return QStringLiteral("A base de dados é do exercício %1, mas a configuração (Ano do "
                          "KELM.INI, pasta ARQ%2) é do exercício %2. Nenhum arquivo foi gerado.")
        .arg(base.isEmpty() ? QStringLiteral("(não informado)") : base, configurado);
}

bool Geracao::verificaPrecondicoes()
{
    const int empresa = valores_.empresa;
    const QDate inicio = valores_.periodo.inicio;
    const QDate fim = valores_.periodo.fim;
    db::Query q1 = ciclo_.consulta(
        QStringLiteral(
            "SELECT FIRST 1 A.Sequencia FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON "
            "B.BALCO = A.BALCO LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE (A.DATAE "
            ">= ? AND A.DATAE <= ?) AND (E.EMPRESA = ? OR E.EMPRESA IS NULL)"),
        {inicio, fim, empresa});
    // Journal rows in the period for this entity, or with no entity, require a parametrized chart
    // of accounts. Otherwise the journal itself is missing, and the next query decides.
    if (q1.next()) {
        // Whether any account of the chart has a TCE code: the outer joins
        // with the journal and the bank accounts could not take one away, so
        // they are left out, and the first such account answers.
        db::Query q2 = ciclo_.consulta(QStringLiteral(
            "SELECT FIRST 1 A.BALCO FROM CONPLA_TCE A WHERE A.CODIGO_TCE IS NOT NULL"));
        if (q2.next())
            return true;
        precondicaoFaltando(
            QStringLiteral("Plano de Contas não Parametrizado!"), QStringLiteral("PLANO DE CONTAS"),
            QStringLiteral("Plano de Contas sem Parametrização."),
            QStringLiteral("Necessário Parametrizar o Plano antes de Prosseguir. Neste "
                           "Sistema > Relacionamento > Plano de Contas"));
        return false;
    }

    db::Query q3 = ciclo_.consulta(
        QStringLiteral(
            "SELECT SUM((SELECT COUNT(*) AS QUANTIDADE FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA "
            "= A.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE A.DATAE >= ? AND "
            "A.DATAE <= ? AND E.EMPRESA = ?) + (SELECT COUNT(*) AS QUANTIDADE FROM RECEIT R "
            "LEFT JOIN RECDIS BR ON BR.FICHA = R.FICHA LEFT JOIN TABEMPRESA ER ON ER.EMPRESA = "
            "BR.EMPRESA WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND ER.EMPRESA = ?)) as total "
            "FROM CADCLI"),
        {inicio, fim, empresa, inicio, fim, empresa});
    // Total of spending and revenue rows in the period for the entity. Zero, or no row at all,
    // means there is nothing the journal must cover.
    const qint64 total = q3.next() ? q3.value(0).toLongLong() : 0;
    if (total <= 0)
        return true;
    const QString ug = entrada_.empresa + QStringLiteral(" - ") + entrada_.nomeEmpresa;
    precondicaoFaltando(
        QStringLiteral("Não há lançamentos no Diário na UG \"") + ug + QStringLiteral("\"!") +
            "\r" +
            QStringLiteral("Necessário Finalizar o periodo pedido e anteriores no Sistema "
                           "\"DIARIO/RAZÃO\"") +
            "\r\r" +
            QStringLiteral("Obs.: O Diário precisa esta sem erros. Caso tenha, podem ocorrer "
                           "inconsistências nos arquivos."),
        QStringLiteral("DIARIO RAZÃO"),
        QStringLiteral("Não há lançamentos no Diário na UG \"") + ug + QStringLiteral("\"!"),
        QStringLiteral("Necessário Finalizar o diario no periodo pedido e anteriores para "
                       "poder gerar alguns arquivos. Sistema \"DIARIO/RAZÃO\""));
    return false;
}

void Geracao::precondicaoFaltando(const QString &aviso, const QString &arquivo, const QString &erro,
                                  const QString &solucao)
{
    ciclo_.avisa(MessageSink::Kind::Warning, aviso);
    log_.registraErro(arquivo, 0, QStringLiteral("VAZIO"), erro, solucao);
    ciclo_.marcaStatus(StatusComErros);
    // parar_ keeps any file from starting.
    parar_ = true;
}

QStringList Geracao::arquivosGravados() const
{
    QStringList gravados;
    for (const LinhaStatus &l : linhasStatus())
        if (l.status == StatusGerado || l.status == StatusComErros)
            gravados << l.arquivo;
    return gravados;
}

void Geracao::geraArquivos()
{
    // GeracaoParalela is skipped when a precondition has already stopped the run. It returns false
    // when no worker connection opened, and the run falls back to the loop below.
    if (paralelo_ > 1 && !parar_) {
        GeracaoParalela paralela(ciclo_, log_, parar_, paralelo_);
        if (paralela.executa()) {
            if (!paralela.erroFatal().isEmpty())
                throw ErroGeracao(paralela.erroFatal());
            // The parallel path gives the cancel message itself.
            if (cancelado_)
                ciclo_.avisa(MessageSink::Kind::Information,
                             QStringLiteral("Operação Cancelada!!"));
            return;
        }
        // No worker connection opened: the files are made on the run's own.
    }
    for (const ArquivoSigfis &arquivo : ciclo_.tabela().linhas()) {
        // parar_ is checked before each file, so a cancel takes effect between files.
        if (!parar_)
            ciclo_.gera(arquivo);
    }
}

void Geracao::verificaPasta()
{
    // The month's folder as the court will read it; the findings are
    // warnings of their own type in the error log.
    resumoVerificacao_.clear();
    arquivosVerificacao_.clear();
    // No check after a cancel, a failed precondition or a run without an output folder.
    if (!verificacao_ || cancelado_ || precondicaoFalhou_ || caminhoArquivos().isEmpty())
        return;
    Verificacao &v = *verificacao_;
    if (!v.executa()) {
        resumoVerificacao_ = QStringLiteral("Verificação: ") + v.erro();
        return;
    }
    int seq = 0;
    for (const Achado &a : v.achados()) {
        // Each file is listed once, compared without case.
        if (!arquivosVerificacao_.contains(a.arquivo, Qt::CaseInsensitive))
            arquivosVerificacao_ << a.arquivo;
        LinhaErro linha;
        linha.seq = ++seq;
        linha.status = QStringLiteral("A");
        linha.tipo = tipoVerificacao;
        // A finding that stands for omitted lines is named by its file alone; any other finding
        // reads, for example, "X.TXT linha 12".
        linha.id =
            a.omitidos > 0 ? a.arquivo : QStringLiteral("%1 linha %2").arg(a.arquivo).arg(a.linha);
        linha.erro = a.texto();
        linha.solucao = QStringLiteral("Esperado: ") + a.esperado;
        log_.registraAviso(linha);
    }
    resumoVerificacao_ =
        v.achados().empty()
            ? QStringLiteral("Verificação: %1 arquivo(s), nenhum problema encontrado")
                  .arg(v.arquivosLidos())
            : QStringLiteral("Verificação: %1 arquivo(s), %2 problema(s) no Log de Erros "
                             "(tipo Verificação) em %3")
                  .arg(v.arquivosLidos())
                  .arg(v.totalAchados())
                  .arg(arquivosVerificacao_.join(QStringLiteral(", ")));
    // The check's own warning is appended to the summary.
    if (!v.aviso().isEmpty())
        resumoVerificacao_ += QStringLiteral("; ") + v.aviso();
}

} // namespace tcerj::sigfis
