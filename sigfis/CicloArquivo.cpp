#include "sigfis/CicloArquivo.h"

#include "config/FalhaBanco.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/EscritaParalela.h"
#include "sigfis/Layout.h"
#include "sigfis/LogGeracao.h"
#include "util/Sistema.h"
#include "util/Texto.h"

#include <QFileInfo>

namespace tcerj::sigfis {

namespace {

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

} // namespace

CicloArquivo::CicloArquivo(QSqlDatabase db, const EntradaGeracao &entrada,
                           const ValoresExecucao &valores, const PastasGeracao &pastas,
                           LogGeracao &log, std::atomic<bool> &parar)
    : db_(std::move(db)), entrada_(entrada), valores_(valores), pastas_(pastas), log_(log),
      parar_(parar), tabela_(&Arquivos()), hoje_([] { return QDate::currentDate(); })
{}

void CicloArquivo::inicia(const QString &pasta)
{
    pasta_ = pasta;
    status_.clear();
    tempos_.clear();
    arquivosFeitos_ = 0;
    statusArquivo_ = StatusSendoPreenchido;
}

void CicloArquivo::gera(const ArquivoSigfis &arquivo)
{
    if (arquivo.pendente || (arquivo.desdeExercicio && valores_.exercicio < arquivo.desdeExercicio))
        avancaGeral();
    else if (!arquivo.layout)
        geraArquivoSemDados(arquivo.nome);
    else
        geraArquivo(arquivo);
}

void CicloArquivo::avisa(MessageSink::Kind tipo, const QString &texto)
{
    if (observador_)
        observador_->mensagem(tipo, texto);
    else
        ObservadorGeracao().mensagem(tipo, texto);
}

void CicloArquivo::avisa(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    if (observador_)
        observador_->mensagemTitulada(tipo, texto, titulo);
    else
        MostraMensagem(tipo, texto, titulo);
}

void CicloArquivo::avancaGeral()
{
    ++arquivosFeitos_;
    if (observador_)
        observador_->progressoGeral(arquivosFeitos_, int(tabela_->linhas().size()));
}

bool CicloArquivo::arquivoMarcado() const
{
    const QString nome = Maiusculas(nomeArquivo_);
    return tabela_->escolha().contains(nome) && entrada_.escolhidos->contains(nome);
}

bool CicloArquivo::escreveStatus(StatusArquivo s)
{
    if (s == StatusSendoPreenchido) {
        if (parar_)
            return false;
        if (!arquivoMarcado()) {
            avancaGeral();
            return false;
        }
        log_.iniciaArquivo();
        canceladoNoArquivo_ = false;
        LinhaStatus linha;
        linha.arquivo = nomeArquivo_;
        linha.descricao = tabela_->descricao(nomeArquivo_);
        status_.push_back(linha);
        if (observador_)
            observador_->arquivoIniciado(linha);
        statusArquivo_ = StatusGerado;
        if (!saida_->prepara(pasta_ + nomeArquivo_))
            throw ErroGeracao(saida_->erro());
        registroAtual_ = 0;
        linhasArquivo_ = 0;
        pendente_.reset();
        memoria_.clear();
        relogioArquivo_.start();
        return true;
    }
    concluiLinha(s);
    avancaGeral();
    if (parar_) {
        if (avisaCancelamento_)
            avisa(MessageSink::Kind::Information, QStringLiteral("Operação Cancelada!!"));
        return false;
    }
    return true;
}

// The final status of the file that was started.
void CicloArquivo::concluiLinha(StatusArquivo s)
{
    tempos_.push_back({nomeArquivo_, linhasArquivo_, relogioArquivo_.elapsed()});
    LinhaStatus &linha = status_.back();
    linha.status = s;
    if (s == StatusGerado || s == StatusComErros) {
        // A file whose final name comes later is read under its temporary
        // one (none when it had no records).
        const QString arquivo = !pendente_
                                    ? pasta_ + nomeArquivo_
                                    : (pendenteInstala_ ? pendente_->temporario() : QString());
        linha.concluida = true;
        linha.registros = ContaLinhas(arquivo) + 1;
        linha.data = hoje_();
        linha.tamanho = tamanhoTexto(arquivo);
        linha.textoStatus =
            s == StatusComErros ? TextoRegistrosComErros(log_.contaErrosArquivo()) : QString();
        if (aoGravar_ && !adiaInstalacao_)
            aoGravar_(nomeArquivo_);
    } else if (canceladoNoArquivo_) {
        linha.textoStatus = QStringLiteral("Operação Cancelada!!");
    } else if (s == StatusArquivo::NaoGerado) {
        linha.textoStatus = QStringLiteral("REGISTRO FORA DO LAYOUT!");
    }
    // Handed over once read: the run makes the last step before it reports
    // the row, as it is made here on one connection.
    if (pendente_)
        adiaInstalacao_(std::shared_ptr<ArquivoSaida>(std::move(pendente_)), pendenteInstala_);
    const LinhaStatus copia = linha;
    if (s == StatusSemDados && entrada_.somentePreenchidos && !canceladoNoArquivo_) {
        status_.pop_back();
        if (observador_)
            observador_->linhaRemovida(copia);
    } else if (observador_) {
        observador_->arquivoConcluido(copia);
    }
}

std::optional<QString> CicloArquivo::buscaMemorizada(const QString &sql, const QVariant &valor)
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

QString CicloArquivo::falhaLeitura(const db::Query &q) const
{
    return QStringLiteral("Falha ao ler os dados de %1 na Base de Dados: o arquivo não foi "
                          "gravado e o anterior foi mantido.\r%2")
        .arg(nomeArquivo_, db::MensagemErroConsulta(q.errorString()));
}

db::Query CicloArquivo::consulta(const QString &sql, const Parametros &parametros)
{
    db::Query q(db_);
    q.setExactDecimals(true); // amounts reach the fields with every digit
    if (!q.exec(sql, parametros))
        throw ErroGeracao(db::MensagemErroConsulta(q.errorString()));
    return q;
}

db::Query CicloArquivo::abreSql(const QString &sql, const Parametros &parametros)
{
    log_.registraSql(nomeArquivo_, tabela_->descricao(nomeArquivo_), sql, parametros);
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
void CicloArquivo::leTudo(db::Query &q, const std::function<void(const db::Query &)> &linha)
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

void CicloArquivo::arquivoVazio()
{
    if (adiaInstalacao_) {
        // The older file goes when the run reaches this file.
        saida_->abandona();
        pendente_ = std::move(saida_);
        pendenteInstala_ = false;
        saida_ = std::make_unique<ArquivoSaida>();
    } else if (!saida_->descarta()) {
        throw ErroGeracao(saida_->erro());
    }
    statusArquivo_ = StatusSemDados;
}

void CicloArquivo::proximoRegistro()
{
    ++registroAtual_;
    ++linhasArquivo_;
    if (observador_)
        // The rows are read forward-only as the database hands them over;
        // their number is known only at the end (counting them first would
        // make the database produce them twice), so the total is open (0).
        observador_->progressoArquivo(registroAtual_, 0);
}

QVariant CicloArquivo::valorPadrao(const QString &fonte) const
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

void CicloArquivo::geraArquivo(const ArquivoSigfis &arquivo)
{
    nomeArquivo_ = arquivo.nome;
    if (!escreveStatus(StatusSendoPreenchido))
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
    db::Query q = abreSql(sql, parametros);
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
            escrita.emplace(*saida_, layout);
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
        proximoRegistro();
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
        saida_->abandona();
        registroInvalido(*invalido);
        escreveStatus(StatusArquivo::NaoGerado);
        return;
    }
    escrita.reset();
    if (canceladoNoArquivo_) {
        // Abandoned half written: the older complete file stays.
        saida_->abandona();
        statusArquivo_ = StatusSemDados;
    } else if (!algum) {
        arquivoVazio();
    } else if (escritos == 0) {
        // Every row was left out by its checks: no zero-length file, but the
        // file keeps the status its errors gave it.
        const StatusArquivo status = statusArquivo_;
        arquivoVazio();
        if (status == StatusComErros)
            statusArquivo_ = status;
    } else {
        if (adiaInstalacao_) {
            // Complete under its temporary name; it takes its final name
            // when the run reaches it.
            if (!saida_->completa())
                throw ErroGeracao(saida_->erro());
            pendente_ = std::move(saida_);
            pendenteInstala_ = true;
            saida_ = std::make_unique<ArquivoSaida>();
        } else if (!saida_->conclui()) {
            throw ErroGeracao(saida_->erro());
        }
    }
    escreveStatus(statusArquivo_);
}

bool CicloArquivo::cancelamentoSentido(QElapsedTimer &desde)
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

void CicloArquivo::geraArquivoSemDados(const QString &nomeArquivo)
{
    nomeArquivo_ = nomeArquivo;
    if (!escreveStatus(StatusSendoPreenchido))
        return;
    arquivoVazio();
    escreveStatus(statusArquivo_);
}

// A record that would not have its layout's length: the error row that says
// which record and field.
void CicloArquivo::registroInvalido(const RegistroInvalido &invalido)
{
    log_.registraErro(nomeArquivo_, 0,
                      QStringLiteral("Registro %1%2")
                          .arg(invalido.numero)
                          .arg(invalido.chave.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (%1)").arg(invalido.chave.left(60))),
                      QStringLiteral("Registro com %1 posições em vez de %2: o campo %3 (posição "
                                     "%4 a %5) não ocupa sua largura. O arquivo não foi gerado.")
                          .arg(invalido.comprimento)
                          .arg(invalido.esperado)
                          .arg(invalido.campo)
                          .arg(invalido.posicao)
                          .arg(invalido.posicao + invalido.largura - 1),
                      QStringLiteral("Contate o Suporte."));
}

} // namespace tcerj::sigfis
