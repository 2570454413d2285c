/*
 * Builds the window listing one month's bank reconciliation items and regularisations for one
 * entity. ConciliacoesBancarias (dados_) owns three row models: the month's items, the
 * regularisations, and all items. Each is shown through its own sorting proxy, and the sort uses
 * the value under Qt::UserRole. The month and entity boxes call carrega on each change, except
 * while FormShow fills them, which preenchendo_ marks. Moving through the regularisation grid
 * narrows the lower grid to the one item that row is tied to. Database errors from opening,
 * loading or clearing go to TrataErroBanco.
 */
#include "gui/relations/TFrmConcilia.h"

#include "config/Configuration.h"
#include "config/Sessao.h"
#include "gui/OrdenaColuna.h"
#include "gui/relations/ColunasGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Conciliacoes.h"
#include "relations/Entidades.h"
#include "sigfis/Entrada.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// Turns a UTF-8 literal into a QString, so the accented titles and labels keep their letters.
QString s(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A read-only grid ordered by a click on a column title.
QTableView *grade(QAbstractItemModel *modelo, const QString &nome, QWidget *parent)
{
    // The grid never edits its cells, and a click on a column title goes to OrdenaColuna for that
    // view instead of the view's own sorting.
    auto *view = new QTableView(parent);
    view->setObjectName(nome);
    view->setModel(modelo);
    configuraGrade(view);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setStretchLastSection(true);
    QObject::connect(header, &QHeaderView::sectionClicked, view,
                     [view](int coluna) { OrdenaColuna(view, coluna); });
    return view;
}

// Returns a bold caption label used for the titles inside the regularisation page.
QLabel *legenda(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setStyleSheet(s("font-weight: bold; color: #1a3363;"));
    return l;
}

} // namespace

// dados_ is built in the initialiser list because the proxies below take its models as their
// sources.
TFrmConcilia::TFrmConcilia(QWidget *parent)
    : AbreAoMostrar(parent), dados_(std::make_unique<ConciliacoesBancarias>())
{
    setObjectName(s("FrmConcilia"));
    setWindowTitle(s("Conciliações Bancárias e Regularizações"));
    resize(1100, 600);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(s("Conciliações Bancárias e Regularizações"), this));

    auto *filtros = new QHBoxLayout;
    filtros->setContentsMargins(8, 0, 8, 0);
    filtros->addWidget(new QLabel(s("Mês"), this));
    cboMes_ = new QComboBox(this);
    cboMes_->setObjectName(s("cboMes"));
    // Each item's data is the month number 1..12, which carrega reads back with
    // currentData().toInt().
    for (int mes = 1; mes <= 12; ++mes)
        cboMes_->addItem(sigfis::ItemMes(mes), mes);
    // No month is chosen until FormShow; with index -1, currentData().toInt() yields 0. The
    // signals are connected only at the end of the constructor, so these changes load nothing.
    cboMes_->setCurrentIndex(-1);
    cboMes_->setMinimumContentsLength(14);
    filtros->addWidget(cboMes_);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(s("Entidade"), this));
    cboEntidade_ = new QComboBox(this);
    cboEntidade_->setObjectName(s("cboEntidade"));
    cboEntidade_->setMinimumContentsLength(40);
    cboEntidade_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    filtros->addWidget(cboEntidade_, 1);
    filtros->addSpacing(12);
    btnConfirmar_ = botaoJanela(s("Confirmar"), s("btnConfirmar"), this);
    btnConfirmar_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnLimpar_ = botaoJanela(s("Limpar Sequencial"), s("btnLimpar"), this);
    btnLimpar_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnFechar_ = botaoJanela(s("Fechar"), s("btnFechar"), this);
    btnFechar_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    filtros->addWidget(btnConfirmar_);
    filtros->addWidget(btnLimpar_);
    filtros->addWidget(btnFechar_);
    layout->addLayout(filtros);

    // The three proxies sort by the Qt::UserRole value of each cell rather than by the displayed
    // text.
    ordemConc_ = new QSortFilterProxyModel(this);
    ordemConc_->setSourceModel(&dados_->itensDoMes());
    ordemConc_->setSortRole(Qt::UserRole);
    ordemReg_ = new QSortFilterProxyModel(this);
    ordemReg_->setSourceModel(&dados_->regularizacoes());
    ordemReg_->setSortRole(Qt::UserRole);
    // vinculo_ sits over every item, not just the month's, and shows only the one given to
    // vincula.
    vinculo_ = new FiltroVinculo(this);
    vinculo_->setSourceModel(&dados_->itens());
    vinculo_->setSortRole(Qt::UserRole);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(s("PageControl1"));
    auto *conciliacao = new QWidget(paginas_);
    auto *c = new QVBoxLayout(conciliacao);
    c->setContentsMargins(4, 4, 4, 4);
    gradeConc_ = grade(ordemConc_, s("DBGridConc"), conciliacao);
    c->addWidget(gradeConc_);
    paginas_->addTab(conciliacao, s("Conciliação"));

    auto *regularizacao = new QWidget(paginas_);
    auto *r = new QVBoxLayout(regularizacao);
    r->setContentsMargins(4, 4, 4, 4);
    r->addWidget(legenda(s("Regularizações"), regularizacao));
    gradeReg_ = grade(ordemReg_, s("DBGridReg"), regularizacao);
    r->addWidget(gradeReg_, 3);
    r->addWidget(legenda(s("Vinculada com a conciliação abaixo."), regularizacao));
    gradeVinc_ = grade(vinculo_, s("DBGridConc1"), regularizacao);
    r->addWidget(gradeVinc_, 2);
    paginas_->addTab(regularizacao, s("Regularização"));
    // The amounts, last, stay in sight: the descriptions give way, and the
    // long account codes show what fits.
    colunasAoConteudo(gradeConc_, 10, 110);
    colunasAoConteudo(gradeReg_, 9, 110);
    colunasAoConteudo(gradeVinc_, 10, 110);
    auto *margem = new QHBoxLayout;
    margem->setContentsMargins(8, 0, 8, 0);
    margem->addWidget(paginas_);
    layout->addLayout(margem, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // The footer text is a fixed text of ConciliacoesBancarias, set once here.
    rodape_ = new QLabel(ConciliacoesBancarias::textoRodape, this);
    rodape_->setObjectName(s("lblRodape"));
    status->addWidget(rodape_, 1);
    layout->addWidget(status);

    // Without the preenchendo_ check, FormShow's clear, addItem and setCurrentIndex calls would
    // each reload the rows with the filters only half set.
    connect(cboMes_, &QComboBox::currentIndexChanged, this, [this] {
        if (!preenchendo_)
            carrega();
    });
    connect(cboEntidade_, &QComboBox::currentIndexChanged, this, [this] {
        if (!preenchendo_)
            carrega();
    });
    // The selection model must be taken after grade() has set the model, because setModel replaces
    // it.
    connect(gradeReg_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmConcilia::mostraVinculada);
    connect(btnConfirmar_, &QPushButton::clicked, this, &TFrmConcilia::btnConfirmarClick);
    connect(btnLimpar_, &QPushButton::clicked, this, &TFrmConcilia::btnLimparClick);
    connect(btnFechar_, &QPushButton::clicked, this, &TFrmConcilia::btnFecharClick);
}

