/*
 * Tests the DISPENSA export, which writes one 450-wide line per supplier of each process. The
 * lines are drawn from three sources listed in the expected table: the purchases module, the
 * DISPINEX register and commitments without bid. BaseLegalDispensa is tested on its own. The
 * fixture tests load the bids and dispensas samples, run the export with roda and find lines with
 * the linha helper, so line order never matters. Settings in entrada and changes to the database,
 * such as dropped tables or a stored basis, are made before roda so that the run sees them.
 */
#include "support/Execucao.h"

#include "registers/DispensaInexig.h"
#include "registers/LicitacaoDispensa.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Dispensa.h"

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

// Results are read back under this name, while the run is asked for DISPENSA.TXT.
const QString arquivo = u("Dispensa.TXT");
// This is the shared start of every check's solution text; two messages append a further
// instruction to it.
const QString solucaoFornecedor =
    u("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES");

class DispensaTest : public test::ExecucaoTest {
protected:
    DispensaTest()
        : ExecucaoTest(
              amostraCom({u("sample-2013-licitacoes.sql"), u("sample-2013-dispensas.sql")}))
    {}

    // The line of a process and supplier document (positions 5 and 29).
    static QString linha(const QStringList &linhas, const char *numdisp, const QString &documento)
    {
        // Returns an empty string when no line matches. The callers' 450-width assertion then
        // fails for a missing line instead of checking fields of nothing.
        for (const QString &l : linhas)
            if (campo(l, 5, 16) == comBrancos(numdisp, 16) && campo(l, 29, 14) == documento)
                return l;
        return QString();
    }
};

} // namespace

