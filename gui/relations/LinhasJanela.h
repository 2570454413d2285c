#pragma once

#include <QStyle>

#include <functional>
#include <utility>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace tcerj {

// A row of the relationship and lookup windows: 8 pixels in from each side.
QHBoxLayout *linhaComMargem();
// `widget` in a row of its own under the others, taking the height left.
void poeComMargem(QBoxLayout *layout, QWidget *widget);

// A button of the windows' bottom row with the style's icon.
QPushButton *botaoJanela(const QString &texto, const QString &nome, QWidget *parent,
                         QStyle::StandardPixmap icone);
// "&Voltar" (btnVoltar): closes the window without saving, as Esc does.
QPushButton *botaoVoltar(QDialog *janela);
// The end of a bottom row: "&OK" (btnOK, with `iconeOk`), then "&Voltar";
// the row goes under the others in `layout`. Gives the two buttons.
std::pair<QPushButton *, QPushButton *> poeOkVoltar(QHBoxLayout *botoes, QBoxLayout *layout,
                                                    QDialog *janela,
                                                    QStyle::StandardPixmap iconeOk);

// Before `janela` closes without saving ("&Voltar", Esc, the close button of
// its title bar) while `pendentes` counts typed values not saved, asks
// "Descartar as alterações?"; "Não" (the default) keeps the window open with
// what was typed.
void perguntaAntesDeDescartar(QDialog *janela, std::function<int()> pendentes);

// The search box types upper case, the cursor staying where it was; connect
// the filter to textEdited after this.
void digitaEmMaiusculas(QLineEdit *caixa);

// The strip under a grid that describes the current row's code in the
// court's list: "TCE-RJ: " in bold, then the label (named `nome`) that
// gives up its width before the row does.
QLabel *faixaTce(QHBoxLayout *faixa, const QString &nome, QWidget *pai);

} // namespace tcerj
