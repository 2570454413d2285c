/*
 * Builds the options dialog for Modelo 12, the movement statement. The user chooses an analytic
 * report per unit or sector or a synthetic one, a new page per unit, and whether depreciation
 * counts in the entry value. Imprimir passes these in an EntradaModelo12 to Modelo12 under the
 * wait window, then hands the result to mostraResultado. The new-page box follows the analytic
 * choice through a signal.
 */
#include "gui/annexes/TFRelD200_Modelo12.h"

#include "annexes/Modelos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo12::TFRelD200_Modelo12(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_Modelo12"),
                QStringLiteral("BENS PATRIMONIAS - Demonstrativo de Movimentação (Modelo 12)"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *grupo = new QGroupBox(QStringLiteral(" Opções de Impressão "), this);
    auto *radios = new QVBoxLayout(grupo);
    rbAnalitico = new QRadioButton(
        QStringLiteral(
            "Imprimir Relatório Analitico por Unidade/Setor Agrupado por Plano de Contas"),
        grupo);
    rbSintetico = new QRadioButton(
        QStringLiteral("Imprimir Relatório Sintético Agrupado por Plano de Contas"), grupo);
    // Analytic is the default, which keeps the new-page box enabled at the start.
    rbAnalitico->setChecked(true);
    radios->addWidget(rbAnalitico);
    radios->addWidget(rbSintetico);
    corpo->addWidget(grupo);
    ckNovaPagina = new QCheckBox(QStringLiteral("Iniciar Nova Página por Órgão/Unidade"), this);
    ckNovaPagina->setChecked(true);
    ckDepreciacao =
        new QCheckBox(QStringLiteral("Depreciações calcula no Valor de Entrada?"), this);
    corpo->addWidget(ckNovaPagina);
    corpo->addWidget(ckDepreciacao);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    // The dialog is wider than the other annex windows to fit the long analytic label.
    resize(600, 260);

    // The new page per unit applies to the analytic report only.
    connect(rbAnalitico, &QRadioButton::toggled, ckNovaPagina, &QCheckBox::setEnabled);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo12::btnImprimirClick()
{
    anexos::EntradaModelo12 e;
    // Only the synthetic choice is sent, and analytic means false.
    e.sintetico = rbSintetico->isChecked();
    // The new-page box is read even while it is disabled, so its checked state is still sent with
    // a synthetic report.
    e.novaPaginaUnidade = ckNovaPagina->isChecked();
    e.depreciacao = ckDepreciacao->isChecked();
    // e is captured by reference, so the build has to run within this call.
    return mostraResultado(aguardando([&] { return anexos::Modelo12(contexto_, e); }));
}

} // namespace tcerj
