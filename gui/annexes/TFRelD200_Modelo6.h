#pragma once

#include "gui/annexes/JanelaAnexo.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tcerj {

class TFrmpesqconta;

// "CONCILIAÇÃO BANCÁRIA  (Modelo 6)": one account (chosen in the account
// lookup) or all of them, and the reconciliation date, then the preview.
class TFRelD200_Modelo6 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo6(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                      QWidget *parent = nullptr);

    // The search button: opens the lookup (through dialogos()) and takes the
    // chosen account and its entity.
    void btnPesquisaClick();
    // "&OK": checks, builds the report and shows it; true when shown.
    bool btnOKClick();

    int entidadeRelatorio() const { return entidade_; }

    QLineEdit *edConta = nullptr;
    QToolButton *btnPesquisa = nullptr;
    QLabel *lblEntidade = nullptr;
    QDateEdit *edData = nullptr;
    QCheckBox *ckTodas = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;

private:
    int entidade_ = 0;
};

} // namespace tcerj
