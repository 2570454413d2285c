#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tcerj {

// " Relação de Pagamentos Realizados da Educação": the period, FUNDEB only
// or not and the kinds of expenditure, then the preview.
class TFAnexo_Pagamentos : public JanelaAnexo {
    Q_OBJECT
public:
    TFAnexo_Pagamentos(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // "Imprimir": checks the dates, builds the report and shows it.
    bool btnImprimirClick();

    QLineEdit *edDataIni = nullptr;
    QLineEdit *edDataFim = nullptr;
    QCheckBox *ckFuncao12 = nullptr;
    QCheckBox *ckFundeb = nullptr;
    QCheckBox *ckOrcamentaria = nullptr;
    QCheckBox *ckExtra = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
