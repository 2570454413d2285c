#include "sigfis/Geracao.h"
#include "sigfis/Verificacao.h"

#include "config/Configuration.h"
#include "config/FalhaBanco.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "sigfis/EscritaParalela.h"
#include "sigfis/Layout.h"
#include "sigfis/LogErros.h"
#include "sigfis/Parametros.h"
#include "sigfis/PastaSaida.h"
#include "sigfis/VerificacaoPrevia.h"
#include "util/Datas.h"
#include "util/Sistema.h"
#include "util/Texto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace tcerj::sigfis {

namespace {

QString comSeparador(const QString &pasta)
{
    if (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + QLatin1Char('/');
}

// Size of a generated file as the status list shows it: kilobytes with up to
// two decimals, no trailing zeros.
QString tamanhoTexto(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists())
        return QStringLiteral("1 Kb");
    QString t = FormataValor(2, double(info.size()) / 1024.0);
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t + QStringLiteral(" Kb");
}

QString chaveErro(const QString &tipo, const QString &id, const QString &erro)
{
    return tipo.toUpper() + QChar(0x1F) + id.toUpper() + QChar(0x1F) + erro.toUpper();
}

} // namespace

void ObservadorGeracao::mensagem(MessageSink::Kind tipo, const QString &texto)
{
    switch (tipo) {
    case MessageSink::Kind::Information:
        messages().information(texto);
        break;
    case MessageSink::Kind::Warning:
        messages().warning(texto);
        break;
    default:
        messages().error(texto);
        break;
    }
}

void MostraMensagem(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    switch (tipo) {
    case MessageSink::Kind::Information:
        messages().information(texto, titulo);
        break;
    case MessageSink::Kind::Warning:
        messages().warning(texto, titulo);
        break;
    default:
        messages().error(texto, titulo);
        break;
    }
}

QString LegendaStatus(StatusArquivo status)
{
    switch (status) {
    case StatusArquivo::SendoPreenchido:
        return QStringLiteral("Sendo Preenchido");
    case StatusArquivo::Gerado:
        return QStringLiteral("Gerado com Sucesso");
    case StatusArquivo::ComErros:
        return QStringLiteral("Dados incorretos no arquivo");
    case StatusArquivo::SemDados:
        return QStringLiteral("Nenhuma Informação Encontrada");
    case StatusArquivo::NaoGerado:
        break;
    }
    return QStringLiteral("Não Gerado");
}

Geracao::Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio)
    : db_(std::move(db)), entrada_(std::move(entrada)), pastas_(std::move(pastas)),
      tabela_(&Arquivos()), hoje_([] { return QDate::currentDate(); })
{
    const QString ano = exercicio.trimmed();
    if (ano.size() == 4 && SoNumeros(ano) == ano)
        exercicio_ = ano.toInt();
    valores_ = ValoresDe(entrada_, exercicio_);
}

Geracao::~Geracao() = default;

void Geracao::avisa(MessageSink::Kind tipo, const QString &texto)
{
    if (observador_)
        observador_->mensagem(tipo, texto);
    else
        ObservadorGeracao().mensagem(tipo, texto);
}

void Geracao::avisa(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    if (observador_)
        observador_->mensagemTitulada(tipo, texto, titulo);
    else
        MostraMensagem(tipo, texto, titulo);
}

void Geracao::avancaGeral()
{
    ++arquivosFeitos_;
    if (observador_)
        observador_->progressoGeral(arquivosFeitos_, int(tabela_->linhas().size()));
}

