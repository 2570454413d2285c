#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QPushButton;
class QRadioButton;

namespace tcerj {

// " FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP (Modelo 18)": every item or
// only the written-off ones, then the preview.
class TFRelD200_Modelo18 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo18(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // "&Imprimir": builds the report and shows it.
    bool btnImprimirClick();

    QRadioButton *rbTodos = nullptr;
    QRadioButton *rbBaixados = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
