// A run never loses a good file, never reports a file it did not write, and
// keeps its month folder to itself: what the month folder holds after each
// kind of failure, checked by content.

#include "cli/SigfisCli.h"
#include "sigfis/ArquivoSaida.h"
#include "sigfis/PastaSaida.h"
#include "support/ArquivosTeste.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "util/Messages.h"
#include "util/platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tcerj;

using test::grava;
using test::ler;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

struct Saida {
    int codigo;
    QString out;
    QString err;
};

class SafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        saida = inst.folder() + u("saida/");
        mensal = saida + u("MENSAL (03 - Março)/");
        QDir().mkpath(saida);
        grava(inst.dataFolder() + u("TCERJPARAM.INI"),
              "[PCERJ]\r\nNOME=FULANO\r\nCPF=52998224725\r\nDATA=01/01/2013\r\nUNIDADE=1701\r\n"
              "COD_ENT=1\r\nCOMBOMES=2\r\n");
    }
    void TearDown() override { sigfis::ArquivoSaida::defineFalhaEscrita({}); }

    QStringList argumentos(const QStringList &extra = {}) const
    {
        return QStringList{u("gerar"),
                           u("--config"),
                           inst.folder(),
                           u("--pasta"),
                           saida,
                           u("--arquivos"),
                           u("ORGAO.TXT,UNIDORCA.TXT,PROGRAMA.TXT")} +
               extra;
    }

    Saida gerar(const QStringList &extra = {}) const
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo = cli::run(argumentos(extra), o, e);
        o.flush();
        e.flush();
        return {codigo, out, err};
    }

    // Every entry of the month folder (hidden ones and links included) with
    // what it holds.
    QMap<QString, QByteArray> pastaMensal() const
    {
        QMap<QString, QByteArray> r;
        for (const QFileInfo &i :
             QDir(mensal).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            r.insert(i.fileName(), i.isSymLink() ? QByteArray("<link>") : ler(i.filePath()));
        return r;
    }

    // The complete files of a good run, then each replaced by an older
    // version of itself ("old" complete files the next run must keep or
    // replace, never lose).
    void preparaArquivosAntigos()
    {
        const Saida r = gerar();
        ASSERT_EQ(r.codigo, cli::Success) << r.err.toStdString();
        novos = pastaMensal();
        ASSERT_EQ(novos.keys(),
                  (QStringList{u("Orgao.txt"), u("Programa.txt"), u("UnidOrca.txt")}));
        for (auto i = novos.cbegin(); i != novos.cend(); ++i)
            grava(mensal + i.key(), "ANTIGO " + i.key().toLatin1() + "\r\n");
        antigos = pastaMensal();
    }

    // Each file of the month folder is its old complete version or its new
    // one, and nothing else is there.
    void somenteAntigosOuNovos(const char *caso, bool restosPermitidos = false) const
    {
        const QMap<QString, QByteArray> agora = pastaMensal();
        for (auto i = agora.cbegin(); i != agora.cend(); ++i)
            if (!restosPermitidos || i.key().endsWith(u(".txt"))) {
                EXPECT_TRUE(i.value() == novos.value(i.key()) ||
                            i.value() == antigos.value(i.key()))
                    << caso << ": " << i.key().toStdString() << " = "
                    << i.value().left(40).toStdString();
            }
    }

    test::TestInstallation inst{{QStringLiteral("sample-2013.sql")}};
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    QString saida;
    QString mensal;
    QMap<QString, QByteArray> novos, antigos;
};

// A write that fails as a full disk does, in the second file of the run.
TEST_F(SafetyTest, AFullDiskKeepsTheOlderFileOfTheFileItStopped)
{
    preparaArquivosAntigos();
    bool antigoDuranteAEscrita = false;
    sigfis::ArquivoSaida::defineFalhaEscrita([&](const QString &destino, qint64) {
        if (!destino.endsWith(u("UnidOrca.txt")))
            return true;
        // While the new file is written, the older one is still there.
        antigoDuranteAEscrita = ler(destino) == antigos.value(u("UnidOrca.txt"));
        return false;
    });
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("Erro ao gravar o arquivo"))) << r.err.toStdString();
    EXPECT_TRUE(antigoDuranteAEscrita);
    EXPECT_EQ(ler(mensal + u("Orgao.txt")), novos.value(u("Orgao.txt")));
    EXPECT_EQ(ler(mensal + u("UnidOrca.txt")), antigos.value(u("UnidOrca.txt")));
    EXPECT_EQ(ler(mensal + u("Programa.txt")), antigos.value(u("Programa.txt")));
    EXPECT_FALSE(r.out.contains(u("UNIDORCA.TXT         Gerado com Sucesso")));
    somenteAntigosOuNovos("disco cheio");
}

