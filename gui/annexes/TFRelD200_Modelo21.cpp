/*
 * Edits and prints the Modelo 21 monthly statement of stores operations around one record,
 * registro_. Choosing a type in cbTipo deletes the working file, asks PropoeModelo21 for the
 * figures, shows them in seven money boxes and writes them back to the file. Typing in a box
 * re-reads all boxes into registro_ and refreshes the entry and exit sums. Salvar reads the boxes,
 * lets FechaModelo21 complete the record and rewrites the file. Imprimir saves silently first,
 * then asks about AvisoModelo21's warning before building the report. preenchendo_ holds off
 * recalculation while the boxes are being filled.
 */
#include "gui/annexes/TFRelD200_Modelo21.h"

#include "config/Configuration.h"
#include "util/Messages.h"
#include "util/Texto.h"
#include "util/report/Report.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tcerj {

using namespace tcerj::anexos;

namespace {

const QString erroGravacao = QStringLiteral("Ocorreu um erro na gravação. Tente Novamente!");

QString valorTexto(qint64 centavos)
{
    // Turns cents into text with TextoCentavos, then formats it with a picture that groups
    // thousands and keeps two decimals. The picture also has a separate section for negative
    // values.
    return report::formatPicture(QStringLiteral("#,0.00;-#,0.00"), TextoCentavos(centavos));
}

// What a box holds; an empty box, a lone sign or a comma without decimals
// count as typed so far.
qint64 valorDaCaixa(const QLineEdit *caixa)
{
    QString t = caixa->text().trimmed();
    // A trailing comma gets a zero, so a half-typed "12," is read as "12,0".
    if (t.endsWith(QLatin1Char(',')))
        t += QLatin1Char('0');
    qint64 v = 0;
    // Any text LeValor rejects also yields 0, so an unfinished box never blocks the sums. v is
    // returned only when parsing succeeded.
    if (t.isEmpty() || t == QLatin1String("-") || !LeValor(t, &v))
        return 0;
    return v;
}

// Makes the small bold framed square that cbTipoChange fills with "X" or leaves blank for each
// material type.
QLabel *caixaTipo(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(22, 22);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFRelD200_Modelo21::TFRelD200_Modelo21(anexos::ContextoAnexo contexto, MostraRelatorio mostra,
                                       QWidget *parent)
    : JanelaAnexo(std::move(contexto), std::move(mostra), parent)
{
    // The working file lives in folder "D". cbTipoChange deletes and recreates it, and every save
    // rewrites it.
    arquivoTrabalho = Caminho(QStringLiteral("D")) + arquivoModelo21;
    QVBoxLayout *layout = moldura(
        QStringLiteral("FRelD200_Modelo21"),
        QStringLiteral("BENS EM ALMOXARIFADO - Demonst. Mensal das Operações  (Modelo 21)"));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    auto *linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("Material de Consumo (3311xx)"),
                      QStringLiteral("Material Permanente (123xx)"),
                      QStringLiteral("Ambos (Consumo e Permanente) (3311xx e 123xx)")});
    // No type is selected at the start, so tipo() returns nullopt and every action waits for a
    // choice.
    cbTipo->setCurrentIndex(-1);
    linhaTipo->addWidget(cbTipo, 1);
    corpo->addLayout(linhaTipo);

    auto *linhaCaixas = new QHBoxLayout;
    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    QFont negrito = lblData->font();
    negrito.setBold(true);
    lblData->setFont(negrito);
    linhaCaixas->addWidget(lblData);
    linhaCaixas->addStretch();
    auto *caixas = new QGridLayout;
    lblPermanente = caixaTipo(this);
    lblConsumo = caixaTipo(this);
    caixas->addWidget(lblPermanente, 0, 0);
    caixas->addWidget(new QLabel(QStringLiteral("01 - MATERIAL PERMANENTE"), this), 0, 1);
    caixas->addWidget(lblConsumo, 1, 0);
    caixas->addWidget(new QLabel(QStringLiteral("02 - MATERIAL DE CONSUMO"), this), 1, 1);
    linhaCaixas->addLayout(caixas);
    corpo->addLayout(linhaCaixas);

