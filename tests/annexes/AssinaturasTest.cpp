// The definitions of the report signatures: the entity's record in
// ASSINATURA_RELATORIO.XML, "Redefinir para:" from the entity record or the
// responsible persons, and what the reports then print.

#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"

#include "annexes/Anexos.h"
#include "annexes/DefineAssinaturas.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "util/Messages.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::anexos;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

constexpr int contador = 2;
constexpr int prefeito = 11;

class DefinicaoDeAssinaturas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        ASSERT_TRUE(sessao.abre());
        db = sessao.conexao();
        arquivo = inst.dataFolder() + arquivos::assinaturas;
    }

    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    test::TestInstallation inst{
        {QStringLiteral("sample-2013.sql"), QStringLiteral("sample-2013-execucao.sql"),
         QStringLiteral("sample-2013-restos.sql"), QStringLiteral("sample-2013-anexos.sql")}};
    Sessao sessao;
    QSqlDatabase db;
    QString arquivo;
};

} // namespace

TEST(RedefinirPara, ChoicesAndHint)
{
    const QStringList opcoes = opcoesRedefinir();
    ASSERT_EQ(opcoes.size(), 13);
    EXPECT_EQ(opcoes.first(), QString());
    EXPECT_EQ(opcoes.at(contador), "CONTADOR");
    EXPECT_EQ(opcoes.at(prefeito), "PREFEITO MUNICIPAL");
    EXPECT_EQ(opcoes.last(), u("SECRETÁRIO DE ADMINISTRAÇÃO"));
    const QStringList dica = dicaRedefinir().split(u'\n');
    EXPECT_EQ(dica.first(),
              u("Os Seguintes cadastros abaixo são definidos no cadastro de Entidades no Contas:"));
    EXPECT_EQ(dica.at(1), "- AUTORIDADE");
    EXPECT_EQ(dica.at(6),
              u("Os demais são definidos no cadastro de Responsáveis neste mesmo Sistema:"));
    EXPECT_EQ(dica.last(), u("- SECRETÁRIO DE ADMINISTRAÇÃO"));
}

TEST_F(DefinicaoDeAssinaturas, EntityNumberAndLine)
{
    DefinicaoAssinaturas d;
    ASSERT_FALSE(QFile::exists(arquivo));
    ASSERT_TRUE(d.abre(arquivo, QStringLiteral("0003")));
    EXPECT_TRUE(QFile::exists(arquivo)); // created empty
    EXPECT_EQ(d.numero(), "3");
    EXPECT_EQ(d.linhaEntidade(db), u(" Empresa: 3 - FUNDO MUNICIPAL DE SAÚDE"));
    ASSERT_TRUE(d.abre(arquivo, QStringLiteral("0")));
    EXPECT_EQ(d.linhaEntidade(db), " Empresa: 0 - Consolidado. ");
    ASSERT_TRUE(d.abre(arquivo, QStringLiteral("44")));
    EXPECT_EQ(d.linhaEntidade(db), " Empresa: 44 - Consolidado. ");
    // No record yet: every block shown, empty.
    EXPECT_EQ(d.gravado(Lado::Centro), BlocoAssinatura{});
}

