#pragma once

#include "gui/annexes/JanelaAnexo.h"

class QPlainTextEdit;
class QPushButton;

namespace tcerj {

// "BENS PATRIMONIAIS - Termo de Baixa Definitiva (Modelo 17)": the
// justification (kept in TCERJMODELO17.txt of folder "D"), then the
// preview.
class TFRelD200_Modelo17 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo17(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // Loads the memo from the file when there is one.
    void FormShow();
    // "&Salvar": the memo written to the file; "Arquivo Salvo Com Sucesso!".
    bool btnSalvarClick();
    // "Imprimir": builds the report and shows it.
    bool btnImprimirClick();

    // The justification file (folder "D" by default).
    QString arquivoJustificativa;

    QPlainTextEdit *memo = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnVoltar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList linhas() const;

    bool mostrada_ = false;
};

} // namespace tcerj
