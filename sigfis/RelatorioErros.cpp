/*
 * Builds the printed error log from the client's header data and the error rows.
 * relacaoDeProblemas lays it out, grouping on TIPO and ID. Each LinhaErro becomes one row of its
 * four texts, trimmed, in the order given; seq and status are not used.
 */
#include "sigfis/RelatorioErros.h"

#include "util/report/RelacaoProblemas.h"

namespace tcerj::sigfis {

using namespace tcerj::report;

report::Report RelatorioErros(const Cliente &cliente, const std::vector<LinhaErro> &erros)
{
    Report r = relacaoDeProblemas({cliente.nome, cliente.endereco, cliente.cgc,
                                   cliente.textoExercicio(), tituloRelatorioErros},
                                  QStringLiteral("ID"),
                                  {{QStringLiteral("Tipo:"), 12, QStringLiteral("TIPO")},
                                   {QStringLiteral("ID:"), 8, QStringLiteral("ID")}});
    r.rows.reserve(erros.size());
    for (const LinhaErro &e : erros) {
        r.rows.push_back(Row{
            {QStringLiteral("TIPO"), e.tipo.trimmed()},
            {QStringLiteral("ID"), e.id.trimmed()},
            {QStringLiteral("ERRO"), e.erro.trimmed()},
            {QStringLiteral("SOLUCAO"), e.solucao.trimmed()},
        });
    }
    return r;
}

} // namespace tcerj::sigfis
