/*
 * Dialog for picking an application code (vínculo) from a two-level tree, with groups at the top
 * and their codes beneath. carrega refills the tree from PesquisaVinculos using the search text
 * and the "with file or account" flag. It runs on the first show and again on Pesquisar, Enter in
 * the search box or a toggle of the check box. Clicking a group selects its first code. Confirmar,
 * Enter in the tree or a double-click on a code stores vingrupo and vincodigo from the item's data
 * and accepts.
 */
#include "gui/annexes/TFrmPesquisaVinculo.h"

#include "annexes/Modelos.h"
#include "config/Sessao.h"
#include "gui/annexes/JanelaAnexo.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcerj {

namespace {
// These are the item data roles. papelGrupo is set on groups and codes, while papelCodigo is set
// only on codes, which is where btnConfirmarClick reads both keys.
constexpr int papelGrupo = Qt::UserRole;
constexpr int papelCodigo = Qt::UserRole + 1;
} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(
        tituloJanela(QStringLiteral("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"), this));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    auto *busca = new QHBoxLayout;
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    busca->addWidget(edPesquisa, 1);
    btnPesquisar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("&Pesquisar"), this);
    // Pesquisar is not auto-default, so Enter in the dialog does not press it. The search box
    // reaches carrega through returnPressed instead.
    btnPesquisar->setAutoDefault(false);
    busca->addWidget(btnPesquisar);
    corpo->addLayout(busca);
    arvore = new QTreeWidget(this);
    arvore->setObjectName(QStringLiteral("arvore"));
    arvore->setHeaderHidden(true);
    arvore->setStyleSheet(QStringLiteral(
        "QTreeWidget::item:selected { background: rgb(247,222,156); color: black; }"));
    // The filter lets Enter in the tree confirm the choice, as handled in eventFilter.
    arvore->installEventFilter(this);
    corpo->addWidget(arvore, 1);
    ckComFicha = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    corpo->addWidget(ckComFicha);
    layout->addLayout(corpo, 1);

    btnConfirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                   QStringLiteral("&Confirmar"), this);
    btnCancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                  QStringLiteral("Cancela&r"), this);
    rodapeBotoes(layout, {btnConfirmar, btnCancelar}, 8, 96);
    resize(560, 460);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { carrega(); });
    connect(edPesquisa, &QLineEdit::returnPressed, this, [this] { carrega(); });
    // Toggling the filter reloads at once with the current search text.
    connect(ckComFicha, &QCheckBox::toggled, this, [this] { carrega(); });
    connect(arvore, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selecionou(item); });
    connect(arvore, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // A double-click confirms only on a code. On a group, itemClicked has already moved the
        // selection to its first code.
        if (item->parent())
            btnConfirmarClick();
    });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // aberta_ limits the automatic load to the first show. Later shows keep the tree as it was
    // left.
    if (!aberta_) {
        aberta_ = true;
        carrega();
    }
}

bool TFrmPesquisaVinculo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == arvore && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Return or Enter in the tree confirms and the key is consumed. Every other key gets the
        // default handling.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnConfirmarClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TFrmPesquisaVinculo::carrega()
{
    QString erro;
    const QSqlDatabase db = conexaoAberta(&erro);
    // The search runs only when the connection opened without error, and either error ends in an
    // empty tree.
    const QList<anexos::VinculoArvore> grupos =
        erro.isEmpty()
            ? anexos::PesquisaVinculos(db, edPesquisa->text(), ckComFicha->isChecked(), &erro)
            : QList<anexos::VinculoArvore>{};
    // The tree is cleared before the error check, so a failed search leaves no stale results.
    arvore->clear();
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    QFont negrito = arvore->font();
    negrito.setFamily(QStringLiteral("Arial"));
    negrito.setBold(true);
    for (const anexos::VinculoArvore &g : grupos) {
        auto *grupo = new QTreeWidgetItem(arvore, {g.texto});
        grupo->setFont(0, negrito);
        grupo->setForeground(0, Qt::white);
        grupo->setBackground(0, QColor(51, 98, 115));
        // Groups get only papelGrupo. That is how a top-level item is told apart when its data is
        // read, beyond having no parent.
        grupo->setData(0, papelGrupo, g.vinGrupo);
        for (const anexos::VinculoArvore &c : g.codigos) {
            auto *codigo = new QTreeWidgetItem(grupo, {c.texto});
            codigo->setData(0, papelGrupo, c.vinGrupo);
            codigo->setData(0, papelCodigo, c.vinCodigo);
        }
    }
    // Everything is expanded, so all codes are visible and clickable without opening groups.
    arvore->expandAll();
    return true;
}

void TFrmPesquisaVinculo::selecionou(QTreeWidgetItem *item)
{
    // A group selects its first code.
    if (item && !item->parent() && item->childCount() > 0)
        arvore->setCurrentItem(item->child(0));
}

bool TFrmPesquisaVinculo::btnConfirmarClick()
{
    QTreeWidgetItem *item = arvore->currentItem();
    // A current group stands for its first code, as in selecionou. With no current item, or a
    // group with no codes, there is no parent and the warning follows.
    if (item && !item->parent() && item->childCount() > 0)
        item = item->child(0);
    if (!item || !item->parent()) {
        messages().warning(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                           QStringLiteral("Atenção"));
        return false;
    }
    // Both keys come from the data roles, not from the displayed text.
    vingrupo = item->data(0, papelGrupo).toString();
    vincodigo = item->data(0, papelCodigo).toString();
    accept();
    return true;
}

} // namespace tcerj
