#pragma once

#include "gui/AbreAoMostrar.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace tcerj {

class ConciliacoesBancarias;
class FiltroVinculo;

// "Conciliações Bancárias e Regularizações": for a month and entity, the
// reconciliation items and the regularisations the CONCILIA and REGULARIZA
// files stored, each regularisation with the item it settles in the grid
// below it; "Limpar Sequencial" empties both tables (after a question) so
// that the next generation numbers the items afresh.
class TFrmConcilia : public AbreAoMostrar<QWidget> {
    Q_OBJECT
public:
    explicit TFrmConcilia(QWidget *parent = nullptr);
    ~TFrmConcilia() override;

    // First show: the month the generator window remembers, "TODOS", the rows.
    bool FormShow() override;
    // Reads the rows of the chosen month and entity.
    bool carrega();
    void btnConfirmarClick();
    void btnLimparClick();
    void btnFecharClick();

    ConciliacoesBancarias *dados() const { return dados_.get(); }
    QComboBox *cboMes() const { return cboMes_; }
    QComboBox *cboEntidade() const { return cboEntidade_; }
    QTabWidget *paginas() const { return paginas_; }
    QTableView *gradeConciliacao() const { return gradeConc_; }
    QTableView *gradeRegularizacao() const { return gradeReg_; }
    QTableView *gradeVinculada() const { return gradeVinc_; }
    QPushButton *btnConfirmar() const { return btnConfirmar_; }
    QPushButton *btnLimpar() const { return btnLimpar_; }
    QPushButton *btnFechar() const { return btnFechar_; }
    QLabel *rodape() const { return rodape_; }

private:
    void mostraVinculada();
    void ajustaColunas();

    std::unique_ptr<ConciliacoesBancarias> dados_;
    QSortFilterProxyModel *ordemConc_ = nullptr;
    QSortFilterProxyModel *ordemReg_ = nullptr;
    FiltroVinculo *vinculo_ = nullptr;
    QComboBox *cboMes_ = nullptr;
    QComboBox *cboEntidade_ = nullptr;
    QTabWidget *paginas_ = nullptr;
    QTableView *gradeConc_ = nullptr;
    QTableView *gradeReg_ = nullptr;
    QTableView *gradeVinc_ = nullptr;
    QPushButton *btnConfirmar_ = nullptr;
    QPushButton *btnLimpar_ = nullptr;
    QPushButton *btnFechar_ = nullptr;
    QLabel *rodape_ = nullptr;
    bool preenchendo_ = false;
};

} // namespace tcerj
