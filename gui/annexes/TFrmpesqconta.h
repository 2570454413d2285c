#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tcerj {

class TabelaConsulta;

// "Pesquisa de contas": the bank accounts (DESCON) of an entity, searched by
// account and bank; "&Ok" (Enter or a double click on a row) chooses one.
class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmpesqconta(QWidget *parent = nullptr);

    QString EmpresaConta;       // entity restriction (prefix); empty for all
    QString ContaSelecionada;   // account to preselect; the chosen one after "&Ok"
    QString EmpresaSelecionada; // EMPRESA of the chosen row

    // "&Procurar" (also once on show): runs the search and focuses the grid.
    bool btnProcurarClick();
    // "&Ok": the current row's CONTA and EMPRESA; accepts. False without a row.
    bool btnOkClick();

    QLineEdit *edConta = nullptr;
    QLineEdit *edBanco = nullptr;
    QPushButton *btnProcurar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancela = nullptr;
    QTableView *grade = nullptr;
    TabelaConsulta *tabela = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSortFilterProxyModel *ordem_ = nullptr;
    bool aberta_ = false;
};

} // namespace tcerj