Geracao::Resultado Geracao::executa()
{
    if (!entrada_.escolhidos) {
        QSet<QString> todos;
        for (const QString &e : tabela_->escolha())
            if (!EntradaBloqueada(e))
                todos.insert(e);
        entrada_.escolhidos = todos;
    }
    // A database of another exercise would write its records into this
    // exercise's month folder and take that month's good files away.
    erroFatal_ = ConfereExercicio(db_);
    if (!erroFatal_.isEmpty()) {
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }
    const ResolucaoEntrada resolucao = ResolveEntrada(entrada_, pastas_, exercicio_, db_);
    problema_ = resolucao.problema;
    if (problema_ && problema_->campo == CampoEntrada::Nenhum &&
        problema_->tipo == MessageSink::Kind::Error) {
        erroFatal_ = problema_->mensagem;
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }
    if (problema_) {
        avisa(problema_->tipo, problema_->mensagem);
        return Resultado::EntradaInvalida;
    }
    valores_ = resolucao.valores;

    logSql_.clear();
    arquivosComErro_.clear();
    erros_.clear();
    chavesErro_.clear();
    status_.clear();
    tempos_.clear();
    contaErrosTotal_ = contaErrosArquivo_ = 0;
    arquivosFeitos_ = 0;
    HouveErro = false;
    parar_ = false;
    cancelado_ = false;
    precondicaoFalhou_ = false;

    CaminhoArquivos = PastaMensal(entrada_.pasta, entrada_.mes);
    // Everything the run needs is checked before its first file is touched,
    // and the month folder is the run's alone until it ends.
    PastaSaida pasta;
    // The log of the program's folder, shared with runs into other month
    // folders that may be under way: the rows of each are kept.
    LogDaExecucao log(comSeparador(pastas_.programa) + QStringLiteral("LOG_ERROS.XML"));
    log_ = &log;
    const struct Solta {
        LogDaExecucao *&log;
        ~Solta() { log = nullptr; }
    } solta{log_};
    erroFatal_ = VerificaAntesDeGerar(pastas_, CaminhoArquivos);
    if (erroFatal_.isEmpty())
        pasta.abre(CaminhoArquivos, &erroFatal_);
    if (erroFatal_.isEmpty())
        erroFatal_ = salvaLogErros(true);
    if (!erroFatal_.isEmpty()) {
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }

    try {
        precondicaoFalhou_ = !verificaPrecondicoes();

        for (const ArquivoSigfis &arquivo : tabela_->linhas()) {
            if (parar_)
                continue;
            if (arquivo.pendente ||
                (arquivo.desdeExercicio && valores_.exercicio < arquivo.desdeExercicio))
                avancaGeral();
            else if (!arquivo.layout)
                geraArquivoSemDados(arquivo.nome);
            else
                geraArquivo(arquivo);
        }
    } catch (const ErroGeracao &e) {
        // The file being written is dropped; its older complete file stays.
        saida_.abandona();
        erroFatal_ = e.texto();
        if (const QString log = salvaLogErros(); !log.isEmpty())
            erroFatal_ += QStringLiteral("\r\r") + log;
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }
    verificaPasta();
    // The files written stay; the run still failed when its log was lost.
    erroFatal_ = salvaLogErros();
    if (!erroFatal_.isEmpty()) {
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }

    if (cancelado_)
        return Resultado::Cancelada;
    const QString achados = TextoAchadosVerificacao(int(erros_.size()) - contaErrosTotal_,
                                                    arquivosVerificacao_, arquivosGravados());
    if (HouveErro) {
        avisa(
            MessageSink::Kind::Warning,
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!") +
                (achados.isEmpty() ? QString() : QStringLiteral("\r\r") + achados));
        return Resultado::ComErros;
    }
    if (!achados.isEmpty()) {
        // The data had no error, but the folder the court will read has
        // something to look at: no success message beside it.
        avisa(MessageSink::Kind::Warning,
              QStringLiteral("Arquivos Gerados Sem Erros nos Dados em: ") + CaminhoArquivos +
                  QStringLiteral("\r\r") + achados +
                  QStringLiteral("\rClique em Visualizar Erros para Conferir!"));
        return Resultado::Sucesso;
    }
    avisa(MessageSink::Kind::Information,
          QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") +
              CaminhoArquivos);
    return Resultado::Sucesso;
}