TEST_F(DefinicaoDeAssinaturas, RedefineFromTheEntityRecordAndTheRegister)
{
    DefinicaoAssinaturas d;
    ASSERT_TRUE(d.abre(arquivo, QStringLiteral("0001")));
    BlocoAssinatura b;
    b.mostrar = false;
    // "CONTADOR": the post comes from CARGO_CONTADOR, name and CPF from
    // NOME_CONT and CPF_CONT; the check box is left as it is.
    const BlocoAssinatura c = d.redefine(Lado::Esquerda, contador, b, db);
    EXPECT_EQ(c.nome, u("JOÃO BATISTA FERREIRA"));
    EXPECT_EQ(c.cargo, "CONTADOR - CRC RJ-087654/O");
    EXPECT_EQ(c.cpf, "111.444.777-35");
    EXPECT_EQ(c.tipo, contador);
    EXPECT_FALSE(c.mostrar);

    // Saved, then "PREFEITO MUNICIPAL" with nobody in the register: the
    // saved block comes back instead of empty boxes.
    BlocoAssinatura direita;
    direita.nome = u("ANTÔNIO CARLOS DE OLIVEIRA");
    direita.cargo = QStringLiteral("Prefeito");
    ASSERT_TRUE(d.confirma({c, BlocoAssinatura{}, direita}));
    BlocoAssinatura outro = direita;
    outro.nome = QStringLiteral("DIGITADO");
    BlocoAssinatura r = d.redefine(Lado::Direita, prefeito, outro, db);
    EXPECT_EQ(r.nome, u("ANTÔNIO CARLOS DE OLIVEIRA"));
    EXPECT_EQ(r.cargo, "PREFEITO"); // stored in upper case, as typed in the boxes
    EXPECT_EQ(r.tipo, prefeito);

    // With the mayor in the register.
    ASSERT_TRUE(db::Query(db).exec(
        QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, TIPO_RESP, "
                       "TIPO_RELAT) VALUES (1, 1, ?, 'PREFEITO', '529.982.247-25', ?, 'VISTO')"),
        {u("MARIA DAS GRAÇAS LIMA"), QStringLiteral("PREFEITO MUNICIPAL")}));
    r = d.redefine(Lado::Direita, prefeito, outro, db);
    EXPECT_EQ(r.nome, u("MARIA DAS GRAÇAS LIMA"));
    EXPECT_EQ(r.cpf, "529.982.247-25");
    // The entity record of the consolidated "entity" does not exist: reload.
    DefinicaoAssinaturas zero;
    ASSERT_TRUE(zero.abre(arquivo, QStringLiteral("0")));
    EXPECT_EQ(zero.redefine(Lado::Esquerda, contador, outro, db).nome, QString());
    // The empty choice reloads the block.
    EXPECT_EQ(d.redefine(Lado::Esquerda, 0, outro, db).nome, u("JOÃO BATISTA FERREIRA"));
}

TEST_F(DefinicaoDeAssinaturas, ConfirmedBlocksDecideWhatTheReportsPrint)
{
    DefinicaoAssinaturas d;
    ASSERT_TRUE(d.abre(arquivo, QStringLiteral("1")));
    BlocoAssinatura esquerda{true, u("joão"), QStringLiteral("contador"), QStringLiteral("1"), 2};
    BlocoAssinatura centro{false, QStringLiteral("ANA"), QStringLiteral("TESOUREIRA"), QString(),
                           3};
    BlocoAssinatura direita{true, QStringLiteral("PEDRO"), QStringLiteral("PREFEITO"), QString(),
                            11};
    ASSERT_TRUE(d.confirma({esquerda, centro, direita}));

    // Read back as a new window would, and as the reports do.
    DefinicaoAssinaturas lida;
    ASSERT_TRUE(lida.abre(arquivo, QStringLiteral("0001")));
    EXPECT_EQ(lida.gravado(Lado::Esquerda).nome, u("JOÃO"));
    EXPECT_EQ(lida.gravado(Lado::Centro), centro);
    EXPECT_EQ(lida.gravado(Lado::Direita).tipo, 11);
    DataPacket filtradas;
    ASSERT_TRUE(LeAssinaturasEntidade(arquivo, 1, &filtradas));
    ValoresAnexo v;
    CopiaRegioes(filtradas, v);
    EXPECT_TRUE(v.RegiaoESQ);
    EXPECT_FALSE(v.RegiaoCEN);
    EXPECT_TRUE(v.RegiaoDIR);
    const anexos::Assinaturas a = LeAssinaturas(filtradas, v);
    EXPECT_EQ(a.direita.name, "PEDRO");
    EXPECT_EQ(a.direita.caption, "Visto por");
    EXPECT_FALSE(a.centro.shown);

    // Another entity keeps its own record; the first is unchanged.
    DefinicaoAssinaturas dois;
    ASSERT_TRUE(dois.abre(arquivo, QStringLiteral("2")));
    ASSERT_TRUE(dois.confirma({BlocoAssinatura{}, BlocoAssinatura{}, BlocoAssinatura{}}));
    DataPacket todas;
    ASSERT_TRUE(todas.loadFromFile(arquivo));
    EXPECT_EQ(todas.rowCount(), 2);
    ASSERT_TRUE(LeAssinaturasEntidade(arquivo, 1, &filtradas));
    EXPECT_EQ(filtradas.text(0, QStringLiteral("NOME_DIREITA")), "PEDRO");

    // A file that cannot be written: false, and the file on disk is kept.
    DefinicaoAssinaturas perdida;
    ASSERT_TRUE(perdida.abre(inst.folder() + QStringLiteral("nao/existe/") + arquivos::assinaturas,
                             QStringLiteral("1")) == false);
}
