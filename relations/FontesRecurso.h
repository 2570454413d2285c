#pragma once

#include "config/ArquivosInstalacao.h"

#include "relations/ListaTCE.h"
#include "relations/TabelaEdicao.h"

#include <QSqlDatabase>
#include <QString>

namespace tcerj {

// The local fund sources (FONCODIGO) and their TCE-RJ code (FONCODIGOTCE),
// checked against the court's list FONTE_RECURSO_RJ_2013.XML: the grid of
// the fund-source relationship window, without a screen.
class RelacionamentoFontes {
public:
    enum Coluna { ColCodigo, ColDescricao, ColCodigoTce };

    RelacionamentoFontes();

    // "select * from FONCODIGO" in code order, and the TCE list of the
    // exercise from `pastaTD` (Caminho("TD") when empty). A missing list is
    // no error: codes are then not checked.
    bool abre(const QSqlDatabase &database, const QString &exercicio, const QString &pastaTD = {},
              QString *erro = nullptr);
    // Reloads only the TCE list (after the lookup returns).
    void recarregaLista();

    TabelaEdicao &tabela() { return tabela_; }
    const ListaTCE &lista() const { return lista_; }

    // The cell of "Código do TCE" is painted red: no code, or (with the list
    // present) a code whose digits are not a CODIGO of the exercise.
    bool codigoFaltando(int linha) const;
    // A code is typed and the list (when present) lacks it: the rows an
    // import of the court's lists leaves pointing at codes that no longer
    // exist.
    bool codigoInexistente(int linha) const;
    // The strip under the grid: 17 spaces and the description of the row's
    // TCE code; empty when the code is not in the list (or there is none).
    QString descricaoTce(int linha) const;
    // The code chosen in the lookup goes into the row.
    bool defineCodigo(int linha, const QString &codigo);
    // "&OK": "Alteração Salva Com Sucesso!" (see salvaTabela).
    bool salva(const QSqlDatabase &database);

    static QString arquivoLista() { return arquivos::fonteRecurso; }

private:
    TabelaEdicao tabela_;
    ListaTCE lista_;
    QString exercicio_;
    QString pastaTD_;
};

} // namespace tcerj
