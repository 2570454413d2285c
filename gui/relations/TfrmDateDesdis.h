#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace tcerj {

class FichasDespesa;
class GradeRelacao;
class PinturaGrade;

// "Fichas de Despesa": the send date (DT_INSERIR) of each expenditure
// allocation, typed in the grid or given to all at once ("Alterar Todas"),
// saved with "&Salvar"; "&Voltar" (Esc) discards what was not saved.
class TfrmDateDesdis : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TfrmDateDesdis(QWidget *parent = nullptr);
    ~TfrmDateDesdis() override;

    bool FormShow() override;
    // "Alterar Todas" with the date of the date box (see FichasDespesa::alteraTodas);
    // an empty or invalid date keeps the focus on the date box.
    bool btnAlterarTodasClick();
    bool btnSalvarClick();

    FichasDespesa *fichas() const { return fichas_.get(); }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QLineEdit *edtData() const { return edtData_; }
    QPushButton *btnAlterarTodas() const { return btnAlterarTodas_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

public slots:
    void reject() override;

private:
    std::unique_ptr<FichasDespesa> fichas_;
    GradeRelacao *grade_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QLineEdit *edtData_ = nullptr;
    QToolButton *btnCalendario_ = nullptr;
    QPushButton *btnAlterarTodas_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

} // namespace tcerj
