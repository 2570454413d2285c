#pragma once

#include "gui/AbreAoMostrar.h"
#include "relations/ItensTCE.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace tcerj {

class GradeRelacao;
class PinturaGrade;

// The court's revenue or expenditure item list of the exercise, with a
// search box and the printed listing. From "Consultas" it is a consultation;
// the budget revenue relationship opens it as a lookup (DEVOLVE = "SIM"),
// where Enter and a double click choose the row.
class TFLReceita : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFLReceita(QWidget *parent = nullptr);

    // The list shown: the window's tag, 1 = revenue, any other = expenditure.
    void setLista(ListaItens lista);
    ListaItens lista() const { return lista_; }
    void setTitulo(const QString &titulo);
    QString titulo() const;

    // Loads the list of the exercise and applies a search text set by the
    // opener; a missing file is said and leaves the grid empty.
    bool FormShow() override;
    // Every change of the search box.
    void edtPesquisaChange(const QString &texto);
    // "Imprimir": the preview of the listing of the rows shown.
    void btnImprimirClick();
    report::Report relatorio() const { return listagemItens(lista_, *tabela_); }
    // CODIGO of the current row (after "&OK"); empty when there is none.
    QString codigoEscolhido() const;

    QString DEVOLVE; // "SIM" while the window serves as a lookup
    QString pastaTD; // where the list is read from (Caminho("TD") when empty)

    TabelaListaTCE *tabela() const { return tabela_; }
    GradeRelacao *grade() const { return grade_; }
    PinturaGrade *pintura() const { return pintura_; }
    QLineEdit *edtPesquisa() const { return edtPesquisa_; }
    QStatusBar *status() const { return status_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnImprimir() const { return btnImprimir_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

private:
    void escolhe();

    ListaItens lista_ = ListaItens::Despesa;
    TabelaListaTCE *tabela_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    GradeRelacao *grade_ = nullptr;
    PinturaGrade *pintura_ = nullptr;
    QLineEdit *edtPesquisa_ = nullptr;
    QStatusBar *status_ = nullptr;
    QPushButton *btnOK_ = nullptr;
    QPushButton *btnImprimir_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

} // namespace tcerj
