#pragma once

#include "annexes/RelatorioAnexo.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace tcerj {

// " BENS PATRIMONIAIS - Arrolamento das Existências (Modelo 11)": the
// position date, the order and the options of the inventory, then the
// preview.
class TFRelD200_Modelo11 : public QDialog {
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

private:
    anexos::ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

} // namespace tcerj
