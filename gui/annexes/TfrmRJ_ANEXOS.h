#pragma once

#include "annexes/Anexos.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <set>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace tcerj {

// What the annex menu does through the desktop; tests replace each. The
// model windows and the signature window are shown through dialogos().
struct AcoesAnexos {
    MostraRelatorio mostra;              // a report's preview
    anexos::AbreDocumento abreDocumento; // a model document, once copied
    std::function<QDate()> hoje;
};

// "Anexos - Deliberação TCE-RJ Nº 200/96": the month, the entity, the
// signatures and the list of the models; a click on a model opens it.
class TfrmRJ_ANEXOS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRJ_ANEXOS(AcoesAnexos acoes = {}, QWidget *parent = nullptr);

    // Opening: the exercise, the current month, the entity list.
    bool FormShow();
    // A click on row `linha` of the model list.
    void ListaClick(int linha);
    void btnAssinaturasClick();

    const anexos::ValoresAnexo &valores() const { return valores_; }
    // The entity chosen in the list: one, or consolidated ("00 - CONSOLIDADO").
    EscolhaEntidade entidade() const { return anexos::entidadeDoCodigo(codEmp_); }
    bool aberto(int linha) const { return abertos_.count(linha) > 0; }

    QComboBox *cbMes = nullptr;
    QComboBox *cbEntidade = nullptr;
    QPushButton *btnAssinaturas = nullptr;
    QTableWidget *lista = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marca(int linha);

    AcoesAnexos acoes_;
    anexos::ValoresAnexo valores_;
    Cliente cliente_;
    int exercicio_ = 0;
    int codEmp_ = 0;
    std::set<int> abertos_;
    bool aberta_ = false;
};

} // namespace tcerj
