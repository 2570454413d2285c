/*
 * Builds the window for the Modelo 6 bank reconciliation. The search button opens TFrmpesqconta,
 * preset to the entity when the context has only one, and copies the chosen account and entity
 * into edConta, lblEntidade and entidade_. OK requires an account unless "all accounts" is
 * checked. It then sends entity, account, flag and date to anexos::Modelo6 and shows either the
 * report through mostra_ or the returned message.
 */
#include "gui/annexes/TFRelD200_Modelo6.h"

#include "gui/Dialogos.h"

#include "annexes/Modelos.h"
#include "gui/annexes/TFrmpesqconta.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo6::TFRelD200_Modelo6(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                     QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent),
      entidade_(contexto_.valores.entidade.codigo())
{
    QVBoxLayout *layout = moldura(QStringLiteral("FRelD200_Modelo6"),
                                  QStringLiteral(" CONCILIAÇÃO BANCÁRIA  (Modelo 6)"));

    auto *grade = new QGridLayout;
    grade->setContentsMargins(12, 6, 12, 0);
    grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), this), 0, 0);
    auto *conta = new QHBoxLayout;
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    // The box is read-only, so the account can only come from the lookup, which also fills
    // lblEntidade.
    edConta->setReadOnly(true);
    conta->addWidget(edConta, 1);
    btnPesquisa = new QToolButton(this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa de contas"));
    conta->addWidget(btnPesquisa);
    grade->addLayout(conta, 0, 1);
    lblEntidade = new QLabel(this);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    grade->addWidget(lblEntidade, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Conciliação até a data"), this), 2, 0);
    edData = new QDateEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setCalendarPopup(true);
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date starts at the end of the context's month.
    edData->setDate(contexto_.valores.fimMes());
    grade->addWidget(edData, 2, 1, Qt::AlignLeft);
    ckTodas = new QCheckBox(QStringLiteral("Imprimir Todas as Contas Bancárias"), this);
    grade->addWidget(ckTodas, 3, 1);
    layout->addLayout(grade);
    layout->addStretch();

    btnOK = botao(QStyle::SP_DialogApplyButton, QStringLiteral("&OK"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnOK, btnVoltar});
    resize(480, 240);

    connect(btnPesquisa, &QToolButton::clicked, this, [this] { btnPesquisaClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFRelD200_Modelo6::btnPesquisaClick()
{
    TFrmpesqconta lookup(this);
    // With a single entity the lookup is restricted to its code. Otherwise EmpresaConta is left as
    // the lookup has it.
    if (contexto_.valores.umaEntidade())
        lookup.EmpresaConta = QString::number(contexto_.valores.entidade.codigo());
    // The current account is handed over as the lookup's starting selection.
    lookup.ContaSelecionada = edConta->text();
    // If the lookup is cancelled or returns no account, the account, the label and entidade_ stay
    // as they were.
    if (dialogos().executa(lookup) != QDialog::Accepted || lookup.ContaSelecionada.isEmpty())
        return;
    edConta->setText(lookup.ContaSelecionada);
    lblEntidade->setText(QStringLiteral("Cód. Entidade: ") + lookup.EmpresaSelecionada);
    // toInt gives 0 when the code is not numeric.
    entidade_ = lookup.EmpresaSelecionada.toInt();
}

bool TFRelD200_Modelo6::btnOKClick()
{
    // An account is needed unless all are printed. In this window lblEntidade is set only by a
    // successful lookup, so an empty label means none has happened yet.
    if (!ckTodas->isChecked() &&
        (edConta->text().trimmed().isEmpty() || lblEntidade->text().isEmpty())) {
        messages().information(QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"));
        btnPesquisa->setFocus();
        return false;
    }
    anexos::EntradaModelo6 e;
    e.entidade = entidade_;
    e.conta = edConta->text();
    e.todas = ckTodas->isChecked();
    e.data = edData->date();
    const anexos::ResultadoAnexo r = anexos::Modelo6(contexto_, e);
    if (!r.relatorio) {
        messages().information(r.mensagem);
        // A message starting with "Data" moves focus to the date box. Other messages leave focus
        // where it was.
        if (r.mensagem.startsWith(QStringLiteral("Data")))
            edData->setFocus();
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
