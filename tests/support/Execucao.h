#pragma once

#include "config/Sessao.h"
#include "sigfis/Geracao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TextoFixo.h"
#include "util/Messages.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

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

    // The sample municipality and its March 2013 execution, then `outros`
    // (files of tests/fixtures/accounting), for the constructor above.
    static QStringList amostraCom(const QStringList &outros);

    void SetUp() override;

    // Runs a generation of the chosen files (upper case, as the file list
    // names them) with `entrada` as set by the test.
    std::unique_ptr<sigfis::Geracao> roda(const QStringList &arquivos,
                                          const QString &exercicio = QStringLiteral("2013"));

    // Records of a written file, without their line ends; empty when the
    // file is not there.
    QStringList registros(const sigfis::Geracao &g, const QString &arquivo) const;
    QByteArray bytes(const sigfis::Geracao &g, const QString &arquivo) const;
    // The first record of the file whose field at `posicao` holds `valor`,
    // and all of them.
    QString registroCom(const QStringList &linhas, int posicao, const QString &valor) const;
    QStringList registrosCom(const QStringList &linhas, int posicao, const QString &valor) const;

    // The run is for the sample's Câmara (entity 2, destination unit 01,
    // management unit 1702), or back to the Prefeitura (entity 1, no
    // destination unit, management unit 1701).
    void escolheCamara();
    void escolhePrefeitura();
    // The run is for the sample's health fund (entity 3) with the
    // destination unit `destino`.
    void escolheFundoDeSaude(const QString &destino);

    // Each of `arquivos` (names as written) ended without data, and no empty
    // file was left behind.
    void esperaSemDados(const sigfis::Geracao &g, const QStringList &arquivos) const;
    // Each of `arquivos` was written, with the same bytes by both runs.
    void esperaArquivosIguais(const sigfis::Geracao &esperada, const sigfis::Geracao &g,
                              const QStringList &arquivos) const;

    // Runs one statement on the session's connection.
    void executa(const QString &sql);

    TestInstallation inst{{QStringLiteral("sample-2013.sql"),
                           QStringLiteral("sample-2013-execucao.sql"),
                           QStringLiteral("sample-2013-itens.sql")}};
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
    std::unique_ptr<Sessao> sessao;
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

// A field of a record by its 1-based position and width, and what it holds.
struct CampoEsperado {
    int posicao;
    int largura;
    QString valor;
};

// Each field of `registro` holds what `campos` says.
void esperaCampos(const QString &registro, const std::vector<CampoEsperado> &campos);

// Records keyed by commitment number (10 characters at `posEmpenho`, without
// its blanks) and date (8 characters at `posData`), "101 05032013".
std::map<QString, QString> porEmpenhoEData(const QStringList &linhas, int posEmpenho, int posData);

// The error rows are these (order, code, message), each with `solucao`.
void esperaErros(const std::vector<sigfis::LinhaErro> &erros, const QString &solucao,
                 const std::vector<std::tuple<int, QString, QString>> &esperados);

// Documents of the sample's suppliers 1, 2 and 3 as the files write them
// (14 characters).
inline const QString cnpjFornecedor1 = QStringLiteral("11222333000181");
inline const QString cpfFornecedor2 = QStringLiteral("52998224725   ");
inline const QString cnpjFornecedor3 = QStringLiteral("12345678000100");

} // namespace tcerj::test
