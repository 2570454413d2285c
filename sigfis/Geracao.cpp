#include "sigfis/Geracao.h"

#include "config/FalhaBanco.h"
#include "sigfis/Catalogo.h"
#include "sigfis/EscritaParalela.h"
#include "sigfis/Geradores.h"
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

QString faltaTabdef(const QString &nome)
{
    return QStringLiteral(
               "Não Foi Localizado o Arquivo de Parâmetros \"%1\"!\r"
               "Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de "
               "Continuar!")
        .arg(nome);
}

bool ehNumeroInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    return !t.isEmpty() && SoNumeros(t) == t && t.size() <= 9;
}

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

QString ItemMes(int mes)
{
    if (mes < 1 || mes > 12)
        return QString();
    return QStringLiteral("%1 - %2")
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(NomeMes(QString::number(mes)));
}

QString PastaMensal(const QString &pasta, int mes)
{
    const bool windows = pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/'));
    return pasta + QStringLiteral("MENSAL (") + ItemMes(mes) + QLatin1Char(')') +
           (windows ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString DataInicialDe(int mes, const QString &exercicio)
{
    return QStringLiteral("'01.%1.%2'").arg(mes, 2, 10, QLatin1Char('0')).arg(exercicio);
}

QString DataFinalDe(int mes, const QString &exercicio)
{
    return QStringLiteral("'%1.%2.%3'")
        .arg(UltimoDiaMes(mes, exercicio.toInt()), 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(exercicio);
}

std::optional<ProblemaEntrada> VerificaEntrada(const EntradaGeracao &e, const PastasGeracao &pastas)
{
    using K = MessageSink::Kind;
    if (e.mes < 1 || e.mes > 12)
        return ProblemaEntrada{CampoEntrada::Mes, K::Information,
                               QStringLiteral("Escolha o Mês de Referência!")};
    if (e.nome.isEmpty())
        return ProblemaEntrada{
            CampoEntrada::Nome, K::Information,
            QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")};
    if (e.cpf.isEmpty())
        return ProblemaEntrada{
            CampoEntrada::Cpf, K::Information,
            QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!")};
    if (TiraEspacos(e.pasta).isEmpty())
        return ProblemaEntrada{CampoEntrada::Pasta, K::Warning,
                               QStringLiteral("Informe o caminho onde os arquivos seräo gerados!")};
    if (!QFileInfo(e.pasta).isDir())
        return ProblemaEntrada{CampoEntrada::Pasta, K::Warning,
                               QStringLiteral("Local onde o Arquivo será gerado Inexistente!")};
    // The entity code goes into every query; only a whole number is an entity.
    if (e.empresa.isEmpty() || !ehNumeroInteiro(e.empresa))
        return ProblemaEntrada{CampoEntrada::Empresa, K::Information,
                               QStringLiteral("Escolha uma Entidade Contábil!")};
    if (e.empresa != QLatin1String("1") && TiraEspacos(e.destino).isEmpty())
        return ProblemaEntrada{CampoEntrada::Destino, K::Information,
                               QStringLiteral("Escolha uma Unidade de Destino!")};
    if (e.unidadeGestora.isEmpty())
        return ProblemaEntrada{CampoEntrada::Unidade, K::Warning, AvisoUnidadeGestora()};

    const QString td = comSeparador(pastas.tabdef);
    if (!QFileInfo::exists(td + QStringLiteral("FONTE_RECURSO_RJ_2013.XML")))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("FONTE DE RECURSO"))};
    if (!QFileInfo::exists(td + QStringLiteral("ESP_DESPESA_RJ_2013.XML")))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA DESPESA"))};
    if (!QFileInfo::exists(td + QStringLiteral("ESP_RECEITA_RJ_2013.XML")))
        return ProblemaEntrada{CampoEntrada::Nenhum, K::Information,
                               faltaTabdef(QStringLiteral("ESPECIFICAÇÃO DA RECEITA"))};
    if (!QFileInfo::exists(comSeparador(pastas.dados) + QStringLiteral("PLANO_CONTAS_RJ.XML")))
        return ProblemaEntrada{
            CampoEntrada::Nenhum, K::Information,
            QStringLiteral(
                "Não Foi Localizado o Arquivo de Parâmetros \"ELENCO DE CONTA CONTÁBIL\"!\r"
                "Necessário Importa-lo ou digita-lo manualmente, antes de Continuar!")};
    return std::nullopt;
}

QString LegendaStatus(const QString &codigo)
{
    if (codigo == StatusSendoPreenchido)
        return QStringLiteral("Sendo Preenchido");
    if (codigo == StatusGerado)
        return QStringLiteral("Gerado com Sucesso");
    if (codigo == StatusComErros)
        return QStringLiteral("Dados incorretos no arquivo");
    if (codigo == StatusSemDados)
        return QStringLiteral("Nenhuma Informação Encontrada");
    return QStringLiteral("Não Gerado");
}

Geracao::Geracao(QSqlDatabase db, EntradaGeracao entrada, PastasGeracao pastas, QString exercicio)
    : Mexer(std::move(exercicio)), db_(std::move(db)), entrada_(std::move(entrada)),
      pastas_(std::move(pastas)), hoje_([] { return QDate::currentDate(); })
{
    if (!entrada_.escolhidos) {
        QSet<QString> todos;
        for (const QString &e : EntradasEscolha())
            if (!EntradaBloqueada(e))
                todos.insert(e);
        entrada_.escolhidos = todos;
    }
}

Geracao::~Geracao() = default;

void Geracao::avisa(MessageSink::Kind tipo, const QString &texto)
{
    if (observador_)
        observador_->mensagem(tipo, texto);
    else
        ObservadorGeracao().mensagem(tipo, texto);
}

void Geracao::avancaGeral()
{
    ++arquivosFeitos_;
    if (observador_)
        observador_->progressoGeral(arquivosFeitos_, int(OrdemGeracao().size()));
}

Geracao::Resultado Geracao::executa()
{
    problema_ = VerificaEntrada(entrada_, pastas_);
    if (problema_) {
        avisa(problema_->tipo, problema_->mensagem);
        return Resultado::EntradaInvalida;
    }
    bool anoOk = false;
    Mexer.toInt(&anoOk);
    if (!anoOk || Mexer.size() != 4) {
        erroFatal_ = QStringLiteral("'%1' não é um exercício válido.").arg(Mexer);
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }
    DataInicial = DataInicialDe(entrada_.mes, Mexer);
    DataFinal = DataFinalDe(entrada_.mes, Mexer);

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

    UnidadeGestora = entrada_.unidadeGestora;
    CaminhoArquivos = PastaMensal(entrada_.pasta, entrada_.mes);
    // Everything the run needs is checked before its first file is touched,
    // and the month folder is the run's alone until it ends.
    PastaSaida pasta;
    erroFatal_ = VerificaAntesDeGerar(pastas_, CaminhoArquivos);
    if (erroFatal_.isEmpty())
        pasta.abre(CaminhoArquivos, &erroFatal_);
    if (erroFatal_.isEmpty())
        erroFatal_ = salvaLogErros();
    if (!erroFatal_.isEmpty()) {
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }

    try {
        precondicaoFalhou_ = !verificaPrecondicoes();

        for (const Gerador &g : Geradores()) {
            if (g.gera && !parar_)
                g.gera(*this);
            else if (!parar_)
                avancaGeral();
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
    // The files written stay; the run still failed when its log was lost.
    erroFatal_ = salvaLogErros();
    if (!erroFatal_.isEmpty()) {
        avisa(MessageSink::Kind::Error, erroFatal_);
        return Resultado::Falha;
    }

    if (cancelado_)
        return Resultado::Cancelada;
    if (HouveErro) {
        avisa(
            MessageSink::Kind::Warning,
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        return Resultado::ComErros;
    }
    avisa(MessageSink::Kind::Information,
          QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") +
              CaminhoArquivos);
    return Resultado::Sucesso;
}

bool Geracao::verificaPrecondicoes()
{
    const int empresa = entrada_.empresa.trimmed().toInt();
    db::Query q1 =
        consulta(QStringLiteral(
                     "SELECT FIRST 1 A.Sequencia FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON "
                     "B.BALCO = A.BALCO LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE (A.DATAE "
                     ">= %1 AND A.DATAE <= %2) AND (E.EMPRESA = ? OR E.EMPRESA IS NULL)")
                     .arg(DataInicial, DataFinal),
                 {empresa});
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
        StatusArquivo = StatusComErros;
        parar_ = true;
        NomeArquivo.clear();
        return false;
    }

    db::Query q3 = consulta(
        QStringLiteral(
            "SELECT SUM((SELECT COUNT(*) AS QUANTIDADE FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA "
            "= A.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE A.DATAE >= %1 AND "
            "A.DATAE <= %2 AND E.EMPRESA = ?) + (SELECT COUNT(*) AS QUANTIDADE FROM RECEIT R "
            "LEFT JOIN RECDIS BR ON BR.FICHA = R.FICHA LEFT JOIN TABEMPRESA ER ON ER.EMPRESA = "
            "BR.EMPRESA WHERE R.DTLAN >= %1 AND R.DTLAN <= %2 AND ER.EMPRESA = ?)) as total "
            "FROM CADCLI")
            .arg(DataInicial, DataFinal),
        {empresa, empresa});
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
    StatusArquivo = StatusComErros;
    parar_ = true;
    NomeArquivo.clear();
    return false;
}

bool Geracao::ARQUIVO_MARCADO() const
{
    const QString nome = Maiusculas(NomeArquivo);
    return EntradasEscolha().contains(nome) && entrada_.escolhidos->contains(nome);
}

bool Geracao::ESCREVE_ESTATUS(const QString &s)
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
        linha.descricao = DESCRICAO_ARQUIVO(NomeArquivo);
        status_.push_back(linha);
        if (observador_)
            observador_->arquivoIniciado(linha);
        StatusArquivo = StatusGerado;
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
        linha.textoStatus = s == StatusComErros ? QString::number(contaErrosArquivo_) +
                                                      QStringLiteral(" REGISTROS COM ERROS!")
                                                : QString();
    } else if (canceladoNoArquivo_) {
        linha.textoStatus = QStringLiteral("Operação Cancelada!!");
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
    memoria_.insert(chave, r);
    return r;
}

db::Query Geracao::consulta(const QString &sql, const Parametros &parametros)
{
    db::Query q(db_);
    if (!q.exec(sql, parametros))
        throw ErroGeracao(db::MensagemErroConsulta(q.errorString()));
    return q;
}

db::Query Geracao::ABRE_SQL(const QString &sql, const Parametros &parametros)
{
    QString registro = QStringLiteral(" \n--############ ") + Maiusculas(NomeArquivo) +
                       QStringLiteral(" (") + DESCRICAO_ARQUIVO(NomeArquivo) +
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
}

void Geracao::ARQUIVO_VAZIO()
{
    if (!saida_.descarta())
        throw ErroGeracao(saida_.erro());
    StatusArquivo = StatusSemDados;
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

QVariant Geracao::valorPadrao(const QString &fonte, const db::Query &linha) const
{
    if (fonte.startsWith(QLatin1Char('@'))) {
        if (fonte == QLatin1String("@ANO"))
            return anoReferencia();
        if (fonte == QLatin1String("@UG"))
            return UnidadeGestora;
        if (fonte == QLatin1String("@CPF"))
            return entrada_.cpf;
        if (fonte == QLatin1String("@MANDATO"))
            return entrada_.dataMandato;
        return QVariant();
    }
    return linha.value(fonte);
}

QDate Geracao::inicioPeriodo() const
{
    return QDate::fromString(QString(DataInicial).remove(QLatin1Char('\'')),
                             QStringLiteral("dd.MM.yyyy"));
}

QDate Geracao::fimPeriodo() const
{
    return QDate::fromString(QString(DataFinal).remove(QLatin1Char('\'')),
                             QStringLiteral("dd.MM.yyyy"));
}

void Geracao::GeraArquivo(const QString &nomeArquivo, const Layout &layout, const QString &sql,
                          const Parametros &parametros, const PreparaRegistro &prepara,
                          const std::vector<ConsultaAuxiliar> &auxiliares)
{
    NomeArquivo = nomeArquivo;
    if (!ESCREVE_ESTATUS(StatusSendoPreenchido))
        return;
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
                    escrita->valor(valorPadrao(*fonte, q));
            }
            if (!escrita->fechaRegistro())
                throw ErroGeracao(escrita->erro());
            ++escritos;
        }
        PROXIMO_REGISTRO();
        if (parar_ && !cancelamentoSentido(desdeCancelamento))
            break;
    }
    if (escrita && !canceladoNoArquivo_ && !escrita->termina())
        throw ErroGeracao(escrita->erro());
    escrita.reset();
    if (canceladoNoArquivo_) {
        // Abandoned half written: the older complete file stays.
        saida_.abandona();
        StatusArquivo = StatusSemDados;
    } else if (!algum) {
        ARQUIVO_VAZIO();
    } else if (escritos == 0) {
        // Every row was left out by its checks: no zero-length file, but the
        // file keeps the status its errors gave it.
        const QString status = StatusArquivo;
        ARQUIVO_VAZIO();
        if (status == StatusComErros)
            StatusArquivo = status;
    } else {
        concluiArquivo();
    }
    ESCREVE_ESTATUS(StatusArquivo);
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

void Geracao::GeraArquivoSemDados(const QString &nomeArquivo)
{
    NomeArquivo = nomeArquivo;
    if (!ESCREVE_ESTATUS(StatusSendoPreenchido))
        return;
    ARQUIVO_VAZIO();
    ESCREVE_ESTATUS(StatusArquivo);
}

QString Geracao::salvaLogErros()
{
    const QString arquivo = comSeparador(pastas_.programa) + QStringLiteral("LOG_ERROS.XML");
    QString erro;
    if (SalvaLogErros(arquivo, erros_, &erro))
        return QString();
    return QStringLiteral("Não foi possível gravar o log de erros %1:\r%2")
        .arg(QDir::toNativeSeparators(arquivo), erro);
}

} // namespace tcerj::sigfis
