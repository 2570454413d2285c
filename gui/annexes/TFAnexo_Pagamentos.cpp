/*
 * Builds the options dialog for the education payments report. It collects a period, a FUNDEB-only
 * choice and the two kinds of expenditure, then passes them in an EntradaPagamentosEducacao to
 * PagamentosEducacao under the wait window. The result goes to mostraResultado. Function 12
 * appears as a fixed, disabled check that is never read.
 */
#include "gui/annexes/TFAnexo_Pagamentos.h"

#include "annexes/Modelos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcerj {

TFAnexo_Pagamentos::TFAnexo_Pagamentos(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout = moldura(QStringLiteral("FAnexo_Pagamentos"),
                                  QStringLiteral(" Relação de Pagamentos Realizados da Educação"));

    auto *grade = new QGridLayout;
    grade->setContentsMargins(12, 6, 12, 0);
    // The period takes grid rows 0 and 1, which is why the checkboxes start at row 2.
    linhasPeriodo(grade, 0, contexto_.valores, this, edDataIni, edDataFim);
    ckFuncao12 = new QCheckBox(QStringLiteral("FUNÇÃO 12 - EDUCAÇÃO"), this);
    ckFuncao12->setChecked(true);
    // The Function 12 box is always checked and cannot be changed. btnImprimirClick never reads
    // it.
    ckFuncao12->setEnabled(false);
    grade->addWidget(ckFuncao12, 2, 0, 1, 2);
    ckFundeb = new QCheckBox(QStringLiteral("SOMENTE FUNDEB"), this);
    // FUNDEB-only starts unchecked.
    grade->addWidget(ckFundeb, 3, 0, 1, 2);
    ckOrcamentaria = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    ckOrcamentaria->setChecked(true);
    grade->addWidget(ckOrcamentaria, 4, 0);
    ckExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    grade->addWidget(ckExtra, 4, 1);
    layout->addLayout(grade);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(480, 300);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFAnexo_Pagamentos::btnImprimirClick()
{
    anexos::EntradaPagamentosEducacao e;
    // Returns false without building anything when the period is rejected.
    if (!lePeriodo(edDataIni, edDataFim, e.inicio, e.fim))
        return false;
    e.somenteFundeb = ckFundeb->isChecked();
    e.orcamentaria = ckOrcamentaria->isChecked();
    e.extraOrcamentaria = ckExtra->isChecked();
    // e is captured by reference, so the build has to finish inside this call.
    return mostraResultado(aguardando([&] { return anexos::PagamentosEducacao(contexto_, e); }));
}

} // namespace tcerj
