/*
 * Builds the window for the Modelo 18 sheet. A group of two radio buttons picks either every item
 * or only the written-off ones. Imprimir passes that choice to anexos::Modelo18 and hands the
 * result to mostraResultado, and Voltar rejects the dialog.
 */
#include "gui/annexes/TFRelD200_Modelo18.h"

#include "annexes/Modelos.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo18::TFRelD200_Modelo18(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_Modelo18"),
                QStringLiteral(" FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP (Modelo 18)"));

    auto *grupo = new QGroupBox(QStringLiteral("  Tipo  "), this);
    auto *radios = new QVBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos o Itens"), grupo);
    rbBaixados = new QRadioButton(QStringLiteral("Somente os Baixados"), grupo);
    // rbTodos starts checked, so a print with no click covers every item. Both buttons share grupo
    // as parent, so Qt keeps them mutually exclusive.
    rbTodos->setChecked(true);
    radios->addWidget(rbTodos);
    radios->addWidget(rbBaixados);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(grupo);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("&Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(480, 220);

    // The lambda drops the bool from btnImprimirClick, which only tells a caller whether the
    // preview was shown.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo18::btnImprimirClick()
{
    return mostraResultado(anexos::Modelo18(contexto_, rbBaixados->isChecked()));
}

} // namespace tcerj
