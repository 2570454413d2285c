#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace tcerj {

// " BENS PATRIMONIAIS - Arrolamento das Existências (Modelo 11)": the
// position date, the order and the options of the inventory, then the
// preview.
class TFRelD200_Modelo11 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo11(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // "Imprimir" (under the wait window): builds the report and shows it.
    bool btnImprimirClick();

    QRadioButton *rbAnterior = nullptr;
    QRadioButton *rbAtual = nullptr;
    QComboBox *cbOrdem = nullptr;
    QCheckBox *ckNovaPagina = nullptr;
    QCheckBox *ckSeparaMoveis = nullptr;
    QCheckBox *ckColunas = nullptr;
    QCheckBox *ckDepreciacao = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
