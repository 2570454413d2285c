#pragma once

#include "registers/MudancasImportacao.h"

#include <QDialog>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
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
    // Runs a relationship window opened by the buttons below, already
    // filtered to the broken rows (modal; replaced by tests).
    std::function<void(QDialog &janela)> mostraRelacionamento;

    // What the last import changed (shown under the bar once an import was
    // written): the codes added and removed per list, and the relationships
    // that point at codes the lists no longer hold, with a button per kind
    // that opens its relationship window showing only those rows.
    const MudancasImportacao &mudancas() const { return mudancas_; }
    QGroupBox *grpAlteracoes() const { return grpAlteracoes_; }
    QPlainTextEdit *txtAlteracoes() const { return txtAlteracoes_; }
    QPushButton *btnRelacionamento(RelacionamentoImportado r) const
    {
        return btnRelacionamentos_[size_t(r)];
    }
    // Opens the relationship window of `r` (modal) with only the rows whose
    // code the lists no longer hold.
    void abreRelacionamento(RelacionamentoImportado r);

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
    void contaRelacionamentos(bool reconta);
    void mostraMudancas();

    QGroupBox *grpAlteracoes_ = nullptr;
    QPlainTextEdit *txtAlteracoes_ = nullptr;
    std::array<QPushButton *, numeroRelacionamentosImportados> btnRelacionamentos_{};
    MudancasImportacao mudancas_;
    CodigosListas antes_, depois_; // the lists before and after the last import
    QString pastaDados_;
    bool aberta_ = false;
};

} // namespace tcerj