QString ConfereExercicio(const QSqlDatabase &db)
{
    const QString configurado = leKelm(secaoKelm, QStringLiteral("Ano")).trimmed();
    if (configurado.isEmpty() || !db.isValid())
        return QString(); // no installation or no database to compare
    db::Query q(db);
    const bool executou = q.exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    const bool linha = executou && q.next();
    if (!executou || q.fetchFailed())
        return QStringLiteral("Não foi possível ler o exercício da base de dados (CADCLI):\r%1")
            .arg(db::MensagemErroConsulta(q.errorString()));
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
    db::Query q1 =
        consulta(QStringLiteral(
                     "SELECT FIRST 1 A.Sequencia FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON "
                     "B.BALCO = A.BALCO LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE (A.DATAE "
                     ">= ? AND A.DATAE <= ?) AND (E.EMPRESA = ? OR E.EMPRESA IS NULL)"),
                 {inicio, fim, empresa});
    if (q1.next()) {
        // Whether any account of the chart has a TCE code: the outer joins
        // with the journal and the bank accounts could not take one away, so
        // they are left out, and the first such account answers.
        db::Query q2 = consulta(QStringLiteral(
            "SELECT FIRST 1 A.BALCO FROM CONPLA_TCE A WHERE A.CODIGO_TCE IS NOT NULL"));
        if (q2.next())
            return true;
        avisa(MessageSink::Kind::Warning, QStringLiteral("Plano de Contas não Parametrizado!"));
        NomeArquivo = QStringLiteral("PLANO DE CONTAS");
        ESCREVE_ERRO(0, QStringLiteral("VAZIO"),
                     QStringLiteral("Plano de Contas sem Parametrização."),
                     QStringLiteral("Necessário Parametrizar o Plano antes de Prosseguir. Neste "
                                    "Sistema > Relacionamento > Plano de Contas"));
        statusArquivo_ = StatusComErros;
        parar_ = true;
        NomeArquivo.clear();
        return false;
    }

    db::Query q3 = consulta(
        QStringLiteral(
            "SELECT SUM((SELECT COUNT(*) AS QUANTIDADE FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA "
            "= A.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE A.DATAE >= ? AND "
            "A.DATAE <= ? AND E.EMPRESA = ?) + (SELECT COUNT(*) AS QUANTIDADE FROM RECEIT R "
            "LEFT JOIN RECDIS BR ON BR.FICHA = R.FICHA LEFT JOIN TABEMPRESA ER ON ER.EMPRESA = "
            "BR.EMPRESA WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND ER.EMPRESA = ?)) as total "
            "FROM CADCLI"),
        {inicio, fim, empresa, inicio, fim, empresa});
    const qint64 total = q3.next() ? q3.value(0).toLongLong() : 0;
    if (total <= 0)
        return true;
    const QString ug = entrada_.empresa + QStringLiteral(" - ") + entrada_.nomeEmpresa;
    avisa(MessageSink::Kind::Warning,
          QStringLiteral("Não há lançamentos no Diário na UG \"") + ug + QStringLiteral("\"!") +
              "\r" +
              QStringLiteral("Necessário Finalizar o periodo pedido e anteriores no Sistema "
                             "\"DIARIO/RAZÃO\"") +
              "\r\r" +
              QStringLiteral("Obs.: O Diário precisa esta sem erros. Caso tenha, podem ocorrer "
                             "inconsistências nos arquivos."));
    NomeArquivo = QStringLiteral("DIARIO RAZÃO");
    ESCREVE_ERRO(0, QStringLiteral("VAZIO"),
                 QStringLiteral("Não há lançamentos no Diário na UG \"") + ug +
                     QStringLiteral("\"!"),
                 QStringLiteral("Necessário Finalizar o diario no periodo pedido e anteriores para "
                                "poder gerar alguns arquivos. Sistema \"DIARIO/RAZÃO\""));
    statusArquivo_ = StatusComErros;
    parar_ = true;
    NomeArquivo.clear();
    return false;
}

bool Geracao::ARQUIVO_MARCADO() const
{
    const QString nome = Maiusculas(NomeArquivo);
    return tabela_->escolha().contains(nome) && entrada_.escolhidos->contains(nome);
}

