#pragma once

#include "registers/LicitacaoDispensa.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tcerj {

// "DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)": the purchases module's
// homologated dispensations and inexigibilities, with the article and
// inciso chosen per process (CADLIC.INCISO_TCE), stored as soon as a
// choice is made.
class TFrmLicitacaoDispensa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacaoDispensa(QWidget *parent = nullptr);

    bool FormShow();
    // "&Pesquisar": shows the processes that pass the search bar.
    void RzBitBtn1Click();
    // Stores the legal basis of a row of the grid; on a failure the row
    // shows the stored value again. True when stored.
    bool escolheInciso(int linha, const QString &inciso);

    QTableWidget *grade() const { return grade_; }
    QLineEdit *edtLic() const { return edtLic_; }
    QComboBox *cbModal() const { return cbModal_; }
    QLineEdit *edtNumMod() const { return edtNumMod_; }
    QComboBox *cbMes() const { return cbMes_; }
    QPlainTextEdit *memo() const { return memo_; }
    // Processes shown, in grid order.
    const std::vector<ProcessoDispensa> &mostrados() const { return mostrados_; }

    // Column of "Artigo/Inciso" in the grid.
    static constexpr int colunaInciso = 0;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void preencheGrade();

    QLineEdit *edtLic_ = nullptr;
    QComboBox *cbModal_ = nullptr;
    QLineEdit *edtNumMod_ = nullptr;
    QComboBox *cbMes_ = nullptr;
    QTableWidget *grade_ = nullptr;
    QPlainTextEdit *memo_ = nullptr;
    std::vector<ProcessoDispensa> todos_;
    std::vector<ProcessoDispensa> mostrados_;
    bool aberta_ = false;
    bool preenchendo_ = false;
};

} // namespace tcerj
