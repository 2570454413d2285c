/*
 * Wraps a TabelaEdicao over the RECDIS allocations joined with RECTAB names, plus a ListaTCE read
 * from the court's revenue list. The table's edit rules (setRegra) constrain what may be typed
 * into COD_TCE and EXP_TCE. The usual order is: carregaLista, then abre or aplica to fill the
 * rows. The row queries (codigoFaltando, descricaoTce, the F2 texts) then read those rows against
 * the list. Edits go through defineCodigo or marcaTodos and reach the database through salva.
 */
#include "relations/ReceitaOrcamentaria.h"

#include "config/Database.h"
#include "util/Messages.h"
#include "util/Texto.h"

namespace tcerj {

namespace {

const QString campoCodigo = QStringLiteral("COD_TCE");
const QString campoExporta = QStringLiteral("EXP_TCE");

} // namespace

ReceitaOrcamentaria::ReceitaOrcamentaria()
    : tabela_(QStringLiteral("RECDIS"), QStringLiteral("FICHA"),
              {{campoCodigo, campoCodigo, true},
               {QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, Qt::AlignCenter},
               {QStringLiteral("CODRE"), QStringLiteral("CODRE")},
               {QStringLiteral("NOMRE"), QStringLiteral("NOMRE")},
               {QStringLiteral("BALCO"), QStringLiteral("BALCO"), false, Qt::AlignCenter},
               {campoExporta, campoExporta, true, Qt::AlignCenter}})
{
    // COD_TCE holds at most 18 characters; a longer text is refused rather than cut.
    tabela_.setRegra(campoCodigo, [](const QVariant &digitado) -> std::optional<QVariant> {
        // Surrounding spaces are dropped before the length check, so only the trimmed text must
        // fit the 18 characters. A blank entry becomes null.
        const QString t = digitado.toString().trimmed();
        if (t.size() > 18)
            return std::nullopt;
        return t.isEmpty() ? QVariant() : QVariant(t);
    });
    tabela_.setRegra(campoExporta, [](const QVariant &digitado) -> std::optional<QVariant> {
        // EXP_TCE is matched upper-cased: " s " is stored as "S", "x" is refused, and a blank
        // entry becomes null.
        const QString t = digitado.toString().trimmed().toUpper();
        if (t.isEmpty())
            return QVariant();
        if (t != QStringLiteral("S") && t != QStringLiteral("N"))
            return std::nullopt;
        return QVariant(t);
    });
}

void ReceitaOrcamentaria::carregaLista(const QString &exercicio, const QString &pastaTD)
{
    lista_.carrega(arquivoLista(), exercicio, pastaTD);
    if (!lista_.existe())
        messages().information(
            QStringLiteral("Tabdef está desatualizado! Atualize o Modulo \"Definição das "
                           "Tabelas\"!\rO seguinte erro ocorreu: Arquivo XML não Encontrado"),
            QStringLiteral("Atenção"));
}

QStringList ReceitaOrcamentaria::entidades(const QSqlDatabase &database, QString *erro)
{
    // The consolidated item is always first. If the query fails, the list holds only that item and
    // *erro holds the reason.
    QStringList itens{consolidado()};
    db::Query q(database);
    if (!q.exec(QStringLiteral("SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(2))||CAST(' - ' AS "
                               "VARCHAR(5))||CAST(TABEMPRESA.NOME AS VARCHAR(80))) ENTIDADE FROM "
                               "TABEMPRESA ORDER BY NOME"))) {
        if (erro)
            *erro = q.errorString();
        return itens;
    }
    while (q.next())
        itens << q.text(0).trimmed();
    return itens;
}

bool ReceitaOrcamentaria::abreDaEntidade(const QSqlDatabase &database, int entidade, QString *erro)
{
    QString sql = QStringLiteral(
        "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO, "
        "RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
        "WHERE RECDIS.EXTRA='N' ");
    QVariantList valores;
    // Only a positive entity adds the EMPRESA condition and its bound value. Zero or less loads
    // every entity's non-extra allocations.
    if (entidade > 0) {
        sql += QStringLiteral(" AND RECDIS.EMPRESA = ? ");
        valores << entidade;
    }
    sql += QStringLiteral(" ORDER BY RECDIS.FICHA");
    return tabela_.carrega(database, sql, valores, erro);
}

bool ReceitaOrcamentaria::abre(const QSqlDatabase &database, QString *erro)
{
    return abreDaEntidade(database, 0, erro);
}

bool ReceitaOrcamentaria::aplica(const QSqlDatabase &database, const QString &item, QString *erro)
{
    if (item.trimmed().isEmpty()) {
        messages().information(QStringLiteral("Selecione uma Entidade ..."),
                               QStringLiteral("ATENÇÃO"));
        return false;
    }
    int entidade = 0;
    // The entity number is the text before the first " - ": "12 - PREFEITURA" gives 12. Without a
    // separator the whole item is converted, and a non-number gives 0, which loads every entity.
    if (item != consolidado()) {
        const qsizetype separador = item.indexOf(QStringLiteral(" - "));
        entidade = item.left(separador < 0 ? item.size() : separador).trimmed().toInt();
    }
    return abreDaEntidade(database, entidade, erro);
}

QString ReceitaOrcamentaria::contagem(int mostradas) const
{
    // A negative count, the default, means "all loaded rows".
    return QString::number(mostradas < 0 ? tabela_.rowCount() : mostradas) +
           QStringLiteral(" Registro Encontrados...");
}

bool ReceitaOrcamentaria::codigoFaltando(int linha) const
{
    const QString codigo = tabela_.texto(linha, campoCodigo);
    if (codigo.isEmpty())
        return true;
    // An empty code always counts as missing. A non-empty code counts as missing only when the
    // list exists and lacks the code passed through SoNumeros, so without a list only blank codes
    // are flagged.
    return lista_.existe() && lista_.linhaDoCodigo(SoNumeros(codigo)) < 0;
}

bool ReceitaOrcamentaria::codigoInexistente(int linha) const
{
    const QString codigo = tabela_.texto(linha, campoCodigo);
    // Unlike codigoFaltando, a blank code is not reported here.
    return !codigo.isEmpty() && lista_.existe() && lista_.linhaDoCodigo(SoNumeros(codigo)) < 0;
}

QString ReceitaOrcamentaria::descricaoTce(int linha) const
{
    const QString codigo = tabela_.texto(linha, campoCodigo);
    const QString descricao = lista_.descricao(SoNumeros(codigo));
    // A code with no description in the list gives an empty strip, not the code alone.
    if (descricao.isEmpty())
        return QString();
    return QString(17, u' ') + codigo + QStringLiteral("  ") + descricao;
}

QString ReceitaOrcamentaria::tituloPesquisa(int linha) const
{
    return tabela_.texto(linha, QStringLiteral("CODRE")) + QStringLiteral("  -  ") +
           tabela_.texto(linha, QStringLiteral("NOMRE"));
}

QString ReceitaOrcamentaria::textoPesquisa(int linha) const
{
    // The search starts from the first four characters of CODRE, for example "1112.01" → "1112". A
    // shorter code is taken whole.
    return tabela_.texto(linha, QStringLiteral("CODRE")).left(4);
}

bool ReceitaOrcamentaria::defineCodigo(int linha, const QString &codigo)
{
    return tabela_.altera(linha, campoCodigo, codigo);
}

bool ReceitaOrcamentaria::marcaTodos(const QSqlDatabase &database, bool marcar)
{
    const QString valor = marcar ? QStringLiteral("S") : QStringLiteral("N");
    // Marks every row currently loaded, that is only the entity chosen last, then saves them all
    // together.
    for (int linha = 0; linha < tabela_.rowCount(); ++linha)
        tabela_.altera(linha, campoExporta, valor);
    return salva(database);
}

bool ReceitaOrcamentaria::salva(const QSqlDatabase &database)
{
    return salvaTabela(tabela_, database, QStringLiteral("Informações Salvas Com Sucesso!"));
}

} // namespace tcerj
