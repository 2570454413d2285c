#pragma once

#include "gui/AbreAoMostrar.h"
#include "registers/DispensaInexig.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace tcerj {

// "Dispensas / Inexigibilidades de Licitações (Para Entidades que não
// Possuem o Sistema de Compras)": the register of purchases without bidding
// (DISPINEX) with their items and suppliers (PARTDISP) and the suppliers'
// certificates (CERTDISP). Browsing, or editing after "&Incluir" or
// "&Alterar"; "&Confirmar" stores the purchase and its grids in one
// transaction.
class TFrmDispensaInexig : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    explicit TFrmDispensaInexig(QWidget *parent = nullptr);
    ~TFrmDispensaInexig() override;

    // Creates the tables when missing and loads the list (first show only).
    bool FormShow() override;
    void BTNINCLUIRClick();
    void btnAlterarClick();
    void BtnexcluirClick();
    // True when the purchase was stored.
    bool ConfirmarClick();
    void FecharClick();
    // Shows the purchase of a row of the main grid.
    void mostraLinha(int linha);
    // F2 / F3 / F4 in the items or certificates grid.
    void teclaGrade(QTableWidget *grade, int tecla);
    // Leaving the agreement box with a code that does not exist opens the lookup.
    void DBEdit7Exit();

    bool editando() const { return editando_; }
    QPushButton *botao(const QString &nome) const { return botoes_.value(nome); }
    QLineEdit *campo(const QString &coluna) const { return campos_.value(coluna); }
    QComboBox *cbModalidade() const { return cbModalidade_; }
    QComboBox *cbTipoFundam() const { return cbTipoFundam_; }
    QComboBox *cbBaseLegal() const { return cbBaseLegal_; }
    QComboBox *cbEmpresa() const { return cbEmpresa_; }
    QGroupBox *gbCancelada() const { return gbCancelada_; }
    QTabWidget *abas() const { return abas_; }
    QTableWidget *grade() const { return grade_; }
    QTableWidget *gradeItens() const { return gradeItens_; }
    QTableWidget *gradeCertidoes() const { return gradeCertidoes_; }
    const std::vector<DispensaInexig> &lista() const { return lista_; }

    // The lookups the grids and the agreement button open; a test replaces
    // them. Each answers the chosen row's code (or item text), or nothing.
    std::function<std::optional<QString>(CadastroPesquisa)> pesquisa;
    std::function<std::optional<QString>()> pesquisaCertidao;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void estado(bool edicao);
    void recarrega(int codigo);
    void mostraDispensa(const DispensaInexig &d);
    void limpaFormulario();
    DispensaDigitada doFormulario() const;
    void focaProblema(const ProblemaDispensa &p);
    void novaLinhaDetalhe(QTableWidget *grade);
    QSqlDatabase banco() const;

    QTableWidget *grade_ = nullptr;
    QTabWidget *abas_ = nullptr;
    QWidget *cadastro_ = nullptr;
    QHash<QString, QLineEdit *> campos_;
    QComboBox *cbModalidade_ = nullptr;
    QComboBox *cbTipoFundam_ = nullptr;
    QComboBox *cbBaseLegal_ = nullptr;
    QComboBox *cbEmpresa_ = nullptr;
    QGroupBox *gbCancelada_ = nullptr;
    QToolButton *btnConvenio_ = nullptr;
    QTableWidget *gradeItens_ = nullptr;
    QTableWidget *gradeCertidoes_ = nullptr;
    QHash<QString, QPushButton *> botoes_;
    std::vector<DispensaInexig> lista_;
    std::optional<DispensaInexig> atual_;
    bool editando_ = false;
    bool novo_ = false;
};

// "Pesquisa de Fornecedores", "Consulta Produtos", "Consulta Convênios": a
// search box ("Digite para Pesquisar") over a register; "Confirmar" (or a
// double click) takes the current row.
class TFrmPesquisaCadastro : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisaCadastro(CadastroPesquisa cadastro, QWidget *parent = nullptr);

    // Shows the lookup modally: the chosen row's code, or nothing.
    static std::optional<QString> escolhe(CadastroPesquisa cadastro, QWidget *parent);

    void pesquisa(const QString &texto);
    std::optional<QString> escolhido() const;
    QLineEdit *edPesquisa() const { return pes_; }
    QTableWidget *grade() const { return grade_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CadastroPesquisa cadastro_;
    QLineEdit *pes_ = nullptr;
    QTableWidget *grade_ = nullptr;
    bool aberta_ = false;
};

// "Opções de Certidão": the certificate types.
class TFrmPesCert : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesCert(QWidget *parent = nullptr);
    static std::optional<QString> escolhe(QWidget *parent);
    QComboBox *lista() const { return lista_; }

private:
    QComboBox *lista_ = nullptr;
};

} // namespace tcerj
