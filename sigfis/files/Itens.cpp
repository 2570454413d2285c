/*
 * Builds three catalogue files: revenue items, expense natures and resource sources. The revenue
 * and expense steps each keep a Relacionamentos in a shared_ptr captured by their lambda. They
 * load its list on the first row ("ESPREC" or "ESPDES") and check codes through linhaItem,
 * reporting misses with c.erro. The sources step only checks that each source has a TCE code.
 */
#include "sigfis/files/Itens.h"

#include "sigfis/Layout.h"
#include "sigfis/Relacionamentos.h"
#include "sigfis/files/Comum.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

using R = Regra;

// The columns locate() matches, in the order of the values linhaItem passes: the exercise as text,
// then the code.
const QString chaveAnoCodigo = QStringLiteral("ANO;CODIGO");

// Row of the loaded item list for the exercise and code; -1 when absent.
int linhaItem(const Relacionamentos &rel, const ContextoArquivo &c, const QString &codigo)
{
    return rel.dados().locate(chaveAnoCodigo, {QString::number(c.valores().exercicio), codigo});
}

} // namespace

const Layout &LayoutEspRec()
{
    // 75 columns, the last a one-character kind at 75. PassoEspRec sets only @TIPOITEM; @UG and
    // @ANO come from elsewhere.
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
    // 125 columns. The specification at 13 is the value PassoEspDesp looks up, not the row's
    // CATEC, which goes to column 5.
    static const Layout l{
        S("ESPDESP.TXT"),
        125,
        {{1, 4, R::Numero, S("@UG")},
         {5, 8, R::Numero, S("CATEC")},
         Restrito({13, 8, R::TextoLivre, S("@ESPECIFICACAO")}, Dominio::NaturezaDespesa),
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

QString SqlEspRec()
{
    // DISTINCT, so each code and mapping pair appears once; the one placeholder is the entity.
    return S(
        "SELECT DISTINCT A.CODRE as Cd_ItemReceitaGestor, B.NOMRE, A.COD_TCE as Cd_ItemReceita "
        "FROM RECDIS A INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND "
        "A.EMPRESA = ?");
}

PassoArquivo PassoEspRec(ContextoArquivo &c)
{
    const QString solucao = S("Menu Relacionamento > Receita Orçamentária");
    auto rel = std::make_shared<Relacionamentos>(c);
    // The load is checked on every row but happens only while the loaded type is not "ESPREC". The
    // shared_ptr lets copies of the lambda share one loaded list.
    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        if (rel->tipoCarregado() != QLatin1String("ESPREC"))
            rel->CARREGA_XML(S("ESPREC"));
        const QString local = q.text(QStringLiteral("CD_ITEMRECEITAGESTOR"));
        const QString codigoTCE = q.text(QStringLiteral("CD_ITEMRECEITA"));
        // The default kind "2" stays for a code with no mapping, one whose item is not listed, or
        // an item whose TIPO is not "1".
        QString tipo = S("2");
        if (codigoTCE.trimmed().isEmpty()) {
            c.erro(28, local, S("O Código não foi parametrizado."), solucao);
        } else {
            // The kind comes from the item of the code's first eight
            // characters; the code itself must be in the list as stored.
            const int item = linhaItem(*rel, c, SoNumeros(codigoTCE.left(8)));
            if (item >= 0 && rel->dados().text(item, QStringLiteral("TIPO")) == QLatin1String("1"))
                tipo = S("1");
            // A code whose first eight digits match but which is not itself listed still gets its
            // kind, and also an error.
            if (linhaItem(*rel, c, codigoTCE) < 0) {
                c.erro(28, codigoTCE, S("Código inválido (Item da Receita KELM: %1)").arg(local),
                       solucao);
            }
        }
        d.insert(S("@TIPOITEM"), tipo);
    };
    return {prepara, {}};
}

QString SqlEspDesp()
{
    return S("SELECT DISTINCT A.CATEC, B.NOME FROM DESDIS A INNER JOIN TABCATEC B ON A.CATEC = "
             "B.CATEC WHERE A.EMPRESA = ?");
}

PassoArquivo PassoEspDesp(ContextoArquivo &c)
{
    auto rel = std::make_shared<Relacionamentos>(c);
    const auto prepara = [=, &c](const db::Query &q, Derivados &d) {
        if (rel->tipoCarregado() != QLatin1String("ESPDES"))
            rel->CARREGA_XML(S("ESPDES"));
        const QString catec = q.text(QStringLiteral("CATEC"));
        // The specification is written to column 13 even when its lookup fails and an error is
        // reported.
        const QString especificacao = rel->BUSCA_ESPECIFICACAO(catec);
        if (linhaItem(*rel, c, SoNumeros(especificacao.left(8))) < 0) {
            c.erro(27, catec, S("CODIGO INVALIDO (%1)").arg(catec),
                   S("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - "
                     "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
        }
        d.insert(S("@ESPECIFICACAO"), especificacao);
    };
    return {prepara, {}};
}

QString SqlFonte()
{
    // No placeholder, so every source code is exported, not only the entity's.
    return S("SELECT * FROM FONCODIGO");
}

PassoArquivo PassoFonte(ContextoArquivo &c)
{
    // Nothing is derived: the row's columns fill the layout, and this lambda only reports a source
    // without a TCE code.
    const auto prepara = [=, &c](const db::Query &q, Derivados &) {
        // Any code that would leave the TCE field blank (NULL, empty, spaces
        // only, no digit) is a missing relationship.
        if (SoNumeros(q.text(QStringLiteral("FONCODIGOTCE"))).isEmpty()) {
            const QString local = q.text(QStringLiteral("FONCODIGO"));
            c.erro(32, local,
                   S("Não existe Relacionamento entre codigos do \"KELM\" com o \"SIGFIS\" "
                     "(Código: \"%1\")")
                       .arg(local),
                   S("Menu Relacionamento > Fontes de Recursos"));
        }
    };
    return {prepara, {}};
}

} // namespace tcerj::sigfis
