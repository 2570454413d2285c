// The responsible persons register on a fixture database.
#include "support/FixtureDatabase.h"
#include "support/GuiTestSupport.h"

#include "config/Database.h"
#include "config/IniFile.h"
#include "config/Sessao.h"
#include "registers/Responsaveis.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

// Tests the responsible-persons register: creating its table, roles and field checks, code
// numbering, search and deletion, and the one-time takeover of persons from the entity table and
// the kelm ini. The fixture opens a session on a fixture installation. exec runs SQL and fails the
// test on error. tableExists asks the Firebird catalogue. pessoas flattens the full list into
// strings shaped "empresa/codigo nome|cargo|matricula|tipoRelat|tipoResp". migra runs
// migraResponsaveis with the kelm ini, where the old keys live, and TCERJPARAM.INI, where the
// done-flag is kept.
class ResponsaveisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The GUI application is created before the installation check, and the session opens last
        // so every helper has a live connection.
        test::guiApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.abre(&error)) << error.toStdString();
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(session.conexao());
        // Inside this void helper, a failed ASSERT returns only from exec; the calling test goes
        // on.
        ASSERT_TRUE(q.exec(sql, values))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    bool tableExists()
    {
        db::Query q(session.conexao());
        // EXPECT, not ASSERT, because this helper returns a value. It returns true only when the
        // catalogue holds exactly one relation named RESPONSAVEIS.
        EXPECT_TRUE(q.first(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                           "RDB$RELATION_NAME = 'RESPONSAVEIS'")));
        return q.value(0).toInt() == 1;
    }

    QStringList pessoas()
    {
        std::vector<Responsavel> lista;
        QString erro;
        // An empty filter lists every person.
        EXPECT_TRUE(listaResponsaveis(session.conexao(), QString(), &lista, &erro))
            << erro.toStdString();
        QStringList out;
        // Empty fields leave adjacent bars: with no matricula or tipoRelat, CARLA the accountant
        // reads "1/1 CARLA|CONTADORA|||CONTADOR".
        for (const Responsavel &r : lista)
            out << QStringLiteral("%1/%2 %3|%4|%5|%6|%7")
                       .arg(r.empresa)
                       .arg(r.codigo)
                       .arg(r.nome, r.cargo, r.matricula, r.tipoRelat, r.tipoResp);
        return out;
    }

    // The file name is appended directly, so dataFolder must already end with a separator.
    QString param() const { return inst.dataFolder() + QStringLiteral("TCERJPARAM.INI"); }
    MigracaoResponsaveis migra()
    {
        return migraResponsaveis(session.conexao(), inst.kelmIni(), param());
    }

    test::TestInstallation inst;
    Sessao session;
};

} // namespace

TEST_F(ResponsaveisTest, MissingTableIsCreatedAndAnExistingOneKeepsItsRows)
{
    // Ana is inserted before garanteTabelaResponsaveis runs, to show that an existing table keeps
    // its rows.
    exec(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RESP) VALUES "
                        "(1, 1, 'ANA', 'CONTADOR')"));
    QString erro;
    ASSERT_TRUE(garanteTabelaResponsaveis(session.conexao(), &erro)) << erro.toStdString();
    auto ana = responsavelPorFuncao(session.conexao(), 1, QStringLiteral("CONTADOR"));
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->nome, QStringLiteral("ANA"));

    // After a drop, the same call must create the table anew and empty.
    exec(QStringLiteral("DROP TABLE RESPONSAVEIS"));
    ASSERT_FALSE(tableExists());
    ASSERT_TRUE(garanteTabelaResponsaveis(session.conexao(), &erro)) << erro.toStdString();
    EXPECT_TRUE(tableExists());
    EXPECT_FALSE(responsavelPorFuncao(session.conexao(), 1, QStringLiteral("CONTADOR")));

    // Every column the register keeps, at its width.
    exec(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, NUMERO, "
                        "ESTADO, CEP, DDDFONE, FONE, DATA_INICIO, TIPO_RESP, TIPO_RELAT, CRC, "
                        "UF_CRC) VALUES (2, 7, ?, 'CONTADOR GERAL', '111.444.777-35', '1234', "
                        "'RJ', '20000000', '21', '22334455', '2013-01-01', 'CONTADOR', "
                        "'ELABORADO', 'RJ-123456/O-7', 'RJ')"),
         {QStringLiteral("JOSÉ DA SILVA")});
    ana = responsavelPorFuncao(session.conexao(), 2, QStringLiteral("CONTADOR"));
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->codigo, 7);
    EXPECT_EQ(ana->nome, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(ana->dataInicio, QDate(2013, 1, 1));
    EXPECT_EQ(ana->crc, QStringLiteral("RJ-123456/O-7"));
    // A second call leaves it alone.
    ASSERT_TRUE(garanteTabelaResponsaveis(session.conexao(), &erro)) << erro.toStdString();
    EXPECT_TRUE(responsavelPorFuncao(session.conexao(), 2, QStringLiteral("CONTADOR")));
}

