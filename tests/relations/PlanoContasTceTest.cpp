// The TCE-RJ chart register and lookup without a screen, on a copy of the
// fixture chart (42 accounts of 2013, two of 2012; 1.1.1.1.1.19.00 three
// times).
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"
#include "support/TestSupport.h"

#include "config/RelationshipFiles.h"
#include "relations/PlanoContasTce.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class PlanoContasTceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureCoreApplication();
        ASSERT_TRUE(dir.isValid());
        arquivo = dir.filePath(u("PLANO_CONTAS_RJ.XML"));
        ASSERT_TRUE(
            QFile::copy(test::fixturesDir() + u("/tabdef/PLANO_CONTAS_RJ_2013.XML"), arquivo));
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    }

    // CODIGO of every row of the file for `ano`, in file order.
    QStringList codigosArquivo(const QString &ano)
    {
        DataPacket d;
        EXPECT_TRUE(d.loadFromFile(arquivo));
        d.setFilter(u("ANO = '") + ano + u("'"));
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r)
            out << d.text(r, u("CODIGO"));
        return out;
    }

    static QStringList coluna(const QAbstractItemModel &m, int c)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.data(m.index(r, c)).toString();
        return out;
    }

    QTemporaryDir dir;
    QString arquivo;
    RecordingMessages recorded;
    ScopedMessages scoped{&recorded};
};

} // namespace

TEST_F(PlanoContasTceTest, LookupShowsEachCodeOfTheExerciseOnce)
{
    ConsultaPlanoTce c;
    const QString temporaria = dir.filePath(u("TEMPPLANO_CONTAS_RJ.XML"));
    ASSERT_TRUE(c.abre(arquivo, u("2013"), temporaria));
    EXPECT_TRUE(recorded.entries().empty());
    EXPECT_EQ(c.rowCount(), 40); // 42 rows of 2013, 1.1.1.1.1.19.00 once instead of three times
    EXPECT_EQ(c.textoContagem(), u("40 Registro Encontrados"));
    EXPECT_EQ(coluna(c, ConsultaPlanoTce::ColCodigo).count(u("1.1.1.1.1.19.00")), 1);
    EXPECT_EQ(c.headerData(0, Qt::Horizontal).toString(), u("CONTAS"));
    EXPECT_EQ(c.headerData(1, Qt::Horizontal).toString(), u("DESCRIÇÃO"));
    DataPacket copia;
    ASSERT_TRUE(copia.loadFromFile(temporaria));
    EXPECT_EQ(copia.fieldNames(), (QStringList{u("ANO"), u("CODIGO"), u("DESCRICAO"), u("TIPO")}));
    EXPECT_EQ(copia.rowCount(), 40);

    // Search by code (with its dots) or by title in any case; analytic only.
    const struct {
        const char *texto;
        bool analiticas;
        QStringList codigos;
    } casos[] = {
        {"1.1.2", false, {u("1.1.2.0.0.00.00"), u("1.1.2.1.1.01.00"), u("4.1.1.2.1.01.00")}},
        {"1.1.2", true, {u("1.1.2.1.1.01.00"), u("4.1.1.2.1.01.00")}},
        {"RETENÇÕES", false, {u("2.1.8.8.1.01.01"), u("2.1.8.8.1.01.02"), u("2.1.8.8.1.01.03")}},
        {"caixa em moeda", true, {}}, // synthetic accounts only
        {"CAIXA EM MOEDA", false, {u("1.1.1.1.0.00.00"), u("1.1.1.1.1.00.00")}},
        {"IRRF'", false, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        c.filtra(u(k.texto).toUpper(), k.analiticas); // the box types upper case
        EXPECT_EQ(coluna(c, ConsultaPlanoTce::ColCodigo), k.codigos);
    }
    c.filtra(u("   "), true);
    EXPECT_EQ(c.rowCount(), 27); // the 13 synthetic accounts are left out

    // Choosing: an analytic account is the answer, a synthetic one is refused.
    c.filtra(u("1.1.2"), false);
    EXPECT_FALSE(c.escolhe(0).has_value());
    EXPECT_EQ(recorded.texts(),
              QStringList{u("CONTAS do Tipo \"0\" não podem Receber Lançamento.!")});
    const auto escolhida = c.escolhe(1);
    ASSERT_TRUE(escolhida.has_value());
    EXPECT_EQ(escolhida->codigo, u("1.1.2.1.1.01.00"));
    EXPECT_EQ(escolhida->tipo, u("1"));
    EXPECT_EQ(escolhida->descricao, u("CRÉDITOS TRIBUTÁRIOS A RECEBER - IPTU"));
}

TEST_F(PlanoContasTceTest, LookupOfAnExerciseWithoutAccountsSaysWhatToDo)
{
    ConsultaPlanoTce c;
    ASSERT_TRUE(c.abre(arquivo, u("2014")));
    EXPECT_EQ(c.rowCount(), 0);
    EXPECT_EQ(c.textoContagem(), u("0 Registro Encontrados"));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].kind, MessageSink::Kind::Information);
    EXPECT_EQ(recorded.entries()[0].text, avisoPlanoTceVazio());
    EXPECT_TRUE(recorded.entries()[0].text.startsWith(
        u("Plano de Contas não encontrado!!\rNecessário importa-lo através do Menu "
          "\"Utilitários\" > \"ImportarXLS\".\r\rObs.: A importação")));
}

