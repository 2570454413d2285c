#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace tcerj {

class GradeZebrada;
class RelacionamentoEntidades;

// "Relacionamento das Entidades Contábeis (KELM - SIGFIS)": the SIGFIS code
// (CODAUDESP) of each accounting entity, typed in the grid and saved with
// "&OK"; "&Voltar" (Esc) closes without saving.
class TFSIGFISEntidade : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFSIGFISEntidade(QWidget *parent = nullptr);
    ~TFSIGFISEntidade() override;

    // Opens the entity list (on the first show) and goes to the first row.
    bool FormShow() override;
    // Saves the typed codes (see RelacionamentoEntidades::salva).
    bool btnOKClick();

    RelacionamentoEntidades *tabela() const { return tabela_; }
    QTableView *grade() const { return grade_; }
    GradeZebrada *pintura() const { return pintura_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

private:
    RelacionamentoEntidades *tabela_ = nullptr;
    QTableView *grade_ = nullptr;
    GradeZebrada *pintura_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

} // namespace tcerj
