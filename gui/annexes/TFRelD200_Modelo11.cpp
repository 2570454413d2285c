/*
 * Builds the options dialog for Modelo 11, the inventory of holdings. It collects the position
 * date (end of the previous or the current exercise), a sort order and four layout and calculation
 * options. Imprimir copies these into an EntradaModelo11 and builds the report under the wait
 * window, then passes it to mostraResultado. The radio labels are derived from the context's
 * exercise year when the dialog is built.
 */
#include "gui/annexes/TFRelD200_Modelo11.h"

#include "annexes/Modelos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo11::TFRelD200_Modelo11(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_Modelo11"),
                QStringLiteral(" BENS PATRIMONIAIS - Arrolamento das Existências (Modelo 11)"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    // For exercise year N, the two labels end in 31/12/N-1 and 31/12/N.
    const int ano = contexto_.valores.exercicio();
    auto *grupo = new QGroupBox(QStringLiteral(" Opções de Impressão "), this);
    auto *radios = new QVBoxLayout(grupo);
    const QString texto = QStringLiteral("Imprimir Arrolamento das Existências em 31/12/");
    rbAnterior = new QRadioButton(texto + QString::number(ano - 1), grupo);
    rbAtual = new QRadioButton(texto + QString::number(ano), grupo);
    // The previous year is the default, so exercicioAtual is false unless rbAtual is chosen.
    rbAnterior->setChecked(true);
    radios->addWidget(rbAnterior);
    radios->addWidget(rbAtual);
    corpo->addWidget(grupo);

    auto *linhaOrdem = new QHBoxLayout;
    linhaOrdem->addWidget(new QLabel(QStringLiteral("Ordenar por:"), this));
    cbOrdem = new QComboBox(this);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    // Only the combo's index is passed as e.ordem, so the order of ordensModelo11 must match what
    // Modelo11 expects.
    cbOrdem->addItems(anexos::ordensModelo11());
    linhaOrdem->addWidget(cbOrdem, 1);
    corpo->addLayout(linhaOrdem);
    ckNovaPagina = new QCheckBox(QStringLiteral("Iniciar Nova Página por Órgão/Unidade"), this);
    // A new page per body or unit is on by default. The other three options start off.
    ckNovaPagina->setChecked(true);
    ckSeparaMoveis = new QCheckBox(
        QStringLiteral("Emitir relatório separando os Bens Móveis dos Imóveis"), this);
    ckColunas = new QCheckBox(QStringLiteral("Layout com separação das colunas?"), this);
    ckDepreciacao = new QCheckBox(QStringLiteral("Depreciações entra no cálculo?"), this);
    for (QCheckBox *c : {ckNovaPagina, ckSeparaMoveis, ckColunas, ckDepreciacao})
        corpo->addWidget(c);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(520, 340);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo11::btnImprimirClick()
{
    anexos::EntradaModelo11 e;
    // The position date is sent as a flag: true for the current year, false for the previous one.
    e.exercicioAtual = rbAtual->isChecked();
    e.ordem = cbOrdem->currentIndex();
    e.novaPaginaOrgao = ckNovaPagina->isChecked();
    e.separaMoveis = ckSeparaMoveis->isChecked();
    e.separaColunas = ckColunas->isChecked();
    e.depreciacao = ckDepreciacao->isChecked();
    // e is captured by reference and must be used before this function returns.
    return mostraResultado(aguardando([&] { return anexos::Modelo11(contexto_, e); }));
}

} // namespace tcerj
