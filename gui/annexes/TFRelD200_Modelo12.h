#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tcerj {

// "BENS PATRIMONIAS - Demonstrativo de Movimentação (Modelo 12)": analytic
// per unit/sector or synthetic, then the preview.
class TFRelD200_Modelo12 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo12(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // "Imprimir" (under the wait window): builds the report and shows it.
    bool btnImprimirClick();

    QRadioButton *rbAnalitico = nullptr;
    QRadioButton *rbSintetico = nullptr;
    QCheckBox *ckNovaPagina = nullptr;
    QCheckBox *ckDepreciacao = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
