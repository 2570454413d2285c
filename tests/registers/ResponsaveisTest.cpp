// The responsible persons register on a fixture database.
#include "support/FixtureDatabase.h"

#include "config/DataModule.h"
#include "config/Database.h"
#include "registers/Responsaveis.h"

#include <gtest/gtest.h>

using namespace tcerj;

namespace {

class ResponsaveisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureCoreApplication();
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        limpaTerminacao();
        QString error;
        ASSERT_TRUE(session.DataModuleCreate(&error)) << error.toStdString();
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        db::Query q(session.Conexao());
        ASSERT_TRUE(q.exec(sql, values))
            << sql.toStdString() << ": " << q.errorString().toStdString();
    }

    bool tableExists()
    {
        db::Query q(session.Conexao());
        EXPECT_TRUE(q.first(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                           "RDB$RELATION_NAME = 'RESPONSAVEIS'")));
        return q.value(0).toInt() == 1;
    }

    test::TestInstallation inst;
    Tdm session;
};

} // namespace

TEST_F(ResponsaveisTest, MissingTableIsCreatedAndAnExistingOneKeepsItsRows)
{
    exec(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RESP) VALUES "
                        "(1, 1, 'ANA', 'CONTADOR')"));
    QString erro;
    ASSERT_TRUE(garanteTabelaResponsaveis(session.Conexao(), &erro)) << erro.toStdString();
    auto ana = responsavelPorFuncao(session.Conexao(), 1, QStringLiteral("CONTADOR"));
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->nome, QStringLiteral("ANA"));

    exec(QStringLiteral("DROP TABLE RESPONSAVEIS"));
    ASSERT_FALSE(tableExists());
    ASSERT_TRUE(garanteTabelaResponsaveis(session.Conexao(), &erro)) << erro.toStdString();
    EXPECT_TRUE(tableExists());
    EXPECT_FALSE(responsavelPorFuncao(session.Conexao(), 1, QStringLiteral("CONTADOR")));

    // Every column the register keeps, at its width.
    exec(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, NUMERO, "
                        "ESTADO, CEP, DDDFONE, FONE, DATA_INICIO, TIPO_RESP, TIPO_RELAT, CRC, "
                        "UF_CRC) VALUES (2, 7, ?, 'CONTADOR GERAL', '111.444.777-35', '1234', "
                        "'RJ', '20000000', '21', '22334455', '2013-01-01', 'CONTADOR', "
                        "'ELABORADO', 'RJ-123456/O-7', 'RJ')"),
         {QStringLiteral("JOSÉ DA SILVA")});
    ana = responsavelPorFuncao(session.Conexao(), 2, QStringLiteral("CONTADOR"));
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->codigo, 7);
    EXPECT_EQ(ana->nome, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(ana->dataInicio, QDate(2013, 1, 1));
    EXPECT_EQ(ana->crc, QStringLiteral("RJ-123456/O-7"));
    // A second call leaves it alone.
    ASSERT_TRUE(garanteTabelaResponsaveis(session.Conexao(), &erro)) << erro.toStdString();
    EXPECT_TRUE(responsavelPorFuncao(session.Conexao(), 2, QStringLiteral("CONTADOR")));
}
