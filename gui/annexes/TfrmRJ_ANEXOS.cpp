/*
 * The window of the annex models. On its first show it reads the client, picks the exercise, sets
 * the month to the current one and fills the entity list. A click on a model row then either
 * copies and opens the model's document, or, for a report, checks the entity's signatures,
 * computes the values, prepares a context and runs the model's window or generator. Desktop
 * actions come in through AcoesAnexos, and the constructor gives a default to any that is empty.
 * cliente_, exercicio_ and codEmp_ are set by the opening and by the entity box, and ListaClick
 * reads them. Each row opened is kept in abertos_ and marked with an icon.
 */
#include "gui/annexes/TfrmRJ_ANEXOS.h"

#include "annexes/Modelos.h"
#include "config/Configuration.h"
#include "config/Sessao.h"
#include "gui/Dialogos.h"
#include "gui/Tfrmaguarde.h"
#include "gui/annexes/JanelasModelos.h"
#include "gui/annexes/TFDefineAssina.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "util/Messages.h"
#include "util/platform/Platform.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tcerj {

using namespace tcerj::anexos;

TfrmRJ_ANEXOS::TfrmRJ_ANEXOS(AcoesAnexos acoes, QWidget *parent)
    : QWidget(parent), acoes_(std::move(acoes))
{
    // The defaults are the standard preview, platform::openDocument and the system date. An action
    // the caller already set is kept.
    if (!acoes_.mostra)
        acoes_.mostra = previewPadrao();
    if (!acoes_.abreDocumento)
        acoes_.abreDocumento = [](const QString &arquivo, QString *motivo) {
            return platform::openDocument(arquivo, motivo);
        };
    if (!acoes_.hoje)
        acoes_.hoje = [] { return QDate::currentDate(); };

    setObjectName(QStringLiteral("frmRJ_ANEXOS"));
    setWindowTitle(tituloMenuAnexos);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(tituloJanela(QStringLiteral("      Deliberação TCE-RJ Nº 200/96"), this));

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(8, 0, 8, 0);
    auto *grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *lm = new QHBoxLayout(grupoMes);
    cbMes = new QComboBox(grupoMes);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems(itensMes());
    // The month box starts with no selection; ListaClick refuses clicks until FormShow has chosen
    // a month.
    cbMes->setCurrentIndex(-1);
    lm->addWidget(cbMes);
    topo->addWidget(grupoMes);
    auto *grupoEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
    auto *le = new QHBoxLayout(grupoEntidade);
    cbEntidade = new QComboBox(grupoEntidade);
    cbEntidade->setObjectName(QStringLiteral("cbEntidade"));
    cbEntidade->setMinimumWidth(380);
    le->addWidget(cbEntidade);
    topo->addWidget(grupoEntidade, 1);
    btnAssinaturas = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     QStringLiteral("Assinaturas"), this);
    btnAssinaturas->setObjectName(QStringLiteral("btnAssinaturas"));
    btnAssinaturas->setToolTip(QStringLiteral("As definições de Assinaturas somente funcionarão "
                                              "em documentos que não sejam do WORD."));
    btnAssinaturas->setMinimumHeight(40);
    topo->addWidget(btnAssinaturas, 0, Qt::AlignBottom);
    layout->addLayout(topo);

    // One row per entry of tabelaModelos, in that order. ListaClick indexes the same table with
    // the clicked row, so the list must stay unsorted and unfiltered.
    lista = new QTableWidget(int(tabelaModelos().size()), 2, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->horizontalHeader()->hide();
    lista->verticalHeader()->hide();
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setShowGrid(false);
    lista->horizontalHeader()->resizeSection(0, 140);
    lista->horizontalHeader()->setStretchLastSection(true);
    lista->verticalHeader()->setDefaultSectionSize(22);
    for (int i = 0; i < lista->rowCount(); ++i) {
        const ModeloAnexo &m = tabelaModelos()[std::size_t(i)];
        auto *modelo = new QTableWidgetItem(m.modelo);
        auto *descricao = new QTableWidgetItem(m.descricao);
        QFont f = modelo->font();
        f.setBold(true);
        modelo->setFont(f);
        // Even rows light green, odd rows white.
        const QColor fundo = i % 2 == 0 ? QColor(233, 243, 233) : QColor(Qt::white);
        modelo->setBackground(fundo);
        descricao->setBackground(fundo);
        lista->setItem(i, 0, modelo);
        lista->setItem(i, 1, descricao);
    }
    auto *margem = new QHBoxLayout;
    margem->setContentsMargins(8, 0, 8, 0);
    margem->addWidget(lista);
    layout->addLayout(margem, 1);

    resize(1000, 640);

    // codEmp_ follows the text of the chosen entity through codEmpDoItem. entidade(), the
    // signature check and the signature window all read it.
    connect(cbEntidade, &QComboBox::currentIndexChanged, this,
            [this] { codEmp_ = codEmpDoItem(cbEntidade->currentText()); });
    connect(btnAssinaturas, &QPushButton::clicked, this, [this] { btnAssinaturasClick(); });
    connect(lista, &QTableWidget::cellClicked, this, [this](int linha, int) { ListaClick(linha); });
}

// FormShow runs only while aberta_ is false. FormShow sets the flag itself, so a direct call also
// prevents the automatic run at the next show.
void TfrmRJ_ANEXOS::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!aberta_)
        FormShow();
}

