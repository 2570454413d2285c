#include "sigfis/LogErros.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "util/Gravacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace tcerj::sigfis {

bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    DataPacket log(camposLogErros());
    for (const LinhaErro &e : erros) {
        if (log.appendRow({{QStringLiteral("SEQ"), e.seq},
                           {QStringLiteral("STATUS"), e.status},
                           {QStringLiteral("TIPO"), e.tipo},
                           {QStringLiteral("ID"), e.id},
                           {QStringLiteral("ERRO"), e.erro},
                           {QStringLiteral("SOLUCAO"), e.solucao}}) < 0) {
            if (erro)
                *erro = log.errorString();
            return false;
        }
    }
    if (!log.saveToFile(arquivo)) {
        if (erro)
            *erro = log.errorString();
        return false;
    }
    return true;
}

namespace {

// A text cell. One a spreadsheet would take for a formula (=, +, -, @, a
// tab or a carriage return first) gets an apostrophe before it: the
// spreadsheet shows the text as it is and never runs it.
QString aspas(const QString &texto)
{
    QString t = texto;
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QByteArray LogErrosCsv(const std::vector<LinhaErro> &erros)
{
    QString csv =
        QStringLiteral("\uFEFF") +
        QStringList{QStringLiteral("SEQ"),   QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                    QStringLiteral("CHAVE"), QStringLiteral("ERRO"),   QStringLiteral("SOLUÇÃO")}
            .join(QLatin1Char(';')) +
        QStringLiteral("\r\n");
    for (const LinhaErro &e : erros) {
        const QString status =
            e.status == QLatin1String("E") ? QStringLiteral("Erro") : QStringLiteral("Advertência");
        csv += QString::number(e.seq) + QLatin1Char(';') + aspas(status) + QLatin1Char(';') +
               aspas(e.tipo) + QLatin1Char(';') + aspas(e.id) + QLatin1Char(';') + aspas(e.erro) +
               QLatin1Char(';') + aspas(e.solucao) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

bool SalvaLogErrosCsv(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    const QString falha = gravaArquivo(arquivo, LogErrosCsv(erros));
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    return true;
}

} // namespace tcerj::sigfis

namespace tcerj::sigfis {

namespace {

const QString sufixoExecucao = QStringLiteral(".execucao");

// Waits for the log's lock as long as another run may take to write it.
std::unique_ptr<QLockFile> travaLog(const QString &arquivo, QString *erro)
{
    auto trava = std::make_unique<QLockFile>(arquivo + QStringLiteral(".trava"));
    trava->setStaleLockTime(0); // only a process that no longer runs leaves it stale
    if (trava->tryLock(30'000))
        return trava;
    if (erro)
        *erro = trava->error() == QLockFile::LockFailedError
                    ? QStringLiteral("O log de erros %1 está em uso por outra geração.")
                          .arg(QDir::toNativeSeparators(arquivo))
                    : QStringLiteral("Não foi possível travar o log de erros %1.")
                          .arg(QDir::toNativeSeparators(arquivo));
    return nullptr;
}

} // namespace

LogDaExecucao::LogDaExecucao(QString arquivo) : arquivo_(std::move(arquivo)) {}

LogDaExecucao::~LogDaExecucao() = default;

bool LogDaExecucao::outrasExecucoes() const
{
    // Each run under way holds a lock file of its own beside the log; one
    // left by a process that no longer runs is removed.
    const QFileInfo info(arquivo_);
    const QDir pasta = info.absoluteDir();
    const QString prefixo = info.fileName() + QLatin1Char('.');
    bool outras = false;
    for (const QString &nome : pasta.entryList({prefixo + QStringLiteral("*") + sufixoExecucao},
                                               QDir::Files | QDir::Hidden)) {
        const QString caminho = pasta.filePath(nome);
        if (registro_ && QFileInfo(caminho) == QFileInfo(registro_->fileName()))
            continue;
        QLockFile outra(caminho);
        outra.setStaleLockTime(0);
        if (outra.tryLock(0))
            outra.unlock(); // stale: removed
        else if (outra.error() == QLockFile::LockFailedError)
            outras = true;
    }
    return outras;
}

bool LogDaExecucao::inicia(QString *erro)
{
    const auto trava = travaLog(arquivo_, erro);
    if (!trava)
        return false;
    if (!registro_) {
        registro_ =
            std::make_unique<QLockFile>(QStringLiteral("%1.%2-%3%4")
                                            .arg(arquivo_)
                                            .arg(QCoreApplication::applicationPid())
                                            .arg(QRandomGenerator::global()->generate64(), 0, 36)
                                            .arg(sufixoExecucao));
        registro_->setStaleLockTime(0);
        if (!registro_->tryLock(0)) {
            registro_.reset();
            if (erro)
                *erro = QStringLiteral("Não foi possível registrar a geração junto ao log de "
                                       "erros %1.")
                            .arg(QDir::toNativeSeparators(arquivo_));
            return false;
        }
    }
    iniciada_ = true;
    if (outrasExecucoes())
        return true; // their rows stay; this run's come after them
    return SalvaLogErros(arquivo_, {}, erro);
}

bool LogDaExecucao::grava(const std::vector<LinhaErro> &erros, QString *erro)
{
    const auto trava = travaLog(arquivo_, erro);
    if (!trava)
        return false;
    std::vector<LinhaErro> todas;
    // The rows the log holds from runs that overlapped this one (it was
    // emptied at the start of the first of them). A log that cannot be read
    // is replaced by this run's rows.
    DataPacket anterior(camposLogErros());
    if (iniciada_ && QFileInfo::exists(arquivo_) && anterior.loadFromFile(arquivo_)) {
        for (int i = 0; i < anterior.rowCount(); ++i) {
            LinhaErro l;
            l.seq = anterior.value(i, QStringLiteral("SEQ")).toInt();
            l.status = anterior.text(i, QStringLiteral("STATUS"));
            l.tipo = anterior.text(i, QStringLiteral("TIPO"));
            l.id = anterior.text(i, QStringLiteral("ID"));
            l.erro = anterior.text(i, QStringLiteral("ERRO"));
            l.solucao = anterior.text(i, QStringLiteral("SOLUCAO"));
            todas.push_back(std::move(l));
        }
    }
    todas.insert(todas.end(), erros.begin(), erros.end());
    return SalvaLogErros(arquivo_, todas, erro);
}

} // namespace tcerj::sigfis
