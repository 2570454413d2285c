#pragma once

#include "annexes/RelatorioAnexo.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tcerj {

// "BENS EM ALMOXARIFADO (Modelo 20)": the inventory of the stores per
// unit/sector or consolidated, as the client record keeps the stock (the
// choice is shown, not changed), then the preview.
class TFRelD200_Modelo20 : public QDialog {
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

private:
    anexos::ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

} // namespace tcerj
