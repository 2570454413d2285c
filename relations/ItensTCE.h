#pragma once

#include "relations/ListaTCE.h"
#include "util/report/Report.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace tcerj {

// A court's code list shown in a read-only grid (the item lists of
// "Consultas", the revenue item lookup and the fund-source lookup), with the
// search box's filter and the column title sort.
class TabelaListaTCE : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit TabelaListaTCE(QList<Coluna> colunas, QObject *parent = nullptr);

    // Loads the list `arquivo` of the exercise from `pastaTD` (Caminho("TD")
    // when empty). False when it is missing or unreadable: the grid is empty.
    bool carrega(const QString &arquivo, const QString &exercicio, const QString &pastaTD = {},
                 QString *erro = nullptr);
    // Keeps the items of the exercise whose code contains `texto` or whose
    // description contains it, whatever the case (see ListaTCE::pesquisa).
    void pesquisa(const QString &texto);

    ListaTCE &lista() { return lista_; }
    const ListaTCE &lista() const { return lista_; }
    QString texto(int linha, const QString &campo) const;
    // "1234 Registro Encontrados"
    QString contagem() const;
    // The item takes no postings (TIPO "0"): the grid paints it teal.
    bool semLancamento(int linha) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<Coluna> colunas_;
    ListaTCE lista_;
};

// The revenue and expenditure item lists of the court.
enum class ListaItens { Receita, Despesa };

QString arquivoItens(ListaItens lista); // ESP_RECEITA_RJ_2013.XML / ESP_DESPESA_RJ_2013.XML
// Grid of the item lists: CODIGO "CÓDIGO", DESCRICAO "DESCRIÇÃO", TIPO "LANÇ." (centred).
TabelaListaTCE *novaTabelaItens(QObject *parent = nullptr);
// Grid of the fund-source lookup: CODIGO "CÓDIGO", DESCRICAO "DESCRIÇÃO".
TabelaListaTCE *novaTabelaFontes(QObject *parent = nullptr);

// The printed listing of the items the grid shows, in its order: on every
// page "TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCE - RJ" (or "... DA
// DESPESA ...") and the column titles; one line per item.
report::Report listagemItens(ListaItens lista, const TabelaListaTCE &tabela);

} // namespace tcerj