bool Geracao::ESCREVE_ESTATUS(StatusArquivo s)
{
    if (s == StatusSendoPreenchido) {
        if (parar_)
            return false;
        if (!ARQUIVO_MARCADO()) {
            avancaGeral();
            return false;
        }
        contaErrosArquivo_ = 0;
        canceladoNoArquivo_ = false;
        LinhaStatus linha;
        linha.arquivo = NomeArquivo;
        linha.descricao = tabela_->descricao(NomeArquivo);
        status_.push_back(linha);
        if (observador_)
            observador_->arquivoIniciado(linha);
        statusArquivo_ = StatusGerado;
        if (!saida_.prepara(CaminhoArquivos + NomeArquivo))
            throw ErroGeracao(saida_.erro());
        registroAtual_ = 0;
        linhasArquivo_ = 0;
        memoria_.clear();
        relogioArquivo_.start();
        return true;
    }

    // The final status of the file that was started.
    tempos_.push_back({NomeArquivo, linhasArquivo_, relogioArquivo_.elapsed()});
    LinhaStatus &linha = status_.back();
    linha.status = s;
    if (s == StatusGerado || s == StatusComErros) {
        const QString arquivo = CaminhoArquivos + NomeArquivo;
        linha.concluida = true;
        linha.registros = ContaLinhas(arquivo) + 1;
        linha.data = hoje_();
        linha.tamanho = tamanhoTexto(arquivo);
        linha.textoStatus =
            s == StatusComErros ? TextoRegistrosComErros(contaErrosArquivo_) : QString();
    } else if (canceladoNoArquivo_) {
        linha.textoStatus = QStringLiteral("Operação Cancelada!!");
    } else if (s == StatusArquivo::NaoGerado) {
        linha.textoStatus = QStringLiteral("REGISTRO FORA DO LAYOUT!");
    }
    const LinhaStatus copia = linha;
    if (s == StatusSemDados && entrada_.somentePreenchidos && !canceladoNoArquivo_) {
        status_.pop_back();
        if (observador_)
            observador_->linhaRemovida(copia);
    } else if (observador_) {
        observador_->arquivoConcluido(copia);
    }
    avancaGeral();
    if (parar_) {
        avisa(MessageSink::Kind::Information, QStringLiteral("Operação Cancelada!!"));
        return false;
    }
    return true;
}

QStringList Geracao::arquivosGravados() const
{
    QStringList gravados;
    for (const LinhaStatus &l : status_)
        if (l.status == StatusGerado || l.status == StatusComErros)
            gravados << l.arquivo;
    return gravados;
}