TEST_F(ResponsaveisTest, RolesAnnexesAndChecksOfTheRegister)
{
    // CONFERIDO has four roles; an empty type has none.
    EXPECT_EQ(funcoesDoTipo(QStringLiteral("CONFERIDO")).size(), 4);
    EXPECT_TRUE(funcoesDoTipo(QString()).isEmpty());
    EXPECT_EQ(anexosDaFuncao(QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO")),
              QStringLiteral("Aplica-se aos Anexos 11,12,17,20 e 21"));
    EXPECT_EQ(anexosDaFuncao(QStringLiteral("TESOUREIRO")), QString());

    // Checks run in a fixed order: entity, then role, then CPF. Each failure names the field in
    // campo, and a valid person yields an empty string.
    Responsavel r;
    r.nome = QStringLiteral("ANA");
    r.tipoRelat = QStringLiteral("ELABORADO");
    CampoResponsavel campo{};
    // A blank entity of one space counts as not given.
    EXPECT_EQ(verificaResponsavel(QStringLiteral(" "), r, &campo),
              QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"));
    EXPECT_EQ(campo, CampoResponsavel::Empresa);
    EXPECT_EQ(verificaResponsavel(QStringLiteral("1"), r, &campo),
              QStringLiteral("O Cargo precisa ser informado!"));
    EXPECT_EQ(campo, CampoResponsavel::Cargo);
    r.cargo = QStringLiteral("CONTADORA");
    // This CPF differs from the valid one below only in its last digit, and the check rejects it.
    r.cpf = QStringLiteral("111.444.777-36");
    EXPECT_EQ(verificaResponsavel(QStringLiteral("1"), r, &campo),
              QStringLiteral("O CPF do Responsável não é válido!"));
    EXPECT_EQ(campo, CampoResponsavel::Cpf);
    r.cpf = QStringLiteral("111.444.777-35");
    EXPECT_EQ(verificaResponsavel(QStringLiteral("1"), r, &campo), QString());

    // Codes run over all entities: a person of entity 2 after 1..5 of entity 1 gets 6.
    QString erro;
    // Each code is asked for just before its insert, so the five persons of entity 1 get codes 1
    // to 5.
    for (int i = 1; i <= 5; ++i) {
        r.empresa = 1;
        r.codigo = proximoCodigoResponsavel(session.conexao(), &erro);
        r.nome = QStringLiteral("PESSOA %1").arg(i);
        ASSERT_TRUE(gravaResponsavel(session.conexao(), r, true, &erro)) << erro.toStdString();
    }
    r.empresa = 2;
    r.nome = QStringLiteral("MARIANA");
    r.codigo = proximoCodigoResponsavel(session.conexao(), &erro);
    // Codes are counted across entities, so MARIANA of entity 2 gets 6, not 1.
    EXPECT_EQ(r.codigo, 6);
    ASSERT_TRUE(gravaResponsavel(session.conexao(), r, true, &erro)) << erro.toStdString();
    EXPECT_FALSE(gravaResponsavel(session.conexao(), r, true, &erro)); // same key twice
    r.cargo = QStringLiteral("SECRETÁRIA");
    ASSERT_TRUE(gravaResponsavel(session.conexao(), r, false, &erro)) << erro.toStdString();
    EXPECT_EQ(carregaResponsavel(session.conexao(), 2, 6)->cargo, QStringLiteral("SECRETÁRIA"));

    // «ana» finds names holding ANA in upper case; wildcards are taken literally.
    std::vector<Responsavel> lista;
    // Every earlier person was renamed "PESSOA n" before saving, so only MARIANA holds ANA.
    ASSERT_TRUE(listaResponsaveis(session.conexao(), QStringLiteral("ana"), &lista, &erro));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].nome, QStringLiteral("MARIANA"));
    // "%" matches no name, which shows that the wildcard is not passed through as one.
    ASSERT_TRUE(listaResponsaveis(session.conexao(), QStringLiteral("%"), &lista, &erro));
    EXPECT_TRUE(lista.empty());
    // Exactly one row comes back, and it is the one with code 5.
    ASSERT_TRUE(listaResponsaveis(session.conexao(), QStringLiteral("5"), &lista, &erro));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].codigo, 5);

    ASSERT_TRUE(excluiResponsavel(session.conexao(), 2, 6, &erro)) << erro.toStdString();
    EXPECT_FALSE(carregaResponsavel(session.conexao(), 2, 6).has_value());
}

