/*
 * Runs the generator window through the GenWinTest fixture. Each test builds a window with janela,
 * fills its inputs with preenche and starts a run with gera, then checks the returned Resultado,
 * the messages kept in msgs, the rows of the window's ModeloStatus, the files in the month's
 * folder and the state of buttons, bars and tabs. OpcoesGeraArquivoTXT replaces the clock, the CSV
 * save dialog or the connection. With these, a test can hold the run inside the clock callback
 * while a timer on the window's event loop clicks Cancelar or closes the window. The error-log
 * tests first break the chart of accounts or drop a table, and leCsv reads the exported CSV back
 * field by field.
 */
#include "support/GenWinSupport.h"

#include "app/TFrmPrincipalRJ.h"
#include "gui/TFrmErros.h"
#include "gui/WindowRegistry.h"
#include "gui/sigfis/ModeloErros.h"
#include "gui/sigfis/ModeloStatus.h"
#include "gui/sigfis/RegistroSigfis.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "sigfis/LogErros.h"
#include "util/Texto.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTreeView>

#include <atomic>

using namespace tcerj;
using namespace tcerj::sigfis;
using tcerj::test::GenWinTest;

namespace {

// Prefix of the final success message; the tests append mensal(), the folder the files went to,
// and the two carriage returns are part of the expected text.
const QString sucesso = QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ");
// Shown last when a run ends with data errors, after the message of the error itself (see the
// precondition test).
const QString comErro =
    QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
const QString cancelada = QStringLiteral("Operação Cancelada!!");

// Finds a status row by its file name, compared exactly and with case, and returns -1 when no row
// has it. The scan follows the model's current order, so a second run can be checked for keeping
// the same position.
int linhaDe(const ModeloStatus &m, const QString &arquivo)
{
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.linha(i).arquivo == arquivo)
            return i;
    return -1;
}

// Reads the display text of one cell, so the tests compare what the user sees rather than the
// stored value.
QString celula(const ModeloStatus &m, int row, int col)
{
    return m.data(m.index(row, col), Qt::DisplayRole).toString();
}

} // namespace