void Geracao::verificaPasta()
{
    // The month's folder as the court will read it; the findings are
    // warnings of their own type in the error log.
    resumoVerificacao_.clear();
    arquivosVerificacao_.clear();
    if (!verificaAoFim_ || somenteLeitura_ || cancelado_ || precondicaoFalhou_ ||
        CaminhoArquivos.isEmpty())
        return;
    Verificacao v(CaminhoArquivos, valores_.periodo.inicio.month(), valores_.periodo.inicio.year());
    v.setTabelas(pastas_.tabdef);
    if (!v.executa()) {
        resumoVerificacao_ = QStringLiteral("Verificação: ") + v.erro();
        return;
    }
    int seq = 0;
    for (const Achado &a : v.achados()) {
        if (!arquivosVerificacao_.contains(a.arquivo, Qt::CaseInsensitive))
            arquivosVerificacao_ << a.arquivo;
        LinhaErro linha;
        linha.seq = ++seq;
        linha.status = QStringLiteral("A");
        linha.tipo = tipoVerificacao;
        linha.id =
            a.omitidos > 0 ? a.arquivo : QStringLiteral("%1 linha %2").arg(a.arquivo).arg(a.linha);
        linha.erro = a.texto();
        linha.solucao = QStringLiteral("Esperado: ") + a.esperado;
        erros_.push_back(linha);
        if (observador_)
            observador_->erroRegistrado(linha, int(erros_.size()));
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
    if (!v.aviso().isEmpty())
        resumoVerificacao_ += QStringLiteral("; ") + v.aviso();
}

void Geracao::ESCREVE_ERRO(int seq, const QString &id, const QString &erro, const QString &solucao)
{
    HouveErro = true;
    const QString chave = chaveErro(NomeArquivo, id, erro);
    if (chavesErro_.contains(chave))
        return;
    chavesErro_.insert(chave);
    ++contaErrosTotal_;
    ++contaErrosArquivo_;
    if (!arquivosComErro_.contains(NomeArquivo, Qt::CaseInsensitive) &&
        arquivosComErro_.size() < 500)
        arquivosComErro_ << NomeArquivo;
    LinhaErro linha;
    linha.seq = seq;
    linha.tipo = NomeArquivo;
    linha.id = id;
    linha.erro = erro;
    linha.solucao = solucao;
    erros_.push_back(linha);
    if (observador_)
        observador_->erroRegistrado(linha, contaErrosTotal_);
}

std::optional<QString> Geracao::buscaMemorizada(const QString &sql, const QVariant &valor)
{
    const QString chave =
        sql + QChar(0x1f) + valor.toString() + QChar(0x1f) + QString::number(valor.isNull());
    const auto achado = memoria_.constFind(chave);
    if (achado != memoria_.constEnd())
        return achado.value();
    db::Query q = consulta(sql, {valor});
    std::optional<QString> r;
    if (q.next())
        r = q.text(0);
    else if (q.fetchFailed())
        throw ErroGeracao(falhaLeitura(q));
    memoria_.insert(chave, r);
    return r;
}

QString Geracao::falhaLeitura(const db::Query &q) const
{
    return QStringLiteral("Falha ao ler os dados de %1 na Base de Dados: o arquivo não foi "
                          "gravado e o anterior foi mantido.\r%2")
        .arg(NomeArquivo, db::MensagemErroConsulta(q.errorString()));
}

db::Query Geracao::consulta(const QString &sql, const Parametros &parametros)
{
    db::Query q(db_);
    q.setExactDecimals(true); // amounts reach the fields with every digit
    if (!q.exec(sql, parametros))
        throw ErroGeracao(db::MensagemErroConsulta(q.errorString()));
    return q;
}

db::Query Geracao::ABRE_SQL(const QString &sql, const Parametros &parametros)
{
    QString registro = QStringLiteral(" \n--############ ") + Maiusculas(NomeArquivo) +
                       QStringLiteral(" (") + tabela_->descricao(NomeArquivo) +
                       QStringLiteral(") ############\n \n") + sql;
    for (qsizetype i = 0; i < parametros.size(); ++i)
        registro += QStringLiteral("\n-- ?%1 = %2").arg(i + 1).arg(parametros.at(i).toString());
    logSql_ << registro;
    if (observador_)
        observador_->sqlRegistrado(registro);

    registroAtual_ = 0;
    if (somenteLeitura_) {
        // Every row and column fetched; the statement is handed back at its
        // end, so the generator finds no rows.
        db::Query q = consulta(sql, parametros);
        leTudo(q, {});
        return q;
    }
    return consulta(sql, parametros);
}

// Every row of a statement, counted; a read-only run fetches every column
// and hands nothing on.
void Geracao::leTudo(db::Query &q, const std::function<void(const db::Query &)> &linha)
{
    const int colunas = q.columnCount();
    while (q.next()) {
        ++linhasArquivo_;
        if (somenteLeitura_ || !linha) {
            for (int c = 0; c < colunas; ++c)
                q.value(c);
        } else {
            linha(q);
        }
    }
    if (q.fetchFailed())
        throw ErroGeracao(falhaLeitura(q));
}

void Geracao::ARQUIVO_VAZIO()
{
    if (!saida_.descarta())
        throw ErroGeracao(saida_.erro());
    statusArquivo_ = StatusSemDados;
}

void Geracao::PROXIMO_REGISTRO()
{
    ++registroAtual_;
    ++linhasArquivo_;
    if (observador_)
        // The rows are read forward-only as the database hands them over;
        // their number is known only at the end (counting them first would
        // make the database produce them twice), so the total is open (0).
        observador_->progressoArquivo(registroAtual_, 0);
}

void Geracao::concluiArquivo()
{
    if (!saida_.conclui())
        throw ErroGeracao(saida_.erro());
}

QVariant Geracao::valorPadrao(const QString &fonte) const
{
    if (fonte == QLatin1String("@ANO"))
        return QString::number(valores_.periodo.exercicio());
    if (fonte == QLatin1String("@UG"))
        return valores_.unidadeGestora;
    if (fonte == QLatin1String("@CPF"))
        return valores_.cpf;
    if (fonte == QLatin1String("@MANDATO"))
        return valores_.dataMandato;
    return QVariant();
}

void Geracao::geraArquivo(const ArquivoSigfis &arquivo)
{
    NomeArquivo = arquivo.nome;
    if (!ESCREVE_ESTATUS(StatusSendoPreenchido))
        return;
    const Layout &layout = arquivo.layout();
    ContextoArquivo contexto(*this, arquivo.nome);
    if (arquivo.atualiza)
        arquivo.atualiza(contexto);
    const QString sql = arquivo.instrucao(contexto);
    const Parametros parametros = arquivo.parametros ? arquivo.parametros(valores_) : Parametros{};
    PassoArquivo passo;
    if (arquivo.passo)
        passo = arquivo.passo(contexto);
    const PassoLinha &prepara = passo.linha;
    const std::vector<ConsultaAuxiliar> &auxiliares = passo.auxiliares;
    // Read before the main statement is opened: while that holds its sorted
    // rows, the engine's memory for temporary results is taken, and the
    // auxiliary statement's would go to a temporary file a row at a time.
    for (const ConsultaAuxiliar &a : auxiliares) {
        db::Query aux = consulta(a.sql, a.parametros);
        leTudo(aux, a.linha);
    }
    db::Query q = ABRE_SQL(sql, parametros);
    bool algum = false;
    int escritos = 0;
    QElapsedTimer desdeCancelamento;
    Derivados derivados;
    // This thread reads the rows and their values (the connection is its
    // own); the records are formatted and written beside it.
    std::optional<EscritaParalela> escrita;
    // The values the fields read, in layout order, each with its column when
    // its source is one (found once, not per row).
    std::vector<std::pair<const QString *, int>> fontes;
    const auto coluna = [&q](const QString &fonte) {
        return fonte.startsWith(QLatin1Char('@')) ? -1 : q.column(fonte);
    };
    for (const Campo &c : layout.campos) {
        if (RecebeValor(c))
            fontes.emplace_back(&c.fonte, coluna(c.fonte));
        if (!c.segunda.isEmpty())
            fontes.emplace_back(&c.segunda, coluna(c.segunda));
    }
    while (q.next()) {
        if (!algum)
            escrita.emplace(saida_, layout);
        algum = true;
        derivados.clear();
        if (prepara)
            prepara(q, derivados);
        if (!derivados.contains(SemRegistro)) {
            for (const auto &[fonte, coluna] : fontes) {
                const QVariant *derivado = derivados.find(*fonte);
                if (derivado)
                    escrita->valor(*derivado);
                else if (coluna >= 0)
                    escrita->valor(q.value(coluna));
                else
                    escrita->valor(valorPadrao(*fonte));
            }
            if (!escrita->fechaRegistro()) {
                if (!escrita->registroInvalido())
                    throw ErroGeracao(escrita->erro());
                break;
            }
            ++escritos;
        }
        PROXIMO_REGISTRO();
        if (parar_ && !cancelamentoSentido(desdeCancelamento))
            break;
    }
    // Rows that stop coming because the engine failed are not the end of
    // the data: the file would be written short and reported as generated.
    if (q.fetchFailed())
        throw ErroGeracao(falhaLeitura(q));
    if (escrita && !canceladoNoArquivo_ && !escrita->termina()) {
        const std::optional<RegistroInvalido> invalido = escrita->registroInvalido();
        if (!invalido)
            throw ErroGeracao(escrita->erro());
        // A record that would not have its layout's length stops the file:
        // the older file stays and the run says which record and field.
        escrita.reset();
        saida_.abandona();
        ESCREVE_ERRO(0,
                     QStringLiteral("Registro %1%2")
                         .arg(invalido->numero)
                         .arg(invalido->chave.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" (%1)").arg(invalido->chave.left(60))),
                     QStringLiteral("Registro com %1 posições em vez de %2: o campo %3 (posição "
                                    "%4 a %5) não ocupa sua largura. O arquivo não foi gerado.")
                         .arg(invalido->comprimento)
                         .arg(invalido->esperado)
                         .arg(invalido->campo)
                         .arg(invalido->posicao)
                         .arg(invalido->posicao + invalido->largura - 1),
                     QStringLiteral("Contate o Suporte."));
        ESCREVE_ESTATUS(StatusArquivo::NaoGerado);
        return;
    }
    escrita.reset();
    if (canceladoNoArquivo_) {
        // Abandoned half written: the older complete file stays.
        saida_.abandona();
        statusArquivo_ = StatusSemDados;
    } else if (!algum) {
        ARQUIVO_VAZIO();
    } else if (escritos == 0) {
        // Every row was left out by its checks: no zero-length file, but the
        // file keeps the status its errors gave it.
        const StatusArquivo status = statusArquivo_;
        ARQUIVO_VAZIO();
        if (status == StatusComErros)
            statusArquivo_ = status;
    } else {
        concluiArquivo();
    }
    ESCREVE_ESTATUS(statusArquivo_);
}

