#include "gui/annexes/TFRelD200_QuadroA.h"

#include "annexes/Modelos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/annexes/TFAnexo_IX.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_QuadroA::TFRelD200_QuadroA(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                     QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    setObjectName(QStringLiteral("FRelD200_QuadroA"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(QStringLiteral(" QUADRO A - CONSOLIDADO"), this));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *periodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    auto *datas = new QHBoxLayout(periodo);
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
    cbMes->setCurrentIndex(contexto_.valores.mes() - 1);
    meses->addWidget(cbMes);
    meses->addStretch();
    corpo->addWidget(referencia);
    layout->addLayout(corpo);
    layout->addStretch();

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 0, 12, 0);
    botoes->addStretch();
    btnImprimir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  QStringLiteral("&Imprimir"), this);
    btnVoltar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("&Voltar"), this);
    for (QPushButton *b : {btnImprimir, btnVoltar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(420, 260);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_QuadroA::btnImprimirClick()
{
    anexos::EntradaQuadroA e;
    e.inicio = dataDaCaixa(edInicio);
    e.fim = dataDaCaixa(edFim);
    e.mes = cbMes->currentIndex() + 1;
    anexos::ResultadoAnexo r;
    {
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        r = anexos::QuadroA(contexto_, e);
    }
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