TEST_F(GenWinTest, AFullRunFillsTheStatusListAndEndsWithTheSuccessMessage)
{
    auto &w = janela();
    preenche(w);
    // gera returns the run's outcome only once the run is over; every check below reads the state
    // the run left behind.
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);

    // Exactly one entry: a clean run adds nothing but the closing information box.
    ASSERT_EQ(msgs.entries().size(), 1u);
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_EQ(msgs.entries()[0].text, sucesso + mensal());

    const ModeloStatus &m = *w.modeloStatus();
    // Rows are found by file name rather than by position, since this test does not check the
    // list's order.
    const int orgao = linhaDe(m, QStringLiteral("Orgao.txt"));
    ASSERT_GE(orgao, 0);
    EXPECT_EQ(celula(m, orgao, ModeloStatus::TipoArquivo), QStringLiteral("01. Orçamento/Órgão"));
    // Record count and date are exact for the fixture data. The size only has to keep its " Kb"
    // suffix, because its number depends on the bytes written.
    EXPECT_EQ(celula(m, orgao, ModeloStatus::Registros), QStringLiteral("3"));
    EXPECT_EQ(celula(m, orgao, ModeloStatus::Data), QStringLiteral("10/04/2013"));
    EXPECT_TRUE(celula(m, orgao, ModeloStatus::Tamanho).endsWith(QStringLiteral(" Kb")));
    // The Status text column stays empty. The state is read through StatusRole instead, where 1
    // goes with a written file and 3, below, with a file that had no data.
    EXPECT_EQ(celula(m, orgao, ModeloStatus::Status), QString());
    EXPECT_EQ(m.data(m.index(orgao, 0), ModeloStatus::StatusRole).toInt(), 1);
    EXPECT_TRUE(QFile::exists(mensal() + QStringLiteral("Orgao.txt")));
    // A file without data keeps its row (option off) and leaves no file.
    const int docdiver = linhaDe(m, QStringLiteral("DocDiver.txt"));
    ASSERT_GE(docdiver, 0);
    EXPECT_EQ(m.data(m.index(docdiver, 0), ModeloStatus::StatusRole).toInt(), 3);
    EXPECT_FALSE(QFile::exists(mensal() + QStringLiteral("DocDiver.txt")));
    // Files outside the choice have no row.
    EXPECT_LT(linhaDe(m, QStringLiteral("Cargo.txt")), 0);

    // The overall bar ends at its maximum of 65, so it is drawn full.
    EXPECT_EQ(w.GTodos->value(), 65);
    EXPECT_EQ(w.GTodos->maximum(), 65);
    // The file bar, open-ended while rows came, ends full rather than busy.
    EXPECT_GT(w.GParte->maximum(), 0);
    EXPECT_EQ(w.GParte->value(), w.GParte->maximum());
    // Back to idle: the stop button reads Fechar again, and both run buttons accept clicks.
    EXPECT_EQ(w.BitParar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(w.btnGeraArq->isEnabled());
    EXPECT_TRUE(w.BtnImportar->isEnabled());
    EXPECT_EQ(w.PageGeral->currentWidget(), w.TabGeracao);
    // With no errors, the Erros tab and the viewer button stay hidden.
    EXPECT_FALSE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabErros)));
    EXPECT_FALSE(w.btnVisualizar->isVisible());
    // The log file is still written in the installation folder when it holds no errors.
    EXPECT_TRUE(QFile::exists(inst->folder() + QStringLiteral("LOG_ERROS.XML")));
    // The run's inputs were remembered.
    EXPECT_EQ(LeParametros(inst->dataFolder() + QStringLiteral("TCERJPARAM.INI")).comboMes, 2);

    // A second run starts from an empty list.
    msgs.clear();
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // The second run gives the same row count and the same position for Orgao.txt, which holds
    // only if the first run's rows were cleared rather than kept.
    EXPECT_EQ(w.modeloStatus()->rowCount(), m.rowCount());
    EXPECT_EQ(linhaDe(m, QStringLiteral("Orgao.txt")), orgao);
}

TEST_F(GenWinTest, TheMainEntityTypedWithALeadingZeroNeedsNoDestination)
{
    // "01" is entity 1: no destination unit asked for, the same files.
    auto &w = janela();
    preenche(w);
    // Replaces the entity typed by preenche; the expected result is the same plain success message
    // and the same Orgao.txt.
    w.edEmpresa->setText(QStringLiteral("01"));
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // A single entry: nothing besides the success message was recorded for this entity.
    ASSERT_EQ(msgs.entries().size(), 1u);
    EXPECT_EQ(msgs.entries()[0].text, sucesso + mensal());
    EXPECT_TRUE(QFile::exists(mensal() + QStringLiteral("Orgao.txt")));
}

TEST_F(GenWinTest, TheMonthsFolderIsCheckedAfterTheLastFile)
{
    OpcoesGeraArquivoTXT o;
    // verificaAoFim makes the run read the month's folder back after the last file and put its
    // finding in lblStatus.
    o.verificaAoFim = true;
    auto &w = janela(o);
    preenche(w);
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // The eight files this run wrote, read back as the court's module reads them.
    EXPECT_EQ(w.lblStatus->text(),
              QStringLiteral("Verificação: 8 arquivo(s), nenhum problema encontrado"));
}

