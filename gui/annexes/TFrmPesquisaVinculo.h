#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcerj {

// "Pesquisa de Vínculos": the tree of link groups and their codes, searched
// by the code's name; "&Confirmar" (Enter or a double click) chooses the
// selected code.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget *parent = nullptr);

    // The chosen link after "&Confirmar" (three digits each).
    QString vingrupo;
    QString vincodigo;

    // Loads the tree (on show, "&Pesquisar" and the check box); false on a
    // database error (told to the user).
    bool carrega();
    // "&Confirmar": the selected code; without one, the message and false.
    bool btnConfirmarClick();

    QLineEdit *edPesquisa = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTreeWidget *arvore = nullptr;
    QCheckBox *ckComFicha = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void selecionou(QTreeWidgetItem *item);
    bool aberta_ = false;
};

} // namespace tcerj
