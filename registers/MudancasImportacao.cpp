/*
 * Compares the court's code lists as read from the import folders before and after an import, and
 * counts the database relationships that hold codes those lists lack. leCodigosListas loads each
 * list file into a set of "year|code" entries, and comparaListas takes the set differences in both
 * directions. contaRelacionamentos runs one query per relationship window and tests every code it
 * returns against both snapshots. recontaRelacionamentos counts again but keeps the earlier
 * before-import figures. linhas renders the result as summary text. The caller reads `antes`
 * before the import writes the files and `depois` after it.
 */
#include "registers/MudancasImportacao.h"

#include "config/Database.h"
#include "datapacket/DataPacket.h"
#include "util/Texto.h"

#include <QFileInfo>

#include <algorithm>

namespace tcerj {

namespace {

// Joins year and code in each set entry; diferenca splits at its first occurrence, so everything
// after it is the code.
const QChar separador = u'|';

// For example, year "2015" and code "1.1.1" give "2015|1.1.1"; an empty year gives "|1.1.1".
QString entrada(const QString &ano, const QString &codigo)
{
    return ano + separador + codigo;
}

// Leaves `existe` false when the path is not a file, fails to load, or has no CODIGO column.
// Without an ANO column every code is filed under an empty year, so contem finds none of them for
// a non-empty exercise. Empty codes are skipped, and duplicates collapse in the set.
CodigosListas::Lista leLista(const QString &arquivo)
{
    CodigosListas::Lista lista;
    DataPacket dados;
    if (!QFileInfo(arquivo).isFile() || !dados.loadFromFile(arquivo) ||
        dados.fieldIndex(QStringLiteral("CODIGO")) < 0)
        return lista;
    lista.existe = true;
    const int ano = dados.fieldIndex(QStringLiteral("ANO"));
    const int codigo = dados.fieldIndex(QStringLiteral("CODIGO"));
    for (int r = 0; r < dados.rowCount(); ++r) {
        const QString c = dados.text(r, codigo);
        if (!c.isEmpty())
            lista.codigos.insert(entrada(ano < 0 ? QString() : dados.text(r, ano), c));
    }
    return lista;
}

// Codes of `a` missing from `b`, in code order, shown without the year of
// the exercise.
QStringList diferenca(const QSet<QString> &a, const QSet<QString> &b, const QString &exercicio)
{
    // The code comes first in the pair, so the sort orders by code and then by year.
    QList<QPair<QString, QString>> faltam; // code, year
    for (const QString &e : a) {
        if (b.contains(e))
            continue;
        // Every entry holds a separator because entrada always inserts one, so i is never -1 here.
        const qsizetype i = e.indexOf(separador);
        faltam.append({e.mid(i + 1), e.left(i)});
    }
    std::sort(faltam.begin(), faltam.end());
    QStringList r;
    for (const auto &[codigo, ano] : std::as_const(faltam))
        r << (ano == exercicio || ano.isEmpty() ? codigo : ano + u' ' + codigo);
    return r;
}

// One relationship window: the query that lists its typed codes and the imported list those codes
// must exist in.
struct Consulta {
    RelacionamentoImportado relacionamento;
    ListaImportada lista;
    const char *sql;
    bool soNumeros; // compared by its digits (the fund and item windows), or as typed (the chart)
};

// The rows each relationship window lists, with a code typed.
const Consulta consultas[] = {
    {RelacionamentoImportado::PlanoContas, ListaImportada::Plano,
     "SELECT CODIGO_TCE FROM CONPLA_TCE WHERE CODIGO_TCE IS NOT NULL AND CODIGO_TCE <> ''", false},
    {RelacionamentoImportado::FontesRecurso, ListaImportada::Fonte,
     "SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGOTCE IS NOT NULL AND FONCODIGOTCE <> ''",
     true},
    {RelacionamentoImportado::ReceitaOrcamentaria, ListaImportada::Receita,
     "SELECT RECDIS.COD_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE "
     "RECDIS.EXTRA = 'N' AND RECDIS.COD_TCE IS NOT NULL AND RECDIS.COD_TCE <> ''",
     true},
};

} // namespace

// Plano, and any value outside the enum, falls through to the name after the switch.
QString nomeLista(ListaImportada lista)
{
    switch (lista) {
    case ListaImportada::Receita:
        return QStringLiteral("Especificação da Receita");
    case ListaImportada::Despesa:
        return QStringLiteral("Especificação da Despesa");
    case ListaImportada::Fonte:
        return QStringLiteral("Fonte de Recurso");
    case ListaImportada::Plano:
        break;
    }
    return QStringLiteral("Plano de Contas do TCE");
}

// ReceitaOrcamentaria, and any value outside the enum, falls through to the name after the switch.
QString nomeRelacionamento(RelacionamentoImportado relacionamento)
{
    switch (relacionamento) {
    case RelacionamentoImportado::PlanoContas:
        return QStringLiteral("Plano de Contas");
    case RelacionamentoImportado::FontesRecurso:
        return QStringLiteral("Fontes de Recursos");
    case RelacionamentoImportado::ReceitaOrcamentaria:
        break;
    }
    return QStringLiteral("Receitas Orçamentárias");
}

// Matches on year and code together, so a code listed only under another year counts as missing.
bool CodigosListas::Lista::contem(const QString &exercicio, const QString &codigo) const
{
    return codigos.contains(entrada(exercicio, codigo));
}

CodigosListas leCodigosListas(const QString &pastaTabelas, const QString &pastaDados)
{
    CodigosListas c;
    // Each slot is indexed by the enum's value. The chart comes from the data folder and the other
    // three lists from the tables folder.
    c.listas[size_t(ListaImportada::Receita)] =
        leLista(ArquivoNaPasta(pastaTabelas, arquivos::especificacaoReceita));
    c.listas[size_t(ListaImportada::Despesa)] =
        leLista(ArquivoNaPasta(pastaTabelas, arquivos::especificacaoDespesa));
    c.listas[size_t(ListaImportada::Fonte)] =
        leLista(ArquivoNaPasta(pastaTabelas, arquivos::fonteRecurso));
    c.listas[size_t(ListaImportada::Plano)] =
        leLista(ArquivoNaPasta(pastaDados, arquivos::planoContas));
    return c;
}

MudancasImportacao comparaListas(const CodigosListas &antes, const CodigosListas &depois,
                                 const QString &exercicio)
{
    MudancasImportacao m;
    // Codes in `depois` but not in `antes` are incluidos, and the reverse are excluidos. A list
    // missing on one side has an empty set, so all its codes appear as added or removed.
    for (int i = 0; i < numeroListasImportadas; ++i) {
        const auto lista = ListaImportada(i);
        m.listas.push_back({lista,
                            diferenca(depois[lista].codigos, antes[lista].codigos, exercicio),
                            diferenca(antes[lista].codigos, depois[lista].codigos, exercicio)});
    }
    return m;
}

bool contaRelacionamentos(MudancasImportacao &mudancas, const QSqlDatabase &database,
                          const QString &exercicio, const CodigosListas &antes,
                          const CodigosListas &depois, QString *erro)
{
    // Counts are built locally and moved in only after every statement succeeds, so a failing
    // query leaves `mudancas` as it was.
    std::vector<MudancasImportacao::Relacionamento> contados;
    for (const Consulta &c : consultas) {
        db::Query q(database);
        if (!q.exec(QString::fromLatin1(c.sql))) {
            if (erro)
                *erro = q.errorString();
            return false;
        }
        const CodigosListas::Lista &de = antes[c.lista];
        const CodigosListas::Lista &para = depois[c.lista];
        // -1 marks a side whose list file was missing. That counter is never incremented, so it
        // stays -1.
        MudancasImportacao::Relacionamento r{c.relacionamento, de.existe ? 0 : -1,
                                             para.existe ? 0 : -1};
        while (q.next()) {
            const QString texto = q.text(0);
            // Fund and revenue codes are reduced to their digits before lookup; chart codes are
            // compared exactly as stored.
            const QString codigo = c.soNumeros ? SoNumeros(texto) : texto;
            // A row adds to each side whose list lacks its code for the exercise. For example, a
            // code absent before but present after adds 1 to antes and 0 to depois.
            if (de.existe && !de.contem(exercicio, codigo))
                ++r.antes;
            if (para.existe && !para.contem(exercicio, codigo))
                ++r.depois;
        }
        contados.push_back(r);
    }
    mudancas.relacionamentos = std::move(contados);
    // An empty reason marks the relationships as counted, which linhas relies on.
    mudancas.semRelacionamentos.clear();
    return true;
}

bool recontaRelacionamentos(MudancasImportacao &mudancas, const QSqlDatabase &database,
                            const QString &exercicio, const CodigosListas &antes,
                            const CodigosListas &depois, QString *erro)
{
    // The previous counts are copied before contaRelacionamentos replaces them. Their antes values
    // are put back by relationship kind, so only depois reflects the new query.
    const std::vector<MudancasImportacao::Relacionamento> contados = mudancas.relacionamentos;
    if (!contaRelacionamentos(mudancas, database, exercicio, antes, depois, erro))
        return false;
    for (MudancasImportacao::Relacionamento &r : mudancas.relacionamentos) {
        for (const MudancasImportacao::Relacionamento &c : contados) {
            if (c.relacionamento == r.relacionamento)
                r.antes = c.antes;
        }
    }
    return true;
}

int MudancasImportacao::invalidos(RelacionamentoImportado relacionamento) const
{
    for (const Relacionamento &r : relacionamentos) {
        if (r.relacionamento == relacionamento)
            return std::max(r.depois, 0);
    }
    return 0;
}

QStringList MudancasImportacao::linhas(int maxCodigos) const
{
    QStringList r;
    // A negative maxCodigos shows every code. For example, 13 codes with a limit of 10 list the
    // first 10 and then " e mais 3".
    const auto codigos = [&](const QString &rotulo, const QStringList &lista) {
        if (lista.isEmpty())
            return;
        const qsizetype mostrados = maxCodigos < 0 ? lista.size() : qMin(lista.size(), maxCodigos);
        QString linha = QStringLiteral("  ") + rotulo + QStringLiteral(": ") +
                        lista.mid(0, mostrados).join(QStringLiteral(", "));
        if (mostrados < lista.size())
            linha += QStringLiteral(" e mais %1").arg(lista.size() - mostrados);
        r << linha;
    };
    for (const Lista &l : listas) {
        r << QStringLiteral("%1: %2 código(s) incluído(s), %3 excluído(s)")
                 .arg(nomeLista(l.lista))
                 .arg(l.incluidos.size())
                 .arg(l.excluidos.size());
        codigos(QStringLiteral("incluídos"), l.incluidos);
        codigos(QStringLiteral("excluídos"), l.excluidos);
    }
    // When the relationships were not counted, the reason replaces all relationship lines.
    if (!semRelacionamentos.isEmpty()) {
        r << QStringLiteral("Relacionamentos não verificados: ") + semRelacionamentos;
        return r;
    }
    if (relacionamentos.empty())
        return r;
    r << QStringLiteral("Relacionamentos com código que não existe nas listas:");
    for (const Relacionamento &rel : relacionamentos) {
        QString linha =
            QStringLiteral("  ") + nomeRelacionamento(rel.relacionamento) + QStringLiteral(": ");
        // A missing after-list is reported as not found; the before figure is added only when it
        // was counted.
        if (rel.depois < 0) {
            r << linha + QStringLiteral("lista não encontrada");
            continue;
        }
        linha += QString::number(rel.depois);
        if (rel.antes >= 0)
            linha += QStringLiteral(" (antes da importação: %1)").arg(rel.antes);
        r << linha;
    }
    return r;
}

} // namespace tcerj
