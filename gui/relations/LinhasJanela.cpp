/*
 * Shared building blocks of the relationship and lookup windows: rows with margins, bottom-row
 * buttons, upper-case search boxes and the TCE-RJ description strip. The discard guard is a child
 * QObject of the dialog that filters its Esc presses and close events. botaoVoltar finds that
 * guard by object name among the dialog's direct children. So "&Voltar", Esc and the title-bar
 * close all go through the same podeFechar before the window goes.
 */
#include "gui/relations/LinhasJanela.h"

#include "gui/relations/GradeRelacao.h"

#include "util/Messages.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tcerj {

namespace {

// Watches a window's ways of closing without saving (see
// perguntaAntesDeDescartar).
class GuardaDescarte : public QObject {
public:
    GuardaDescarte(QDialog *janela, std::function<int()> pendentes)
        : QObject(janela), pendentes_(std::move(pendentes))
    {
        setObjectName(QStringLiteral("GuardaDescarte"));
        janela->installEventFilter(this);
    }

    // True when nothing typed is lost, or the user lets it go.
    bool podeFechar() const
    {
        // With no pending value the question is never asked; otherwise the user's answer decides.
        return pendentes_() <= 0 ||
               messages().question(QStringLiteral("Descartar as alterações?"), false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only events sent to the dialog itself are judged.
        if (watched != parent())
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Returning true swallows the Esc press, so the dialog never gets to reject itself;
            // Esc with any modifier passes through untouched.
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && !podeFechar())
                return true;
        } else if (event->type() == QEvent::Close && !podeFechar()) {
            // The close event is ignored and consumed, which keeps the window open.
            event->ignore();
            return true;
        }
        return false;
    }

private:
    std::function<int()> pendentes_;
};

} // namespace

QHBoxLayout *linhaComMargem()
{
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(8, 0, 8, 0);
    return linha;
}

void poeComMargem(QBoxLayout *layout, QWidget *widget)
{
    QHBoxLayout *margem = linhaComMargem();
    margem->addWidget(widget);
    // Stretch factor 1 makes this row take the height the other rows leave.
    layout->addLayout(margem, 1);
}

QPushButton *botaoJanela(const QString &texto, const QString &nome, QWidget *parent,
                         QStyle::StandardPixmap icone)
{
    QPushButton *b = botaoJanela(texto, nome, parent);
    b->setIcon(parent->style()->standardIcon(icone));
    return b;
}

QPushButton *botaoVoltar(QDialog *janela)
{
    QPushButton *b = botaoJanela(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), janela,
                                 QStyle::SP_DialogCancelButton);
    QObject::connect(b, &QPushButton::clicked, janela, [janela] {
        // When present, the guard is a direct child named "GuardaDescarte". A window never given
        // perguntaAntesDeDescartar rejects at once.
        const auto *guarda = janela->findChild<GuardaDescarte *>(QStringLiteral("GuardaDescarte"),
                                                                 Qt::FindDirectChildrenOnly);
        if (guarda && !guarda->podeFechar())
            return;
        janela->reject();
    });
    return b;
}

void perguntaAntesDeDescartar(QDialog *janela, std::function<int()> pendentes)
{
    // The window owns the guard through its QObject parent, so no pointer to it is kept.
    new GuardaDescarte(janela, std::move(pendentes));
}

std::pair<QPushButton *, QPushButton *> poeOkVoltar(QHBoxLayout *botoes, QBoxLayout *layout,
                                                    QDialog *janela, QStyle::StandardPixmap iconeOk)
{
    QPushButton *ok = botaoJanela(QStringLiteral("&OK"), QStringLiteral("btnOK"), janela, iconeOk);
    QPushButton *voltar = botaoVoltar(janela);
    botoes->addWidget(ok);
    botoes->addWidget(voltar);
    layout->addLayout(botoes);
    return {ok, voltar};
}

void digitaEmMaiusculas(QLineEdit *caixa)
{
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        // textEdited fires only on user edits, not on setText, so upper-casing here does not
        // re-enter this slot. setText moves the cursor to the end, so it is put back: typing "b"
        // into "A|C" gives "AB|C".
        if (texto != texto.toUpper()) {
            const int cursor = caixa->cursorPosition();
            caixa->setText(texto.toUpper());
            caixa->setCursorPosition(cursor);
        }
    });
}

QLabel *faixaTce(QHBoxLayout *faixa, const QString &nome, QWidget *pai)
{
    auto *rotulo = new QLabel(QStringLiteral("TCE-RJ: "), pai);
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *descricao = new QLabel(pai);
    descricao->setObjectName(nome);
    // The Ignored horizontal policy lets a long description be cut off rather than widen the
    // window.
    descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    faixa->addWidget(rotulo);
    faixa->addWidget(descricao, 1);
    return descricao;
}

} // namespace tcerj
