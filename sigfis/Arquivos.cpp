/*
 * Builds the table of files once, from LinhasArquivos, and answers lookups over it. The parameter
 * helpers turn the run values into the values bound to each file's statement, in the order of its
 * placeholders.
 */
#include "sigfis/Arquivos.h"

#include "sigfis/Layout.h"
#include "util/Texto.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tcerj::sigfis {

TabelaArquivos::TabelaArquivos(std::vector<ArquivoSigfis> linhas) : linhas_(std::move(linhas))
{
    std::map<int, QString> escolha;
    for (const ArquivoSigfis &a : linhas_) {
        ordem_ << a.nome;
        if (a.escolha.isEmpty())
            continue;
        // std::map keeps the entries sorted by position, so screen order does not depend on row
        // order. An entry with position below 1, or a position already taken, throws, failing the
        // first call to Arquivos().
        if (a.posicaoEscolha < 1 || !escolha.emplace(a.posicaoEscolha, a.escolha).second)
            throw std::logic_error("posição de escolha repetida ou ausente: " +
                                   a.escolha.toStdString());
    }
    for (const auto &[posicao, entrada] : escolha)
        escolha_ << entrada;
}

const ArquivoSigfis *TabelaArquivos::busca(const QString &nome) const
{
    // Linear and case-insensitive: "contacont.TXT" finds "ContaCont.txt"; the first matching row
    // wins.
    const QString chave = Maiusculas(nome);
    for (const ArquivoSigfis &a : linhas_)
        if (Maiusculas(a.nome) == chave)
            return &a;
    return nullptr;
}

QString TabelaArquivos::descricao(const QString &nome) const
{
    const ArquivoSigfis *a = busca(nome);
    return a ? a->descricao : QString();
}

std::vector<const Layout *> TabelaArquivos::layouts() const
{
    std::vector<const Layout *> r;
    // Rows without a layout (files that never have data) add nothing.
    for (const ArquivoSigfis &a : linhas_)
        if (a.layout)
            r.push_back(&a.layout());
    return r;
}

const TabelaArquivos &Arquivos()
{
    // Built on the first call, with thread-safe static initialization; an exception from the
    // constructor reaches that caller.
    static const TabelaArquivos tabela(LinhasArquivos());
    return tabela;
}

std::vector<const Layout *> TodosLayouts()
{
    return Arquivos().layouts();
}

Parametros porEmpresa(const ValoresExecucao &v)
{
    return {v.empresa};
}

Parametros porEmpresaDuasVezes(const ValoresExecucao &v)
{
    return {v.empresa, v.empresa};
}

Parametros porPeriodo(const ValoresExecucao &v)
{
    return {v.empresa, v.periodo.inicio, v.periodo.fim};
}

Parametros porDestinoPeriodo(const ValoresExecucao &v)
{
    Parametros p{v.empresa};
    // Four values with the destination filter (entity, destination, first day, last day), three
    // without; the order must match the statement's placeholders.
    if (v.filtraDestino())
        p << v.destino;
    p << v.periodo.inicio << v.periodo.fim;
    return p;
}

Parametros porDestinoPeriodoDuasVezes(const ValoresExecucao &v)
{
    // The same sequence twice, once per select: six or eight values.
    return porDestinoPeriodo(v) + porDestinoPeriodo(v);
}

} // namespace tcerj::sigfis
