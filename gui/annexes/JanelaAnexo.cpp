/*
 * Base for the annex option dialogs plus helpers they share. The constructor keeps the annex
 * context and the function that shows a report, falling back to previewPadrao() when none is
 * given. moldura builds the window frame and title strip, aguardando runs the report build behind
 * a wait window, and mostraResultado shows the report or warns with its message. The free
 * functions build the foot buttons and the date rows and read the typed period.
 */
#include "gui/annexes/JanelaAnexo.h"

#include "annexes/Modelos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcerj {

JanelaAnexo::JanelaAnexo(anexos::ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{}

QVBoxLayout *JanelaAnexo::moldura(const QString &nomeObjeto, const QString &titulo)
{
    setObjectName(nomeObjeto);
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    // No top margin, so the title strip touches the window's top edge.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(titulo, this));
    return layout;
}

QPushButton *JanelaAnexo::botao(QStyle::StandardPixmap icone, const QString &texto)
{
    return new QPushButton(style()->standardIcon(icone), texto, this);
}

anexos::ResultadoAnexo JanelaAnexo::aguardando(const std::function<anexos::ResultadoAnexo()> &gera)
{
    // The wait window lives on the stack, so it closes as soon as gera returns or throws.
    Tfrmaguarde aguarde(this);
    aguarde.showNow();
    return gera();
}

bool JanelaAnexo::mostraResultado(const anexos::ResultadoAnexo &resultado)
{
    // With no report, its message is the warning and nothing is shown.
    if (!resultado.relatorio) {
        messages().warning(resultado.mensagem);
        return false;
    }
    mostra_(*resultado.relatorio, this);
    return true;
}

QHBoxLayout *rodapeBotoes(QVBoxLayout *layout, std::initializer_list<QPushButton *> botoes,
                          int margem, int larguraMinima)
{
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(margem, 0, margem, 0);
    linha->addStretch();
    for (QPushButton *b : botoes) {
        // Push buttons in a QDialog are auto-default, so Enter would press the focused one;
        // turning that off leaves Enter free, as the date rows use it to move focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(larguraMinima);
        linha->addWidget(b);
    }
    layout->addLayout(linha);
    return linha;
}

QLineEdit *caixaData(const QDate &data, QWidget *parent)
{
    auto *caixa = new QLineEdit(parent);
    caixa->setInputMask(QStringLiteral("99/99/9999"));
    // An invalid date gives an empty string, so the box starts blank.
    caixa->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    caixa->setMaximumWidth(110);
    return caixa;
}

QDate dataDaCaixa(const QLineEdit *caixa)
{
    // The parse is strict: a box not filled in, or a day such as 31/02, gives an invalid QDate.
    return QDate::fromString(caixa->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void linhasPeriodo(QGridLayout *grade, int linha, const anexos::ValoresAnexo &valores,
                   QWidget *janela, QLineEdit *&inicio, QLineEdit *&fim)
{
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial:"), janela), linha, 0);
    inicio = caixaData(valores.inicioMes(), janela);
    grade->addWidget(inicio, linha, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Data Final:"), janela), linha + 1, 0);
    fim = caixaData(valores.fimMes(), janela);
    grade->addWidget(fim, linha + 1, 1, Qt::AlignLeft);
    // The lambda keeps its own copy of the pointer, not the reference parameter, which need not
    // outlive this call.
    QLineEdit *segunda = fim;
    // Using `janela` as the context drops the connection when the window is destroyed.
    QObject::connect(inicio, &QLineEdit::returnPressed, janela, [segunda] { segunda->setFocus(); });
}

bool lePeriodo(QLineEdit *inicio, QLineEdit *fim, QDate &de, QDate &ate)
{
    // Both dates are read before the check; when either is invalid the focus goes to the first
    // box, even when only the second is wrong.
    de = dataDaCaixa(inicio);
    ate = dataDaCaixa(fim);
    if (de.isValid() && ate.isValid())
        return true;
    messages().information(anexos::semDatasPagamentos);
    inicio->setFocus();
    return false;
}

} // namespace tcerj
