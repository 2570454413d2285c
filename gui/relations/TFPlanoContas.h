#pragma once

#include "gui/AbreAoMostrar.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcerj {

class EsperaPlano;
class GradeZebrada;
class RelacionamentoPlanoContas;

// "(KELM - SIGFIS)": the TCE-RJ code of each account of the municipality's
// chart (CONPLA_TCE.CODIGO_TCE), chosen with F2 in the TCE chart lookup or
// typed, shown through the view filters, exported to and imported from a
// relationship file and saved to the database with "&Salvar".
class TFPlanoContas : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFPlanoContas(QWidget *parent = nullptr);
    ~TFPlanoContas() override;

    // Rebuilds the working copy and shows it (first show only).
    bool FormShow() override;
    // F2 on the current row: the TCE chart lookup.
    void localiza();
    bool btnSalvarClick();
    void btnExportarClick();
    void btnImportarClick();

    // The file dialogs of export and import; tests replace them.
    std::function<QString()> escolheArquivoExportacao;
    std::function<QString()> escolheArquivoImportacao;

    RelacionamentoPlanoContas *tabela() const { return tabela_; }
    QTableView *grade() const { return grade_; }
    GradeZebrada *pintura() const { return pintura_; }
    QLineEdit *edtPesquisa() const { return edtPesquisa_; }
    QCheckBox *chkInvalidas() const { return chkInvalidas_; }
    QCheckBox *chkAnaliticas() const { return chkAnaliticas_; }
    QCheckBox *chkSemRelacionamento() const { return chkSemRelacionamento_; }
    QLabel *lblFaixa() const { return lblFaixa_; }
    QLabel *lblContagem() const { return lblContagem_; }
    QPushButton *btnExportar() const { return btnExportar_; }
    QPushButton *btnImportar() const { return btnImportar_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QPushButton *btnFechar() const { return btnFechar_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirmaEdicao();
    void mudaFiltro(bool caixa);
    void mostraContagem();
    void mostraFaixa();

    RelacionamentoPlanoContas *tabela_ = nullptr;
    std::unique_ptr<EsperaPlano> espera_;
    QTableView *grade_ = nullptr;
    GradeZebrada *pintura_ = nullptr;
    QLineEdit *edtPesquisa_ = nullptr;
    QCheckBox *chkInvalidas_ = nullptr;
    QCheckBox *chkAnaliticas_ = nullptr;
    QCheckBox *chkSemRelacionamento_ = nullptr;
    QLabel *lblFaixa_ = nullptr;
    QLabel *lblContagem_ = nullptr;
    QPushButton *btnExportar_ = nullptr;
    QPushButton *btnImportar_ = nullptr;
    QPushButton *btnSalvar_ = nullptr;
    QPushButton *btnFechar_ = nullptr;
};

} // namespace tcerj
