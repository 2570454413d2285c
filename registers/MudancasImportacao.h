#pragma once

#include "config/RelationshipFiles.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What an import of the court's code lists changed: the codes added to and
// removed from each list, and how many relationships of the chart of
// accounts, the fund sources and the revenue items point at codes the lists
// no longer hold. The window of the importer shows it, `sigfis
// importar-planilha` prints it.
namespace tcerj {

// The four lists of the workbook, in its order.
enum class ListaImportada { Receita, Despesa, Fonte, Plano };
inline constexpr int numeroListasImportadas = 4;
QString nomeLista(ListaImportada lista); // "Especificação da Receita", ...

// The relationships that take their codes from the lists.
enum class RelacionamentoImportado {
    PlanoContas,        // CONPLA_TCE.CODIGO_TCE, from the TCE chart
    FontesRecurso,      // FONCODIGO.FONCODIGOTCE, from the fund sources
    ReceitaOrcamentaria // RECDIS.COD_TCE, from the revenue items
};
inline constexpr int numeroRelacionamentosImportados = 3;
QString nomeRelacionamento(RelacionamentoImportado relacionamento); // "Plano de Contas", ...

// The codes of the lists as they are in the folders, by exercise: each
// entry is ANO + '|' + CODIGO. A list whose file is missing or cannot be
// read is not there (`existe` false).
struct CodigosListas {
    struct Lista {
        bool existe = false;
        QSet<QString> codigos;
        bool contem(const QString &exercicio, const QString &codigo) const;
    };
    std::array<Lista, numeroListasImportadas> listas;
    const Lista &operator[](ListaImportada l) const { return listas[size_t(l)]; }
};
// The lists the importer writes: the revenue and expenditure items and the
// fund sources of `pastaTabelas` ("TD"), the TCE chart of `pastaDados` ("D",
// the one the generator and the chart window read).
CodigosListas leCodigosListas(const QString &pastaTabelas, const QString &pastaDados);

struct MudancasImportacao {
    struct Lista {
        ListaImportada lista;
        QStringList incluidos; // codes, in code order ("2014 1.1.1" when not of the exercise)
        QStringList excluidos;
    };
    struct Relacionamento {
        RelacionamentoImportado relacionamento;
        int antes = -1;  // pointing at codes missing from the lists before the import
        int depois = -1; // and after it; -1: not counted (the list was not there)
    };
    std::vector<Lista> listas;
    std::vector<Relacionamento> relacionamentos;
    // Why the relationships were not counted (no database); empty when they were.
    QString semRelacionamentos;

    // The relationships of a kind that point at codes missing now; 0 when not counted.
    int invalidos(RelacionamentoImportado relacionamento) const;
    // The summary: a line per list with its counts, the codes (at most
    // `maxCodigos` per list and direction, then how many more; all with a
    // negative number), and a line per relationship.
    QStringList linhas(int maxCodigos = 10) const;
};

// Codes added and removed per list. `exercicio` (may be empty) is the year
// whose codes are shown without it.
MudancasImportacao comparaListas(const CodigosListas &antes, const CodigosListas &depois,
                                 const QString &exercicio = {});

// The relationships of the exercise counted against the lists before and
// after: codes typed and not empty that the list of the exercise lacks,
// compared as the relationship windows compare them. False with *erro when
// the database refuses a statement (nothing is counted then).
bool contaRelacionamentos(MudancasImportacao &mudancas, const QSqlDatabase &database,
                          const QString &exercicio, const CodigosListas &antes,
                          const CodigosListas &depois, QString *erro = nullptr);

// Counts again, after relationships were mended, only what still points at
// codes the lists lack; the figures from before the import stay as they
// were counted then (they say what the import changed).
bool recontaRelacionamentos(MudancasImportacao &mudancas, const QSqlDatabase &database,
                            const QString &exercicio, const CodigosListas &antes,
                            const CodigosListas &depois, QString *erro = nullptr);

} // namespace tcerj
