/*
 * Builds the window for the Modelo 5 list of restos a pagar. A SIM/NÃO pair picks processed or
 * unprocessed, and a check box enables a year box that otherwise holds the exercise year. OK packs
 * the three values into EntradaModelo5 and calls anexos::Modelo5. When no report comes back, its
 * message is shown. Otherwise mostra_ shows the report.
 */
#include "gui/annexes/TFRelD200_Modelo5.h"

#include "annexes/Modelos.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace tcerj {

TFRelD200_Modelo5::TFRelD200_Modelo5(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                     QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    QVBoxLayout *layout = moldura(QStringLiteral("FRelD200_Modelo5"),
                                  QStringLiteral(" RELAÇÃO DE RESTOS A PAGAR  (Modelo 5)"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *grupo = new QGroupBox(QStringLiteral("  ..:: Processados ::..  "), this);
    auto *radios = new QHBoxLayout(grupo);
    rbSim = new QRadioButton(QStringLiteral("SIM"), grupo);
    rbNao = new QRadioButton(QStringLiteral("NÃO"), grupo);
    // SIM starts checked, so processed is sent unless NÃO is chosen.
    rbSim->setChecked(true);
    radios->addWidget(rbSim);
    radios->addWidget(rbNao);
    radios->addStretch();
    corpo->addWidget(grupo);

    auto *linhaAno = new QHBoxLayout;
    linhaAno->addWidget(new QLabel(QStringLiteral("Exercicio a ser Impresso: "), this));
    edAno = new QLineEdit(contexto_.valores.textoExercicio(), this);
    edAno->setObjectName(QStringLiteral("edAno"));
    edAno->setMaxLength(4);
    edAno->setMaximumWidth(70);
    edAno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edAno));
    // The year box starts with the exercise year and disabled. Its validator accepts up to four
    // digits, including empty text.
    edAno->setEnabled(false);
    linhaAno->addWidget(edAno);
    linhaAno->addStretch();
    corpo->addLayout(linhaAno);
    ckFiltro = new QCheckBox(QStringLiteral("Fazer Filtro por Exercicio"), this);
    corpo->addWidget(ckFiltro);
    layout->addLayout(corpo);
    layout->addStretch();

    btnOK = botao(QStyle::SP_DialogApplyButton, QStringLiteral("&OK"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnOK, btnVoltar});
    resize(440, 230);

    connect(ckFiltro, &QCheckBox::clicked, this, [this] { ckFiltroClick(); });
    // On leaving a non-empty year box, NormalizaAno rewrites its text. Empty text is kept as it is
    // and sent to Modelo5 unchanged.
    connect(edAno, &QLineEdit::editingFinished, this, [this] {
        if (!edAno->text().isEmpty())
            edAno->setText(anexos::NormalizaAno(edAno->text()));
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFRelD200_Modelo5::ckFiltroClick()
{
    if (ckFiltro->isChecked()) {
        edAno->setEnabled(true);
        edAno->setFocus();
    } else {
        edAno->setEnabled(false);
        // Unchecking puts the exercise year back, so a year typed earlier does not stay in the
        // box.
        edAno->setText(contexto_.valores.textoExercicio());
    }
}

bool TFRelD200_Modelo5::btnOKClick()
{
    anexos::EntradaModelo5 e;
    e.processados = rbSim->isChecked();
    e.filtraExercicio = ckFiltro->isChecked();
    // The year is sent even when filtraExercicio is false, in which case it is the exercise year
    // restored by ckFiltroClick.
    e.ano = edAno->text();
    const anexos::ResultadoAnexo r = anexos::Modelo5(contexto_, e);
    if (!r.relatorio) {
        messages().information(r.mensagem);
        // Focus moves to the year box only while it is enabled, that is, while filtering by year.
        if (edAno->isEnabled())
            edAno->setFocus();
        return false;
    }
    mostra_(*r.relatorio, this);
    return true;
}

} // namespace tcerj