TEST(Dispensa, LegalBasisByOrigin)
{
    // Each case gives the stored basis text, the source it comes from, and the code expected in
    // the file.
    const struct {
        const char *base, *origem, *esperado;
    } casos[] = {
        {"29 - INEXIGIVEL, ART. 25, INCISO I,", "DISPINEX", "25I"},
        {"02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93\t", "CADLIC", "24II"},
        {"26 - DISPENSAVEL, ART. 17", "DISPINEX", ""}, // not a code of the court's table
        {"25I", "DESPES", "25I"},                      // a commitment's text as stored
        {"24I", "DESPES  ", "24I"},
        {"24II", "CADLIC", "24XXIV"}, // read as a code
        {"", "CADLIC", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BaseLegalDispensa(u(c.base), u(c.origem)).toString(), u(c.esperado)) << c.base;
}

TEST_F(DispensaTest, OneLinePerSupplierOfTheThreeSources)
{
    // The mandate date is printed at position 177 as 01012013; the later test that does not set it
    // gets blanks there.
    entrada.dataMandato = u("01/01/2013");
    const auto g = roda({u("DISPENSA.TXT")});
    const QStringList linhas = registros(*g, arquivo);
    // On failure all lines are printed, to show which source added or lost one.
    ASSERT_EQ(linhas.size(), 8) << linhas.join(u("\n")).toStdString();

    const struct {
        const char *numdisp;
        QString documento;
        const char *publicacao, *veiculo, *responsavel, *objeto, *valor, *base, *anomes,
            *modalidade, *nome, *ratificacao, *tipo;
    } esperados[] = {
        // purchases module: basis only in INCISO_TCE; from the commitment
        {"005/2013", cpfFornecedor2, "        ", "", "52998224725", "Papel para o gabinete",
         "0000000000009500", "24II", "201303", "5", "JOSÉ CARLOS DA SILVA", "13032013", "1"},
        {"006/2013", cnpjFornecedor1, "15032013", "DIÁRIO OFICIAL DO MUNICÍPIO", "52998224725",
         "Show artístico da festa do padroeiro", "0000000004200000", "25I", "201303", "6",
         "PAPELARIA CENTRAL LTDA", "19032013", "2"},
        {"006/2013", cnpjFornecedor3, "15032013", "DIÁRIO OFICIAL DO MUNICÍPIO", "52998224725",
         "Show artístico da festa do padroeiro", "0000000004200000", "25I", "201303", "6",
         "CONSTRUTORA SERRA AZUL S/A", "19032013", "2"},
        // the register
        {"0003/13", cnpjFornecedor1, "08032013", "DIÁRIO OFICIAL DO MUNICÍPIO", "39053344705",
         "Aquisição de gêneros alimentícios para a creche", "0000000000780000", "24I", "201303",
         "5", "PAPELARIA CENTRAL LTDA", "07032013", "2"},
        {"0003/13", brancos(14), "08032013", "DIÁRIO OFICIAL DO MUNICÍPIO", "39053344705",
         "Aquisição de gêneros alimentícios para a creche", "0000000000780000", "24I", "201303",
         "5", "MARIA D'ÁVILA SANTOS", "07032013", "1"},
        {"0004/13", cpfFornecedor2, "        ", "", "", "Licença de uso do sistema de protocolo",
         "0000000001500000", "25I", "201303", "6", "JOSÉ CARLOS DA SILVA", "21032013", "1"},
        // commitments without bid: the line break of the description goes
        {"0070/2013", cpfFornecedor2, "04032013", "", "52998224725",
         "FOLHA DE PAGAMENTODO MÊS DE MARÇO", "0000000001250000", "24II", "201303", "5",
         "JOSÉ CARLOS DA SILVA", "04032013", "1"},
        {"0077/2013", brancos(14), "        ", "", "52998224725", "DIÁRIAS", "0000000000050000",
         "25I", "201303", "6", "MARIA D'ÁVILA SANTOS", "20032013", "1"},
    };
    // Each expected line is found by process number and supplier document; the two 0003/13 lines
    // differ only by supplier.
    for (const auto &e : esperados) {
        const QString l = linha(linhas, e.numdisp, e.documento);
        SCOPED_TRACE(std::string(e.numdisp) + " " + e.documento.toStdString());
        // A missing line comes back empty from linha and stops this case here.
        ASSERT_EQ(l.size(), 450);
        EXPECT_EQ(campo(l, 1, 4), u("1701"));
        EXPECT_EQ(campo(l, 21, 8), u(e.publicacao));
        EXPECT_EQ(campo(l, 43, 120), comBrancos(e.veiculo, 120));
        EXPECT_EQ(campo(l, 163, 14), comBrancos(e.responsavel, 14));
        EXPECT_EQ(campo(l, 177, 8), u("01012013"));
        EXPECT_EQ(campo(l, 185, 28), u("1") + brancos(27));
        EXPECT_EQ(campo(l, 213, 100), comBrancos(e.objeto, 100));
        EXPECT_EQ(campo(l, 313, 16), u(e.valor));
        EXPECT_EQ(campo(l, 329, 16), comBrancos(e.base, 16));
        EXPECT_EQ(campo(l, 345, 30), brancos(30));
        EXPECT_EQ(campo(l, 375, 6), u(e.anomes));
        // The modality is one digit followed by a space in a 2-wide field.
        EXPECT_EQ(campo(l, 381, 2), u(e.modalidade) + u(" "));
        EXPECT_EQ(campo(l, 383, 50), comBrancos(e.nome, 50));
        EXPECT_EQ(campo(l, 433, 1), u("5"));
        // The ratification date fills both halves of the 16-character field.
        EXPECT_EQ(campo(l, 434, 16), u(e.ratificacao) + u(e.ratificacao));
        // The last character is 2 on the lines with cnpjFornecedor documents and 1 on the others,
        // blank documents included.
        EXPECT_EQ(campo(l, 450, 1), u(e.tipo));
    }
    // The annulment, the extra-budgetary commitment, February, the process
    // not adjudicated and April's purchase give no line.
}

TEST_F(DispensaTest, SupplierAndOfficerChecks)
{
    const auto g = roda({u("DISPENSA.TXT")});
    const auto erros = errosDe(*g, arquivo);
    std::vector<std::pair<QString, QString>> achados;
    // Every error must come from check 19. The solution text depends on which of the three kinds
    // of message was raised.
    for (const auto &e : erros) {
        EXPECT_EQ(e.seq, 19);
        achados.emplace_back(e.id, e.erro);
        if (e.erro.startsWith(u("CPF/CNPJ VAZIO OU FORNECEDOR")))
            EXPECT_EQ(e.solucao, solucaoFornecedor + u(" OU INFORME FORNECEDOR PARA A LICITAÇÃO."));
        else if (e.erro.startsWith(u("CPF/CNPJ VAZIO OU PARECER")))
            EXPECT_EQ(e.solucao,
                      solucaoFornecedor + u(" OU INFORME O CPF DO PARECER PARA A LICITAÇÃO."));
        else
            EXPECT_EQ(e.solucao, solucaoFornecedor);
    }
    const std::vector<std::pair<QString, QString>> esperados = {
        {u("006/2013"), u("CPF/CNPJ INVALIDO (COD. 3)")},
        {u("0003/13"), u("CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO NA LICITAÇÃO (COD. 5)")},
        {u("0004/13"), u("CPF/CNPJ VAZIO OU PARECER NÃO INFORMADO NA LICITAÇÃO (COD. 2)")},
        {u("0077/2013"), u("CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO NA LICITAÇÃO (COD. 5)")},
    };
    // Found errors are matched in any order, and the size check below rules out any extra one.
    for (const auto &e : esperados)
        EXPECT_NE(std::find(achados.begin(), achados.end(), e), achados.end())
            << e.first.toStdString() << " " << e.second.toStdString();
    EXPECT_EQ(achados.size(), esperados.size());
    EXPECT_EQ(statusDe(*g, arquivo), StatusComErros);
}

TEST_F(DispensaTest, WithoutMandateDateAndWithoutTheRegisterTables)
{
    // A database where the register was never opened has no DISPINEX: the
    // other two sources are still written.
    executa(u("DROP TABLE CERTDISP"));
    executa(u("DROP TABLE PARTDISP"));
    executa(u("DROP TABLE DISPINEX"));
    const auto g = roda({u("DISPENSA.TXT")});
    const QStringList linhas = registros(*g, arquivo);
    // Eight lines minus the three register lines (0003/13 twice and 0004/13) leave five.
    ASSERT_EQ(linhas.size(), 5);
    for (const QString &l : linhas) {
        EXPECT_NE(campo(l, 5, 4), u("0003"));
        // This test sets no dataMandato, so the mandate date field is blank.
        EXPECT_EQ(campo(l, 177, 8), brancos(8));
    }
}

TEST_F(DispensaTest, NoPurchaseInTheMonthLeavesNoFile)
{
    // May has no purchase in the sample; status SemDados marks that no file was written.
    entrada.mes = 5;
    const auto g = roda({u("DISPENSA.TXT")});
    EXPECT_TRUE(registros(*g, arquivo).isEmpty());
    EXPECT_EQ(statusDe(*g, arquivo), StatusSemDados);
}

TEST_F(DispensaTest, LegalBasisChosenInTheWindowOfThePurchasesModule)
{
    // 005/2013 has no commitment: the basis chosen for it is converted.
    QString erro;
    // Stores the 28th entry of basesLegais() for key 6 before the run; erro receives the message
    // if the write fails.
    ASSERT_TRUE(gravaIncisoTce(sessao->conexao(), 6, basesLegais().at(27), &erro))
        << erro.toStdString();
    const auto g = roda({u("DISPENSA.TXT")});
    const QString l = linha(registros(*g, arquivo), "005/2013", cpfFornecedor2);
    ASSERT_EQ(l.size(), 450);
    // Without the stored choice, this line gives 24II, as in the main test.
    EXPECT_EQ(campo(l, 329, 16), comBrancos("25I", 16));
}
