/*
 * Builds the window for the Modelo 20 stores inventory. While it is built, EstoquePorSetor reads
 * from the database whether stock is kept per unit/sector, picks the matching radio button and
 * then disables the group. Imprimir builds the report through aguardando with that choice and
 * passes the result to mostraResultado.
 */
#include "gui/annexes/TFRelD200_Modelo20.h"

#include "annexes/Modelos.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo20::TFRelD200_Modelo20(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_Modelo20"),
                QStringLiteral(" BENS EM ALMOXARIFADO - Arrolamento das Existências  (Modelo 20)"));

    auto *grupo = new QGroupBox(QStringLiteral("  Imprimir Arrolamento das Existências  "), this);
    auto *radios = new QVBoxLayout(grupo);
    rbSetor = new QRadioButton(QStringLiteral("Por Unidade / Setor"), grupo);
    rbGeral =
        new QRadioButton(QStringLiteral("Geral (Consolida todas as Unidades/Setores)"), grupo);
    radios->addWidget(rbSetor);
    radios->addWidget(rbGeral);
    // How the stock is kept is the client record's; the user only sees it.
    (anexos::EstoquePorSetor(contexto_.db) ? rbSetor : rbGeral)->setChecked(true);
    // Disabling the group freezes the choice taken from EstoquePorSetor, so the user cannot print
    // the other form from this window.
    grupo->setEnabled(false);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(grupo);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(520, 220);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo20::btnImprimirClick()
{
    // The lambda captures by reference, and its result goes straight to mostraResultado. rbSetor
    // checked asks for the per-sector inventory, and unchecked asks for the consolidated one.
    return mostraResultado(
        aguardando([&] { return anexos::Modelo20(contexto_, rbSetor->isChecked()); }));
}

} // namespace tcerj