    auto *validador = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9.]{0,20}(,[0-9]{0,2})?")), this);
    auto caixa = [&](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setAlignment(Qt::AlignRight);
        e->setValidator(validador);
        e->setMinimumWidth(160);
        // The boxes start disabled. mostraValores enables them once a type has been chosen.
        e->setEnabled(false);
        // textEdited is emitted only for user edits, not for setText, so the sums follow typing
        // alone.
        connect(e, &QLineEdit::textEdited, this, [this] { atualizaCalculados(); });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // On leaving a box its text is rewritten in valorTexto's format, but only after a type
            // is chosen. An unparsable entry therefore becomes the formatted zero.
            if (cbTipo->currentIndex() >= 0)
                e->setText(valorTexto(valorDaCaixa(e)));
        });
        return e;
    };
    // These are read-only bold labels for the two sums and the stock value, and only
    // atualizaCalculados writes them.
    auto calculado = [&](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(160);
        l->setFont(negrito);
        return l;
    };

    auto *entradas = new QGroupBox(QStringLiteral("ENTRADAS"), this);
    auto *fe = new QFormLayout(entradas);
    edSaldoAnterior = caixa("edSaldoAnterior");
    edCompras = caixa("edCompras");
    edDoacoes = caixa("edDoacoes");
    edTransferencias = caixa("edTransferencias");
    edDevolucoes = caixa("edDevolucoes");
    lblSomaEntradas = calculado("lblSomaEntradas");
    fe->addRow(QStringLiteral("Saldo do Mês Anterior"), edSaldoAnterior);
    fe->addRow(QStringLiteral("Compras"), edCompras);
    fe->addRow(QStringLiteral("Doações"), edDoacoes);
    fe->addRow(QStringLiteral("Transferências"), edTransferencias);
    fe->addRow(QStringLiteral("Devoluções"), edDevolucoes);
    fe->addRow(QStringLiteral("Saldo das Entradas"), lblSomaEntradas);

    auto *saidas = new QGroupBox(QStringLiteral("SAÍDAS"), this);
    auto *fs = new QFormLayout(saidas);
    edRequisicoes = caixa("edRequisicoes");
    edBaixas = caixa("edBaixas");
    lblSomaSaidas = calculado("lblSomaSaidas");
    fs->addRow(QStringLiteral("Requisições para Uso"), edRequisicoes);
    fs->addRow(QStringLiteral("Baixas"), edBaixas);
    fs->addRow(QStringLiteral("Saldo das Saídas"), lblSomaSaidas);
    lblEstoque = calculado("lblEstoque");
    fs->addRow(QStringLiteral("VALORES EM ESTOQUE"), lblEstoque);

    auto *grupos = new QHBoxLayout;
    grupos->addWidget(entradas, 1);
    grupos->addWidget(saidas, 1, Qt::AlignTop);
    corpo->addLayout(grupos);
    layout->addLayout(corpo);
    layout->addStretch();

    btnSalvar = botao(QStyle::SP_DialogSaveButton, QStringLiteral("Salvar"));
    btnImprimir = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("&Imprimir"));
    btnVoltar = botao(QStyle::SP_DialogCancelButton, QStringLiteral("&Voltar"));
    rodapeBotoes(layout, {btnSalvar, btnImprimir, btnVoltar});
    resize(760, 360);

    // activated fires only on a user choice, so the setCurrentIndex(-1) above does not trigger
    // cbTipoChange. Re-choosing the same type also rebuilds the working file.
    connect(cbTipo, &QComboBox::activated, this, [this] { cbTipoChange(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<TipoModelo21> TFRelD200_Modelo21::tipo() const
{
    // The indexes follow the order in which the items were added: 0 is Consumo, 1 is Permanente
    // and 2 is Ambos. Index -1 means no choice yet.
    switch (cbTipo->currentIndex()) {
    case 0:
        return TipoModelo21::Consumo;
    case 1:
        return TipoModelo21::Permanente;
    case 2:
        return TipoModelo21::Ambos;
    default:
        return std::nullopt;
    }
}

bool TFRelD200_Modelo21::cbTipoChange()
{
    const std::optional<TipoModelo21> t = tipo();
    if (!t)
        return false;
    lblData->setText(QStringLiteral("EM ") + contexto_.valores.fimMesBarra());
    // Ambos marks both squares, Consumo marks only the consumption square and Permanente marks
    // only the permanent one.
    lblConsumo->setText(*t != TipoModelo21::Permanente ? QStringLiteral("X") : QString());
    lblPermanente->setText(*t != TipoModelo21::Consumo ? QStringLiteral("X") : QString());
    // The figures of an earlier choice are dropped with the working file.
    QFile::remove(arquivoTrabalho);
    // The reset record keeps only the entity code, so a failed proposal shows zeros rather than
    // the previous type's figures.
    registro_ = RegistroModelo21{};
    registro_.empresa = contexto_.valores.entidade.codigo();
    QString erro;
    const std::optional<RegistroModelo21> proposto = PropoeModelo21(contexto_, *t, &erro);
    if (!proposto) {
        // Even on failure the zeroed record is shown, which also enables the boxes, before the
        // warning appears.
        mostraValores();
        messages().warning(erro);
        return false;
    }
    registro_ = *proposto;
    mostraValores();
    // The proposal is written at once, so the file matches what the boxes show.
    if (!GravaModelo21(arquivoTrabalho, registro_, &erro)) {
        messages().error(erroGravacao);
        return false;
    }
    return true;
}

void TFRelD200_Modelo21::mostraValores()
{
    // preenchendo_ makes atualizaCalculados return early while the seven texts are set. The single
    // call at the end then computes the sums once.
    preenchendo_ = true;
    const std::pair<QLineEdit *, qint64> caixas[] = {
        {edSaldoAnterior, registro_.saldoAnterior},
        {edCompras, registro_.compras},
        {edDoacoes, registro_.doacoes},
        {edTransferencias, registro_.transferencias},
        {edDevolucoes, registro_.devolucoes},
        {edRequisicoes, registro_.requisicaoUso},
        {edBaixas, registro_.baixas},
    };
    for (const auto &[caixa, valor] : caixas) {
        caixa->setEnabled(true);
        caixa->setText(valorTexto(valor));
    }
    preenchendo_ = false;
    atualizaCalculados();
}

void TFRelD200_Modelo21::leCaixas()
{
    // This copies only the seven editable fields. The other fields, such as valoresEstoque and
    // empresa, keep whatever the proposal set.
    registro_.saldoAnterior = valorDaCaixa(edSaldoAnterior);
    registro_.compras = valorDaCaixa(edCompras);
    registro_.doacoes = valorDaCaixa(edDoacoes);
    registro_.transferencias = valorDaCaixa(edTransferencias);
    registro_.devolucoes = valorDaCaixa(edDevolucoes);
    registro_.requisicaoUso = valorDaCaixa(edRequisicoes);
    registro_.baixas = valorDaCaixa(edBaixas);
}

void TFRelD200_Modelo21::atualizaCalculados()
{
    // Nothing is computed before a type exists, because the boxes then hold no proposal yet.
    if (preenchendo_ || !tipo())
        return;
    // The boxes are re-read on each call, so registro_ carries the typed figures before entradas()
    // and saidas() are evaluated.
    leCaixas();
    lblSomaEntradas->setText(valorTexto(registro_.entradas()));
    lblSomaSaidas->setText(valorTexto(registro_.saidas()));
    // The stock value is the one the stock gave, whatever was edited.
    lblEstoque->setText(valorTexto(registro_.valoresEstoque));
}

bool TFRelD200_Modelo21::btnSalvarClick(bool calado)
{
    const std::optional<TipoModelo21> t = tipo();
    if (!t) {
        messages().information(semTipoModelo21);
        cbTipo->setFocus();
        return false;
    }
    // The order matters here: first the typed figures go into registro_, then FechaModelo21
    // completes the record from the context values and the type, and only then is the file
    // written.
    leCaixas();
    FechaModelo21(registro_, contexto_.valores, *t);
    QString erro;
    if (!GravaModelo21(arquivoTrabalho, registro_, &erro)) {
        messages().error(erroGravacao);
        return false;
    }
    // When calado is true, the success message is skipped so Imprimir shows only its own dialogs.
    if (!calado)
        messages().information(QStringLiteral("Arquivo Gravado com Sucesso!"));
    return true;
}

bool TFRelD200_Modelo21::btnImprimirClick()
{
    const std::optional<TipoModelo21> t = tipo();
    if (!t) {
        messages().information(semTipoModelo21);
        cbTipo->setFocus();
        return false;
    }
    // The silent save runs first, so the report uses the record just written. A failed save has
    // already shown its error and stops the print.
    if (!btnSalvarClick(true))
        return false;
    // The stock's value stays; the user decides whether a statement whose
    // edited lines no longer reach it goes to print.
    const QString aviso = AvisoModelo21(registro_);
    // An empty warning prints straight away. Otherwise the warning is shown with a question, and a
    // no answer returns false without printing.
    if (!aviso.isEmpty() &&
        !messages().question(aviso + QStringLiteral("\r\rImprimir assim mesmo?"), false))
        return false;
    return mostraResultado(Modelo21(contexto_, *t, registro_));
}

} // namespace tcerj
