/*
 * Collects one run's error rows, folder-check warnings and executed statements in memory, passing
 * each to the observer when one is set, and saves the rows to the program folder's error log.
 * Error rows are kept once per file, id and text ignoring case, and only new rows raise the run
 * and file counts. abreArquivo registers the run with a shared LogDaExecucao, gravaArquivo merges
 * this run's rows into the log, and fechaArquivo ends the registration.
 */
#include "sigfis/LogGeracao.h"
#include "config/ArquivosInstalacao.h"

#include "sigfis/LogErros.h"
#include "util/Texto.h"

#include <QDir>

namespace tcerj::sigfis {

namespace {

// The 0x1F separator keeps the parts apart, so "A"+"BC" and "AB"+"C" give different keys.
QString chaveErro(const QString &tipo, const QString &id, const QString &erro)
{
    return tipo.toUpper() + QChar(0x1F) + id.toUpper() + QChar(0x1F) + erro.toUpper();
}

} // namespace

LogGeracao::LogGeracao() = default;
LogGeracao::~LogGeracao() = default;

void LogGeracao::limpa()
{
    erros_.clear();
    chaves_.clear();
    arquivosComErro_.clear();
    sql_.clear();
    contaErrosTotal_ = contaErrosArquivo_ = 0;
    houveErro_ = false;
}

void LogGeracao::registraErro(const QString &arquivo, int seq, const QString &id,
                              const QString &erro, const QString &solucao)
{
    // Set before the duplicate check, so a repeated error still counts as met even though it adds
    // no row.
    houveErro_ = true;
    const QString chave = chaveErro(arquivo, id, erro);
    if (chaves_.contains(chave))
        return;
    chaves_.insert(chave);
    ++contaErrosTotal_;
    ++contaErrosArquivo_;
    // The file list ignores case and stops growing at 500 names.
    if (!arquivosComErro_.contains(arquivo, Qt::CaseInsensitive) && arquivosComErro_.size() < 500)
        arquivosComErro_ << arquivo;
    LinhaErro linha;
    linha.seq = seq;
    linha.tipo = arquivo;
    linha.id = id;
    linha.erro = erro;
    linha.solucao = solucao;
    erros_.push_back(linha);
    if (observador_)
        observador_->erroRegistrado(linha, contaErrosTotal_);
}

void LogGeracao::registraAviso(const LinhaErro &linha)
{
    // Warnings skip the duplicate check and the counters; the observer gets the row's position
    // among all rows, not contaErrosTotal_.
    erros_.push_back(linha);
    if (observador_)
        observador_->erroRegistrado(linha, int(erros_.size()));
}

void LogGeracao::registraSql(const QString &arquivo, const QString &descricao, const QString &sql,
                             const QVariantList &parametros)
{
    QString registro = QStringLiteral(" \n--############ ") + Maiusculas(arquivo) +
                       QStringLiteral(" (") + descricao + QStringLiteral(") ############\n \n") +
                       sql;
    // Bound values are numbered from 1: two parameters add "-- ?1 = …" and "-- ?2 = …".
    for (qsizetype i = 0; i < parametros.size(); ++i)
        registro += QStringLiteral("\n-- ?%1 = %2").arg(i + 1).arg(parametros.at(i).toString());
    registraSqlMontado(registro);
}

void LogGeracao::registraSqlMontado(const QString &registro)
{
    sql_ << registro;
    if (observador_)
        observador_->sqlRegistrado(registro);
}

QString LogGeracao::abreArquivo(const QString &pastaPrograma)
{
    QString pasta = pastaPrograma;
    // Either slash is accepted as the ending, so the log's file name always joins as a separate
    // path part.
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    arquivo_ = pasta + arquivos::logErros;
    // The log of the program's folder, shared with runs into other month
    // folders that may be under way: the rows of each are kept.
    execucao_ = std::make_unique<LogDaExecucao>(arquivo_);
    QString erro;
    return execucao_->inicia(&erro) ? QString() : falhaArquivo(erro);
}

QString LogGeracao::gravaArquivo()
{
    QString erro;
    // Without a LogDaExecucao, the log is replaced by this run's rows alone.
    if (execucao_ ? execucao_->grava(erros_, &erro) : SalvaLogErros(arquivo_, erros_, &erro))
        return QString();
    return falhaArquivo(erro);
}

void LogGeracao::fechaArquivo()
{
    execucao_.reset();
}

QString LogGeracao::falhaArquivo(const QString &erro) const
{
    return QStringLiteral("Não foi possível gravar o log de erros %1:\r%2")
        .arg(QDir::toNativeSeparators(arquivo_), erro);
}

} // namespace tcerj::sigfis
