#include "cli/Verificar.h"

#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "sigfis/Verificacao.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace tcerj::cli {

int verificar(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString uso =
        QStringLiteral("Uso: sigfis verificar PASTA [--mes MM] [--tabelas PASTA] [--json]\n");
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption mes(QStringLiteral("mes"), QString(), QStringLiteral("MM"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption tabelas(QStringLiteral("tabelas"), QString(), QStringLiteral("PASTA"));
    parser.addOptions({mes, json, tabelas});
    const bool ok = parser.parse(QStringList{QStringLiteral("sigfis")} + arguments);
    // With --json, a program reads standard output: it gets an object with
    // "erro" whenever the check could not be done, never empty input.
    const bool emJson = ok ? parser.isSet(json)
                           : arguments.contains(QStringLiteral("--json")) ||
                                 arguments.contains(QStringLiteral("-json"));
    const QString pasta = ok && !parser.positionalArguments().isEmpty()
                              ? parser.positionalArguments().first()
                              : QString();
    const auto para = [&](const QString &mensagem, const QString &extra = QString()) {
        err << mensagem << "\n" << extra;
        if (emJson)
            out << QString::fromUtf8(sigfis::Verificacao::jsonErro(pasta, mensagem));
        return Stopped;
    };
    if (!ok || parser.positionalArguments().size() != 1)
        return para(parser.errorText().isEmpty() ? uso.trimmed() : parser.errorText(),
                    parser.errorText().isEmpty() ? QString() : uso);
    int m = 0;
    if (parser.isSet(mes)) {
        bool mesOk = false;
        m = parser.value(mes).toInt(&mesOk);
        if (!mesOk || m < 1 || m > 12)
            return para(
                QStringLiteral("Mês inválido: %1 (informe de 01 a 12)").arg(parser.value(mes)));
    }
    sigfis::Verificacao v(parser.positionalArguments().first(), m);
    // The court's lists: the folder given, or the installation's definition
    // tables when a configuration is there.
    QString pastaTabelas = parser.value(tabelas);
    if (!parser.isSet(tabelas) && QFileInfo::exists(arquivoKelm()))
        pastaTabelas = Caminho(QStringLiteral("TD"));
    v.setTabelas(pastaTabelas);
    if (!v.executa())
        return para(v.erro());
    if (pastaTabelas.isEmpty())
        err << QStringLiteral("Aviso: naturezas de despesa não conferidas: informe a pasta das "
                              "tabelas do TCE-RJ (--tabelas PASTA ou --config).\n");
    else if (!v.aviso().isEmpty())
        err << QStringLiteral("Aviso: ") << v.aviso() << "\n";
    if (parser.isSet(json)) {
        out << QString::fromUtf8(v.json());
    } else {
        for (const sigfis::Achado &a : v.achados())
            out << a.texto() << "\n";
        out << QStringLiteral("%1 arquivo(s) verificado(s) em %2: %3\n")
                   .arg(v.arquivosLidos())
                   .arg(QDir::toNativeSeparators(parser.positionalArguments().first()),
                        v.achados().empty()
                            ? QStringLiteral("nenhum problema encontrado")
                            : QStringLiteral("%1 problema(s) encontrado(s)").arg(v.totalAchados()));
    }
    return v.achados().empty() ? Success : DataErrors;
}

} // namespace tcerj::cli
