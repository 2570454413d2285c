/*
 * Loads and saves the generator's remembered inputs in an INI section, turns them into a run's
 * inputs, and looks up an entity and a destination unit in the database. Booleans are read
 * leniently but always written as "True" or "False", and the month is kept as the 0-based index of
 * the month box. The lookups give nothing when the entity code is not a whole number.
 */
#include "sigfis/Parametros.h"

#include "config/Configuracoes.h"
#include "config/Database.h"
#include "config/IniFile.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

// Trimmed and upper-cased: "true", " 1 " and "-1" give true; "false" and "0" give false; anything
// else, including a missing key, gives `padrao`.
bool leBooleano(const QString &texto, bool padrao)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String("-1"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("0"))
        return false;
    return padrao;
}

// These spellings are ones leBooleano reads back, so a save followed by a load keeps every flag.
QString booleano(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

ParametrosGeracao LeParametros(const QString &arquivo)
{
    const IniFile ini(arquivo);
    auto v = [&](const char *chave, const QString &padrao = QString()) {
        return ini.value(configuracao::secaoParametros, QString::fromLatin1(chave), padrao);
    };
    ParametrosGeracao p;
    p.nome = v("NOME");
    p.cpf = v("CPF");
    p.data = v("DATA");
    p.caminho = v("CAMINHO");
    p.unidade = v("UNIDADE");
    p.codEnt = v("COD_ENT");
    p.nomeEnt = v("NOME_ENT");
    bool ok = false;
    // A missing key reads as "-1"; a non-number or an index outside 0..11 becomes -1, so "12"
    // gives -1 and "3" gives 3.
    const int mes = v("COMBOMES", QStringLiteral("-1")).toInt(&ok);
    p.comboMes = ok && mes >= 0 && mes < 12 ? mes : -1;
    p.codDestino = v("COD_DESTINO");
    p.nomeDestino = v("NOME_DESTINO");
    // Defaults for missing keys: CHEIO false, RELACIONA and CONTACONTMES true.
    p.cheio = leBooleano(v("CHEIO"), false);
    p.relaciona = leBooleano(v("RELACIONA"), true);
    p.contaContMes = leBooleano(v("CONTACONTMES"), true);
    return p;
}

// Every key is written, so a load followed by a save fills missing keys with their defaults.
bool GRAVA_PARAMETROS(const QString &arquivo, const ParametrosGeracao &p, QString *erro)
{
    IniFile ini(arquivo);
    auto w = [&](const char *chave, const QString &valor) {
        ini.setValue(configuracao::secaoParametros, QString::fromLatin1(chave), valor);
    };
    w("NOME", p.nome);
    w("CPF", p.cpf);
    w("DATA", p.data);
    w("CAMINHO", p.caminho);
    w("UNIDADE", p.unidade);
    w("COD_ENT", p.codEnt);
    w("NOME_ENT", p.nomeEnt);
    w("COMBOMES", QString::number(p.comboMes));
    w("COD_DESTINO", p.codDestino);
    w("NOME_DESTINO", p.nomeDestino);
    w("CHEIO", booleano(p.cheio));
    w("RELACIONA", booleano(p.relaciona));
    w("CONTACONTMES", booleano(p.contaContMes));
    return ini.save(erro);
}

EntradaGeracao EntradaDe(const ParametrosGeracao &p)
{
    EntradaGeracao e;
    // Box index to calendar month: index 0 gives 1, 11 gives 12, and no choice (-1) gives 0.
    e.mes = p.comboMes >= 0 ? p.comboMes + 1 : 0;
    e.empresa = p.codEnt;
    e.nomeEmpresa = p.nomeEnt;
    e.destino = p.codDestino;
    e.nomeDestino = p.nomeDestino;
    e.unidadeGestora = p.unidade;
    e.nome = p.nome;
    e.cpf = p.cpf;
    e.dataMandato = p.data;
    e.pasta = p.caminho;
    e.relaciona = p.relaciona;
    e.somentePreenchidos = p.cheio;
    e.contaContMes = p.contaContMes;
    return e;
}

std::optional<Entidade> BuscaEmpresa(const QSqlDatabase &db, const QString &codigo, QString *falha)
{
    if (falha)
        falha->clear();
    // A non-numeric code returns nothing with `falha` left empty, so the caller can tell it apart
    // from a database failure.
    if (!db::isWholeNumber(codigo))
        return std::nullopt;
    return leEntidade(db, codigo.trimmed().toInt(), falha);
}

std::optional<QString> BuscaDestino(const QSqlDatabase &db, const QString &empresa,
                                    const QString &destino)
{
    if (!db::isWholeNumber(empresa))
        return std::nullopt;
    // The entity code is trimmed and bound as a number, while the destination code is bound as the
    // text given.
    db::Query q(db);
    if (!q.first(QStringLiteral(
                     "select cod, desti, empresa from destino where empresa = ? and Cod = ? "),
                 {empresa.trimmed().toInt(), destino}))
        return std::nullopt;
    return q.text(QStringLiteral("DESTI")).trimmed();
}

QString AvisoUnidadeGestora()
{
    return QStringLiteral(
        "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
        "Estão Corretos e de Acordo Com os Códigos do S I G F I S!\r\r"
        "Para isso Utilize o Menu:\r   > Relacionamento\r   >> Entidades Contábeis (KELM - "
        "SIGFIS)");
}

} // namespace tcerj::sigfis