// The error log cannot be saved at the end (its place taken while the run
// went on): a message and status 2, and the files written stay.
TEST_F(SafetyTest, AnErrorLogThatCannotBeSavedAtTheEndKeepsTheFiles)
{
    preparaArquivosAntigos();
    const QString log = inst.folder() + u("LOG_ERROS.XML");
    sigfis::ArquivoSaida::defineFalhaEscrita([&](const QString &destino, qint64) {
        if (destino.endsWith(u("Programa.txt")) && !QFileInfo(log).isDir()) {
            QFile::remove(log);
            QDir().mkdir(log);
        }
        return true;
    });
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("Não foi possível gravar o log de erros"))) << r.err.toStdString();
    EXPECT_EQ(pastaMensal(), novos);
}

// A damaged relationship file is found before the first file is touched.
TEST_F(SafetyTest, ADamagedRelationshipFileStopsTheRunBeforeAnyFile)
{
    preparaArquivosAntigos();
    grava(inst.tabdefFolder() + u("FONTE_RECURSO_RJ_2013.XML"), "<?xml version=\"1.0\"?><DATAPA");
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("FONTE_RECURSO_RJ_2013.XML"))) << r.err.toStdString();
    EXPECT_EQ(pastaMensal(), antigos);
}

// A link planted under a temporary name or the final name is never written
// through: what it points to stays, and the final name becomes a file.
TEST_F(SafetyTest, APlantedLinkIsNeverFollowed)
{
    preparaArquivosAntigos();
    const QString vitima = inst.folder() + u("vitima.txt");
    grava(vitima, "NAO MEXER\r\n");
    ASSERT_TRUE(QFile::link(vitima, mensal + u("Orgao.txt.parcial")));
    QFile::remove(mensal + u("UnidOrca.txt"));
    ASSERT_TRUE(QFile::link(vitima, mensal + u("UnidOrca.txt")));
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Success) << r.err.toStdString();
    EXPECT_EQ(ler(vitima), QByteArray("NAO MEXER\r\n"));
    EXPECT_FALSE(QFileInfo(mensal + u("UnidOrca.txt")).isSymLink());
    EXPECT_EQ(pastaMensal(), novos);

    // The platform's exclusive creation refuses a link, dangling or not.
    QString erro;
    EXPECT_LT(platform::createNewFile(mensal + u("UnidOrca.txt"), &erro), 0);
    ASSERT_TRUE(QFile::link(inst.folder() + u("nao-existe.txt"), mensal + u("x.parcial")));
    EXPECT_LT(platform::createNewFile(mensal + u("x.parcial"), &erro), 0);
    EXPECT_FALSE(QFileInfo::exists(inst.folder() + u("nao-existe.txt")));
}

// Two runs into one month folder: the second is refused at once, naming the
// process of the first, which goes on to write complete files.
TEST_F(SafetyTest, ASecondRunOnTheSameFolderIsRefused)
{
    preparaArquivosAntigos();
    // The other run works on a database of its own (the embedded engine
    // holds a database for one process), into the same folder.
    test::TestInstallation outra{{QStringLiteral("sample-2013.sql")}};
    ASSERT_TRUE(outra.ok()) << outra.errorString().toStdString();
    QFile::copy(inst.dataFolder() + u("TCERJPARAM.INI"), outra.dataFolder() + u("TCERJPARAM.INI"));
    int codigoSegunda = -1;
    QString erroSegunda;
    sigfis::ArquivoSaida::defineFalhaEscrita([&](const QString &destino, qint64) {
        if (codigoSegunda == -1 && destino.endsWith(u("UnidOrca.txt"))) {
            QProcess segunda;
            segunda.setProgram(QStringLiteral(TCERJ_BINARY_DIR) + u("/bin/sigfis"));
            QStringList args = argumentos();
            args[2] = outra.folder();
            segunda.setArguments(args);
            segunda.start();
            segunda.waitForFinished(60000);
            codigoSegunda = segunda.exitCode();
            erroSegunda = QString::fromUtf8(segunda.readAllStandardError());
        }
        return true;
    });
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Success) << r.err.toStdString();
    EXPECT_EQ(codigoSegunda, cli::Stopped);
    EXPECT_TRUE(erroSegunda.contains(u("está sendo usada por outra geração de arquivos")))
        << erroSegunda.toStdString();
    EXPECT_TRUE(erroSegunda.contains(QString::number(QCoreApplication::applicationPid())))
        << erroSegunda.toStdString();
    EXPECT_EQ(pastaMensal(), novos); // no lock, no temporary file left
}

