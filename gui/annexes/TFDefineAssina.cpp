/*
 * Edits the three signature blocks (left, centre, right) of one entity, stored through
 * DefinicaoAssinaturas. On the first show the dialog opens the file in folder D for VarCodEMP,
 * takes the entity number the definition settled on, writes the entity line and fills each panel.
 * Choosing an item in a panel's "Redefinir para" asks the definition for a replacement block built
 * from the panel's current contents. Confirmar sends all three blocks back to be saved. The
 * carregando_ flag keeps combo changes made by code from triggering a redefinition.
 */
#include "gui/annexes/TFDefineAssina.h"

#include "config/Configuration.h"
#include "config/RelationshipFiles.h"
#include "gui/annexes/JanelaAnexo.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

using anexos::Lado;

namespace {

// Boxes that take what is typed in upper case.
QLineEdit *caixaMaiuscula(QWidget *parent, int largura)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(largura);
    // textEdited is emitted only for user edits, so the setText below does not retrigger this
    // handler.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        // The cursor is saved because setText would otherwise move it to the end of the text.
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
    return e;
}

} // namespace

TFDefineAssina::TFDefineAssina(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(anexos::tituloAssinaturas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(QStringLiteral("  ") + anexos::tituloAssinaturas, this));
    // This placeholder is shown until FormShow writes the real entity line.
    lblEntidade = new QLabel(QStringLiteral("Empresa: 0 - Consolidado"), this);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    QFont negrito = lblEntidade->font();
    negrito.setBold(true);
    lblEntidade->setFont(negrito);
    lblEntidade->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(lblEntidade);

    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(12, 0, 12, 0);
    const QString titulos[] = {QStringLiteral("Assinatura da Esquerda"),
                               QStringLiteral("Assinatura do Centro"),
                               QStringLiteral("Assinatura da Direita")};
    for (Lado lado : anexos::lados) {
        // Panels and titles are indexed by Lado's numeric value, so each Lado must map into 0..2.
        Painel &p = paineis[std::size_t(lado)];
        auto *grupo = new QGroupBox(titulos[std::size_t(lado)], this);
        auto *form = new QFormLayout(grupo);
        p.mostrar = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatório"), grupo);
        // Every block starts out shown until the file says otherwise.
        p.mostrar->setChecked(true);
        form->addRow(p.mostrar);
        p.redefinir = new QComboBox(grupo);
        p.redefinir->addItems(anexos::opcoesRedefinir());
        p.redefinir->setToolTip(anexos::dicaRedefinir());
        form->addRow(QStringLiteral("Redefinir para:"), p.redefinir);
        p.nome = caixaMaiuscula(grupo, 200);
        p.cargo = caixaMaiuscula(grupo, 200);
        p.cpf = caixaMaiuscula(grupo, 20);
        form->addRow(QStringLiteral("Nome:"), p.nome);
        form->addRow(QStringLiteral("Cargo:"), p.cargo);
        form->addRow(QStringLiteral("CPF:"), p.cpf);
        linha->addWidget(grupo);
        // lado is captured by value, so each combo always redefines its own panel.
        connect(p.redefinir, &QComboBox::currentIndexChanged, this, [this, lado](int i) {
            if (!carregando_)
                RedefinirChange(lado, i);
        });
    }
    layout->addLayout(linha, 1);

    btnConfirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                   QStringLiteral("Confirmar"), this);
    btnFechar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral("Fechar"), this);
    rodapeBotoes(layout, {btnConfirmar, btnFechar}, 12, 110);
    resize(1040, 330);

    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDefineAssina::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the file. aberta_ is set at the start of FormShow, so a failed
    // load is not retried on a later show.
    if (!aberta_)
        FormShow();
}

bool TFDefineAssina::FormShow()
{
    aberta_ = true;
    QString erro;
    // Either a path error or a failure to open the file aborts with a warning, and the panels keep
    // their defaults.
    const QString pastaD = Caminho(QStringLiteral("D"), &erro);
    if (!erro.isEmpty() || !definicao_.abre(pastaD + arquivos::assinaturas, VarCodEMP, &erro)) {
        messages().warning(erro);
        return false;
    }
    // VarCodEMP is replaced by the number the definition reports, which may differ from the one
    // passed in.
    VarCodEMP = definicao_.numero();
    lblEntidade->setText(definicao_.linhaEntidade(conexaoAberta()));
    for (Lado lado : anexos::lados)
        mostraBloco(lado, definicao_.gravado(lado), true);
    return true;
}

anexos::BlocoAssinatura TFDefineAssina::bloco(Lado lado) const
{
    const Painel &p = paineis[std::size_t(lado)];
    // The fields are in the order mostrar, nome, cargo, cpf and then the combo's index as the
    // block type.
    return {p.mostrar->isChecked(), p.nome->text(), p.cargo->text(), p.cpf->text(),
            p.redefinir->currentIndex()};
}

void TFDefineAssina::mostraBloco(Lado lado, const anexos::BlocoAssinatura &b, bool lista)
{
    Painel &p = paineis[std::size_t(lado)];
    p.mostrar->setChecked(b.mostrar);
    // Name and office are shown upper-cased, while the CPF is shown as stored.
    p.nome->setText(b.nome.toUpper());
    p.cargo->setText(b.cargo.toUpper());
    p.cpf->setText(b.cpf);
    if (lista) {
        carregando_ = true;
        // A type outside the combo's range falls back to item 0. For example, type 7 with three
        // items selects item 0.
        p.redefinir->setCurrentIndex(b.tipo >= 0 && b.tipo < p.redefinir->count() ? b.tipo : 0);
        carregando_ = false;
    }
}

void TFDefineAssina::RedefinirChange(Lado lado, int escolha)
{
    // lista is false, so the user's new choice stays in the combo and no new change signal is
    // raised.
    mostraBloco(lado, definicao_.redefine(lado, escolha, bloco(lado), conexaoAberta()), false);
}

bool TFDefineAssina::btnConfirmarClick()
{
    QString erro;
    // The blocks are passed in left, centre, right order.
    if (!definicao_.confirma({bloco(Lado::Esquerda), bloco(Lado::Centro), bloco(Lado::Direita)},
                             &erro)) {
        messages().warning(erro);
        return false;
    }
    // The success message appears only after confirma succeeds.
    messages().information(QStringLiteral("Salvo com Sucesso!"));
    return true;
}

} // namespace tcerj