bool Geracao::cancelamentoSentido(QElapsedTimer &desde)
{
    // A cancel lets the file being written finish, as long as that takes no
    // more than a second; a longer file is abandoned and not kept half
    // written.
    if (!desde.isValid())
        desde.start();
    if (desde.elapsed() < 1000)
        return true;
    canceladoNoArquivo_ = true;
    return false;
}

void Geracao::geraArquivoSemDados(const QString &nomeArquivo)
{
    NomeArquivo = nomeArquivo;
    if (!ESCREVE_ESTATUS(StatusSendoPreenchido))
        return;
    ARQUIVO_VAZIO();
    ESCREVE_ESTATUS(statusArquivo_);
}

QString Geracao::salvaLogErros(bool inicio)
{
    const QString arquivo = comSeparador(pastas_.programa) + QStringLiteral("LOG_ERROS.XML");
    QString erro;
    if (log_ && (inicio ? log_->inicia(&erro) : log_->grava(erros_, &erro)))
        return QString();
    if (!log_ && SalvaLogErros(arquivo, erros_, &erro))
        return QString();
    return QStringLiteral("Não foi possível gravar o log de erros %1:\r%2")
        .arg(QDir::toNativeSeparators(arquivo), erro);
}

ContextoArquivo::ContextoArquivo(Geracao &geracao, QString arquivo)
    : g_(geracao), arquivo_(std::move(arquivo))
{}