// A run killed while it writes leaves its temporary file (and its lock); the
// next run takes the folder over and removes them.
TEST_F(SafetyTest, ALeftoverOfAKilledRunIsRemovedByTheNextRun)
{
    preparaArquivosAntigos();
    QProcess morta;
    morta.setProgram(QStringLiteral(TCERJ_BINARY_DIR) + u("/bin/sigfis"));
    morta.setArguments(QStringList{u("gerar"), u("--config"), inst.folder(), u("--pasta"), saida});
    morta.start();
    ASSERT_TRUE(morta.waitForStarted());
    bool pego = false;
    while (!pego && morta.state() == QProcess::Running) {
        for (const QString &nome :
             QDir(mensal).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (nome.endsWith(u(".parcial"))) {
                morta.kill();
                pego = true;
                break;
            }
        }
    }
    morta.waitForFinished();
    if (!pego) // the run ended first: what it would have left
        grava(mensal + u("Orgao.txt.12345-0000abcd.parcial"), "METADE");
    // The killed run chose every file: on a busy machine it may have
    // completed some beyond the three compared here. Those are whole too.
    for (const QFileInfo &i : QDir(mensal).entryInfoList(QDir::Files)) {
        if (novos.contains(i.fileName()) || i.fileName().endsWith(u(".parcial")) ||
            i.fileName().startsWith(QLatin1Char('.')))
            continue;
        EXPECT_TRUE(ler(i.filePath()).endsWith("\r\n")) << i.fileName().toStdString();
        QFile::remove(i.filePath());
    }
    // Its lock and temporary file are left; the complete files are intact.
    somenteAntigosOuNovos("antes da nova geração", true);

    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Success) << r.err.toStdString();
    EXPECT_EQ(pastaMensal(), novos);
}

// A run killed while it wrote its lock leaves an empty one: it holds the
// folder for nobody.
TEST_F(SafetyTest, AnEmptyLockHoldsTheFolderForNobody)
{
    QDir().mkpath(mensal);
    grava(mensal + sigfis::PastaSaida::nomeTrava(), "");
    const Saida r = gerar();
    EXPECT_EQ(r.codigo, cli::Success) << r.err.toStdString();
    EXPECT_EQ(pastaMensal().keys(),
              (QStringList{u("Orgao.txt"), u("Programa.txt"), u("UnidOrca.txt")}));
}

// Every option takes its value after "=" as well.
TEST_F(SafetyTest, OptionsTakeTheirValueAfterAnEqualsSign)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int codigo = cli::run({u("gerar"), u("--config=") + inst.folder(), u("--pasta=") + saida,
                                 u("--mes=03"), u("--arquivos=ORGAO.TXT")},
                                o, e);
    e.flush();
    EXPECT_EQ(codigo, cli::Success) << err.toStdString();
    EXPECT_EQ(pastaMensal().keys(), QStringList{u("Orgao.txt")});
}

// A blank folder is refused; it never becomes the root of the file system.
TEST_F(SafetyTest, ABlankFolderIsRefused)
{
    const bool existiaNaRaiz = QFileInfo::exists(u("/MENSAL (03 - Março)"));
    for (const QString &pasta : {u(""), u("   ")}) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int codigo =
            cli::run({u("gerar"), u("--config"), inst.folder(), u("--pasta"), pasta}, o, e);
        e.flush();
        EXPECT_EQ(codigo, cli::Stopped);
        EXPECT_TRUE(err.contains(u("Informe o caminho onde os arquivos seräo gerados!")))
            << err.toStdString();
    }
    if (!existiaNaRaiz) {
        EXPECT_FALSE(QFileInfo::exists(u("/MENSAL (03 - Março)")));
        QDir(u("/MENSAL (03 - Março)")).removeRecursively();
    }
}

// An unwritable place for the report or the error log is found before the
// first file: the month folder is as it was.
TEST_F(SafetyTest, UnwritablePlacesAreFoundBeforeTheFirstFile)
{
    preparaArquivosAntigos();
    Saida r = gerar({u("--relatorio-erros"), inst.folder() + u("nao/existe/erros.pdf")});
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("erros.pdf"))) << r.err.toStdString();
    r = gerar({u("--relatorio-erros=") + inst.folder()});
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_EQ(pastaMensal(), antigos);

    // The error log's place is taken by a folder.
    QFile::remove(inst.folder() + u("LOG_ERROS.XML"));
    ASSERT_TRUE(QDir().mkdir(inst.folder() + u("LOG_ERROS.XML")));
    r = gerar();
    EXPECT_EQ(r.codigo, cli::Stopped);
    EXPECT_TRUE(r.err.contains(u("LOG_ERROS.XML"))) << r.err.toStdString();
    EXPECT_EQ(pastaMensal(), antigos);
}

// The same, by the program itself: a message and status 2, never an abort.
TEST_F(SafetyTest, TheToolNeverAbortsOnAnUnsavableErrorLog)
{
    ASSERT_TRUE(QDir().mkdir(inst.folder() + u("LOG_ERROS.XML")));
    QProcess p;
    p.start(QStringLiteral(TCERJ_BINARY_DIR) + u("/bin/sigfis"), argumentos());
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), cli::Stopped);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u("LOG_ERROS.XML")));
}

// Output to a closed pipe (`sigfis gerar ... | head -1`) is dropped and the
// run finishes.
TEST_F(SafetyTest, AClosedPipeDoesNotEndTheRun)
{
    QProcess p;
    p.start(QStringLiteral(TCERJ_BINARY_DIR) + u("/bin/sigfis"), argumentos());
    ASSERT_TRUE(p.waitForStarted());
    p.closeReadChannel(QProcess::StandardOutput);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), cli::Success) << p.readAllStandardError().toStdString();
    EXPECT_EQ(pastaMensal().keys(),
              (QStringList{u("Orgao.txt"), u("Programa.txt"), u("UnidOrca.txt")}));
}

} // namespace