TEST_F(PlanoContasTceTest, RegisterInsertsSortsSavesAndDeletes)
{
    CadastroPlanoTce c;
    ASSERT_TRUE(c.abre(arquivo, u("2013")));
    ASSERT_EQ(c.rowCount(), 42); // the rows of 2012 are not shown
    EXPECT_EQ(c.headerData(CadastroPlanoTce::ColTipo, Qt::Horizontal).toString(),
              u("Sint.=(0) / Anal.=(1)"));
    EXPECT_EQ(c.headerData(CadastroPlanoTce::ColFonCodigo2, Qt::Horizontal).toString(),
              u("C.Corr. 2"));
    EXPECT_EQ(CadastroPlanoTce::textoLinhaAtual(11), u(" Nº da Linha Atual: 000012"));

    // A column title sorts ascending, then descending, then ascending again.
    c.sort(CadastroPlanoTce::ColSeq, Qt::DescendingOrder);
    EXPECT_EQ(c.data(c.index(0, CadastroPlanoTce::ColSeq)).toString(), u("42"));
    c.sort(CadastroPlanoTce::ColDescricao, Qt::AscendingOrder);
    EXPECT_EQ(c.data(c.index(0, CadastroPlanoTce::ColDescricao)).toString(),
              u("ADIANTAMENTOS CONCEDIDOS A PESSOAL"));

    // "Inserir": an empty row where the grid is; values typed into it. A row
    // of another year is written but no longer shown once saved.
    const int nova = c.insere(3);
    EXPECT_EQ(nova, 3);
    EXPECT_EQ(c.rowCount(), 43);
    for (int col = 0; col < CadastroPlanoTce::NumColunas; ++col)
        EXPECT_EQ(c.data(c.index(nova, col)).toString(), QString());
    EXPECT_TRUE(c.setData(c.index(nova, CadastroPlanoTce::ColAno), u("2014")));
    EXPECT_TRUE(c.setData(c.index(nova, CadastroPlanoTce::ColCodigo), u("9.9.9.9.9.99.00")));
    EXPECT_FALSE(c.setData(c.index(nova, CadastroPlanoTce::ColSeq), u("x")));
    EXPECT_FALSE(c.setData(c.index(nova, CadastroPlanoTce::ColTipo), u("2")));
    EXPECT_TRUE(c.setData(c.index(nova, CadastroPlanoTce::ColTipo), u("1")));
    EXPECT_TRUE(c.salva());
    EXPECT_EQ(recorded.texts(), QStringList{u("Arquivo Salvo com Sucesso!")});
    EXPECT_EQ(c.rowCount(), 42);
    EXPECT_EQ(codigosArquivo(u("2014")), QStringList{u("9.9.9.9.9.99.00")});
    EXPECT_EQ(codigosArquivo(u("2012")).size(), 2);

    // "Excluir": No keeps the row; Yes deletes it and writes the file at once.
    const QString codigo = c.data(c.index(0, CadastroPlanoTce::ColCodigo)).toString();
    recorded.clear();
    recorded.setNextAnswers({false});
    EXPECT_FALSE(c.exclui(0));
    ASSERT_EQ(recorded.entries().size(), 1u);
    EXPECT_EQ(recorded.entries()[0].title, u("Excluir?"));
    EXPECT_EQ(recorded.entries()[0].text,
              u("Deseja realmente excluir o registro: \"") + codigo + u("\" \rConfirma?"));
    EXPECT_EQ(c.rowCount(), 42);
    recorded.clear();
    recorded.setNextAnswers({true});
    EXPECT_TRUE(c.exclui(0));
    EXPECT_EQ(recorded.texts().mid(1), QStringList{u("Registro Excluído com Sucesso!")});
    EXPECT_EQ(c.rowCount(), 41);
    EXPECT_FALSE(codigosArquivo(u("2013")).contains(codigo));
    EXPECT_EQ(codigosArquivo(u("2013")).size(), 41);
}

TEST_F(PlanoContasTceTest, RegisterFailuresLeaveTheFileAsItWas)
{
    CadastroPlanoTce c;
    ASSERT_TRUE(c.abre(arquivo, u("2013")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    // The file went away: nothing is written.
    const QString guardado = dir.filePath(u("guardado.xml"));
    ASSERT_TRUE(QFile::rename(arquivo, guardado));
    EXPECT_FALSE(c.salva());
    EXPECT_EQ(recorded.texts(),
              QStringList{u("Arquivo ou Pasta não Encontrada ou não foi Selecionada.")});
    EXPECT_FALSE(QFile::exists(arquivo));

    // The file's place cannot be written (a folder of that name): the delete
    // is refused and the row stays.
    ASSERT_TRUE(QDir().mkpath(arquivo));
    recorded.clear();
    recorded.setNextAnswers({true});
    EXPECT_FALSE(c.exclui(0));
    ASSERT_EQ(recorded.entries().size(), 2u);
    EXPECT_EQ(recorded.entries()[1].kind, MessageSink::Kind::Error);
    EXPECT_EQ(recorded.entries()[1].text, u("Erro ao Excluir o Registro. Processo Cancelado!"));
    EXPECT_EQ(c.rowCount(), 42);
    ASSERT_TRUE(QDir(arquivo).removeRecursively());
    ASSERT_TRUE(QFile::rename(guardado, arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}
