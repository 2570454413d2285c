#include "gui/annexes/TFRelD200_Modelo12.h"

#include "annexes/Modelos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo12::TFRelD200_Modelo12(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    setObjectName(QStringLiteral("FRelD200_Modelo12"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(
        QStringLiteral("BENS PATRIMONIAS - Demonstrativo de Movimentação (Modelo 12)"), this));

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

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 0, 12, 0);
    botoes->addStretch();
    btnImprimir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  QStringLiteral("Imprimir"), this);
    btnVoltar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("&Voltar"), this);
    for (QPushButton *b : {btnImprimir, btnVoltar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(600, 260);

    // The new page per unit applies to the analytic report only.
    connect(rbAnalitico, &QRadioButton::toggled, ckNovaPagina, &QCheckBox::setEnabled);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo12::btnImprimirClick()
{
    anexos::EntradaModelo12 e;
    e.sintetico = rbSintetico->isChecked();
    e.novaPaginaUnidade = ckNovaPagina->isChecked();
    e.depreciacao = ckDepreciacao->isChecked();
    anexos::ResultadoAnexo r;
    {
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        r = anexos::Modelo12(contexto_, e);
    }
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