TEST_F(GenWinTest, ListOfGeneratedFilesInImportOrder)
{
    auto &w = janela();
    preenche(w);
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // Any letter case of the extension counts; other files do not.
    for (const char *extra : {"EXTRA.TXT", "notas.doc"}) {
        // Both extra files are created empty in the month's folder. Only EXTRA.TXT is expected in
        // the list, at its alphabetical place.
        QFile f(mensal() + QString::fromLatin1(extra));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString titulo, cabecalho, texto;
    int tag = 0;
    // The list opens as a modal TFrmErros, so it is read and rejected from a zero-delay timer that
    // fires inside the dialog's own loop. BtnImportar->click() returns only after that.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFrmErros *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        cabecalho = d->Label1->text();
        texto = d->MEMO1->toPlainText();
        tag = d->tag();
        d->reject();
    });
    w.BtnImportar->click();

    EXPECT_EQ(titulo, QStringLiteral("Relação de Arquivos para Importar"));
    EXPECT_EQ(cabecalho, QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS"));
    EXPECT_EQ(tag, 2);
    // Expected text: a banner, the folder line, a rule of 98 '=' and a blank line. Then, for each
    // file, its name right-aligned to 20 columns, a '|' and its description, followed by a rule of
    // 98 '-'.
    QStringList esperado{QStringLiteral("====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  "
                                        "========================================"),
                         QStringLiteral("=> Local da Geração: ") + mensal(),
                         QString(98, QLatin1Char('=')), QString()};
    for (const char *nome :
         {"ContaCont.txt", "EXTRA.TXT", "IndProg.txt", "MovConta.txt", "Orgao.txt", "Programa.txt",
          "Programappa.txt", "ProjAtv.txt", "UnidOrca.txt"}) {
        const QString n = QString::fromLatin1(nome);
        esperado << EspacosEsquerda(n, 20) + QLatin1Char('|') + DESCRICAO_ARQUIVO(n)
                 << QString(98, QLatin1Char('-'));
    }
    EXPECT_EQ(texto, esperado.join(QLatin1Char('\n')));
    // contains() needs only the tail of the padding: "Orgao.txt" has 9 characters and is padded
    // with 11 spaces to reach 20.
    EXPECT_TRUE(texto.contains(QStringLiteral("         Orgao.txt|01. Orçamento/Órgão")));
}

TEST_F(GenWinTest, OnlyFilledFilesHidesRowsWithoutData)
{
    auto &w = janela();
    preenche(w);
    // ChCheio drops rows of files without data; every one of the 8 rows left must be a written
    // file.
    w.ChCheio->setChecked(true);
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    const ModeloStatus &m = *w.modeloStatus();
    ASSERT_EQ(m.rowCount(), 8);
    for (int i = 0; i < m.rowCount(); ++i)
        EXPECT_EQ(m.linha(i).status, StatusGerado) << m.linha(i).arquivo.toStdString();

    // Only DOCDIVER.TXT chosen: an empty list and still the success message.
    msgs.clear();
    // Clicking CheckBoxTXT clears the choice, so DOCDIVER.TXT, a file with no data here, is the
    // only file checked next.
    w.CheckBoxTXT->click();
    w.CheckTXT->findItems(QStringLiteral("DOCDIVER.TXT"), Qt::MatchExactly)
        .first()
        ->setCheckState(Qt::Checked);
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);
    // m still refers to the window's model, which the second run reused and left empty.
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{sucesso + mensal()});
}

