#include "sigfis/files/Itens.h"

#include "sigfis/Geracao.h"
#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

const QString chaveAnoCodigo = QStringLiteral("ANO;CODIGO");

// Row of the loaded item list for the exercise and code; -1 when absent.
int linhaItem(const Relacionamentos &rel, const Geracao &g, const QString &codigo)
{
    return rel.dados().locate(chaveAnoCodigo, {g.Mexer, codigo});
}

} // namespace

const Layout &LayoutEspRec()
{
    static const Layout l{S("ESPREC.TXT"),
                          75,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 8, R::Numero, S("CD_ITEMRECEITAGESTOR")},
                           {13, 50, R::Texto, S("NOMRE")},
                           {63, 8, R::TextoLivre, S("CD_ITEMRECEITA")},
                           {71, 4, R::Numero, S("@ANO")},
                           {75, 1, R::TextoLivre, S("@TIPOITEM")}}};
    return l;
}

const Layout &LayoutEspDesp()
{
    static const Layout l{S("ESPDESP.TXT"),
                          125,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 8, R::Numero, S("CATEC")},
                           {13, 8, R::TextoLivre, S("@ESPECIFICACAO")},
                           {21, 100, R::Texto, S("NOME")},
                           {121, 4, R::Numero, S("@ANO")},
                           {125, 1, R::Constante, S("1")}}};
    return l;
}

const Layout &LayoutFonte()
{
    static const Layout l{S("FONTE.TXT"),
                          96,
                          {{1, 4, R::Numero, S("@UG")},
                           {5, 4, R::Numero, S("FONCODIGOTCE")},
                           {9, 4, R::Numero, S("FONCODIGO")},
                           {13, 80, R::Texto, S("FONCODIGODESC")},
                           {93, 4, R::Numero, S("@ANO")}}};
    return l;
}

void GERA_ESPREC(Geracao &g)
{
    const QString solucao = S("Menu Relacionamento > Receita Orçamentária");
    Relacionamentos rel(g);
    const auto prepara = [&](const db::Query &q, Geracao::Derivados &d) {
        if (rel.tipoCarregado() != QLatin1String("ESPREC"))
            rel.CARREGA_XML(S("ESPREC"));
        const QString local = q.text(QStringLiteral("CD_ITEMRECEITAGESTOR"));
        const QString codigoTCE = q.text(QStringLiteral("CD_ITEMRECEITA"));
        QString tipo = S("2");
        if (codigoTCE.trimmed().isEmpty()) {
            g.ESCREVE_ERRO(28, local, S("O Código não foi parametrizado."), solucao);
            g.StatusArquivo = StatusComErros;
        } else {
            // The kind comes from the item of the code's first eight
            // characters; the code itself must be in the list as stored.
            const int item = linhaItem(rel, g, SoNumeros(codigoTCE.left(8)));
            if (item >= 0 && rel.dados().text(item, QStringLiteral("TIPO")) == QLatin1String("1"))
                tipo = S("1");
            if (linhaItem(rel, g, codigoTCE) < 0) {
                g.ESCREVE_ERRO(28, codigoTCE,
                               S("Código inválido (Item da Receita KELM: %1)").arg(local), solucao);
                g.StatusArquivo = StatusComErros;
            }
        }
        d.insert(S("@TIPOITEM"), tipo);
    };
    g.GeraArquivo(
        S("EspRec.txt"), LayoutEspRec(),
        S("SELECT DISTINCT A.CODRE as Cd_ItemReceitaGestor, B.NOMRE, A.COD_TCE as Cd_ItemReceita "
          "FROM RECDIS A INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND "
          "A.EMPRESA = ?"),
        {g.entrada().empresa.trimmed().toInt()}, prepara);
}

void GERA_ESPDESP(Geracao &g)
{
    Relacionamentos rel(g);
    const auto prepara = [&](const db::Query &q, Geracao::Derivados &d) {
        if (rel.tipoCarregado() != QLatin1String("ESPDES"))
            rel.CARREGA_XML(S("ESPDES"));
        const QString catec = q.text(QStringLiteral("CATEC"));
        const QString especificacao = rel.BUSCA_ESPECIFICACAO(catec);
        if (linhaItem(rel, g, SoNumeros(especificacao.left(8))) < 0) {
            g.ESCREVE_ERRO(27, catec, S("CODIGO INVALIDO (%1)").arg(catec),
                           S("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - "
                             "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
            g.StatusArquivo = StatusComErros;
        }
        d.insert(S("@ESPECIFICACAO"), especificacao);
    };
    g.GeraArquivo(
        S("EspDesp.txt"), LayoutEspDesp(),
        S("SELECT DISTINCT A.CATEC, B.NOME FROM DESDIS A INNER JOIN TABCATEC B ON A.CATEC = "
          "B.CATEC WHERE A.EMPRESA = ?"),
        {g.entrada().empresa.trimmed().toInt()}, prepara);
}

void GERA_FONTE(Geracao &g)
{
    const auto prepara = [&](const db::Query &q, Geracao::Derivados &) {
        // Any code that would leave the TCE field blank (NULL, empty, spaces
        // only, no digit) is a missing relationship.
        if (SoNumeros(q.text(QStringLiteral("FONCODIGOTCE"))).isEmpty()) {
            const QString local = q.text(QStringLiteral("FONCODIGO"));
            g.ESCREVE_ERRO(32, local,
                           S("Não existe Relacionamento entre codigos do \"KELM\" com o \"SIGFIS\" "
                             "(Código: \"%1\")")
                               .arg(local),
                           S("Menu Relacionamento > Fontes de Recursos"));
            g.StatusArquivo = StatusComErros;
        }
    };
    g.GeraArquivo(S("Fonte.txt"), LayoutFonte(), S("SELECT * FROM FONCODIGO"), {}, prepara);
}

} // namespace tcerj::sigfis
