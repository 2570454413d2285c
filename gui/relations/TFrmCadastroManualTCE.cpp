/*
 * Edits the TCE-RJ chart list kept in the arquivos::planoContas file of the D folder, through
 * CadastroPlanoTce, in a sortable grid. The Inserir, Excluir and Salvar buttons act on the current
 * row. Each button, and each press on a column title, first commits the cell being typed, so the
 * model holds that value before the rows move. The status bar shows the model's text for the
 * current row, refreshed on row changes and on model resets.
 */
#include "gui/relations/TFrmCadastroManualTCE.h"

#include "config/Configuration.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "gui/relations/ColunasGrade.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "relations/PlanoContasTce.h"
#include "util/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tcerj {

TFrmCadastroManualTCE::TFrmCadastroManualTCE(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FrmCadastroManualTCE"));
    setWindowTitle(QStringLiteral("Cadastro Manual de Códigos do TCE-RJ"));
    resize(1000, 560);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(QStringLiteral("Plano de Contas do TCE-RJ"), this));

    QHBoxLayout *botoes = linhaComMargem();
    btnInserir_ = botaoJanela(QStringLiteral("Inserir"), QStringLiteral("btnInserir"), this,
                              QStyle::SP_FileIcon);
    btnExcluir_ = botaoJanela(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"), this,
                              QStyle::SP_TrashIcon);
    btnSalvar_ = botaoJanela(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), this,
                             QStyle::SP_DialogSaveButton);
    botoes->addWidget(btnInserir_);
    botoes->addWidget(btnExcluir_);
    botoes->addWidget(btnSalvar_);
    botoes->addStretch(1);
    layout->addLayout(botoes);

    tabela_ = new CadastroPlanoTce(this);
    grade_ = new GradeEditavel(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    pintura_ = configuraGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    QHeaderView *header = grade_->horizontalHeader();
    // Clickable titles are needed for the sorting set up below. The last column does not stretch,
    // because colunasAoConteudo sizes the columns.
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    poeComMargem(layout, grade_);
    // Every column to its content and title, the description taking what is
    // left: "Sint.=(0)/Anal.=(1)" stays in sight on a small screen.
    colunasAoConteudo(grade_, CadastroPlanoTce::ColDescricao, 220);

    auto *nota = new QLabel(
        QStringLiteral("Esta lista de contas é importada pelo usuário. Caso o mesmo esteja "
                       "desatualizado, será necessário inserir manualmente as contas ou fazer uma "
                       "nova importação das contas sempre seguindo as orientações do Importador e "
                       "a lista disponivel no site do tce."),
        this);
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #8b1a1a; padding: 0 8px;"));
    layout->addWidget(nota);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // The first panel stays empty, and the current-row text takes the remaining width.
    auto *painel1 = new QLabel(this);
    lblLinhaAtual_ = new QLabel(this);
    lblLinhaAtual_->setObjectName(QStringLiteral("lblLinhaAtual"));
    status->addWidget(painel1);
    status->addWidget(lblLinhaAtual_, 1);
    layout->addWidget(status);

    connect(btnInserir_, &QPushButton::clicked, this, &TFrmCadastroManualTCE::btnInserirClick);
    connect(btnExcluir_, &QPushButton::clicked, this, &TFrmCadastroManualTCE::btnExcluirClick);
    connect(btnSalvar_, &QPushButton::clicked, this, &TFrmCadastroManualTCE::btnSalvarClick);
    // A click on a column title orders by it, ascending first, then
    // reversing at each further click; the first row becomes current.
    header->setSortIndicator(CadastroPlanoTce::ColCodigo, Qt::AscendingOrder);
    // sectionPressed arrives before the sort, so the edit is committed while the rows are still in
    // their old order.
    connect(header, &QHeaderView::sectionPressed, this, [this] { confirmaEdicao(); });
    // Enabling sorting sorts at once by the indicator set just above, so the order starts as code
    // ascending.
    grade_->setSortingEnabled(true);
    // After a sort, the first row becomes current, in the column that was current, or in column 0
    // when there was none. An empty list is left alone.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
        if (tabela_->rowCount() > 0) {
            grade_->setCurrentIndex(tabela_->index(
                0, grade_->currentIndex().column() < 0 ? 0 : grade_->currentIndex().column()));
            grade_->scrollToTop();
        }
    });
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmCadastroManualTCE::mostraLinhaAtual);
    connect(tabela_, &QAbstractItemModel::modelReset, this,
            &TFrmCadastroManualTCE::mostraLinhaAtual);
}

bool TFrmCadastroManualTCE::FormShow()
{
    aberta_ = true;
    QString erro;
    const QString pasta = Caminho(QStringLiteral("D"), &erro);
    const QString exercicio = sessaoAtual() ? sessaoAtual()->textoExercicio() : QString();
    // The file is read only if the D folder was found, and with the exercise text, which is empty
    // without a session.
    const bool ok = erro.isEmpty() &&
                    tabela_->abre(ArquivoNaPasta(pasta, arquivos::planoContas), exercicio, &erro);
    // On failure, the warning shows the reason under its message. The window still goes to the
    // first row and sets the status text, and FormShow returns false.
    if (!ok)
        messages().warning(QStringLiteral("O Plano de Contas do TCE não pôde ser lido:\r\r") + erro,
                           QStringLiteral("Atenção"));
    vaiParaPrimeiraLinha(grade_, CadastroPlanoTce::ColCodigo);
    mostraLinhaAtual();
    return ok;
}

void TFrmCadastroManualTCE::confirmaEdicao()
{
    static_cast<GradeEditavel *>(grade_)->confirmaEdicao();
}

void TFrmCadastroManualTCE::mostraLinhaAtual()
{
    const QModelIndex atual = grade_->currentIndex();
    // The model is given -1 when there is no current row, and it supplies the text for either
    // case.
    lblLinhaAtual_->setText(CadastroPlanoTce::textoLinhaAtual(atual.isValid() ? atual.row() : -1));
}

void TFrmCadastroManualTCE::btnInserirClick()
{
    confirmaEdicao();
    const QModelIndex atual = grade_->currentIndex();
    // The new row is inserted at the current row, or at the end when nothing is current. The row
    // the model returns becomes current, and its year cell opens for typing.
    const int linha = tabela_->insere(atual.isValid() ? atual.row() : tabela_->rowCount());
    const QModelIndex nova = tabela_->index(linha, CadastroPlanoTce::ColAno);
    grade_->setCurrentIndex(nova);
    grade_->scrollTo(nova);
    grade_->edit(nova);
}

void TFrmCadastroManualTCE::btnExcluirClick()
{
    confirmaEdicao();
    const QModelIndex atual = grade_->currentIndex();
    // Without a current row, nothing is deleted.
    if (atual.isValid())
        tabela_->exclui(atual.row());
}

void TFrmCadastroManualTCE::btnSalvarClick()
{
    confirmaEdicao();
    tabela_->salva();
}

} // namespace tcerj
