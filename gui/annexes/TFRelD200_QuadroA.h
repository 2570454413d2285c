#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tcerj {

// " QUADRO A - CONSOLIDADO": a typed period or a month of the exercise,
// then the preview of the decrees and the budget summary.
class TFRelD200_QuadroA : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_QuadroA(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                      QWidget *parent = nullptr);

    // "&Imprimir": the period (or the message), the report, the preview.
    bool btnImprimirClick();

    QLineEdit *edInicio = nullptr;
    QLineEdit *edFim = nullptr;
    QComboBox *cbMes = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
