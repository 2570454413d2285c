#include "gui/annexes/TFRelD200_Modelo17.h"

#include "annexes/Modelos.h"
#include "config/Configuration.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo17::TFRelD200_Modelo17(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    arquivoJustificativa = Caminho(QStringLiteral("D")) + anexos::arquivoModelo17;
    setObjectName(QStringLiteral("FRelD200_Modelo17"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(
        QStringLiteral("BENS PATRIMONIAIS - Termo de Baixa Definitiva (Modelo 17)"), this));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(new QLabel(QStringLiteral(" Tendo em vista:"), this));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    corpo->addWidget(memo, 1);
    layout->addLayout(corpo, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 0, 12, 0);
    botoes->addStretch();
    btnImprimir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  QStringLiteral("Imprimir"), this);
    btnSalvar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                QStringLiteral("&Salvar"), this);
    btnVoltar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("&Voltar"), this);
    for (QPushButton *b : {btnImprimir, btnSalvar, btnVoltar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(620, 360);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFRelD200_Modelo17::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mostrada_)
        FormShow();
}

void TFRelD200_Modelo17::FormShow()
{
    mostrada_ = true;
    memo->setPlainText(anexos::LeJustificativaModelo17(arquivoJustificativa).join(u'\n'));
}

QStringList TFRelD200_Modelo17::linhas() const
{
    const QString texto = memo->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

bool TFRelD200_Modelo17::btnSalvarClick()
{
    QString erro;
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
    const anexos::ResultadoAnexo r = anexos::Modelo17(contexto_, linhas());
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