TEST_F(GenWinTest, CancelTakesEffectBetweenFilesAndTheWindowStaysResponsive)
{
    // The first finished file holds the run until the test has clicked
    // "Cancelar" on the window.
    std::atomic<bool> arquivoPronto{false}, clicado{false};
    std::atomic<int> chamadas{0};
    OpcoesGeraArquivoTXT o;
    o.paralelo = 1; // on one connection no other file has started meanwhile
    // The first call blocks, polling every 2 ms, until the timer below has clicked. This way the
    // cancel arrives while exactly one file is finished.
    o.hoje = [&] {
        // chamadas++ == 0 is true on the first call only, so later calls return the date at once.
        if (chamadas++ == 0) {
            arquivoPronto = true;
            while (!clicado)
                QThread::msleep(2);
        }
        return QDate(2013, 4, 10);
    };
    auto &w = janela(o);
    preenche(w);
    QString legenda;
    // Polls every 2 ms on the event loop that runs while gera waits. It reads the caption before
    // clicking, to prove the button said Cancelar during the run, and clicks once only.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (arquivoPronto && !clicado) {
            legenda = w.BitParar->text();
            w.BitParar->click();
            clicado = true;
        }
    });
    vigia.start(2);
    ASSERT_EQ(gera(w), Geracao::Resultado::Cancelada);

    EXPECT_EQ(legenda, QStringLiteral("Cancelar"));
    ASSERT_EQ(msgs.texts(), QStringList{cancelada});
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Information);
    // The file being written was completed; no other file started.
    const ModeloStatus &m = *w.modeloStatus();
    // One written row, ContaCont.txt: the cancel was seen before the next file, and the blocked
    // file was finished rather than cut short.
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.linha(0).arquivo, QStringLiteral("ContaCont.txt"));
    EXPECT_EQ(m.linha(0).status, StatusGerado);
    EXPECT_TRUE(QFile::exists(mensal() + QStringLiteral("ContaCont.txt")));
    EXPECT_FALSE(QFile::exists(mensal() + QStringLiteral("Programappa.txt")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.BitParar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(w.btnGeraArq->isEnabled());
    // After a cancelled run, BtnImportar stays disabled, unlike after a successful one.
    EXPECT_FALSE(w.BtnImportar->isEnabled());
}

TEST_F(GenWinTest, ClosingDuringARunStopsItThenCloses)
{
    std::atomic<bool> arquivoPronto{false}, fechado{false};
    OpcoesGeraArquivoTXT o;
    // Unlike the cancel test, every call blocks until fechado is set. Once the single close
    // attempt has been made, all later calls go straight through.
    o.hoje = [&] {
        arquivoPronto = true;
        while (!fechado)
            QThread::msleep(2);
        return QDate(2013, 4, 10);
    };
    auto &w = janela(o);
    preenche(w);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (arquivoPronto && !fechado) {
            EXPECT_FALSE(w.close()); // refused while the file is written
            fechado = true;
        }
    });
    vigia.start(2);
    ASSERT_EQ(gera(w), Geracao::Resultado::Cancelada);
    // The refused close is carried out afterwards: once the run ends as Cancelada, the window is
    // no longer visible.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{cancelada});
}

