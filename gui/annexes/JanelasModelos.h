#pragma once

#include "annexes/RelatorioAnexo.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace tcerj {

// The window of a printed model of the annex menu, found by the model's code
// in the table of the models (annexes/Modelos).
struct JanelaDoModelo {
    using Cria = std::function<std::unique_ptr<QDialog>(const anexos::ContextoAnexo &,
                                                        const MostraRelatorio &, QWidget *parent)>;

    QString codigo; // the model's code ("5", "IX", ...)
    QString id;     // the window's name among the program's windows ("TFRelD200_Modelo5")
    // Its opening reads the database: created under the wait window.
    bool sobEspera = false;
    // No window (Model 2): the report is printed at once, without options.
    Cria cria;
};

// One row per printed model, in the order of the menu's list.
const std::vector<JanelaDoModelo> &janelasDosModelos();
// The window row of a model's code; nothing for a model without one.
const JanelaDoModelo *janelaDoModelo(const QString &codigo);

} // namespace tcerj
