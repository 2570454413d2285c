#include "gui/annexes/TFAnexo_IX.h"

#include "annexes/Modelos.h"
#include "config/Database.h"
#include "gui/Tfrmaguarde.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/annexes/TFrmPesquisaVinculo.h"
#include "gui/annexes/TFrmpesqconta.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

QLineEdit *caixaData(const QDate &data, QWidget *parent)
{
    auto *caixa = new QLineEdit(parent);
    caixa->setInputMask(QStringLiteral("99/99/9999"));
    caixa->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    caixa->setMaximumWidth(110);
    return caixa;
}

QDate dataDaCaixa(const QLineEdit *caixa)
{
    return QDate::fromString(caixa->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

TFAnexo_IX::TFAnexo_IX(anexos::ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), contexto_(std::move(contexto)), mostra_(std::move(mostra))
{
    if (!mostra_) {
        mostra_ = [](const report::Report &relatorio, QWidget *dono) {
            VisualizadorRelatorio::mostra(relatorio, dono,
                                          VisualizadorRelatorio::Zoom::LarguraPagina);
        };
    }
    setObjectName(QStringLiteral("FAnexo_IX"));
    setWindowTitle(QStringLiteral("TCE - RJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(tituloJanela(QStringLiteral(" Relação de Pagamentos Realizados"), this));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *grupoVinculo = new QGroupBox(QStringLiteral("Selecione o Vínculo (Opcional)"), this);
    auto *vinculo = new QHBoxLayout(grupoVinculo);
    vinculo->addWidget(new QLabel(QStringLiteral("Vínculo"), grupoVinculo));
    edGrupo = new QLineEdit(grupoVinculo);
    edGrupo->setObjectName(QStringLiteral("edGrupo"));
    edCodigo = new QLineEdit(grupoVinculo);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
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
    const anexos::ValoresAnexo &v = contexto_.valores;
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 1, 0);
    edDataIni = caixaData(v.inicioMes(), this);
    grade->addWidget(edDataIni, 1, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 2, 0);
    edDataFim = caixaData(v.fimMes(), this);
    grade->addWidget(edDataFim, 2, 1, Qt::AlignLeft);
    corpo->addLayout(grade);
    auto *tipos = new QHBoxLayout;
    ckOrcamentaria = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    ckOrcamentaria->setChecked(true);
    ckExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    tipos->addWidget(ckOrcamentaria);
    tipos->addWidget(ckExtra);
    tipos->addStretch();
    corpo->addLayout(tipos);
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
    resize(560, 330);

    connect(btnVinculo, &QToolButton::clicked, this, [this] { btnVinculoClick(); });
    connect(btnConta, &QToolButton::clicked, this, [this] { btnContaClick(); });
    connect(edConta, &QLineEdit::editingFinished, this, [this] { contaSaida(); });
    connect(edConta, &QLineEdit::returnPressed, this, [this] { edDataIni->setFocus(); });
    connect(edDataIni, &QLineEdit::returnPressed, this, [this] { edDataFim->setFocus(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAnexo_IX::btnVinculoClick()
{
    TFrmPesquisaVinculo lookup(this);
    const bool escolheu =
        pesquisaVinculo ? pesquisaVinculo(lookup) : lookup.exec() == QDialog::Accepted;
    if (!escolheu)
        return;
    edGrupo->setText(lookup.vingrupo);
    edCodigo->setText(lookup.vincodigo);
}

void TFAnexo_IX::btnContaClick()
{
    TFrmpesqconta lookup(this);
    if (contexto_.valores.CODEMP != 0)
        lookup.EmpresaConta = QString::number(contexto_.valores.CODEMP);
    lookup.ContaSelecionada = edConta->text();
    const bool escolheu =
        pesquisaConta ? pesquisaConta(lookup) : lookup.exec() == QDialog::Accepted;
    if (escolheu && !lookup.ContaSelecionada.isEmpty()) {
        edConta->setText(lookup.ContaSelecionada);
        contaSaida();
    }
    edConta->setFocus();
}

void TFAnexo_IX::contaSaida()
{
    const QString conta = edConta->text().trimmed();
    if (conta.isEmpty()) {
        lblRecur->clear();
        return;
    }
    db::Query q(contexto_.db);
    lblRecur->setText(
        q.first(QStringLiteral("select conta, recur from descon where conta = ?"), {conta})
            ? q.value(1).toString().trimmed()
            : QString());
}

bool TFAnexo_IX::btnImprimirClick()
{
    anexos::EntradaAnexoIX e;
    e.inicio = dataDaCaixa(edDataIni);
    e.fim = dataDaCaixa(edDataFim);
    if (!e.inicio.isValid() || !e.fim.isValid()) {
        messages().information(anexos::semDatasPagamentos);
        edDataIni->setFocus();
        return false;
    }
    e.vinGrupo = edGrupo->text();
    e.vinCodigo = edCodigo->text();
    e.conta = edConta->text();
    e.orcamentaria = ckOrcamentaria->isChecked();
    e.extraOrcamentaria = ckExtra->isChecked();
    anexos::ResultadoAnexo r;
    {
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        r = anexos::AnexoIX(contexto_, e);
    }
    if (!r.relatorio) {
        messages().warning(r.mensagem);
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
