#pragma once

#include "gui/annexes/JanelaAnexo.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tcerj {

class TFrmPesquisaVinculo;
class TFrmpesqconta;

// " Relação de Pagamentos Realizados" (Annex IX): the optional link and
// bank account, the period and the kinds of expenditure, then the preview
// at the page's width.
class TFAnexo_IX : public JanelaAnexo {
    Q_OBJECT
public:
    TFAnexo_IX(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
               QWidget *parent = nullptr);

    // The link search: the lookup, through dialogos().
    void btnVinculoClick();
    // The account search: the lookup, through dialogos().
    void btnContaClick();
    // Leaving the account box: its description (RECUR).
    void contaSaida();
    // "Imprimir": checks the dates, builds the report and shows it.
    bool btnImprimirClick();

    QLineEdit *edGrupo = nullptr;
    QLineEdit *edCodigo = nullptr;
    QToolButton *btnVinculo = nullptr;
    QLineEdit *edConta = nullptr;
    QToolButton *btnConta = nullptr;
    QLabel *lblRecur = nullptr;
    QLineEdit *edDataIni = nullptr;
    QLineEdit *edDataFim = nullptr;
    QCheckBox *ckOrcamentaria = nullptr;
    QCheckBox *ckExtra = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;
};

} // namespace tcerj
