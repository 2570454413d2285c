/*
 * Builds the Annex IX options dialog. It collects an optional link (group and code), an account
 * whose description is looked up as the box is left, the period and the two kinds of expenditure.
 * Imprimir copies these into an EntradaAnexoIX, builds the report under the wait window and hands
 * it to mostraResultado. Unless the caller passes its own MostraRelatorio, the report is shown at
 * the page's width.
 */
#include "gui/annexes/TFAnexo_IX.h"

#include "gui/Dialogos.h"

#include "annexes/Modelos.h"
#include "config/Database.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/annexes/TFrmPesquisaVinculo.h"
#include "gui/annexes/TFrmpesqconta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// The Annex IX is seen at the page's width.
MostraRelatorio previewLarguraPagina()
{
    // The lambda captures nothing, so each call returns an independent copy.
    return [](const report::Report &relatorio, QWidget *dono) {
        VisualizadorRelatorio::mostra(relatorio, dono, VisualizadorRelatorio::Zoom::LarguraPagina);
    };
}

} // namespace

TFAnexo_IX::TFAnexo_IX(anexos::ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent)
    : JanelaAnexo(std::move(contexto), mostra ? std::move(mostra) : previewLarguraPagina(), parent)
{
    QVBoxLayout *layout =
        moldura(QStringLiteral("FAnexo_IX"), QStringLiteral(" Relação de Pagamentos Realizados"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *grupoVinculo = new QGroupBox(QStringLiteral("Selecione o Vínculo (Opcional)"), this);
    auto *vinculo = new QHBoxLayout(grupoVinculo);
    vinculo->addWidget(new QLabel(QStringLiteral("Vínculo"), grupoVinculo));
    edGrupo = new QLineEdit(grupoVinculo);
    edGrupo->setObjectName(QStringLiteral("edGrupo"));
    edCodigo = new QLineEdit(grupoVinculo);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Both link boxes get the same three-digit mask and width, and they are placed side by side
    // before the search button.
    for (QLineEdit *e : {edGrupo, edCodigo}) {
        e->setInputMask(QStringLiteral("999"));
        e->setMaximumWidth(60);
        vinculo->addWidget(e);
    }
    btnVinculo = new QToolButton(grupoVinculo);
    btnVinculo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnVinculo->setToolTip(QStringLiteral("Pesquisa de Vínculos"));
    vinculo->addWidget(btnVinculo);
    vinculo->addStretch();
    corpo->addWidget(grupoVinculo);

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), this), 0, 0);
    auto *conta = new QHBoxLayout;
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    edConta->setMaxLength(12);
    edConta->setMaximumWidth(140);
    conta->addWidget(edConta);
    btnConta = new QToolButton(this);
    btnConta->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnConta->setToolTip(QStringLiteral("Pesquisa de contas"));
    conta->addWidget(btnConta);
    lblRecur = new QLabel(this);
    lblRecur->setObjectName(QStringLiteral("lblRecur"));
    conta->addWidget(lblRecur, 1);
    grade->addLayout(conta, 0, 1);
    // Adds the period rows starting at grid row 1, below the account row. It stores the two date
    // boxes in edDataIni and edDataFim, which btnImprimirClick reads later.
    linhasPeriodo(grade, 1, contexto_.valores, this, edDataIni, edDataFim);
    corpo->addLayout(grade);
    auto *tipos = new QHBoxLayout;
    ckOrcamentaria = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    // Only the budgetary kind starts checked. The extra-budgetary kind must be chosen explicitly.
    ckOrcamentaria->setChecked(true);
    ckExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    tipos->addWidget(ckOrcamentaria);
    tipos->addWidget(ckExtra);
    tipos->addStretch();
    corpo->addLayout(tipos);
    layout->addLayout(corpo);
    layout->addStretch();

    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnImprimir, btnVoltar});
    resize(560, 330);

    connect(btnVinculo, &QToolButton::clicked, this, [this] { btnVinculoClick(); });
    connect(btnConta, &QToolButton::clicked, this, [this] { btnContaClick(); });
    // editingFinished fires both on Return and on losing focus, so the description is refreshed
    // either way.
    connect(edConta, &QLineEdit::editingFinished, this, [this] { contaSaida(); });
    // Return also moves the cursor on to the start date.
    connect(edConta, &QLineEdit::returnPressed, this, [this] { edDataIni->setFocus(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAnexo_IX::btnVinculoClick()
{
    TFrmPesquisaVinculo lookup(this);
    // If the search is cancelled, the link boxes keep what they held.
    if (dialogos().executa(lookup) != QDialog::Accepted)
        return;
    edGrupo->setText(lookup.vingrupo);
    edCodigo->setText(lookup.vincodigo);
}

void TFAnexo_IX::btnContaClick()
{
    TFrmpesqconta lookup(this);
    // When the context covers a single entity, the account search is limited to that entity's
    // code. Otherwise EmpresaConta is left as the lookup sets it.
    if (contexto_.valores.umaEntidade())
        lookup.EmpresaConta = QString::number(contexto_.valores.entidade.codigo());
    // The search opens on the account already typed.
    lookup.ContaSelecionada = edConta->text();
    // An accepted search with no account chosen changes nothing. contaSaida is called by hand
    // because setText does not emit editingFinished.
    if (dialogos().executa(lookup) == QDialog::Accepted && !lookup.ContaSelecionada.isEmpty()) {
        edConta->setText(lookup.ContaSelecionada);
        contaSaida();
    }
    // Focus returns to the account box whether or not the search was accepted.
    edConta->setFocus();
}

void TFAnexo_IX::contaSaida()
{
    const QString conta = edConta->text().trimmed();
    // A blank box clears the description without touching the database.
    if (conta.isEmpty()) {
        lblRecur->clear();
        return;
    }
    db::Query q(contexto_.db);
    // The account is bound as a parameter. Column 1 (recur) gives the label, and when no row is
    // found the label is cleared.
    lblRecur->setText(
        q.first(QStringLiteral("select conta, recur from descon where conta = ?"), {conta})
            ? q.value(1).toString().trimmed()
            : QString());
}

bool TFAnexo_IX::btnImprimirClick()
{
    anexos::EntradaAnexoIX e;
    // Nothing is built when lePeriodo rejects the dates.
    if (!lePeriodo(edDataIni, edDataFim, e.inicio, e.fim))
        return false;
    // The link and the account go in exactly as typed, untrimmed and possibly empty.
    e.vinGrupo = edGrupo->text();
    e.vinCodigo = edCodigo->text();
    e.conta = edConta->text();
    e.orcamentaria = ckOrcamentaria->isChecked();
    e.extraOrcamentaria = ckExtra->isChecked();
    // The lambda captures e by reference, so aguardando must run it before this function returns.
    return mostraResultado(aguardando([&] { return anexos::AnexoIX(contexto_, e); }));
}

} // namespace tcerj
