#include "gui/annexes/TFAnexo_Pagamentos.h"

#include "annexes/Modelos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/annexes/TFAnexo_IX.h"
#include "gui/relations/GradeZebrada.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFAnexo_Pagamentos::TFAnexo_Pagamentos(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)),
      mostra_(mostra ? std::move(mostra) : previewPadrao())
{
    setObjectName(QStringLiteral("FAnexo_Pagamentos"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(
        tituloJanela(QStringLiteral(" Relação de Pagamentos Realizados da Educação"), this));

    auto *grade = new QGridLayout;
    grade->setContentsMargins(12, 6, 12, 0);
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 0, 0);
    edDataIni = caixaData(contexto_.valores.inicioMes(), this);
    grade->addWidget(edDataIni, 0, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 1, 0);
    edDataFim = caixaData(contexto_.valores.fimMes(), this);
    grade->addWidget(edDataFim, 1, 1, Qt::AlignLeft);
    ckFuncao12 = new QCheckBox(QStringLiteral("FUNÇÃO 12 - EDUCAÇÃO"), this);
    ckFuncao12->setChecked(true);
    ckFuncao12->setEnabled(false);
    grade->addWidget(ckFuncao12, 2, 0, 1, 2);
    ckFundeb = new QCheckBox(QStringLiteral("SOMENTE FUNDEB"), this);
    grade->addWidget(ckFundeb, 3, 0, 1, 2);
    ckOrcamentaria = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    ckOrcamentaria->setChecked(true);
    grade->addWidget(ckOrcamentaria, 4, 0);
    ckExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    grade->addWidget(ckExtra, 4, 1);
    layout->addLayout(grade);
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
    resize(480, 300);

    connect(edDataIni, &QLineEdit::returnPressed, this, [this] { edDataFim->setFocus(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFAnexo_Pagamentos::btnImprimirClick()
{
    anexos::EntradaPagamentosEducacao e;
    e.inicio = dataDaCaixa(edDataIni);
    e.fim = dataDaCaixa(edDataFim);
    if (!e.inicio.isValid() || !e.fim.isValid()) {
        messages().information(anexos::semDatasPagamentos);
        edDataIni->setFocus();
        return false;
    }
    e.somenteFundeb = ckFundeb->isChecked();
    e.orcamentaria = ckOrcamentaria->isChecked();
    e.extraOrcamentaria = ckExtra->isChecked();
    anexos::ResultadoAnexo r;
    {
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        r = anexos::PagamentosEducacao(contexto_, e);
    }
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
