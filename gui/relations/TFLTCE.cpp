/*
 * Builds and runs the lookup over the TCE-RJ chart of accounts. A search box, a checkbox that
 * limits the list to analytic accounts, a read-only grid over ConsultaPlanoTce, "&OK"/"&Voltar"
 * and a count label make up the window. FormShow reads the exercise from CADCLI, opens the chart
 * file in folder "D" and filters; after that, each user edit of the search box or toggle of the
 * checkbox filters again. "&OK", a double click, or Enter in the search box or the grid all go to
 * escolheAtual, which accepts only when the model gives back an account; the static escolhe wraps
 * the whole modal round trip.
 */
#include "gui/relations/TFLTCE.h"

#include "config/Configuration.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"

#include "config/Database.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

TFLTCE::TFLTCE(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FLTCE"));
    setWindowTitle(QStringLiteral("SIGFIS - Elenco de Contas TCE - RJ"));
    resize(760, 520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    lblTitulo_ = tituloJanela(QString(), this);
    layout->addWidget(lblTitulo_);

    QHBoxLayout *pesquisa = linhaComMargem();
    edtPesquisa_ = new QLineEdit(this);
    edtPesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa_->setPlaceholderText(QStringLiteral("Pesquisar código ou descrição"));
    edtPesquisa_->setToolTip(
        QStringLiteral("Digite o Código com os pontos ou a descrição da conta para filtrar") +
        QLatin1Char('\n') + QStringLiteral("corretamente."));
    chkAnaliticas_ = new QCheckBox(QStringLiteral("Mostrar Somente as Analiticas"), this);
    chkAnaliticas_->setObjectName(QStringLiteral("chkAnaliticas"));
    pesquisa->addWidget(edtPesquisa_, 1);
    pesquisa->addWidget(chkAnaliticas_);
    layout->addLayout(pesquisa);

    tabela_ = new ConsultaPlanoTce(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    pintura_ = configuraGrade(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Synthetic accounts in teal; the selected one keeps teal with light text.
    pintura_->setCores(
        [this](const QModelIndex &index, bool selecionada) -> std::optional<GradeZebrada::Cores> {
            // Any row whose type is other than "0" returns nullopt and keeps the zebra colours.
            if (tabela_->conta(index.row()).tipo != u"0")
                return std::nullopt;
            return GradeZebrada::Cores{GradeZebrada::corTeal,
                                       selecionada ? GradeZebrada::corSelecao : QColor(Qt::white)};
        });
    QHeaderView *header = grade_->horizontalHeader();
    header->resizeSection(ConsultaPlanoTce::ColCodigo, 150);
    header->setSectionResizeMode(ConsultaPlanoTce::ColDescricao, QHeaderView::Stretch);
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    botoes->addStretch(1);
    std::tie(btnOK_, btnVoltar_) = poeOkVoltar(botoes, layout, this, QStyle::SP_DialogOkButton);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    lblContagem_ = new QLabel(this);
    lblContagem_->setObjectName(QStringLiteral("lblContagem"));
    status->addWidget(lblContagem_, 1);
    layout->addWidget(status);

    digitaEmMaiusculas(edtPesquisa_);
    // textEdited fires only on user input, not on setText, so FormShow runs filtra itself.
    connect(edtPesquisa_, &QLineEdit::textEdited, this, [this] { filtra(); });
    connect(chkAnaliticas_, &QCheckBox::toggled, this, [this] { filtra(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { escolheAtual(); });
    connect(grade_, &QTableView::doubleClicked, this, [this] { escolheAtual(); });
    // Both widgets are filtered so that Enter chooses from either one, and the arrows can leave
    // the search box.
    edtPesquisa_->installEventFilter(this);
    grade_->installEventFilter(this);
}

void TFLTCE::setTitulo(const QString &titulo)
{
    lblTitulo_->setText(titulo);
}

bool TFLTCE::FormShow()
{
    aberta_ = true;
    QString exercicio;
    // Without a session the exercise stays empty and is passed to abre that way.
    if (sessaoAtual()) {
        // The exercise as the client record holds it now.
        db::Query q(sessaoAtual()->conexao());
        // If the query finds no CADCLI row, the session's exercise text is used instead.
        exercicio = q.first(QStringLiteral("SELECT MEXER FROM CADCLI"))
                        ? q.text(0).trimmed()
                        : sessaoAtual()->textoExercicio();
    }
    QString erro;
    const QString pasta = Caminho(QStringLiteral("D"), &erro);
    // Caminho reports failure only through erro, so a non-empty erro skips abre and goes straight
    // to the warning.
    bool ok = erro.isEmpty();
    if (ok)
        ok = tabela_->abre(ArquivoNaPasta(pasta, arquivos::planoContas), exercicio,
                           QDir(pasta).filePath(QStringLiteral("TEMP") + arquivos::planoContas),
                           &erro);
    // After a failure FormShow still filters, so the grid and count match whatever the model
    // holds, and it returns false.
    if (!ok)
        messages().warning(QStringLiteral("O Plano de Contas do TCE não pôde ser lido:\r\r") + erro,
                           QStringLiteral("Atenção"));
    filtra();
    edtPesquisa_->setFocus();
    return ok;
}

void TFLTCE::filtra()
{
    tabela_->filtra(edtPesquisa_->text(), chkAnaliticas_->isChecked());
    lblContagem_->setText(tabela_->textoContagem());
    // Each filter change puts the cursor back on the first row, column 0.
    vaiParaPrimeiraLinha(grade_, 0);
}

void TFLTCE::escolheAtual()
{
    // With no current cell, for example when the filter left no rows, nothing happens and the
    // dialog stays open.
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid())
        return;
    // The model decides. When it returns nullopt (a synthetic account), escolhida_ keeps its
    // previous value and the dialog does not close.
    if (const std::optional<ContaTce> conta = tabela_->escolhe(atual.row())) {
        escolhida_ = conta;
        accept();
    }
}

bool TFLTCE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed in both widgets, so it chooses the current row and nothing else
        // handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            escolheAtual();
            return true;
        }
        // Down and Up in the search box move focus along the dialog's tab chain, to the next or
        // previous widget.
        if (watched == edtPesquisa_ && key == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (watched == edtPesquisa_ && key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<ContaTce> TFLTCE::escolhe(QWidget *parent, const QString &titulo)
{
    // The dialog lives on the stack and exec blocks. escolheAtual sets escolhida_ before accept,
    // so an Accepted result carries the account, and any other result gives nullopt.
    TFLTCE consulta(parent);
    consulta.setTitulo(titulo);
    if (consulta.exec() != QDialog::Accepted)
        return std::nullopt;
    return consulta.escolhida();
}

} // namespace tcerj
