/*
 * Builds the Modelo 17 dialog, which edits the justification text of the definitive write-off
 * term. The text is kept in a file in folder D whose path is set once in the constructor. The
 * first show loads the file into the memo. Salvar writes the memo's lines back, and Imprimir
 * builds the report straight from the current lines, saved or not.
 */
#include "gui/annexes/TFRelD200_Modelo17.h"

#include "annexes/Modelos.h"
#include "config/Configuration.h"
#include "util/Messages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo17::TFRelD200_Modelo17(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    // The path is fixed when the dialog is built, and both loading and saving use it.
    arquivoJustificativa = Caminho(QStringLiteral("D")) + anexos::arquivoModelo17;
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_Modelo17"),
                QStringLiteral("BENS PATRIMONIAIS - Termo de Baixa Definitiva (Modelo 17)"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(new QLabel(QStringLiteral(" Tendo em vista:"), this));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    corpo->addWidget(memo, 1);
    layout->addLayout(corpo, 1);

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnSalvar = botao(QStyle::SP_DialogSaveButton, QStringLiteral("&Salvar"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnSalvar, btnVoltar});
    resize(620, 360);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// The text is loaded only on the first show, so hiding and showing again keeps unsaved edits.
void TFRelD200_Modelo17::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mostrada_)
        FormShow();
}

void TFRelD200_Modelo17::FormShow()
{
    mostrada_ = true;
    // The stored lines are joined with newlines into one block of text.
    memo->setPlainText(anexos::LeJustificativaModelo17(arquivoJustificativa).join(u'\n'));
}

QStringList TFRelD200_Modelo17::linhas() const
{
    const QString texto = memo->toPlainText();
    // An empty memo gives an empty list rather than one empty line. For example, "a\nb" gives
    // ["a","b"], while "a\n" gives ["a",""].
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

bool TFRelD200_Modelo17::btnSalvarClick()
{
    QString erro;
    // If the write fails, the error message shows the reason filled in by
    // GravaJustificativaModelo17, and the function returns false.
    if (!anexos::GravaJustificativaModelo17(arquivoJustificativa, linhas(), &erro)) {
        messages().error(QStringLiteral("O arquivo não pôde ser gravado: ") + erro,
                         QStringLiteral("ATENÇÃO"));
        return false;
    }
    messages().information(QStringLiteral("Arquivo Salvo Com Sucesso!"), QStringLiteral("ATENÇÃO"));
    return true;
}

bool TFRelD200_Modelo17::btnImprimirClick()
{
    // Unlike the other annexes, this report is built without the wait window, and unsaved text is
    // printed as it stands.
    return mostraResultado(anexos::Modelo17(contexto_, linhas()));
}

} // namespace tcerj
