#pragma once

#include "annexes/RelatorioAnexo.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tcerj {

// " FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP (Modelo 18)": every item or
// only the written-off ones, then the preview.
class TFRelD200_Modelo18 : public QDialog {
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

private:
    anexos::ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

} // namespace tcerj
