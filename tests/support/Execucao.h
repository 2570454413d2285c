#pragma once

#include "config/DataModule.h"
#include "sigfis/Geracao.h"
#include "support/FixtureDatabase.h"
#include "util/Messages.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tcerj::test {

// What the user types for a run of the sample municipality: March 2013,
// entity 1 (the Prefeitura), its management unit and responsible person,
// into `pasta`.
sigfis::EntradaGeracao entradaDaAmostra(const QString &pasta);

// An installation with the sample municipality and its March 2013
// execution, an open session and an output folder, for running the
// generators of chosen files and reading what they wrote.
class ExecucaoTest : public ::testing::Test {
protected:
    ExecucaoTest() = default;
    // The same installation with other sample files.
    explicit ExecucaoTest(const QStringList &arquivosDados) : inst{arquivosDados} {}

    void SetUp() override;

    // Runs a generation of the chosen files (upper case, as the file list
    // names them) with `entrada` as set by the test.
    std::unique_ptr<sigfis::Geracao> roda(const QStringList &arquivos,
                                          const QString &exercicio = QStringLiteral("2013"));

    // Records of a written file, without their line ends; empty when the
    // file is not there.
    QStringList registros(const sigfis::Geracao &g, const QString &arquivo) const;
    QByteArray bytes(const sigfis::Geracao &g, const QString &arquivo) const;
    // The first record of the file whose field at `posicao` holds `valor`.
    QString registroCom(const QStringList &linhas, int posicao, const QString &valor) const;

    // Runs one statement on the session's connection.
    void executa(const QString &sql);

    TestInstallation inst{{QStringLiteral("sample-2013.sql"),
                           QStringLiteral("sample-2013-execucao.sql"),
                           QStringLiteral("sample-2013-itens.sql")}};
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
    std::unique_ptr<Tdm> sessao;
    QTemporaryDir saida;
    sigfis::EntradaGeracao entrada;
    sigfis::PastasGeracao pastas;
};

// The error rows recorded for one file, and the status of one file.
inline std::vector<sigfis::LinhaErro> errosDe(const sigfis::Geracao &g, const QString &arquivo)
{
    std::vector<sigfis::LinhaErro> r;
    for (const sigfis::LinhaErro &e : g.erros())
        if (e.tipo == arquivo)
            r.push_back(e);
    return r;
}

inline sigfis::StatusArquivo statusDe(const sigfis::Geracao &g, const QString &arquivo)
{
    for (const sigfis::LinhaStatus &l : g.linhasStatus())
        if (l.arquivo == arquivo)
            return l.status;
    return sigfis::StatusArquivo::NaoGerado;
}

// Field of a record by its 1-based position.
inline QString campo(const QString &registro, int posicao, int largura)
{
    return registro.mid(posicao - 1, largura);
}

} // namespace tcerj::test
