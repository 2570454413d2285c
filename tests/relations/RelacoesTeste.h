#pragma once

// An installation with the whole sample municipality, the session on it and
// the recorded messages, for the relationship windows; and `sigfis gerar` on
// the same installation once the session is closed.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "config/Database.h"
#include "config/Sessao.h"
#include "util/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tcerj::test {

class RelacoesTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        sessao = std::make_unique<Sessao>();
        QString erro;
        ASSERT_TRUE(sessao->abre(&erro)) << erro.toStdString();
    }

    void exec(const QString &sql, const QVariantList &valores = {})
    {
        db::Query q(sessao->conexao());
        ASSERT_TRUE(q.exec(sql, valores))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    // The first column of a query's rows, NULL as "-".
    QStringList coluna(const QString &sql)
    {
        QStringList out;
        db::Query q(sessao->conexao());
        EXPECT_TRUE(q.exec(sql)) << q.errorString().toStdString();
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("-") : q.text(0).trimmed());
        return out;
    }

    // Runs `passo` on the modal window of type W once it is open.
    template <typename W, typename F> static void quandoAberta(F passo)
    {
        QTimer::singleShot(0, [passo] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            passo(w);
        });
    }

    // Closes the session and runs `sigfis gerar` for entity 1 in the month
    // on the chosen files ("FONTE.TXT,DOTACAO.TXT"); the folder written.
    QString gerar(const QString &arquivos, const QString &mes = QStringLiteral("03"))
    {
        sessao.reset();
        const QString saida = inst.folder() + QStringLiteral("saida");
        QDir(saida).removeRecursively();
        QDir().mkpath(saida);
        QFile parametros(inst.dataFolder() + QStringLiteral("TCERJPARAM.INI"));
        EXPECT_TRUE(parametros.open(QIODevice::WriteOnly));
        parametros.write("[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\n"
                         "UNIDADE=1701\r\nCOD_ENT=1\r\n");
        parametros.close();
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo = cli::run({QStringLiteral("gerar"), QStringLiteral("--config"),
                                     inst.folder(), QStringLiteral("--pasta"), saida,
                                     QStringLiteral("--mes"), mes, QStringLiteral("--entidade"),
                                     QStringLiteral("1"), QStringLiteral("--arquivos"), arquivos},
                                    o, e);
        o.flush();
        e.flush();
        EXPECT_NE(codigo, cli::Stopped) << err.toStdString();
        const QStringList mensal = QDir(saida).entryList({QStringLiteral("MENSAL*")}, QDir::Dirs);
        return mensal.isEmpty() ? QString() : saida + u'/' + mensal.first() + u'/';
    }

    // The records of a written file, without their line ends.
    static QStringList registros(const QString &pasta, const QString &arquivo)
    {
        QFile f(pasta + arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList linhas;
        for (const QByteArray &l : f.readAll().split('\n')) {
            if (!l.isEmpty())
                linhas << QString::fromLatin1(l).chopped(l.endsWith('\r') ? 1 : 0);
        }
        return linhas;
    }

    TestInstallation inst{arquivosAmostra()};
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
    std::unique_ptr<Sessao> sessao;
};

} // namespace tcerj::test