TEST_F(ResponsaveisTest, OlderSourcesAreTakenOverOnceAndTheEditorPathStays)
{
    // The entity record's accountant has more columns than the fixture schema keeps.
    exec(QStringLiteral("ALTER TABLE TABEMPRESA ADD FONE_CONT VARCHAR(20), ADD END_CONT "
                        "VARCHAR(60), ADD INIMANDATO_CONTADOR DATE, ADD CRC_CONT VARCHAR(20), ADD "
                        "UF_CRC_CONT VARCHAR(2), ADD NOME_GESTOR VARCHAR(60)"));
    // Entity 1 gets an accountant and an authority role. Entity 2 gets only a manager name.
    exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'CARLA', CARGO_CONTADOR = 'CONTADORA', "
                        "FONE_CONT = '(21) 2233-4455', END_CONT = 'Rua A, 1234', "
                        "INIMANDATO_CONTADOR = '2013-01-01', CRC_CONT = 'RJ-1', UF_CRC_CONT = "
                        "'RJ', CARGO_AUTORID = 'PREFEITO' WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_GESTOR = 'GIL' WHERE EMPRESA = 2"));
    // BLOCO_NOTAS is not a person key, and the migration must leave it. TESO_NOMECONF is empty and
    // must produce no one.
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"),
                QStringLiteral("/usr/bin/kate"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_RESP"), QStringLiteral("ROSA"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_CARGO"), QStringLiteral("CONTADORA"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_MATRI"), QStringLiteral("77"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("ELABORADOR"), QStringLiteral("ÉDER"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("ELE_MAT"), QStringLiteral("ALMOXARIFE"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("TESO_NOMECONF"), QString());

    MigracaoResponsaveis m = migra();
    ASSERT_TRUE(m.ok) << m.erro.toStdString();
    // Entity sources give CARLA, JOÃO and GIL, and the configuration gives ROSA and ÉDER. Codes
    // follow that order across entities: 1 CARLA, 2 JOÃO, 3 GIL, 4 ROSA, 5 ÉDER.
    EXPECT_EQ(m.daEntidade, 3);
    EXPECT_EQ(m.daConfiguracao, 2);
    const QStringList esperado{
        QStringLiteral("1/1 CARLA|CONTADORA|||CONTADOR"),
        QStringLiteral("1/2 JOÃO DA SILVA|PREFEITO|||AUTORIDADE"),
        QStringLiteral("1/4 ROSA|CONTADORA|77|ELABORADO|CONTADOR"),
        QStringLiteral("1/5 ÉDER|ALMOXARIFE||ELABORADO|RESPONSÁVEL PELOS BENS"),
        QStringLiteral("2/3 GIL||||AUTORIDADE"),
    };
    EXPECT_EQ(pessoas(), esperado);
    const auto carla = carregaResponsavel(session.conexao(), 1, 1);
    ASSERT_TRUE(carla.has_value());
    // The phone "(21) 2233-4455" is split into area code 21 and number 22334455. "Rua A, 1234"
    // yields the number 1234.
    EXPECT_EQ(carla->dddFone, QStringLiteral("21"));
    EXPECT_EQ(carla->fone, QStringLiteral("22334455"));
    EXPECT_EQ(carla->numero, QStringLiteral("1234"));
    EXPECT_EQ(carla->dataInicio, QDate(2013, 1, 1));
    EXPECT_EQ(carla->crc, QStringLiteral("RJ-1"));
    EXPECT_EQ(carregaResponsavel(session.conexao(), 1, 2)->cpf, QStringLiteral("123.456.789-09"));

    // The keys read are gone; the editor path stays.
    IniFile kelm(inst.kelmIni());
    // Every key the migration read is removed, even the empty one, leaving only the editor path.
    EXPECT_EQ(kelm.keys(QStringLiteral("ZIVOV")), QStringList{QStringLiteral("BLOCO_NOTAS")});
    // "N" under PCERJ marks the migration as done.
    EXPECT_EQ(IniFile::read(param(), QStringLiteral("PCERJ"), chaveMigraResponsaveis),
              QStringLiteral("N"));

    // Emptied by the user, the register is not filled again.
    exec(QStringLiteral("DELETE FROM RESPONSAVEIS"));
    m = migra();
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.daEntidade + m.daConfiguracao, 0);
    EXPECT_TRUE(pessoas().isEmpty());
}

TEST_F(ResponsaveisTest, FailedMigrationChangesNothingAndIsTriedAgain)
{
    // Every entity row gets the accountant name CARLA.
    exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'CARLA'"));
    inst.setKey(QStringLiteral("ZIVOV"), QStringLiteral("CONT_RESP"), QStringLiteral("ROSA"));
    // A trigger refuses the third person: the two before it go as well.
    exec(QStringLiteral("CREATE EXCEPTION E_RESP 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_RESP FOR RESPONSAVEIS BEFORE INSERT AS BEGIN "
                        "IF (NEW.CODIGO = 3) THEN EXCEPTION E_RESP; END"));
    MigracaoResponsaveis m = migra();
    EXPECT_FALSE(m.ok);
    EXPECT_TRUE(pessoas().isEmpty());
    // On failure the kelm key stays and the done-flag is not written, so the next run reads the
    // same sources.
    EXPECT_EQ(IniFile::read(inst.kelmIni(), QStringLiteral("ZIVOV"), QStringLiteral("CONT_RESP")),
              QStringLiteral("ROSA"));
    EXPECT_FALSE(QFile::exists(param()) &&
                 IniFile::read(param(), QStringLiteral("PCERJ"), chaveMigraResponsaveis) ==
                     QStringLiteral("N"));

    exec(QStringLiteral("DROP TRIGGER T_RESP"));
    m = migra();
    ASSERT_TRUE(m.ok) << m.erro.toStdString();
    // Once the trigger is dropped, the retry takes over all four sources.
    EXPECT_EQ(pessoas().size(), 4); // CARLA of both entities, JOÃO, ROSA
}
