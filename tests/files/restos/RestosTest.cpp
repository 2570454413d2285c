#include "support/Execucao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Restos.h"

#include <QDir>
#include <QFileInfo>

using namespace tcerj;
using namespace tcerj::sigfis;
using namespace tcerj::test;

namespace {

const char *const zeros = "0000000000000000";

// A RESTOSAP record of the sample's management unit.
QString restos(const char *ano, const char *empenho, const char *unidade, const char *orgao,
               const char *data, const char *anoMes, const char *tipo, const char *processado,
               const char *naoProcessado)
{
    return u("1701") + u(ano) + u(empenho).rightJustified(10) + u(unidade) + u(orgao) + u(data) +
           u(anoMes) + u(tipo) + u(processado) + u(naoProcessado);
}

class RestosTest : public test::ExecucaoTest {
protected:
    RestosTest() : ExecucaoTest(amostraCom({u("sample-2013-restos.sql")})) {}
};

} // namespace

TEST_F(RestosTest, CancellationsAndPaymentsOfTheMonth)
{
    const auto g = roda({u("RESTOSAP.TXT")});
    // The Chamber's commitment, the record on another account and the
    // movements of February and April give no line.
    const QStringList esperadas{
        // A processed cancellation of a renumbered unit: the former unit
        // gives unit and organ; the month is the cancellation's.
        restos("2013", "1503", "0201", "0201", "28032013", "201303", "C", "-000000000002000",
               zeros),
        restos("2013", "1502", "0205", "0205", "15032013", "201303", "C", zeros,
               "-000000000005000"),
        // Payments carry the year and month of the commitment paid.
        restos("2012", "1503", "0201", "0201", "25032013", "201209", "P", "0000000000048000",
               zeros),
        // Two payments of the same day summed.
        restos("2012", "1501", "0202", "0202", "12032013", "201206", "P", "0000000000030000",
               zeros),
        // A record without entity on an unregistered unit: unit and organ blank.
        restos("2012", "1504", "    ", "    ", "08032013", "201212", "P", zeros,
               "0000000000007500"),
        restos("2011", "1502", "0205", "0205", "20032013", "201111", "P", zeros,
               "0000000000012550"),
    };
    const QStringList linhas = registros(*g, u("Restosap.txt"));
    EXPECT_EQ(linhas, esperadas);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 73) << l.toStdString();
    EXPECT_TRUE(errosDe(*g, u("Restosap.txt")).empty());
    EXPECT_EQ(statusDe(*g, u("Restosap.txt")), StatusGerado);
}

TEST_F(RestosTest, ExercisesUpTo2008HaveNoFile)
{
    const struct {
        const char *exercicio;
        bool listado;
    } casos[] = {{"2008", false}, {"2007", false}, {"2009", true}};
    for (const auto &c : casos) {
        const auto g = roda({u("RESTOSAP.TXT")}, u(c.exercicio));
        bool listado = false;
        for (const LinhaStatus &l : g->linhasStatus())
            listado = listado || l.arquivo == u("Restosap.txt");
        EXPECT_EQ(listado, c.listado) << c.exercicio;
        if (!c.listado) {
            EXPECT_FALSE(QFileInfo::exists(QDir(g->caminhoArquivos()).filePath(u("Restosap.txt"))))
                << c.exercicio;
        }
    }
}
