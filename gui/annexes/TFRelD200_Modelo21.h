#pragma once

#include "annexes/Modelos.h"
#include "gui/annexes/JanelaAnexo.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tcerj {

// "BENS EM ALMOXARIFADO - Demonst. Mensal das Operações  (Modelo 21)": the
// type of material, the figures proposed from the stock of the month and
// editable, kept in the working file MODELO21_RJ.XML of folder "D", then
// the preview.
class TFRelD200_Modelo21 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo21(anexos::ContextoAnexo contexto, MostraRelatorio mostra = {},
                       QWidget *parent = nullptr);

    // Choosing a type: the working file made anew with the figures proposed
    // from the stock; the boxes show them.
    bool cbTipoChange();
    // "Salvar": the sums and the declaration stored in the working file;
    // "Arquivo Gravado com Sucesso!" unless `calado` (the first step of
    // "&Imprimir"). False when nothing was saved.
    bool btnSalvarClick(bool calado = false);
    // "&Imprimir": without a type, the message and the list focused;
    // otherwise saves and shows the report, after asking when the edited
    // lines no longer reach the stock's value (AvisoModelo21). True when
    // shown.
    bool btnImprimirClick();

    // The working file (folder "D" by default).
    QString arquivoTrabalho;
    const anexos::RegistroModelo21 &registro() const { return registro_; }

    QComboBox *cbTipo = nullptr;
    QLabel *lblData = nullptr;
    QLabel *lblConsumo = nullptr;    // "X" beside "02 - MATERIAL DE CONSUMO"
    QLabel *lblPermanente = nullptr; // "X" beside "01 - MATERIAL PERMANENTE"
    QLineEdit *edSaldoAnterior = nullptr;
    QLineEdit *edCompras = nullptr;
    QLineEdit *edDoacoes = nullptr;
    QLineEdit *edTransferencias = nullptr;
    QLineEdit *edDevolucoes = nullptr;
    QLineEdit *edRequisicoes = nullptr;
    QLineEdit *edBaixas = nullptr;
    QLabel *lblSomaEntradas = nullptr;
    QLabel *lblSomaSaidas = nullptr;
    QLabel *lblEstoque = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnVoltar = nullptr;

private:
    std::optional<anexos::TipoModelo21> tipo() const;
    void mostraValores();
    void leCaixas();
    void atualizaCalculados();

    anexos::RegistroModelo21 registro_;
    bool preenchendo_ = false;
};

} // namespace tcerj
