#include "gui/annexes/TFRelD200_Modelo20.h"

#include "annexes/Modelos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo20::TFRelD200_Modelo20(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    setObjectName(QStringLiteral("FRelD200_Modelo20"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(
        QStringLiteral(" BENS EM ALMOXARIFADO - Arrolamento das Existências  (Modelo 20)"), this));

    auto *grupo = new QGroupBox(QStringLiteral("  Imprimir Arrolamento das Existências  "), this);
    auto *radios = new QVBoxLayout(grupo);
    rbSetor = new QRadioButton(QStringLiteral("Por Unidade / Setor"), grupo);
    rbGeral =
        new QRadioButton(QStringLiteral("Geral (Consolida todas as Unidades/Setores)"), grupo);
    radios->addWidget(rbSetor);
    radios->addWidget(rbGeral);
    // How the stock is kept is the client record's; the user only sees it.
    (anexos::EstoquePorSetor(contexto_.db) ? rbSetor : rbGeral)->setChecked(true);
    grupo->setEnabled(false);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(grupo);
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
    resize(520, 220);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo20::btnImprimirClick()
{
    anexos::ResultadoAnexo r;
    {
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        r = anexos::Modelo20(contexto_, rbSetor->isChecked());
    }
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