TEST_F(GenWinTest, APreconditionFailureShowsTheErrorTabAndPrintsTheLog)
{
    // Clearing every CODIGO_TCE leaves the chart of accounts without mapping. The run rejects this
    // before writing any file, as the empty row list and empty folder below show.
    ASSERT_TRUE(sessao->executa(QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL")));
    auto &w = janela();
    preenche(w);
    ASSERT_EQ(gera(w), Geracao::Resultado::ComErros);

    EXPECT_EQ(msgs.texts(),
              (QStringList{QStringLiteral("Plano de Contas não Parametrizado!"), comErro}));
    // Both entries, the specific message and the closing comErro text, are warnings and not
    // errors.
    for (const auto &e : msgs.entries())
        EXPECT_EQ(e.kind, MessageSink::Kind::Warning);
    EXPECT_EQ(w.modeloStatus()->rowCount(), 0);
    EXPECT_TRUE(QDir(mensal()).entryList(QDir::Files).isEmpty());

    EXPECT_TRUE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabErros)));
    EXPECT_EQ(w.PageGeral->currentWidget(), w.TabErros);
    EXPECT_TRUE(w.btnVisualizar->isVisible());
    EXPECT_TRUE(w.btnVisualizar->isEnabled());
    EXPECT_TRUE(w.btnGeraArq->isEnabled());
    EXPECT_FALSE(w.BtnImportar->isEnabled());
    EXPECT_EQ(w.LabContaErros->text(), QStringLiteral("1 Erro Encontrado."));
    ASSERT_EQ(w.ComboXML->count(), 2);
    EXPECT_EQ(w.ComboXML->itemText(0), QStringLiteral("TODOS"));
    EXPECT_EQ(w.ComboXML->itemText(1), QStringLiteral("PLANO DE CONTAS"));
    const QAbstractItemModel *grade = w.DBGridLog->model();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->index(0, ModeloErros::Seq).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(grade->index(0, ModeloErros::Tipo).data().toString(),
              QStringLiteral("PLANO DE CONTAS"));
    EXPECT_EQ(grade->index(0, ModeloErros::Id).data().toString(), QStringLiteral("VAZIO"));
    EXPECT_EQ(grade->index(0, ModeloErros::Erro).data().toString(),
              QStringLiteral("Plano de Contas sem Parametrização."));
    // The grid's titles differ from the column constants: Id is shown as CHAVE and Corrigir as
    // SOLUÇÃO.
    EXPECT_EQ(grade->headerData(ModeloErros::Id, Qt::Horizontal).toString(),
              QStringLiteral("CHAVE"));
    EXPECT_EQ(grade->headerData(ModeloErros::Corrigir, Qt::Horizontal).toString(),
              QStringLiteral("SOLUÇÃO"));

    // "Imprimir": the client header and the rows grouped under Tipo / ID.
    w.btnVisualizar->click();
    // relatoriosMostrados and relatorio record the print preview: one page whose texts run from
    // the client header to the Tipo, ID, Erro and Solução fields of the single error.
    ASSERT_EQ(relatoriosMostrados, 1);
    ASSERT_EQ(relatorio.pages.size(), 1u);
    EXPECT_EQ(
        relatorio.pages[0].texts(),
        (QStringList{
            QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA"),
            QStringLiteral("Página 1 de 1"), QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"),
            QStringLiteral("29.138.278/0001-01"), QStringLiteral("Exercício: 2013"),
            QStringLiteral("RELATÓRIO DE ERROS EXPORTAÇÃO SIGFIS"), QStringLiteral("Tipo:"),
            QStringLiteral("PLANO DE CONTAS"), QStringLiteral("ID:"), QStringLiteral("VAZIO"),
            QStringLiteral("Erro:"), QStringLiteral("Plano de Contas sem Parametrização."),
            QStringLiteral("Solução:"),
            QStringLiteral("Necessário Parametrizar o Plano antes de Prosseguir. Neste Sistema > "
                           "Relacionamento > Plano de Contas")}));
}

