#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace tcerj {

class GradeRelacao;
class PinturaGrade;
class UnidadesOrcamentarias;

// "Relacionamento das Unidades Orçamentárias (KELM - SIGIFS)": the free
// SIGFIS number (CODAUDESP) of each budget unit used in the exercise, saved
// with "&OK"; "Verificar Unidade Orçam. dos Restos a Pagar" lists the
// carried-over commitments whose unit no longer exists.
class TFSigfisUnidade : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFSigfisUnidade(QWidget *parent = nullptr);
    ~TFSigfisUnidade() override;

    bool FormShow() override;
    bool btnOKClick();
    // Without problems: "Nenhuma Inconsistência Referente as Unidades
    // Orçamentárias Encontrada!"; otherwise the preview of the problem list.
    // The number of problems found (-1 when the check could not run).
    int btnVerificarClick();

    UnidadesOrcamentarias *unidades() const { return unidades_.get(); }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QPushButton *btnVerificar() const { return btnVerificar_; }

private:
    std::unique_ptr<UnidadesOrcamentarias> unidades_;
    GradeRelacao *grade_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
    QPushButton *btnVerificar_ = nullptr;
};

} // namespace tcerj
