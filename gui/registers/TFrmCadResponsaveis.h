#pragma once

#include "registers/Responsaveis.h"

#include <QDialog>
#include <QHash>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace tcerj {

// "Cadastro de Responsáveis": the people who sign the annexes of each
// entity (RESPONSAVEIS), with their signature type and role. On opening it
// takes the persons of the older sources over once (migraResponsaveis).
class TFrmCadResponsaveis : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadResponsaveis(QWidget *parent = nullptr);
    ~TFrmCadResponsaveis() override;

    // Migrations, the list, browse state (first show only).
    bool FormShow();
    void BitInserirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BTNOkClick();
    void btnFecharClick();
    // "<<", "<", ">", ">>".
    void NavegaResponsavel(const QString &direcao);
    void AtualizaLista(const QString &pesquisa = QString());
    // Loads a person into the Cadastro tab (a double click in the list).
    void mostraResponsavel(const Responsavel &r);

    bool editando() const { return editando_; }
    QTabWidget *abas() const { return abas_; }
    QPushButton *botao(const QString &nome) const;
    QLineEdit *campo(const QString &coluna) const { return campos_.value(coluna); }
    QComboBox *cbTipoAssinatura() const { return cbTipoRelat_; }
    QComboBox *cbFuncao() const { return cbTipoResp_; }
    QLabel *lbAnexos() const { return lbAnexos_; }
    QLabel *lbEmpresa() const { return lbEmpresa_; }
    QLabel *lbTotal() const { return lbTotal_; }
    QLineEdit *edPesquisar() const { return edPesquisar_; }
    QToolButton *btnPesquisaEmpresa() const { return btnPesquisaEmpresa_; }
    QTableView *grade() const { return grade_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    Responsavel doFormulario() const;
    void estadoNavegacao(bool edicao);
    // The name of the entity typed; false when there is no such entity.
    bool mostraNomeEmpresa();
    void tipoAssinaturaMudou();
    void focaCampo(CampoResponsavel campo);
    QSqlDatabase banco() const;

    QTabWidget *abas_ = nullptr;
    QWidget *cadastro_ = nullptr;
    QHash<QString, QLineEdit *> campos_;
    QComboBox *cbTipoRelat_ = nullptr;
    QComboBox *cbTipoResp_ = nullptr;
    QToolButton *btnPesquisaEmpresa_ = nullptr;
    QLabel *lbEmpresa_ = nullptr;
    QLabel *lbAnexos_ = nullptr;
    QLineEdit *edPesquisar_ = nullptr;
    QTableView *grade_ = nullptr;
    QStandardItemModel *modelo_ = nullptr;
    QLabel *lbTotal_ = nullptr;
    QHash<QString, QPushButton *> botoes_;
    std::vector<Responsavel> lista_;
    bool listaAberta_ = false;
    bool editando_ = false;
    bool novo_ = false;
    bool aberta_ = false;
    Responsavel atual_;
    bool temAtual_ = false;
};

} // namespace tcerj
