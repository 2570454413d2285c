// The prints built on the engine: the text viewer's list and the error log
// written to PDF by the command-line tool on the sample installation.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "cli/SigfisCli.h"
#include "gui/TFrmErros.h"
#include "util/Messages.h"
#include "util/report/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Runs pdftotext with "-layout", sending the text to standard output ("-"), waiting up to 60 s; if
// the tool cannot run, the output is empty and the content checks fail instead of the test
// hanging.
QString pdfParaTexto(const QString &pdf)
{
    QProcess p;
    p.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(TextViewerPrint, TitlesByTagClientPagesAndEnd)
{
    test::guiApplication();
    TFrmErros viewer;
    viewer.setTag(TFrmErros::Inconsistencias);
    viewer.Cliente = u("CÂMARA MUNICIPAL");
    QStringList linhas;
    for (int i = 0; i < 150; ++i)
        linhas << u("LINHA %1").arg(i, 3, 10, QLatin1Char('0'));
    const QString longa = QString(300, QLatin1Char('=')) + u("FIM-DA-LINHA");
    // Inserted at index 10, the 312-character line falls between "LINHA 009" and "LINHA 010".
    linhas.insert(10, longa);
    viewer.MEMO1->setPlainText(linhas.join(QLatin1Char('\n')));

    report::Document d;
    // Captures the laid-out document instead of opening the viewer, so the pages can be inspected
    // directly.
    viewer.visualiza = [&d](const report::Document &doc, QWidget *) { d = doc; };
    viewer.btnimprime->click();

    ASSERT_GE(d.pages.size(), 2u);
    EXPECT_EQ(d.size, QSizeF(215.9, 279.4)); // "Carta"
    const auto n = d.pages.size();
    for (std::size_t p = 0; p < n; ++p) {
        // Every page starts with the client, its own "Página p de n", the title for the tag and
        // the subtitle, in that order.
        EXPECT_EQ(d.pages[p].texts().mid(0, 4),
                  (QStringList{u("CÂMARA MUNICIPAL"), u("Página %1 de %2").arg(p + 1).arg(n),
                               u("INCONSISTENCIAS - S I G F I S"),
                               u("PRINCIPAIS CORREÇÕES À SEREM FEITAS")}));
    }
    EXPECT_TRUE(d.pages.back().contains(u("F I M")));
    EXPECT_TRUE(d.pages.back().contains(u("LINHA 149")));
    // The long line is broken at characters into full-width pieces.
    QStringList textos;
    for (const report::Page &p : d.pages)
        textos << p.texts();
    // indexOf gives -1 when the row is missing, so `inicio` becomes 0 and the next assertion stops
    // the test.
    const auto inicio = textos.indexOf(u("LINHA 009")) + 1;
    ASSERT_GT(inicio, 0);
    QString pedacos;
    // Joins the texts after "LINHA 009" until they are as long as the long line; equality shows it
    // was cut only at characters, losing nothing.
    for (auto i = inicio; pedacos.size() < longa.size() && i < textos.size(); ++i)
        pedacos += textos.at(i);
    EXPECT_EQ(pedacos, longa);
    EXPECT_GT(textos.indexOf(u("LINHA 010")), inicio + 1); // more than one piece

    viewer.setTag(TFrmErros::SequenciaImportacao);
    // The capture hook is still set, so `d` is replaced by the document printed under the new tag.
    viewer.btnimprime->click();
    EXPECT_TRUE(d.pages[0].contains(u("SEQUENCIA DE IMPORTAÇÃO")));
    EXPECT_TRUE(d.pages[0].contains(u("LISTA PARA IMPORTAÇÃO SIGFIS")));
}

TEST(ErrorLogPdf, TheDemoRunWritesItsErrorLogToPdf)
{
    test::guiApplication();
    if (QStandardPaths::findExecutable(u("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList dados = test::arquivosAmostra();
    ASSERT_FALSE(dados.isEmpty());
    test::TestInstallation inst{dados};
    ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    const QString saida = inst.folder() + u("saida/");
    QDir().mkpath(saida);
    const QString pdf = inst.folder() + u("erros.pdf");

    QString out, err;
    QTextStream o(&out), e(&err);
    const int codigo =
        cli::run({u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"), u("--entidade"),
                  u("1"), u("--pasta"), saida, u("--relatorio-erros"), pdf},
                 o, e);
    o.flush();
    e.flush();
    // The sample data holds errors, so the run ends with the data-error status, which is what
    // fills the error log.
    EXPECT_EQ(codigo, cli::DataErrors) << err.toStdString();
    EXPECT_TRUE(out.contains(u("Relatório de erros: ") + QDir::toNativeSeparators(pdf)));

    const QString texto = pdfParaTexto(pdf);
    EXPECT_TRUE(texto.contains(u("RELATÓRIO DE ERROS EXPORTAÇÃO SIGFIS")))
        << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains(u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA")));
    EXPECT_TRUE(
        texto.contains(u("NUMERO DO CONTRATO NAO ENCONTRADO (COD. CT-99/2013 - EMP. 103)")));
    // The page count is read from the first page's header and checked against the last page's
    // "Página N de N".
    const QRegularExpressionMatch m = QRegularExpression(u("Página 1 de (\\d+)")).match(texto);
    ASSERT_TRUE(m.hasMatch());
    const int paginas = m.captured(1).toInt();
    EXPECT_GT(paginas, 1);
    EXPECT_TRUE(texto.contains(u("Página %1 de %1").arg(paginas)));
    EXPECT_EQ(texto.count(QLatin1Char('\f')), paginas); // pdftotext ends each page with a form feed

    // A file that cannot be written is a failure of the tool, not a success,
    // found before any file of the run is touched.
    out.clear();
    err.clear();
    const int falha =
        cli::run({u("gerar"), u("--config"), inst.folder(), u("--mes"), u("03"), u("--entidade"),
                  u("1"), u("--pasta"), saida, u("--arquivos"), u("ORGAO.TXT"),
                  u("--relatorio-erros"), inst.folder() + u("nao/existe/erros.pdf")},
                 o, e);
    e.flush();
    // The unwritable report path stops the run with the stop status, and the message names the
    // file.
    EXPECT_EQ(falha, cli::Stopped);
    EXPECT_TRUE(err.contains(u("Não é possível gravar o arquivo"))) << err.toStdString();
    EXPECT_TRUE(err.contains(u("erros.pdf"))) << err.toStdString();
}
