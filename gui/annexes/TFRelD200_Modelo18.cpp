#include "gui/annexes/TFRelD200_Modelo18.h"

#include "annexes/Modelos.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo18::TFRelD200_Modelo18(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    setObjectName(QStringLiteral("FRelD200_Modelo18"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(
        QStringLiteral(" FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP (Modelo 18)"), this));

    auto *grupo = new QGroupBox(QStringLiteral("  Tipo  "), this);
    auto *radios = new QVBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos o Itens"), grupo);
    rbBaixados = new QRadioButton(QStringLiteral("Somente os Baixados"), grupo);
    rbTodos->setChecked(true);
    radios->addWidget(rbTodos);
    radios->addWidget(rbBaixados);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(grupo);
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
    resize(480, 220);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFRelD200_Modelo18::btnImprimirClick()
{
    const anexos::ResultadoAnexo r = anexos::Modelo18(contexto_, rbBaixados->isChecked());
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
