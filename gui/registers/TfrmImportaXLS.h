#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace tcerj {

// "Importador XLS para XML": the court's code lists from a workbook (.xls,
// .xlsx or .ods) into the relationship files of the definition-tables
// folder and the exercise's chart (see importaPlanilha).
class TfrmImportaXLS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportaXLS(QWidget *parent = nullptr);

    void FormShow();
    // "Gerar Arquivos XML". True when the files were written.
    bool btnGerarClick();

    QLineEdit *edCaminho() const { return edCaminho_; }
    QLineEdit *edSalvar() const { return edSalvar_; }
    QLabel *lbStatus() const { return lbStatus_; }
    QProgressBar *barra() const { return barra_; }
    QPushButton *btnGerar() const { return btnGerar_; }
    QPushButton *btnSair() const { return btnSair_; }
    QToolButton *btnProcurar() const { return btnProcurar_; }
    // Open dialog (replaced by tests): the chosen file, empty when cancelled.
    std::function<QString(QWidget *parent, const QString &inicio)> escolheArquivo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edCaminho_ = nullptr;
    QLineEdit *edSalvar_ = nullptr;
    QLabel *lbStatus_ = nullptr;
    QProgressBar *barra_ = nullptr;
    QStatusBar *status_ = nullptr;
    QPushButton *btnGerar_ = nullptr;
    QPushButton *btnSair_ = nullptr;
    QToolButton *btnProcurar_ = nullptr;
    QString pastaDados_;
    bool aberta_ = false;
};

} // namespace tcerj
