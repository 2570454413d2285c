#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace tcerj {

// "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos":
// the program with which the generator window opens a generated file.
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

    void FormShow();
    void btnSalvarClick();

    QLineEdit *edCaminho() const { return edCaminho_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QToolButton *btnProcurar() const { return btnProcurar_; }
    // File dialog (replaced by tests): the chosen file, empty when cancelled.
    std::function<QString(QWidget *parent, const QString &inicio)> escolheArquivo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edCaminho_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
    QToolButton *btnProcurar_ = nullptr;
    bool aberta_ = false;
};

} // namespace tcerj
