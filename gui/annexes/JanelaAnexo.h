#pragma once

#include "annexes/RelatorioAnexo.h"
#include "gui/annexes/MostraRelatorio.h"

#include <QDialog>
#include <QStyle>

#include <functional>
#include <initializer_list>

class QDate;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tcerj {

// What the option windows of the annexes share: the context of the annex
// menu and how the report is shown (the maximised preview unless the caller
// says otherwise), the frame with the caption "TCE - RJ" and the title
// strip, and the run of the report.
class JanelaAnexo : public QDialog {
    Q_OBJECT
protected:
    JanelaAnexo(anexos::ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent);

    // Names the window, sets its caption and puts the title strip at the
    // top of the window's layout, which it returns for the body.
    QVBoxLayout *moldura(const QString &nomeObjeto, const QString &titulo);
    // A button of the window's foot.
    QPushButton *botao(QStyle::StandardPixmap icone, const QString &texto);

    // Builds the report while the wait window is shown.
    anexos::ResultadoAnexo aguardando(const std::function<anexos::ResultadoAnexo()> &gera);
    // Shows the report, or warns with the message of why there is none;
    // true when shown.
    bool mostraResultado(const anexos::ResultadoAnexo &resultado);

    anexos::ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

// The row of buttons at the foot of an annex window, at the right, none
// taking Enter for itself, added to `layout`.
QHBoxLayout *rodapeBotoes(QVBoxLayout *layout, std::initializer_list<QPushButton *> botoes,
                          int margem = 12, int larguraMinima = 96);

// A date box "dd/mm/aaaa" of the payment windows, and its date (invalid
// when empty or not a date).
QLineEdit *caixaData(const QDate &data, QWidget *parent);
QDate dataDaCaixa(const QLineEdit *caixa);

// The rows "Data Inicial:" and "Data Final:" of the payment windows at rows
// `linha` and `linha + 1` of `grade`, holding the first and the last day of
// the month of the annex menu; Enter in the first goes to the second.
void linhasPeriodo(QGridLayout *grade, int linha, const anexos::ValoresAnexo &valores,
                   QWidget *janela, QLineEdit *&inicio, QLineEdit *&fim);
// The period typed in those rows; false, with the message and the focus on
// the first date, when either date is missing.
bool lePeriodo(QLineEdit *inicio, QLineEdit *fim, QDate &de, QDate &ate);

} // namespace tcerj
