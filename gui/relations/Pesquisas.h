#pragma once

#include "gui/AbreAoMostrar.h"
#include "relations/Entidades.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTableView;

namespace tcerj {

class TabelaConsulta;

// What the two lookups have in common: the title strip, a read-only grid
// (whole-row selection), "&Ok" (also a double click or Enter on a row) and
// "&Voltar" (Esc).
class JanelaPesquisa : public AbreAoMostrar<QDialog> {
    Q_OBJECT
public:
    QTableView *grade() const { return grade_; }
    TabelaConsulta *tabela() const { return tabela_; }
    QPushButton *btnOk() const { return btnOk_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    // Row of the grid's current index; -1 when there is none.
    int linhaAtual() const;

    // Code of the row the lookup opens on (the caller's current value), so
    // that Enter keeps it; the first row when empty or not in the list.
    QString valorAtual;

protected:
    JanelaPesquisa(TabelaConsulta *tabela, const QString &caption, const QString &titulo,
                   QWidget *parent);
    // After loading: the row of `valorAtual` (else the first) is current,
    // "&Ok" only with a row.
    void mostraLinhas();

private:
    void btnOkClick();

    TabelaConsulta *tabela_;
    QTableView *grade_ = nullptr;
    QPushButton *btnOk_ = nullptr;
    QPushButton *btnVoltar_ = nullptr;
};

// "Pesquisa de Entidades": chooses an entity of TABEMPRESA.
class TFrmPesquisaEmpresa : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);

    // Shows the lookup modally; the chosen entity, or nothing after "&Voltar".
    static std::optional<EmpresaEscolhida> escolhe(QWidget *parent,
                                                   const QString &atual = QString());

    bool FormShow() override;
    // The current row (after "&Ok"); nothing when the grid is empty.
    std::optional<EmpresaEscolhida> escolhida() const;
};

// "Pesquisa de Destinos da Entidade": chooses a destination unit (DESTINO)
// of the entity `CodEntidade`.
class TFrmPesquisaDestino : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaDestino(QWidget *parent = nullptr);

    // Shows the lookup modally for the entity; the chosen destination, or
    // nothing after "&Voltar" (or when the entity has none).
    static std::optional<DestinoEscolhido> escolhe(QWidget *parent, const QString &codEntidade,
                                                   const QString &atual = QString());

    // With no destination for the entity, warns (once the window is on
    // screen) and leaves the lookup open and empty.
    bool FormShow() override;
    std::optional<DestinoEscolhido> escolhida() const;

    QString CodEntidade; // set by the caller before showing
};

} // namespace tcerj
