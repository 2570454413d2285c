/*
 * Builds the list dialog: a bold heading, a plain-text memo in a fixed-width font and three
 * buttons. "Imprimir" turns the memo's current text into a report via relatorio(), whose titles
 * follow the tag and whose client name comes from Cliente or the session's database. It then lays
 * the report out and hands the document either to the visualiza hook or to a modal preview.
 * "Voltar" rejects the dialog.
 */
#include "gui/TFrmErros.h"

#include "config/Sessao.h"
#include "gui/VisualizadorRelatorio.h"
#include "sigfis/ApoioGeracao.h"
#include "util/report/ListaTexto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tcerj {

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no close, minimise or
// maximise buttons, so the dialog is left through "Voltar" or Escape.
TFrmErros::TFrmErros(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmErros"));
    setWindowTitle(QStringLiteral("Relação de Erros"));
    setFixedSize(760, 520);

    Label1 =
        new QLabel(QStringLiteral("INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    MEMO1 = new QTextEdit(this);
    MEMO1->setObjectName(QStringLiteral("MEMO1"));
    // Plain text, no wrapping and a monospace font keep lists that align their columns with spaces
    // aligned.
    MEMO1->setAcceptRichText(false);
    MEMO1->setLineWrapMode(QTextEdit::NoWrap);
    MEMO1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"), 8);
    // The style hint lets Qt pick another fixed-width font when Courier New is not installed.
    mono.setStyleHint(QFont::Monospace);
    MEMO1->setFont(mono);

    btnimprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnimprime->setObjectName(QStringLiteral("btnimprime"));
    connect(btnimprime, &QPushButton::clicked, this, &TFrmErros::btnimprimeClick);
    btnverifica = new QPushButton(QStringLiteral("Verificar Novamente"), this);
    btnverifica->setObjectName(QStringLiteral("btnverifica"));
    BitBtn1 = new QPushButton(QStringLiteral("Voltar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // exec() then returns QDialog::Rejected.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnimprime);
    buttons->addWidget(btnverifica);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // Stretch 1 gives the memo all spare height, so heading and buttons keep their size.
    layout->addWidget(MEMO1, 1);
    layout->addLayout(buttons);
}

report::Report TFrmErros::relatorio() const
{
    // A non-empty Cliente wins; the database is read only when it is empty and a session exists,
    // and a failed read leaves the name empty.
    QString cliente = Cliente;
    if (cliente.isEmpty() && sessaoAtual()) {
        if (const auto dados = sigfis::LeDadosCliente(sessaoAtual()->conexao()))
            cliente = dados->nome;
    }
    const auto [titulo, subtitulo] = printTitles(tag_);
    // The memo is editable, so the report holds whatever the user changed in it.
    return report::ListaTexto(titulo, subtitulo, cliente, MEMO1->toPlainText());
}

void TFrmErros::btnimprimeClick()
{
    // The report is laid out once here, so the hook and the preview get the same document.
    const report::Document documento = report::layOut(relatorio());
    if (visualiza)
        visualiza(documento, this);
    else
        VisualizadorRelatorio(documento, this).exec();
}

std::pair<QString, QString> TFrmErros::printTitles(int tag)
{
    // Any other tag, including the default 0, gets the import-sequence titles.
    if (tag == Inconsistencias)
        return {QStringLiteral("INCONSISTENCIAS - S I G F I S"),
                QStringLiteral("PRINCIPAIS CORREÇÕES À SEREM FEITAS")};
    return {QStringLiteral("SEQUENCIA DE IMPORTAÇÃO"),
            QStringLiteral("LISTA PARA IMPORTAÇÃO SIGFIS")};
}

} // namespace tcerj
