#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace tcerj {

class FiltroLinhasGrade;
class GradeRelacao;
class PinturaGrade;
class ReceitaOrcamentaria;

// "   Relacionamento da Receita Orçamentária": the TCE-RJ revenue item
// (COD_TCE) of each budget revenue allocation, typed or chosen with F2 from
// the court's list, and the export mark EXP_TCE; "&Salvar" saves,
// "&Voltar" (Esc) closes without saving.
class TFM9 : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFM9(QWidget *parent = nullptr);
    ~TFM9() override;

    bool FormShow() override;
    // "Aplicar": the allocations of the chosen entity ("<CONSOLIDADO>": all).
    bool btnAplicarClick();
    bool btnSalvarClick();
    // F2: the revenue item list as a lookup, already searched by the first
    // four characters of the row's CODRE; its choice goes into COD_TCE.
    void DBGrid1KeyDownF2();
    // The pop-up menu's "Marcar Todos os Itens" / "Desmarcar Todos os Itens".
    bool marcaTodos(bool marcar);
    void atualizaDescricao();
    // Only the rows whose code the court's list no longer holds (see
    // codigoInexistente), again after each reload; the title says so. The
    // importer of the lists opens the window so, after the window is shown.
    void mostraSomenteCodigosInexistentes();
    FiltroLinhasGrade *filtroLinhas() const { return filtro_; }

    ReceitaOrcamentaria *receitas() const { return receitas_.get(); }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QComboBox *cbEntidade() const { return cbEntidade_; }
    QLabel *lblDescricao() const { return lblDescricao_; }
    QStatusBar *status() const { return status_; }
    QPushButton *btnAplicar() const { return btnAplicar_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

    QString pastaTD; // where the revenue item list is read from (Caminho("TD") when empty)

private:
    void mostraContagem();

    std::unique_ptr<ReceitaOrcamentaria> receitas_;
    GradeRelacao *grade_ = nullptr;
    FiltroLinhasGrade *filtro_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QComboBox *cbEntidade_ = nullptr;
    QLabel *lblDescricao_ = nullptr;
    QStatusBar *status_ = nullptr;
    QPushButton *btnAplicar_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

} // namespace tcerj
