#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QPushButton;
class QRadioButton;

namespace tcerj {

// "BENS EM ALMOXARIFADO (Modelo 20)": the inventory of the stores per
// unit/sector or consolidated, as the client record keeps the stock (the
// choice is shown, not changed), then the preview.
class TFRelD200_Modelo20 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo20(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // "Imprimir": builds the report and shows it; true when shown.
    bool btnImprimirClick();

    QRadioButton *rbSetor = nullptr;
    QRadioButton *rbGeral = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