// Reads a CSV as a spreadsheet does: UTF-8 after the byte order mark, ';'
// between fields, double quotes around texts (a doubled one inside).
static QList<QStringList> leCsv(const QByteArray &bytes)
{
    // EXPECT rather than ASSERT, so that parsing goes on when the mark is missing; the first three
    // bytes are dropped either way.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString texto = QString::fromUtf8(bytes.mid(3));
    // Starts with one empty row that fields are appended to.
    QList<QStringList> linhas{{}};
    QString campo;
    bool entreAspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreAspas) {
            // Inside quotes, a doubled quote adds one quote to the field, and a single quote ends
            // the quoted part without ending the field.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"')
                campo += c, ++i;
            else if (c == u'"')
                entreAspas = false;
            else
                campo += c;
        } else if (c == u'"') {
            entreAspas = true;
        } else if (c == u';') {
            // Outside quotes, ';' closes the current field.
            linhas.last() << campo, campo.clear();
        } else if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
            // Only CR LF ends a row and starts a new one; a lone CR or LF stays inside the field.
            linhas.last() << campo, campo.clear(), ++i;
            linhas.append(QStringList());
        } else {
            campo += c;
        }
    }
    // The final CR LF leaves an empty last row, which is removed here.
    if (linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

TEST_F(GenWinTest, ExportarCsvWritesTheErrorLogForASpreadsheet)
{
    ASSERT_TRUE(sessao->executa(QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL")));
    QTemporaryDir tmp;
    const QString csv = tmp.filePath(QStringLiteral("erros.csv"));
    QString sugerido;
    OpcoesGeraArquivoTXT o;
    // Replaces the save dialog: it records the suggested name and returns a path inside the
    // temporary folder.
    o.escolheArquivoCsv = [&](QWidget *, const QString &sugestao) {
        sugerido = sugestao;
        return csv;
    };
    auto &w = janela(o);
    preenche(w);
    ASSERT_EQ(gera(w), Geracao::Resultado::ComErros);
    ASSERT_TRUE(w.btnExportarCsv->isVisible());
    w.btnExportarCsv->click();
    EXPECT_TRUE(sugerido.endsWith(QStringLiteral("LOG_ERROS.csv"))) << sugerido.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QStringList> linhas = leCsv(f.readAll());
    // One header row plus one row for the single error.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("SEQ"), QStringLiteral("STATUS"),
                                      QStringLiteral("TIPO"), QStringLiteral("CHAVE"),
                                      QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")}));
    EXPECT_EQ(
        linhas[1],
        (QStringList{QStringLiteral("0"), QStringLiteral("Erro"), QStringLiteral("PLANO DE CONTAS"),
                     QStringLiteral("VAZIO"), QStringLiteral("Plano de Contas sem Parametrização."),
                     QStringLiteral("Necessário Parametrizar o Plano antes de Prosseguir. "
                                    "Neste Sistema > Relacionamento > Plano de Contas")}));
    // Exporting adds no message: the two texts are the precondition warning and comErro from the
    // run.
    EXPECT_TRUE(msgs.texts().size() == 2) << msgs.texts().join(u'|').toStdString();

    // A quote or a ';' inside a text stays inside its field.
    const QByteArray dados =
        LogErrosCsv({LinhaErro{7, QStringLiteral("A"), QStringLiteral("T;1"), QStringLiteral("x"),
                               QStringLiteral("nome \"entre aspas\""), QString()}});
    // LogErrosCsv is called directly with one LinhaErro, and value(1) skips the header. Status "A"
    // comes out as Advertência, and "T;1" and the quoted name come back whole.
    EXPECT_EQ(
        leCsv(dados).value(1),
        (QStringList{QStringLiteral("7"), QStringLiteral("Advertência"), QStringLiteral("T;1"),
                     QStringLiteral("x"), QStringLiteral("nome \"entre aspas\""), QString()}));
}

TEST_F(GenWinTest, AFailedRunGivesTheWindowBack)
{
    // A database error in a generator ends the run: the user sees it, the
    // files already written stay, and the window is ready for another run.
    ASSERT_TRUE(sessao->executa(QStringLiteral("DROP TABLE PPA_METAS")));
    auto &w = janela();
    preenche(w);
    // Falha with a single Error entry naming the table. Programappa.txt is already in the folder
    // from before the failure.
    ASSERT_EQ(gera(w), Geracao::Resultado::Falha);
    ASSERT_EQ(msgs.entries().size(), 1u);
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Error);
    EXPECT_TRUE(msgs.entries()[0].text.contains(QStringLiteral("PPA_METAS")))
        << msgs.entries()[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(mensal() + QStringLiteral("Programappa.txt")));
    EXPECT_EQ(w.BitParar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(w.btnGeraArq->isEnabled());
    EXPECT_FALSE(w.BtnImportar->isEnabled());

    // The run's own connection could not be opened.
    msgs.clear();
    OpcoesGeraArquivoTXT o;
    // Replaces opening the run's own connection; setting erro and returning false makes that text
    // the run's only message.
    o.abreConexao = [](const QString &, QString *erro) {
        *erro = QStringLiteral("Base de dados indisponível");
        return false;
    };
    // A second window built with the failing option; the first window, w, is left as it was.
    auto &x = janela(o);
    preenche(x);
    ASSERT_EQ(gera(x), Geracao::Resultado::Falha);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Base de dados indisponível")});
    EXPECT_TRUE(x.btnGeraArq->isEnabled());
    EXPECT_EQ(x.BitParar->text(), QStringLiteral("Fechar"));
}

// The folder check's findings are warnings of their own: counted apart from
// the data errors, the files they are in named, and no success message
// beside them. Orgao.txt is left out of the run and broken in the folder.
TEST_F(GenWinTest, FolderCheckWarningsAreCountedApartAndTheirFilesNamed)
{
    OpcoesGeraArquivoTXT o;
    o.verificaAoFim = true;
    auto &w = janela(o);
    preenche(w);
    // Orgao.txt is unchecked, so this run does not write it, and the file below is placed in the
    // folder by hand.
    w.CheckTXT->findItems(QStringLiteral("ORGAO.TXT"), Qt::MatchExactly)
        .first()
        ->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(QDir().mkpath(mensal()));
    {
        QFile velho(mensal() + QStringLiteral("Orgao.txt"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        // A short record, which the folder check reports against Orgao.txt.
        velho.write("0101 ORGAO CURTO\r\n");
    }
    // Still Sucesso: findings of the check do not change the result, only the closing message.
    ASSERT_EQ(gera(w), Geracao::Resultado::Sucesso);

    ASSERT_EQ(msgs.entries().size(), 1u);
    const QString fim = msgs.entries()[0].text;
    EXPECT_EQ(msgs.entries()[0].kind, MessageSink::Kind::Warning);
    // The closing message is a warning with its own opening, not the success text followed by the
    // findings.
    EXPECT_FALSE(fim.contains(QStringLiteral("Operação Concluida com Sucesso!")))
        << fim.toStdString();
    EXPECT_TRUE(
        fim.startsWith(QStringLiteral("Arquivos Gerados Sem Erros nos Dados em: ") + mensal()))
        << fim.toStdString();
    EXPECT_TRUE(fim.contains(QStringLiteral("Orgao.txt (não gravado nesta geração)")))
        << fim.toStdString();
    int avisos = 0;
    // avisos counts the error rows whose tipo is tipoVerificacao. The label must show zero data
    // errors and that count, in the singular or the plural.
    for (int i = 0; i < w.modeloErros()->rowCount(); ++i)
        avisos += w.modeloErros()->erro(i).tipo == tipoVerificacao;
    ASSERT_GT(avisos, 0);
    EXPECT_EQ(w.LabContaErros->text(),
              QStringLiteral("0 erros nos dados, %1 %2")
                  .arg(avisos)
                  .arg(avisos == 1 ? QStringLiteral("aviso da verificação")
                                   : QStringLiteral("avisos da verificação")));
    EXPECT_TRUE(w.lblStatus->text().contains(QStringLiteral("Orgao.txt")))
        << w.lblStatus->text().toStdString();
    EXPECT_TRUE(w.PageGeral->isTabVisible(w.PageGeral->indexOf(w.TabErros)));
}

TEST(TextosDaGeracao, CountsInTheSingularAndThePlural)
{
    EXPECT_EQ(TextoContaErros(1), QStringLiteral("1 Erro Encontrado."));
    EXPECT_EQ(TextoContaErros(52), QStringLiteral("52 Erros Encontrados."));
    // With two counts, the wording turns lower case and names data errors and check warnings
    // separately.
    EXPECT_EQ(TextoContaErros(32, 20),
              QStringLiteral("32 erros nos dados, 20 avisos da verificação"));
    EXPECT_EQ(TextoContaErros(1, 1), QStringLiteral("1 erro nos dados, 1 aviso da verificação"));
    EXPECT_EQ(TextoRegistrosComErros(1), QStringLiteral("1 REGISTRO COM ERROS!"));
    EXPECT_EQ(TextoRegistrosComErros(3), QStringLiteral("3 REGISTROS COM ERROS!"));
    // Zero findings give an empty text.
    EXPECT_EQ(TextoAchadosVerificacao(0, {}, {}), QString());
    // The third list names the files written in this run, compared in upper case. EMPENHO.TXT
    // matches Empenho.txt, so only Orgao.txt gets "(não gravado nesta geração)".
    EXPECT_EQ(TextoAchadosVerificacao(3,
                                      {QStringLiteral("Orgao.txt"), QStringLiteral("Empenho.txt")},
                                      {QStringLiteral("EMPENHO.TXT")}),
              QStringLiteral("A verificação da pasta encontrou 3 avisos em: Orgao.txt (não gravado "
                             "nesta geração), Empenho.txt."));
}
