/*
 * Defines the verificar command, which runs sigfis::Verificacao over a month's folder and reports
 * its findings as text lines or as JSON. Parse refusals (recusa) and checks that cannot be done
 * both go through para. para writes the reason to standard error and, with --json, also writes a
 * JSON error object to standard output, so a program reading standard output always gets a
 * document. The exit code tells no findings (Success), findings (DataErrors) and a check that
 * could not run (Stopped) apart.
 */
#include "cli/Verificar.h"

#include "cli/Comando.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "sigfis/Verificacao.h"

#include <QDir>
#include <QFileInfo>

namespace tcerj::cli {

namespace {

class Verificar : public Comando {
public:
    QString nome() const override { return QStringLiteral("verificar"); }
    QString argumentos() const override { return QStringLiteral("PASTA"); }
    QString resumo() const override
    {
        return QStringLiteral("confere os arquivos de um mês antes do envio ao TCE-RJ (registros,\n"
                              "datas, códigos das tabelas, referências entre os arquivos)");
    }
    QString uso() const override
    {
        return QStringLiteral("Uso: sigfis verificar PASTA [--mes MM] [--tabelas PASTA] [--json]");
    }
    QString detalhes() const override
    {
        return QStringLiteral(
            "Confere tamanho dos registros, fim de linha, caracteres, campos numéricos, datas\n"
            "e datas do mês, CPF/CNPJ, códigos das tabelas do TCE-RJ (fundamento legal,\n"
            "modalidade, natureza de despesa) e empenhos, contas e licitações citados por\n"
            "outros arquivos.\n"
            "Saída: 0 sem problemas, 1 com problemas, 2 pasta ilegível.\n");
    }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> opcoes{
            {QStringLiteral("mes"), QStringLiteral("MM"),
             QStringLiteral("mês de referência (01 a 12) das datas do mês"), true},
            {QStringLiteral("tabelas"), QStringLiteral("PASTA"),
             QStringLiteral("as tabelas do TCE-RJ (sem --tabelas, a pasta TD do KELM.INI)")},
            {QStringLiteral("json"), QString(),
             QStringLiteral("o resultado em JSON na saída padrão")},
        };
        return opcoes;
    }
    qsizetype maxPosicionais() const override { return 1; }

    // With --json, a program reads standard output: it gets an object with
    // "erro" whenever the check could not be done, never empty input.
    int recusa(const QString &mensagem, const QStringList &linha, Saidas &saidas) const override
    {
        // Parsing has failed, so there is no Argumentos to ask; the raw line is searched for the
        // flag instead, in its two-dash or one-dash form.
        const bool emJson =
            linha.contains(QStringLiteral("--json")) || linha.contains(QStringLiteral("-json"));
        // The usage line goes to standard error after the refusal message; no folder is known, so
        // an empty one is passed.
        return para(mensagem, QString(), emJson, saidas, uso() + u'\n');
    }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        const bool emJson = a.tem(QStringLiteral("json"));
        // A missing folder is reported with the usage line as the message; with --json it still
        // becomes a JSON error object.
        if (a.posicionais().isEmpty())
            return para(uso(), QString(), emJson, saidas);
        const QString pasta = a.posicionais().first();
        sigfis::Verificacao v(pasta, a.mes());
        // The court's lists: the folder given, or the installation's definition
        // tables when a configuration is there.
        QString pastaTabelas = a.valor(QStringLiteral("tabelas"));
        // An explicit --tabelas always wins; without it, an existing KELM.INI supplies its TD
        // folder, and otherwise the value stays empty, which leads to the warning below.
        if (!a.tem(QStringLiteral("tabelas")) && QFileInfo::exists(arquivoKelm()))
            pastaTabelas = Caminho(QStringLiteral("TD"));
        v.setTabelas(pastaTabelas);
        // Only a check that could not run takes this path, with v.erro() as the reason; findings
        // are not a failure here.
        if (!v.executa())
            return para(v.erro(), pasta, emJson, saidas);
        // With no tables folder the only warning is that expense natures went unchecked; the
        // checker's own aviso is shown only when a folder was set.
        if (pastaTabelas.isEmpty())
            err << QStringLiteral("Aviso: naturezas de despesa não conferidas: informe a pasta "
                                  "das tabelas do TCE-RJ (--tabelas PASTA ou --config).\n");
        else if (!v.aviso().isEmpty())
            err << QStringLiteral("Aviso: ") << v.aviso() << "\n";
        // The JSON document replaces both the finding lines and the summary; warnings still go to
        // standard error.
        if (emJson) {
            out << QString::fromUtf8(v.json());
        } else {
            for (const sigfis::Achado &achado : v.achados())
                out << achado.texto() << "\n";
            // The choice between the two wordings tests whether achados() is empty, while the
            // problem count shown comes from totalAchados.
            out << QStringLiteral("%1 arquivo(s) verificado(s) em %2: %3\n")
                       .arg(v.arquivosLidos())
                       .arg(QDir::toNativeSeparators(pasta),
                            v.achados().empty() ? QStringLiteral("nenhum problema encontrado")
                                                : QStringLiteral("%1 problema(s) encontrado(s)")
                                                      .arg(v.totalAchados()));
        }
        // Any finding gives exit 1 (DataErrors); none gives 0.
        return v.achados().empty() ? Success : DataErrors;
    }

private:
    // The check could not be done: why, on standard error (and in JSON).
    static int para(const QString &mensagem, const QString &pasta, bool emJson, Saidas &saidas,
                    const QString &extra = QString())
    {
        // extra is empty except when called from recusa, which passes the usage line.
        saidas.err << mensagem << "\n" << extra;
        if (emJson)
            saidas.out << QString::fromUtf8(sigfis::Verificacao::jsonErro(pasta, mensagem));
        return Stopped;
    }
};

} // namespace

const Comando &comandoVerificar()
{
    static const Verificar verificar;
    return verificar;
}

} // namespace tcerj::cli
