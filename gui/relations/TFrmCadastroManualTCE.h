#pragma once

#include "gui/AbreAoMostrar.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace tcerj {

class CadastroPlanoTce;
class GradeZebrada;

// "Cadastro Manual de Códigos do TCE-RJ": the accounts of the TCE-RJ chart
// (PLANO_CONTAS_RJ.XML of the data folder) of the exercise, typed in the
// grid; "Inserir" adds an empty row, "Excluir" deletes one (the file is
// written at once), "Salvar" writes the file. A click on a column title
// sorts by that column.
class TFrmCadastroManualTCE : public AbreAoMostrar<QWidget> {
    Q_OBJECT
public:
    explicit TFrmCadastroManualTCE(QWidget *parent = nullptr);

    // Loads the chart (first show only).
    bool FormShow() override;
    void btnInserirClick();
    void btnExcluirClick();
    void btnSalvarClick();

    CadastroPlanoTce *tabela() const { return tabela_; }
    QTableView *grade() const { return grade_; }
    GradeZebrada *pintura() const { return pintura_; }
    QLabel *lblLinhaAtual() const { return lblLinhaAtual_; }
    QPushButton *btnInserir() const { return btnInserir_; }
    QPushButton *btnExcluir() const { return btnExcluir_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }

private:
    void confirmaEdicao();
    void mostraLinhaAtual();

    CadastroPlanoTce *tabela_ = nullptr;
    QTableView *grade_ = nullptr;
    GradeZebrada *pintura_ = nullptr;
    QLabel *lblLinhaAtual_ = nullptr;
    QPushButton *btnInserir_ = nullptr;
    QPushButton *btnExcluir_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
};

} // namespace tcerj
