#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QStatusBar;

namespace tcerj {

class FiltroLinhasGrade;
class GradeRelacao;
class PinturaGrade;
class RelacionamentoFontes;
class TabelaListaTCE;

// "(KELM - SIGFIS)": the TCE-RJ code (FONCODIGOTCE) of each local fund
// source, typed or chosen with F2 from the court's list, saved with "&OK";
// "&Voltar" (Esc) closes without saving.
class TFFonte : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFFonte(QWidget *parent = nullptr);
    ~TFFonte() override;

    // Opens the fund sources and the TCE list (on the first show).
    bool FormShow() override;
    // Saves the typed codes (see RelacionamentoFontes::salva).
    bool btnOKClick();
    // F2: the lookup over the court's list; its choice goes into the
    // current row; "&Voltar" there changes nothing.
    void DBGrid1KeyDownF2();
    // The strip under the grid follows the current row.
    void atualizaDescricao();
    // Only the rows whose code the court's list no longer holds (see
    // codigoInexistente), again after each reload; the title says so. The
    // importer of the lists opens the window so, after the window is shown.
    void mostraSomenteCodigosInexistentes();
    FiltroLinhasGrade *filtroLinhas() const { return filtro_; }

    RelacionamentoFontes *fontes() const { return fontes_.get(); }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QLabel *lblDescricao() const { return lblDescricao_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

private:
    std::unique_ptr<RelacionamentoFontes> fontes_;
    GradeRelacao *grade_ = nullptr;
    FiltroLinhasGrade *filtro_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QLabel *lblDescricao_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

// "SIGFIS - Fonte de Recurso": chooses a fund source of the court's list
// FONTE_RECURSO_RJ_2013.XML for the exercise.
class TFLFonte : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFLFonte(QWidget *parent = nullptr);

    // Loads the list; when the file is missing, says so and stays empty.
    bool FormShow() override;
    // CODIGO of the current row; empty when there is none.
    QString codigoEscolhido() const;

    TabelaListaTCE *tabela() const { return tabela_; }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QStatusBar *status() const { return status_; }

    // Where the list is read from (Caminho("TD") when empty) and its exercise.
    QString pastaTD;
    // The code the lookup opens on (the grid's current value), so that Enter
    // keeps it; the first row when empty or not in the list.
    QString valorAtual;

private:
    TabelaListaTCE *tabela_ = nullptr;
    GradeRelacao *grade_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
    QStatusBar *status_ = nullptr;
};

// The message of the lookups when the court's list is missing.
QString mensagemListaAusente();

} // namespace tcerj