// The models belong to dados_, which is destroyed after this body runs but before the QWidget base
// deletes the child views. Detaching the views here keeps them from referring to models already
// gone.
TFrmConcilia::~TFrmConcilia()
{
    for (QTableView *v : {gradeConc_, gradeReg_, gradeVinc_})
        v->setModel(nullptr);
}

// Reads the entity list, restores the remembered month, and then loads once. If opening the
// connection or reading the entities fails, the combos are still reset (with no entities), the
// error is reported, and false is returned without loading.
bool TFrmConcilia::FormShow()
{
    aberta_ = true;
    paginas_->setCurrentIndex(0);
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    std::vector<std::pair<QString, QString>> entidades;
    if (erro.isEmpty())
        ConciliacoesBancarias::entidades(conexao, &entidades, &erro);
    preenchendo_ = true;
    cboEntidade_->clear();
    for (const auto &[codigo, texto] : entidades)
        cboEntidade_->addItem(texto, codigo);
    // The first entity is chosen when there is any; with none, carrega falls back to
    // ConciliacoesBancarias::todas.
    cboEntidade_->setCurrentIndex(cboEntidade_->count() > 0 ? 0 : -1);
    // The remembered month is 1-based, so month 3 selects index 2, whose data is 3. A result of 0
    // gives index -1, meaning no month.
    const int mes = ConciliacoesBancarias::mesLembrado(Caminho(s("D")));
    cboMes_->setCurrentIndex(mes - 1);
    preenchendo_ = false;
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    return carrega();
}

// Without a session the exercise is 0, and with no month selected the month passed is 0. The link
// filter, the sort indicators and the column sizing are reset even when the read fails.
bool TFrmConcilia::carrega()
{
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    const int exercicio = sessaoAtual() ? sessaoAtual()->exercicio() : 0;
    const QString empresa = cboEntidade_->currentIndex() >= 0
                                ? cboEntidade_->currentData().toString()
                                : ConciliacoesBancarias::todas;
    if (erro.isEmpty())
        dados_->carrega(conexao, exercicio, cboMes_->currentData().toInt(), empresa, &erro);
    // The regularisation row that chose the linked item may be gone after the reload, so the lower
    // grid is emptied until a row is chosen again.
    vinculo_->desvincula();
    for (QTableView *v : {gradeConc_, gradeReg_, gradeVinc_})
        v->horizontalHeader()->setSortIndicatorShown(false);
    ajustaColunas();
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    return true;
}

void TFrmConcilia::ajustaColunas()
{
    // The rows were read anew: the columns follow their content (see
    // colunasAoConteudo).
    for (QTableView *v : {gradeConc_, gradeReg_, gradeVinc_})
        v->horizontalHeader()->setStretchLastSection(false);
}

// The grid is sorted, so its row is mapped to the model's row before looking up the item. For
// example, view row 0 may be source row 5, and itemDa(5) gives that row's sequential number and
// entity. With no current row, the previous link stays.
void TFrmConcilia::mostraVinculada()
{
    const QModelIndex atual = gradeReg_->currentIndex();
    if (!atual.isValid())
        return;
    const auto [sequencial, empresa] = dados_->itemDa(ordemReg_->mapToSource(atual).row());
    vinculo_->vincula(sequencial, empresa);
}

void TFrmConcilia::btnConfirmarClick()
{
    ConciliacoesBancarias::confirmar();
}

// The grids are reloaded only when limpaSequencial returns true; otherwise what they show stays as
// it was.
void TFrmConcilia::btnLimparClick()
{
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return;
    }
    if (ConciliacoesBancarias::limpaSequencial(conexao))
        carrega();
}

// Inside an MDI area, the subwindow frame is closed so that it does not stay open empty; shown on
// its own, the widget closes itself.
void TFrmConcilia::btnFecharClick()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace tcerj
