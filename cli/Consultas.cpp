#include "cli/Consultas.h"

#include "annexes/Modelos.h"
#include "cli/Opcoes.h"
#include "cli/SigfisCli.h"
#include "config/DataModule.h"
#include "config/Database.h"

#include <QCommandLineParser>

#include <algorithm>
#include <vector>

namespace tcerj::cli {

namespace {

// Parses `arguments` for the options given; false, with the message and the
// usage, when they do not parse or carry a stray argument.
bool analisa(QCommandLineParser &parser, const QStringList &arguments, const QString &uso,
             QTextStream &err)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("sigfis")} + arguments)) {
        err << MensagemOpcaoRecusada(parser, arguments) << "\n" << uso;
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("Argumento inesperado: %1\n")
                   .arg(parser.positionalArguments().first())
            << uso;
        return false;
    }
    return true;
}

bool abre(Tdm &sessao, QTextStream &err)
{
    QString erro;
    if (sessao.DataModuleCreate(&erro))
        return true;
    err << (erro.isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro)
        << "\n";
    return false;
}

} // namespace

int contasBancarias(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString uso = QStringLiteral("Uso: sigfis contas-bancarias [--entidade N]\n");
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("entidade"), QString(), QStringLiteral("N")});
    if (!analisa(parser, arguments, uso, err))
        return Stopped;
    const QString entidade = parser.value(QStringLiteral("entidade"));
    if (parser.isSet(QStringLiteral("entidade")) && !db::isWholeNumber(entidade)) {
        err << QStringLiteral("Entidade inválida: %1\n").arg(entidade);
        return Stopped;
    }
    Tdm sessao;
    if (!abre(sessao, err))
        return Stopped;
    db::Query q(sessao.Conexao());
    QString sql = QStringLiteral("SELECT CONTA, RECUR, EMPRESA FROM DESCON");
    QVariantList valores;
    if (parser.isSet(QStringLiteral("entidade"))) {
        sql += QStringLiteral(" WHERE EMPRESA = ?");
        valores << entidade.trimmed().toInt();
    }
    if (!q.exec(sql + QStringLiteral(" ORDER BY EMPRESA, CONTA"), valores)) {
        err << q.errorString() << "\n";
        return Stopped;
    }
    std::vector<QStringList> linhas{
        {QStringLiteral("Conta"), QStringLiteral("Entidade"), QStringLiteral("Descrição")}};
    while (q.next())
        linhas.push_back({q.value(0).toString().trimmed(), q.value(2).toString().trimmed(),
                          q.value(1).toString().trimmed()});
    qsizetype larguras[2] = {0, 0};
    for (const QStringList &l : linhas) {
        larguras[0] = std::max(larguras[0], l[0].size());
        larguras[1] = std::max(larguras[1], l[1].size());
    }
    for (const QStringList &l : linhas)
        out << (l[0].leftJustified(larguras[0]) + QStringLiteral("  ") +
                l[1].rightJustified(larguras[1]) + QStringLiteral("  ") + l[2])
                   .trimmed()
            << "\n";
    if (linhas.size() == 1)
        out << QStringLiteral("Nenhuma Conta Encontrada para Essa Entidade!\n");
    return Success;
}

int vinculos(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString uso = QStringLiteral("Uso: sigfis vinculos\n");
    QCommandLineParser parser;
    if (!analisa(parser, arguments, uso, err))
        return Stopped;
    Tdm sessao;
    if (!abre(sessao, err))
        return Stopped;
    QString erro;
    const QList<anexos::VinculoArvore> arvore =
        anexos::PesquisaVinculos(sessao.Conexao(), QString(), false, &erro);
    if (!erro.isEmpty()) {
        err << erro << "\n";
        return Stopped;
    }
    // As the lookup's tree: each group, then its codes ("002 010   FUNDEB"),
    // the group and code being what --vinculo-grupo and --vinculo-codigo take.
    out << QStringLiteral("Grupo Código   Nome\n");
    for (const anexos::VinculoArvore &g : arvore) {
        out << g.texto << "\n";
        for (const anexos::VinculoArvore &c : g.codigos)
            out << c.texto << "\n";
    }
    return Success;
}

} // namespace tcerj::cli
