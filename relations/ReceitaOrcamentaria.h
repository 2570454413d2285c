#pragma once

#include "config/ArquivosInstalacao.h"

#include "relations/ListaTCE.h"
#include "relations/TabelaEdicao.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tcerj {

// The budget revenue allocations (RECDIS) and their TCE-RJ revenue item
// (COD_TCE), checked against the court's list ESP_RECEITA_RJ_2013.XML, and
// the export mark EXP_TCE: the grid of the budget revenue relationship
// window, without a screen.
class ReceitaOrcamentaria {
public:
    enum Coluna { ColCodTce, ColFicha, ColCodre, ColNomre, ColBalco, ColExpTce };

    ReceitaOrcamentaria();

    // Loads the revenue item list of the exercise from `pastaTD`
    // (Caminho("TD") when empty); when it is missing the user is told
    // ("Tabdef está desatualizado! ...") and codes are not checked.
    void carregaLista(const QString &exercicio, const QString &pastaTD = {});
    const ListaTCE &lista() const { return lista_; }

    // The items of the entity choice: "<CONSOLIDADO>", then "N - NOME" per
    // entity in name order.
    static QStringList entidades(const QSqlDatabase &database, QString *erro = nullptr);
    static QString consolidado() { return QStringLiteral("<CONSOLIDADO>"); }

    // The budgetary allocations of every entity, by allocation.
    bool abre(const QSqlDatabase &database, QString *erro = nullptr);
    // "Aplicar": the allocations of the chosen item of entidades(). No item:
    // "Selecione uma Entidade ..." and nothing changes (false).
    // "<CONSOLIDADO>" (or an entity number of 0 or less): every entity.
    bool aplica(const QSqlDatabase &database, const QString &item, QString *erro = nullptr);

    TabelaEdicao &tabela() { return tabela_; }
    // "123 Registro Encontrados..."
    // "N Registro Encontrados...": every row, or the `mostradas` a filter shows.
    QString contagem(int mostradas = -1) const;

    // The COD_TCE cell is red: no code, or (with the list present) one whose
    // digits are not an item of the exercise.
    bool codigoFaltando(int linha) const;
    // A code is typed and the list (when present) lacks it: the rows an
    // import of the court's lists leaves pointing at codes that no longer
    // exist.
    bool codigoInexistente(int linha) const;
    // The strip under the grid: 17 spaces, the code, 2 spaces and the
    // description of the item; empty when it is not in the list.
    QString descricaoTce(int linha) const;
    // The F2 lookup: its title (CODRE + "  -  " + NOMRE) and its initial
    // search (the first four characters of CODRE).
    QString tituloPesquisa(int linha) const;
    QString textoPesquisa(int linha) const;
    bool defineCodigo(int linha, const QString &codigo);

    // "Marcar Todos os Itens" / "Desmarcar Todos os Itens": EXP_TCE "S" (or
    // "N") on every listed row, then the save.
    bool marcaTodos(const QSqlDatabase &database, bool marcar);
    // "&Salvar": "Informações Salvas Com Sucesso!" (see salvaTabela).
    bool salva(const QSqlDatabase &database);

    static QString arquivoLista() { return arquivos::especificacaoReceita; }

private:
    bool abreDaEntidade(const QSqlDatabase &database, int entidade, QString *erro);

    TabelaEdicao tabela_;
    ListaTCE lista_;
};

} // namespace tcerj
