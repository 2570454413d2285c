/*
 * Builds the window for Quadro A (consolidated). It offers a period typed in two date boxes and a
 * month list that starts at the context's month. Imprimir sends both to anexos::QuadroA through
 * aguardando. A failure message is shown as a warning, and when it equals semPeriodoQuadroA the
 * focus goes to the month list. Otherwise mostra_ shows the report.
 */
#include "gui/annexes/TFRelD200_QuadroA.h"

#include "annexes/Modelos.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_QuadroA::TFRelD200_QuadroA(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                     QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FRelD200_QuadroA"), QStringLiteral(" QUADRO A - CONSOLIDADO"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *periodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    auto *datas = new QHBoxLayout(periodo);
    // Both date boxes start from a null QDate, so no period is proposed.
    edInicio = caixaData(QDate(), periodo);
    edFim = caixaData(QDate(), periodo);
    datas->addWidget(edInicio);
    datas->addWidget(new QLabel(QStringLiteral("até"), periodo));
    datas->addWidget(edFim);
    datas->addStretch();
    corpo->addWidget(periodo);
    auto *referencia = new QGroupBox(QStringLiteral(" Por Referência "), this);
    auto *meses = new QHBoxLayout(referencia);
    cbMes = new QComboBox(referencia);
    cbMes->addItems(anexos::itensMes());
    // The list index is the month minus one, matching the +1 in btnImprimirClick. For example,
    // month 3 selects index 2.
    cbMes->setCurrentIndex(contexto_.valores.mes() - 1);
    meses->addWidget(cbMes);
    meses->addStretch();
    corpo->addWidget(referencia);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("&Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(420, 260);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_QuadroA::btnImprimirClick()
{
    anexos::EntradaQuadroA e;
    // Both dates and the month are always sent, and QuadroA decides which of them applies.
    e.inicio = dataDaCaixa(edInicio);
    e.fim = dataDaCaixa(edFim);
    e.mes = cbMes->currentIndex() + 1;
    // e is captured by reference, and its result is the value tested below.
    const anexos::ResultadoAnexo r = aguardando([&] { return anexos::QuadroA(contexto_, e); });
    if (!r.relatorio) {
        messages().warning(r.mensagem, QStringLiteral("Atenção"));
        if (r.mensagem == anexos::semPeriodoQuadroA)
            cbMes->setFocus();
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
