/*
 * Two read-only query commands of the command-line tool, each a Comando subclass built once as a
 * function-local static and handed out by reference. Both open a session, read from it and print
 * on out. A refused entity, a session that cannot be opened or a failed read goes to err and
 * returns Stopped; otherwise they return Success. ContasBancarias prints an aligned table from
 * DESCON, optionally for one entity, and Vinculos prints the link tree the lookup returns, each
 * group line followed by its code lines.
 */
#include "cli/Consultas.h"

#include "annexes/Modelos.h"
#include "cli/Comando.h"
#include "cli/Sessao.h"
#include "cli/SigfisCli.h"
#include "config/Database.h"
#include "config/Sessao.h"

#include <algorithm>
#include <vector>

namespace tcerj::cli {

namespace {

class ContasBancarias : public Comando {
public:
    QString nome() const override { return QStringLiteral("contas-bancarias"); }
    QString resumo() const override
    {
        return QStringLiteral("lista as contas bancárias (conta, entidade, descrição) que\n"
                              "os anexos aceitam em --conta");
    }
    QString uso() const override
    {
        return QStringLiteral("Uso: sigfis contas-bancarias [--entidade N]");
    }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> opcoes{
            {QStringLiteral("entidade"), QStringLiteral("N"),
             QStringLiteral("só as contas desta entidade")},
        };
        return opcoes;
    }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        const QString entidade = a.valor(QStringLiteral("entidade"));
        // The entity is checked before any session is opened, so a bad value never reaches the
        // database; without the option there is neither a check nor a filter.
        if (a.tem(QStringLiteral("entidade")) && !db::isWholeNumber(entidade)) {
            err << QStringLiteral("Entidade inválida: %1\n").arg(entidade);
            return Stopped;
        }
        Sessao sessao;
        if (!abreSessao(sessao, err))
            return Stopped;
        db::Query q(sessao.conexao());
        QString sql = QStringLiteral("SELECT CONTA, RECUR, EMPRESA FROM DESCON");
        QVariantList valores;
        if (a.tem(QStringLiteral("entidade"))) {
            sql += QStringLiteral(" WHERE EMPRESA = ?");
            // The entity is bound as a parameter, never spliced into the SQL text.
            valores << entidade.trimmed().toInt();
        }
        if (!q.exec(sql + QStringLiteral(" ORDER BY EMPRESA, CONTA"), valores)) {
            err << q.errorString() << "\n";
            return Stopped;
        }
        // The header is the first row so it counts in the widths. The query reads CONTA, RECUR,
        // EMPRESA, but rows hold account, entity (column 2) and description (column 1).
        std::vector<QStringList> linhas{
            {QStringLiteral("Conta"), QStringLiteral("Entidade"), QStringLiteral("Descrição")}};
        while (q.next())
            linhas.push_back({q.value(0).toString().trimmed(), q.value(2).toString().trimmed(),
                              q.value(1).toString().trimmed()});
        // Only the first two columns are padded; the description is last and printed as it is.
        // With accounts "12" and "12345" and entities "1" and "20", the widths are 5 and 8, set by
        // the headers "Conta" and "Entidade".
        qsizetype larguras[2] = {0, 0};
        for (const QStringList &l : linhas) {
            larguras[0] = std::max(larguras[0], l[0].size());
            larguras[1] = std::max(larguras[1], l[1].size());
        }
        // Trimming drops the blanks left at the end of a row whose description is empty.
        for (const QStringList &l : linhas)
            out << (l[0].leftJustified(larguras[0]) + QStringLiteral("  ") +
                    l[1].rightJustified(larguras[1]) + QStringLiteral("  ") + l[2])
                       .trimmed()
                << "\n";
        // A header alone means the query returned no rows, and this message is printed even when
        // no entity was given.
        if (linhas.size() == 1)
            out << QStringLiteral("Nenhuma Conta Encontrada para Essa Entidade!\n");
        return Success;
    }
};

class Vinculos : public Comando {
public:
    QString nome() const override { return QStringLiteral("vinculos"); }
    QString resumo() const override
    {
        return QStringLiteral("lista os vínculos (grupo, código, nome) de --vinculo-grupo e\n"
                              "--vinculo-codigo do anexo IX");
    }
    QString uso() const override { return QStringLiteral("Uso: sigfis vinculos"); }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> nenhuma;
        return nenhuma;
    }

    int executa(const Argumentos &, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        Sessao sessao;
        if (!abreSessao(sessao, err))
            return Stopped;
        QString erro;
        const QList<anexos::VinculoArvore> arvore =
            anexos::PesquisaVinculos(sessao.conexao(), QString(), false, &erro);
        // Failure comes back through erro, not the result: any text there stops the command,
        // whatever the tree holds.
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
};

} // namespace

const Comando &comandoContasBancarias()
{
    // The command is built on the first call and the same object is returned from then on.
    static const ContasBancarias comando;
    return comando;
}

const Comando &comandoVinculos()
{
    static const Vinculos comando;
    return comando;
}

} // namespace tcerj::cli
