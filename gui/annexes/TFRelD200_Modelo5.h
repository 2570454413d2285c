#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tcerj {

// "RELAÇÃO DE RESTOS A PAGAR  (Modelo 5)": processed or not, optionally only
// the commitments of one year, then the preview.
class TFRelD200_Modelo5 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo5(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                      QWidget *parent = nullptr);

    // "&OK": checks the year, builds the report and shows it. True when shown.
    bool btnOKClick();
    // The check box: the year box enabled and focused, or disabled with the
    // exercise back in it.
    void ckFiltroClick();

    QRadioButton *rbSim = nullptr;
    QRadioButton *rbNao = nullptr;
    QLineEdit *edAno = nullptr;
    QCheckBox *ckFiltro = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
