#pragma once

#include "gui/AbreAoMostrar.h"
#include "relations/PlanoContasTce.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcerj {

class GradeZebrada;

// "SIGFIS - Elenco de Contas TCE - RJ": chooses an analytic account of the
// TCE-RJ chart of the exercise. The search box filters by code or title,
// "Mostrar Somente as Analiticas" hides the synthetic accounts; Enter or a
// double click chooses ("&OK"), a synthetic account is refused.
class TFLTCE : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFLTCE(QWidget *parent = nullptr);

    // Shows the lookup modally with `titulo` in its title strip; the chosen
    // account, or nothing after "&Voltar".
    static std::optional<ContaTce> escolhe(QWidget *parent, const QString &titulo);

    void setTitulo(const QString &titulo);
    // Loads the chart of the exercise (first show only).
    bool FormShow() override;
    // Enter or double click on the current row.
    void escolheAtual();
    std::optional<ContaTce> escolhida() const { return escolhida_; }

    ConsultaPlanoTce *tabela() const { return tabela_; }
    QTableView *grade() const { return grade_; }
    GradeZebrada *pintura() const { return pintura_; }
    QLineEdit *edtPesquisa() const { return edtPesquisa_; }
    QCheckBox *chkAnaliticas() const { return chkAnaliticas_; }
    QLabel *lblTitulo() const { return lblTitulo_; }
    QLabel *lblContagem() const { return lblContagem_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filtra();

    ConsultaPlanoTce *tabela_ = nullptr;
    QTableView *grade_ = nullptr;
    GradeZebrada *pintura_ = nullptr;
    QLineEdit *edtPesquisa_ = nullptr;
    QCheckBox *chkAnaliticas_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QLabel *lblContagem_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
    std::optional<ContaTce> escolhida_;
};

} // namespace tcerj
