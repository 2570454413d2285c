#pragma once

#include "sigfis/StatusGeracao.h"

#include <QAbstractTableModel>
#include <vector>

namespace tcerj::sigfis {

// The status list of a run (`lstArqs`): one row per started file with its
// state image, description, record count, date, size and status text.
class ModeloStatus : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Arquivo, TipoArquivo, Registros, Data, Tamanho, Status, Extra, NumColunas };
    // The state code of a row as an int (0..3).
    static constexpr int StatusRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void limpa();
    void define(const std::vector<LinhaStatus> &linhas);
    void adiciona(const LinhaStatus &linha);
    // The last row of that file receives its final state.
    void conclui(const LinhaStatus &linha);
    void removeUltima();
    const LinhaStatus &linha(int row) const { return linhas_.at(size_t(row)); }

    // Width of a column as the window lays it out (0 = fits its contents).
    static int largura(int coluna);
    // Light red of a row whose status text ends with "COM ERROS!".
    static QColor corComErros();

private:
    std::vector<LinhaStatus> linhas_;
};

} // namespace tcerj::sigfis
