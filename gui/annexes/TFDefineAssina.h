#pragma once

#include "annexes/DefineAssinaturas.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tcerj {

// "Definições de Assinaturas para os Relatórios": the three signature blocks
// of one entity, kept in ASSINATURA_RELATORIO.XML of the data folder.
class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    explicit TFDefineAssina(QWidget *parent = nullptr);

    QString VarCodEMP = QStringLiteral("0"); // set by the opener

    // On show: the entity line, the file (created when missing), the blocks.
    bool FormShow();
    // "Redefinir para:" of one block changed to item `escolha`.
    void RedefinirChange(anexos::Lado lado, int escolha);
    // "Confirmar": saves the three blocks; "Salvo com Sucesso!".
    bool btnConfirmarClick();

    struct Painel {
        QCheckBox *mostrar = nullptr;
        QComboBox *redefinir = nullptr;
        QLineEdit *nome = nullptr;
        QLineEdit *cargo = nullptr;
        QLineEdit *cpf = nullptr;
    };
    std::array<Painel, 3> paineis;
    QLabel *lblEntidade = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    anexos::BlocoAssinatura bloco(anexos::Lado lado) const;
    void mostraBloco(anexos::Lado lado, const anexos::BlocoAssinatura &b, bool lista);

    anexos::DefinicaoAssinaturas definicao_;
    bool aberta_ = false;
    bool carregando_ = false;
};

} // namespace tcerj