const ValoresExecucao &ContextoArquivo::valores() const
{
    return g_.valores_;
}

const PastasGeracao &ContextoArquivo::pastas() const
{
    return g_.pastas_;
}

db::Query ContextoArquivo::consulta(const QString &sql, const Parametros &parametros)
{
    return g_.consulta(sql, parametros);
}

std::optional<QString> ContextoArquivo::buscaMemorizada(const QString &sql, const QVariant &valor)
{
    return g_.buscaMemorizada(sql, valor);
}

void ContextoArquivo::erro(int seq, const QString &id, const QString &erro, const QString &solucao)
{
    erroSemStatus(seq, id, erro, solucao);
    g_.statusArquivo_ = StatusComErros;
}

QSqlDatabase ContextoArquivo::banco() const
{
    return g_.db_;
}

bool ContextoArquivo::somenteLeitura() const
{
    return g_.somenteLeitura_;
}

void ContextoArquivo::aviso(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    g_.avisa(tipo, texto, titulo);
}

void ContextoArquivo::erroSemStatus(int seq, const QString &id, const QString &erro,
                                    const QString &solucao)
{
    const QString antes = g_.NomeArquivo;
    g_.NomeArquivo = arquivo_;
    g_.ESCREVE_ERRO(seq, id, erro, solucao);
    g_.NomeArquivo = antes;
}

} // namespace tcerj::sigfis