// If the connection or the client read fails, the error is reported and false is returned. aberta_
// is already true at that point, so a later show does not try again. The session's exercise is
// used when it is positive; otherwise the client's is used.
bool TfrmRJ_ANEXOS::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase db = conexaoAberta(&erro);
    const std::optional<Cliente> cliente = erro.isEmpty() ? leCliente(db, &erro) : std::nullopt;
    if (!cliente) {
        TrataErroBanco(erro);
        return false;
    }
    cliente_ = *cliente;
    exercicio_ = sessaoAtual() && sessaoAtual()->exercicio() > 0 ? sessaoAtual()->exercicio()
                                                                 : cliente_.exercicio;
    // The month box index is the month minus one; for example, a date in March selects index 2.
    cbMes->setCurrentIndex(acoes_.hoje().month() - 1);
    cbEntidade->clear();
    cbEntidade->addItems(itensEntidade(db));
    cbEntidade->setCurrentIndex(0);
    // Filling the box may already have set codEmp_ from the first item's text, so it is forced to
    // 0 here.
    codEmp_ = 0;
    return true;
}

// Runs the signature window modally for the current codEmp_, as a decimal string.
void TfrmRJ_ANEXOS::btnAssinaturasClick()
{
    TFDefineAssina janela(this);
    janela.VarCodEMP = QString::number(codEmp_);
    dialogos().executa(janela);
}

// Adds the row to abertos_ and sets the applied icon on its first cell, so aberto() and the list
// both show the row as opened.
void TfrmRJ_ANEXOS::marca(int linha)
{
    abertos_.insert(linha);
    if (QTableWidgetItem *item = lista->item(linha, 0))
        item->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// The checks run in order: a month must be chosen, the row must lie inside tabelaModelos, and then
// the values for the exercise, the month (index plus one) and the entity are computed before
// either branch runs.
void TfrmRJ_ANEXOS::ListaClick(int linha)
{
    if (cbMes->currentIndex() < 0) {
        messages().information(QStringLiteral("Escolha o Mês de Referência !"));
        return;
    }
    if (linha < 0 || linha >= int(tabelaModelos().size())) {
        messages().information(QStringLiteral("Relátorio Não Disponível!"),
                               QStringLiteral("ATENÇÃO"));
        return;
    }
    valores_ = CalculaValores(exercicio_, cbMes->currentIndex() + 1, entidade(), cliente_);
    QString erro;
    const QString pastaD = Caminho(QStringLiteral("D"), &erro);
    // The XLS folder under the "D" path is created only when that path is known. An error from
    // Caminho is not reported here.
    if (!pastaD.isEmpty())
        QDir().mkpath(pastaD + QStringLiteral("XLS"));

    const ModeloAnexo &item = tabelaModelos()[std::size_t(linha)];
    // Document models: a failure is shown as information or as a warning according to its flag.
    // The row is marked whether or not the document opened.
    if (item.ehDocumento()) {
        const QString pastaTD = Caminho(QStringLiteral("TD"), &erro);
        if (const std::optional<FalhaDocumento> falha =
                abreDocumentoModelo(item.documento, pastaTD, pastaD, acoes_.abreDocumento)) {
            if (falha->informacao)
                messages().information(falha->texto, falha->titulo);
            else
                messages().warning(falha->texto, falha->titulo);
        }
        marca(linha);
        return;
    }

    // A report: the entity's signatures first.
    if (!sessaoAtual())
        return;
    // If the signature check sets an error, only the warning is shown and nothing is printed. A
    // result of false opens the signature window instead of the report. In both cases the row
    // stays unmarked.
    const bool imprimir = sessaoAtual()->verificaAssinatura(QString::number(codEmp_), &erro);
    if (!erro.isEmpty()) {
        messages().warning(erro);
        return;
    }
    if (!imprimir) {
        btnAssinaturasClick();
        return;
    }
    // The session's signatures are copied into valores_ before the context is prepared from them.
    CopiaRegioes(sessaoAtual()->assinaturas, valores_);

    const QSqlDatabase db = conexaoAberta(&erro);
    const std::optional<ContextoAnexo> contexto =
        PreparaContexto(db, valores_, sessaoAtual()->assinaturas, &erro);
    if (!contexto) {
        TrataErroBanco(erro);
        return;
    }
    // A model without a window is reported as not available, and its row is not marked.
    const JanelaDoModelo *janela = janelaDoModelo(item.codigo);
    if (!janela) {
        // The other models are printed by later versions of the system.
        messages().information(QStringLiteral("Relátorio Não Disponível!"),
                               QStringLiteral("ATENÇÃO"));
        return;
    }
    // The inner braces close the wait window as soon as gera returns, before the preview or the
    // warning appears.
    if (!janela->cria) {
        // A model without options: printed at once.
        ResultadoAnexo r;
        {
            Tfrmaguarde aguarde(this);
            aguarde.showNow();
            r = item.gera(*contexto, {});
        }
        if (r.relatorio)
            acoes_.mostra(*r.relatorio, this);
        else
            messages().warning(r.mensagem);
    } else {
        std::unique_ptr<QDialog> dialogo;
        // With sobEspera set, the wait window covers only the creation of the dialog. It is closed
        // before the dialog runs.
        if (janela->sobEspera) {
            Tfrmaguarde aguarde(this);
            aguarde.showNow();
            dialogo = janela->cria(*contexto, acoes_.mostra, this);
        } else {
            dialogo = janela->cria(*contexto, acoes_.mostra, this);
        }
        dialogos().executa(*dialogo);
    }
    // Reached only after the report was generated or the model's dialog returned.
    marca(linha);
}

} // namespace tcerj
