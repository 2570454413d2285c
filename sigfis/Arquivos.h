#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QString>
#include <QStringList>

#include <vector>

// The table of SIGFIS files: one row per file, in run order. The catalogue of
// descriptions, the file choice list, the run order, the list of all record
// layouts and the files without data all come from it. Adding a file is one
// row here and its layout (and its own code when it has per-row logic).
namespace tcerj::sigfis {

struct Layout;

struct ArquivoSigfis {
    QString nome;         // as the run spells it ("ContaCont.txt", "Dispensa.TXT")
    QString descricao;    // import-sequence description ("02. Cadastro/Plano de Contas")
    QString escolha = {}; // entry of the file choice list ("CARGO.TXT (FOLHA PAGTO)"); empty: none
    int posicaoEscolha = 0; // place of the entry in the choice list, from 1
    // The record layout; none for a file that never has data (status row,
    // no file, "Nenhuma Informação Encontrada").
    const Layout &(*layout)() = nullptr;
    // Brings a table of the system's own up to date before the statement
    // reads it (the reconciliation items, say); none for most files.
    void (*atualiza)(ContextoArquivo &) = nullptr;
    // The main statement and the values bound to it.
    QString (*instrucao)(ContextoArquivo &) = nullptr;
    Parametros (*parametros)(const ValoresExecucao &) = nullptr;
    // Per-row logic (checks, derived values, statements read first); none
    // when every field comes from a column or a run value.
    PassoArquivo (*passo)(ContextoArquivo &) = nullptr;
    // The file whose writes to the database this one reads (a table of the
    // system's own the other rebuilds first): a run on several connections
    // makes this file after that one, on the same connection. Empty for
    // files that read only what no file writes.
    QString apos = {};
    // The file is written from this exercise on (0: always).
    int desdeExercicio = 0;
    // Not built yet: no status row, only the overall progress moves.
    bool pendente = false;
};

class TabelaArquivos {
public:
    explicit TabelaArquivos(std::vector<ArquivoSigfis> linhas);

    // Run order.
    const std::vector<ArquivoSigfis> &linhas() const { return linhas_; }
    // The row of a file name in any letter case; null when unknown.
    const ArquivoSigfis *busca(const QString &nome) const;
    // Description of a file (any letter case); empty for an unknown name.
    QString descricao(const QString &nome) const;
    // The entries of the file choice list, in screen order.
    const QStringList &escolha() const { return escolha_; }
    // The file names in run order.
    const QStringList &ordem() const { return ordem_; }
    // Every record layout of the table.
    std::vector<const Layout *> layouts() const;

private:
    std::vector<ArquivoSigfis> linhas_;
    QStringList escolha_;
    QStringList ordem_;
};

// The rows of the SIGFIS files, in run order (a test may extend them). They
// are written with the files themselves (sigfis/files/Tabela.cpp), the one
// place that names every file.
std::vector<ArquivoSigfis> LinhasArquivos();
// The table of those rows.
const TabelaArquivos &Arquivos();

// Every record layout the files declare.
std::vector<const Layout *> TodosLayouts();

// Values bound to the statements of most files, by what they filter on.
Parametros porEmpresa(const ValoresExecucao &v);          // entity
Parametros porEmpresaDuasVezes(const ValoresExecucao &v); // entity, entity
Parametros porPeriodo(const ValoresExecucao &v);          // entity, first day, last day
// Entity, [destination unit when the entity is not the main one], first day,
// last day; once, or twice for a statement made of two selects.
Parametros porDestinoPeriodo(const ValoresExecucao &v);
Parametros porDestinoPeriodoDuasVezes(const ValoresExecucao &v);

} // namespace tcerj::sigfis
