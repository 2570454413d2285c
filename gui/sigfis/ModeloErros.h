#pragma once

#include "sigfis/StatusGeracao.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

namespace tcerj::sigfis {

// The error log of a run (`cdsXML_Erros`) as the grid of the tab "Log de
// Erros" shows it: STATUS (an image), SEQ, TIPO, ID ("CHAVE"), ERRO and
// CORRIGIR ("SOLUÇÃO": the first 250 characters of SOLUCAO).
class ModeloErros : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Status, Seq, Tipo, Id, Erro, Corrigir, NumColunas };
    // The value a column sorts and filters on (SEQ as a number).
    static constexpr int ValorRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void limpa();
    void define(const std::vector<LinhaErro> &erros);
    void adiciona(const LinhaErro &erro);
    const LinhaErro &erro(int row) const { return erros_.at(size_t(row)); }
    const std::vector<LinhaErro> &erros() const { return erros_; }

    static QString corrigir(const QString &solucao) { return solucao.left(250); }
    // The full text of a cell, as the memo under the grid shows it.
    static QString textoCelula(const LinhaErro &e, int coluna);

private:
    std::vector<LinhaErro> erros_;
};

// The two filters of the error tab over the log, and the column order.
class FiltroErros : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroErros(QObject *parent = nullptr);

    // Item of `ComboFiltroErro`: 0 "Erros" (STATUS 'E'), 1 "Advertências"
    // (STATUS 'A'), 2 "Erros e Advertências" and 3 (empty) show both.
    void setFiltroStatus(int item);
    // Item of `ComboXML`: "TODOS" (or empty) or one file name (TIPO).
    void setFiltroArquivo(const QString &arquivo);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int status_ = 2;
    QString arquivo_;
};

} // namespace tcerj::sigfis
