/*
 * Builds and drives the window that generates a month's SIGFIS files: the constructor lays out
 * four tabs (inputs and status list, error log, file choice, SQL), the progress bars and the
 * buttons. The run itself is ExecucaoGeracao; ligaExecucao wires its signals to ModeloStatus,
 * ModeloErros, the bars and the SQL memo, and terminou hands control to aoTerminar, which replaces
 * both models with the final lists. Inputs are read from the parameter file on first show and
 * written back before each run and on close. The entity and destination boxes are checked when the
 * focus leaves them, with tratandoSaida_ blocking re-entry.
 */
#include "gui/sigfis/TfrmGeraArquivoTXT.h"
#include "config/Cadastros.h"

#include "config/Configuration.h"
#include "config/Sessao.h"
#include "config/StartupChecks.h"
#include "gui/DialogoArquivo.h"
#include "gui/OrdenaColuna.h"
#include "gui/TFrmErros.h"
#include "gui/Tfrmaguarde.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/sigfis/ImagensStatus.h"
#include "gui/sigfis/JanelaComparacao.h"
#include "gui/sigfis/ModeloErros.h"
#include "gui/sigfis/ModeloStatus.h"
#include "registers/CaminhoNotas.h"
#include "sigfis/ApoioGeracao.h"
#include "sigfis/Catalogo.h"
#include "sigfis/LogErros.h"
#include "sigfis/RelatorioErros.h"
#include "util/Sistema.h"
#include "util/Texto.h"
#include "util/platform/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace tcerj::sigfis {

namespace {

QLabel *rotulo(const QString &texto, QWidget *parent)
{
    // Right-aligned so each label sits against the box to its right in the grid.
    auto *l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QToolButton *botaoPesquisa(const QString &nome, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    // Reached with the mouse only: Enter walks from box to box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void mostra(MessageSink::Kind tipo, const QString &texto)
{
    // Messages of the window are sent through an ObservadorGeracao built for this one call.
    ObservadorGeracao().mensagem(tipo, texto);
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(OpcoesGeraArquivoTXT opcoes, QWidget *parent)
    : QWidget(parent), opcoes_(std::move(opcoes))
{
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gerar Arquivos para o SIGFIS"));

    // Folders given in the options are used as they are; otherwise data and table definitions come
    // from Caminho with "D" and "TD", and the program folder from the configuration.
    if (opcoes_.pastas) {
        pastas_ = *opcoes_.pastas;
    } else {
        pastas_.dados = Caminho(QStringLiteral("D"));
        pastas_.tabdef = Caminho(QStringLiteral("TD"));
        pastas_.programa = configurationFolder();
    }

    modeloStatus_ = new ModeloStatus(this);
    modeloErros_ = new ModeloErros(this);
    // The grid sees the errors only through this proxy, so any row the grid gives must go through
    // mapToSource before it reaches modeloErros_.
    filtroErros_ = new FiltroErros(this);
    filtroErros_->setSourceModel(modeloErros_);
    execucao_ = new ExecucaoGeracao(this);
    // Each option is passed on only when set, leaving the run's own setting otherwise; the
    // end-of-run folder check is the exception, on unless turned off.
    if (opcoes_.abreConexao)
        execucao_->setAbreConexao(opcoes_.abreConexao);
    if (opcoes_.hoje)
        execucao_->setHoje(opcoes_.hoje);
    execucao_->setVerificaAoFim(opcoes_.verificaAoFim.value_or(true));
    if (opcoes_.paralelo)
        execucao_->setParalelo(*opcoes_.paralelo);

    // Title panel.
    pTitulo = new QWidget(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setAutoFillBackground(true);
    pTitulo->setStyleSheet(
        QStringLiteral("QWidget#pTitulo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #1f3b66, stop:1 #3f6aa8); }"
                       " QLabel { color: white; }"));
    // FormShow appends the exercise to this title.
    lblTitulo = new QLabel(QStringLiteral("S I G F I S  -  "), pTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont fTitulo(QStringLiteral("Tahoma"), 16, QFont::Bold);
    lblTitulo->setFont(fTitulo);
    lblLayout = new QLabel(QStringLiteral("Layout Arquivos Versão SIGFIS 2013 v3  "), pTitulo);
    lblLayout->setObjectName(QStringLiteral("lblLayout"));
    QFont fLayout(QStringLiteral("Tahoma"), 9, QFont::Bold);
    lblLayout->setFont(fLayout);
    // Kept hidden; FormShow fills it with the user name and the volume serial.
    LabUsuario = new QLabel(pTitulo);
    LabUsuario->setObjectName(QStringLiteral("LabUsuario"));
    LabUsuario->setVisible(false);
    auto *titulo = new QHBoxLayout(pTitulo);
    titulo->setContentsMargins(12, 6, 12, 6);
    titulo->addWidget(lblTitulo);
    titulo->addStretch();
    titulo->addWidget(lblLayout, 0, Qt::AlignBottom);

    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    // The tab builders create the boxes and grids that setTabOrder and the event filters below
    // refer to, so they must run first.
    TabGeracao = montaTabGeracao();
    TabErros = montaTabErros();
    TabEscolha = montaTabEscolha();
    TabSQL = montaTabSql();
    PageGeral->addTab(TabGeracao, QStringLiteral("Geração de Arquivos"));
    PageGeral->addTab(TabErros, QStringLiteral("Log de Erros"));
    PageGeral->addTab(TabEscolha, QStringLiteral("Escolha os TXTs"));
    PageGeral->addTab(TabSQL, QStringLiteral("SQL dos Arquivos"));

    // The whole window fits a 1280x720 screen with the menu panel; on a
    // smaller one it scrolls rather than cut off its buttons.
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("pConteudo"));
    auto *layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(pTitulo);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addWidget(PageGeral, 1);
    corpo->addWidget(montaBase());
    layout->addLayout(corpo, 1);
    // With setWidgetResizable the content follows the window's size and scrolls only when the
    // window is below its minimum size.
    rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbGeral"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(rolagem);

    // Enter or Down goes to the next box, Up to the previous one.
    setTabOrder(cboMes, edEmpresa);
    setTabOrder(edEmpresa, edDestino);
    setTabOrder(edDestino, edUnidade);
    setTabOrder(edUnidade, edNome);
    setTabOrder(edNome, edCPF);
    setTabOrder(edCPF, evDtInicio);
    setTabOrder(evDtInicio, edCaminho);
    setTabOrder(edCaminho, btnGeraArq);
    // This filter moves the focus on Enter and the arrows and runs the exit checks of edEmpresa
    // and edDestino; in cboMes the arrows still change the month.
    for (QWidget *w : std::initializer_list<QWidget *>{edNome, edCPF, evDtInicio, edCaminho,
                                                       edUnidade, edEmpresa, edDestino, cboMes})
        w->installEventFilter(this);

    // Connected once every widget the run's handlers touch exists.
    ligaExecucao();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

QWidget *TfrmGeraArquivoTXT::montaTabGeracao()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabGeracao"));

    auto *entradas = new QGroupBox(tab);
    entradas->setObjectName(QStringLiteral("gbEntradas"));
    auto *g = new QGridLayout(entradas);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    cboMes = new QComboBox(entradas);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    // The items are the twelve months in order, so index + 1 is the month number; -1 leaves no
    // month chosen until FormShow or the user picks one.
    for (int m = 1; m <= 12; ++m)
        cboMes->addItem(ItemMes(m));
    cboMes->setCurrentIndex(-1);
    cboMes->setMinimumWidth(180);
    // Each change of month recomputes periodo from the exercise.
    connect(cboMes, &QComboBox::currentIndexChanged, this, [this] { cboMesChange(); });

    edEmpresa = new QLineEdit(entradas);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(90);
    btnEntidade = botaoPesquisa(QStringLiteral("btnEntidade"), entradas);
    lblNome = new QLabel(entradas);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    connect(btnEntidade, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });

    edDestino = new QLineEdit(entradas);
    edDestino->setObjectName(QStringLiteral("edDestino"));
    edDestino->setMaximumWidth(90);
    btnDestino = botaoPesquisa(QStringLiteral("btnDestino"), entradas);
    LabNomeDestino = new QLabel(entradas);
    LabNomeDestino->setObjectName(QStringLiteral("LabNomeDestino"));
    connect(btnDestino, &QToolButton::clicked, this, [this] { btnDestinoClick(); });

    edUnidade = new QLineEdit(entradas);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    edUnidade->setMaximumWidth(90);

    edNome = new QLineEdit(entradas);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMinimumWidth(240);
    edCPF = new QLineEdit(entradas);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->setMaximumWidth(130);
    evDtInicio = new QLineEdit(entradas);
    evDtInicio->setObjectName(QStringLiteral("evDtInicio"));
    // The mask keeps its slashes in the text even when nothing is typed, which is why entrada and
    // parametros look for digits before keeping the date.
    evDtInicio->setInputMask(QStringLiteral("99/99/9999;_"));
    evDtInicio->setMaximumWidth(100);
    edCaminho = new QLineEdit(entradas);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = botaoPesquisa(QStringLiteral("btnAbrir"), entradas);
    connect(btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });

    // Lays out the box, its lookup button and the name label in one row, with the label taking the
    // spare width.
    auto caixaComBotao = [](QLineEdit *caixa, QToolButton *botao, QLabel *nome) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(caixa);
        h->addWidget(botao);
        h->addSpacing(4);
        h->addWidget(nome, 1);
        return h;
    };

    // Row by row: the month and the folder; the entity and the destination
    // with their names across the whole width; the management unit, the
    // responsible person and the mandate, with the options beside them.
    auto *pasta = new QHBoxLayout;
    pasta->setSpacing(4);
    pasta->addWidget(edCaminho, 1);
    pasta->addWidget(btnAbrir);
    auto *cpf = new QHBoxLayout;
    cpf->setSpacing(8);
    cpf->addWidget(edCPF);
    cpf->addSpacing(8);
    cpf->addWidget(rotulo(QStringLiteral("Dt Ini. Mandato:"), entradas));
    cpf->addWidget(evDtInicio);
    cpf->addStretch();

    g->addWidget(rotulo(QStringLiteral("Selecione a Referência"), entradas), 0, 0);
    g->addWidget(cboMes, 0, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("  Salvo Arquivos em:  "), entradas), 0, 2);
    g->addLayout(pasta, 0, 3);
    g->addWidget(rotulo(QStringLiteral("  Entidade Contábil:  "), entradas), 1, 0);
    g->addLayout(caixaComBotao(edEmpresa, btnEntidade, lblNome), 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("  Unidade Destino:  "), entradas), 2, 0);
    g->addLayout(caixaComBotao(edDestino, btnDestino, LabNomeDestino), 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("  Unidade Gestora:  "), entradas), 3, 0);
    g->addWidget(edUnidade, 3, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Nome do Secretário Municipal Responsável:"), entradas), 4,
                 0);
    g->addWidget(edNome, 4, 1);
    g->addWidget(rotulo(QStringLiteral("CPF: (99999999999)"), entradas), 5, 0);
    g->addLayout(cpf, 5, 1);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setColumnMinimumWidth(2, 12);

    ChRelaciona = new QCheckBox(QStringLiteral("Não Exportar Contas sem Relacionamento"), entradas);
    ChRelaciona->setObjectName(QStringLiteral("ChRelaciona"));
    chLicitacao =
        new QCheckBox(QStringLiteral("Não Exportar Nº de Licitação nos Empenhos"), entradas);
    chLicitacao->setObjectName(QStringLiteral("chLicitacao"));
    ChCheio = new QCheckBox(QStringLiteral("Mostrar Somente os Arquivos Preenchidos"), entradas);
    ChCheio->setObjectName(QStringLiteral("ChCheio"));
    CheckFazFiltroDataDiario =
        new QCheckBox(QStringLiteral("Gerar somente registro do Mês (ContaCont)"), entradas);
    CheckFazFiltroDataDiario->setObjectName(QStringLiteral("CheckFazFiltroDataDiario"));
    chValidar = new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"), entradas);
    chValidar->setObjectName(QStringLiteral("chValidar"));
    chValidar->setVisible(false);
    chCNPJ = new QCheckBox(QStringLiteral("Exportar Apenas Registros CPF/CNPJ Válido"), entradas);
    chCNPJ->setObjectName(QStringLiteral("chCNPJ"));
    chCNPJ->setVisible(false);
    auto *opcoes = new QVBoxLayout;
    opcoes->setSpacing(6);
    opcoes->addWidget(ChRelaciona);
    opcoes->addWidget(chLicitacao);
    opcoes->addWidget(ChCheio);
    opcoes->addWidget(CheckFazFiltroDataDiario);
    opcoes->addStretch();
    // The options fill rows 3 to 5 of columns 2 and 3, beside the unit, the name and the CPF.
    g->addLayout(opcoes, 3, 2, 3, 2);

    lstArqs = new QTreeView(tab);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setModel(modeloStatus_);
    lstArqs->setRootIsDecorated(false);
    lstArqs->setUniformRowHeights(true);
    lstArqs->setItemsExpandable(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->setIconSize(QSize(16, 16));
    // Columns as wide as their titles and contents; the file description
    // gives way so that "Status", the last one, is always readable.
    QHeaderView *h = lstArqs->header();
    h->setStretchLastSection(true);
    // The Extra column, whose title is empty, is kept hidden.
    h->setSectionHidden(ModeloStatus::Extra, true);
    for (int c = 0; c < ModeloStatus::NumColunas; ++c)
        h->setSectionResizeMode(c, QHeaderView::Interactive);
    // Resizes of the viewport reach eventFilter, which refits the columns to the new width.
    lstArqs->viewport()->installEventFilter(this);
    ajustaColunasStatus();
    connect(lstArqs, &QTreeView::doubleClicked, this, [this] { lstArqsDblClick(); });

    // Legend of the state images.
    auto *legenda = new QHBoxLayout;
    legenda->setSpacing(4);
    // One image and caption per state, from 0 up to and including ImagemNaoGerado; the last takes
    // the fixed caption "Não Gerado".
    for (int i = 0; i <= ImagemNaoGerado; ++i) {
        auto *img = new QLabel(tab);
        img->setPixmap(ImagemStatus(i).pixmap(16, 16));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(i < ImagemNaoGerado ? LegendaStatus(StatusArquivo(i))
                                                          : QStringLiteral("Não Gerado"),
                                      tab));
        legenda->addSpacing(18);
    }
    legenda->addStretch();
    btnComparar = new QPushButton(QStringLiteral("Comparar com…"), tab);
    btnComparar->setObjectName(QStringLiteral("btnComparar"));
    connect(btnComparar, &QPushButton::clicked, this, [this] { btnCompararClick(); });
    legenda->addWidget(btnComparar);

    auto *v = new QVBoxLayout(tab);
    v->addWidget(entradas);
    v->addWidget(lstArqs, 1);
    v->addLayout(legenda);
    return tab;
}

QWidget *TfrmGeraArquivoTXT::montaTabErros()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabErros"));

    ComboFiltroErro = new QComboBox(tab);
    ComboFiltroErro->setObjectName(QStringLiteral("ComboFiltroErro"));
    // The item order is what FiltroErros::setFiltroStatus expects: 0 errors, 1 warnings, and both
    // for 2 and the empty item 3.
    ComboFiltroErro->addItems({QStringLiteral("Erros"), QStringLiteral("Advertências"),
                               QStringLiteral("Erros e Advertências"), QString()});
    // Starts on both kinds, matching the filter's own initial value of 2.
    ComboFiltroErro->setCurrentIndex(2);
    ComboXML = new QComboBox(tab);
    ComboXML->setObjectName(QStringLiteral("ComboXML"));
    ComboXML->addItem(QStringLiteral("TODOS"));
    ComboXML->setMinimumWidth(200);
    // Both combos call the same handler, which sets both filters again from their current items.
    connect(ComboFiltroErro, &QComboBox::currentIndexChanged, this,
            [this] { ComboFiltroErroChange(); });
    connect(ComboXML, &QComboBox::currentIndexChanged, this, [this] { ComboFiltroErroChange(); });
    LabContaErros = new QLabel(tab);
    LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
    QFont negrito = LabContaErros->font();
    negrito.setBold(true);
    LabContaErros->setFont(negrito);
    LabContaErros->setStyleSheet(QStringLiteral("color: #b00000;"));
    btnVisualizar = new QPushButton(QStringLiteral("Imprimir"), tab);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    // The print and CSV buttons stay hidden until aoTerminar shows them after a run with errors.
    btnVisualizar->setVisible(false);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    btnExportarCsv = new QPushButton(QStringLiteral("Exportar CSV"), tab);
    btnExportarCsv->setObjectName(QStringLiteral("btnExportarCsv"));
    btnExportarCsv->setVisible(false);
    connect(btnExportarCsv, &QPushButton::clicked, this, [this] { btnExportarCsvClick(); });

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Mostrar:"), tab));
    filtros->addWidget(ComboFiltroErro);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(QStringLiteral("Arquivo:"), tab));
    filtros->addWidget(ComboXML);
    filtros->addSpacing(12);
    filtros->addWidget(LabContaErros);
    filtros->addStretch();
    filtros->addWidget(btnExportarCsv);
    filtros->addWidget(btnVisualizar);

    DBGridLog = new QTableView(tab);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog->setModel(filtroErros_);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->setAlternatingRowColors(true);
    DBGridLog->setWordWrap(false);
    DBGridLog->verticalHeader()->setVisible(false);
    DBGridLog->verticalHeader()->setDefaultSectionSize(22);
    // A click on a header sorts through OrdenaColuna.
    QHeaderView *h = DBGridLog->horizontalHeader();
    h->setSectionsClickable(true);
    h->resizeSection(ModeloErros::Status, 30);
    h->resizeSection(ModeloErros::Seq, 45);
    h->resizeSection(ModeloErros::Tipo, 130);
    h->resizeSection(ModeloErros::Id, 130);
    h->resizeSection(ModeloErros::Erro, 380);
    h->setStretchLastSection(true);
    connect(h, &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaColuna(DBGridLog, coluna); });
    // A click and a keyboard move both show the cell's full text in Memo3.
    connect(DBGridLog, &QTableView::clicked, this,
            [this](const QModelIndex &i) { mostraCelula(i); });
    connect(DBGridLog->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { mostraCelula(i); });

    Memo3 = new QPlainTextEdit(tab);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    // Memo3 holds the untruncated text of the cell chosen in the grid, the full solution included.
    Memo3->setMaximumHeight(90);

    auto *v = new QVBoxLayout(tab);
    v->addLayout(filtros);
    v->addWidget(DBGridLog, 1);
    v->addWidget(Memo3);
    return tab;
}

QWidget *TfrmGeraArquivoTXT::montaTabEscolha()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabEscolha"));
    CheckTXT = new QListWidget(tab);
    CheckTXT->setObjectName(QStringLiteral("CheckTXT"));
    CheckTXT->setFlow(QListView::TopToBottom);
    CheckTXT->setWrapping(true);
    CheckTXT->setResizeMode(QListView::Adjust);
    CheckTXT->setGridSize(QSize(260, 22));
    // Every entry starts checked and enabled; when FormShow calls CheckBoxTXTClick, the blocked
    // ones are disabled and unchecked.
    for (const QString &e : EntradasEscolha()) {
        auto *item = new QListWidgetItem(e, CheckTXT);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    CheckBoxTXT = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), tab);
    CheckBoxTXT->setObjectName(QStringLiteral("CheckBoxTXT"));
    CheckBoxTXT->setChecked(true);
    connect(CheckBoxTXT, &QCheckBox::clicked, this, [this] { CheckBoxTXTClick(); });
    auto *nota = new QLabel(
        QStringLiteral("  Mesmo marcando todos os TXTs o sistema só irá gerar os que forem "
                       "referentes ao Tipo de Arquivo escolhido."),
        tab);
    auto *v = new QVBoxLayout(tab);
    v->addWidget(CheckTXT, 1);
    v->addWidget(CheckBoxTXT);
    v->addWidget(nota);
    return tab;
}

QWidget *TfrmGeraArquivoTXT::montaTabSql()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSQL"));
    Memo1 = new QPlainTextEdit(tab);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    auto *v = new QVBoxLayout(tab);
    v->addWidget(Memo1);
    return tab;
}

QWidget *TfrmGeraArquivoTXT::montaBase()
{
    auto *base = new QWidget(this);
    pBase = new QWidget(base);
    pBase->setObjectName(QStringLiteral("pBase"));
    lblStatus = new QLabel(pBase);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    GParte = new QProgressBar(pBase);
    GParte->setObjectName(QStringLiteral("GParte"));
    GTodos = new QProgressBar(pBase);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    // One step of the overall bar per file in the generation order.
    GTodos->setRange(0, int(OrdemGeracao().size()));
    GParte->setValue(0);
    GTodos->setValue(0);
    auto *barras = new QVBoxLayout(pBase);
    barras->setContentsMargins(0, 0, 0, 0);
    barras->setSpacing(3);
    barras->addWidget(lblStatus);
    barras->addWidget(GParte);
    barras->addWidget(GTodos);

    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), base);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    BtnImportar = new QPushButton(QStringLiteral("Lista de Arquivos Gerados"), base);
    BtnImportar->setObjectName(QStringLiteral("BtnImportar"));
    BtnImportar->setEnabled(false);
    BitParar = new QPushButton(QStringLiteral("Fechar"), base);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    for (QPushButton *b : {btnGeraArq, BtnImportar, BitParar})
        b->setMinimumSize(150, 34);
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(BtnImportar, &QPushButton::clicked, this, [this] { BtnImportarClick(); });
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });

    auto *h = new QHBoxLayout(base);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(pBase, 1);
    h->addSpacing(12);
    h->addWidget(btnGeraArq, 0, Qt::AlignBottom);
    h->addWidget(BtnImportar, 0, Qt::AlignBottom);
    h->addWidget(BitParar, 0, Qt::AlignBottom);
    return base;
}

void TfrmGeraArquivoTXT::ajustaColunasStatus()
{
    QHeaderView *h = lstArqs->header();
    const QFontMetrics fm(lstArqs->font());
    // Padding for every sample: the focus-frame margin on both sides plus 14 pixels.
    const int folga = 2 * lstArqs->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 14;
    // Each column gets the larger of its header's size hint and its widest sample plus the padding
    // and any extra.
    const auto largura = [&](int coluna, const QStringList &amostras, int extra = 0) {
        int w = h->sectionSizeHint(coluna);
        for (const QString &a : amostras)
            w = std::max(w, fm.horizontalAdvance(a) + folga + extra);
        return w;
    };
    QStringList nomes;
    QStringList descricoes;
    for (const QString &arquivo : OrdemGeracao()) {
        nomes << arquivo;
        descricoes << DESCRICAO_ARQUIVO(arquivo);
    }
    // The name column also holds the 16-pixel image and 6 pixels of space.
    const int arquivo = largura(ModeloStatus::Arquivo, nomes, lstArqs->iconSize().width() + 6);
    // Fixed sample texts stand for the widest count, date, size and status expected, so these
    // widths do not depend on the rows shown.
    const int registros = largura(ModeloStatus::Registros, {QStringLiteral("9999999")});
    const int data = largura(ModeloStatus::Data, {QStringLiteral("00/00/0000")});
    const int tamanho = largura(ModeloStatus::Tamanho, {QStringLiteral("99.999,99 Kb")});
    const int status = largura(ModeloStatus::Status, {QStringLiteral("99999 REGISTROS COM ERROS!"),
                                                      QStringLiteral("Operação Cancelada!!")});
    const int tipoInteiro = largura(ModeloStatus::TipoArquivo, descricoes);
    // Whatever the viewport has left goes to the description. For example, a 1200-pixel viewport
    // with the other columns taking 700 leaves 500. Descriptions no wider than 420 then cap it at
    // 420, and a remainder of 60 under a 100-pixel header hint still gives 100.
    const int livre = lstArqs->viewport()->width() - arquivo - registros - data - tamanho - status;
    const int tipo = std::clamp(livre, h->sectionSizeHint(ModeloStatus::TipoArquivo), tipoInteiro);
    h->resizeSection(ModeloStatus::Arquivo, arquivo);
    h->resizeSection(ModeloStatus::TipoArquivo, tipo);
    h->resizeSection(ModeloStatus::Registros, registros);
    h->resizeSection(ModeloStatus::Data, data);
    h->resizeSection(ModeloStatus::Tamanho, tamanho);
    h->resizeSection(ModeloStatus::Status, status);
}

void TfrmGeraArquivoTXT::ligaExecucao()
{
    // A started file becomes the status text, resets the file bar and adds its row, which is
    // selected and scrolled into view.
    connect(execucao_, &ExecucaoGeracao::arquivoIniciado, this, [this](const LinhaStatus &linha) {
        lblStatus->setText(linha.descricao);
        GParte->setRange(0, 1);
        GParte->setValue(0);
        modeloStatus_->adiciona(linha);
        const QModelIndex i = modeloStatus_->index(modeloStatus_->rowCount() - 1, 0);
        lstArqs->setCurrentIndex(i);
        lstArqs->scrollTo(i);
    });
    connect(execucao_, &ExecucaoGeracao::progressoArquivo, this, [this](int atual, int total) {
        // An unknown total (rows read as they come) makes a busy bar.
        GParte->setRange(0, std::max(total, 0));
        GParte->setValue(total > 0 ? std::min(atual, total) : 0);
    });
    connect(execucao_, &ExecucaoGeracao::arquivoConcluido, this, [this](const LinhaStatus &linha) {
        // The row added when the file started receives its final state.
        modeloStatus_->conclui(linha);
        // A finished file fills its bar, busy as it may have been.
        GParte->setRange(0, 1);
        GParte->setValue(1);
    });
    connect(execucao_, &ExecucaoGeracao::linhaRemovida, this,
            [this] { modeloStatus_->removeUltima(); });
    connect(execucao_, &ExecucaoGeracao::progressoGeral, this, [this](int atual, int total) {
        // The overall value is capped at the total, so a count past it just fills the bar.
        GTodos->setRange(0, total);
        GTodos->setValue(std::min(atual, total));
    });
    connect(execucao_, &ExecucaoGeracao::erroRegistrado, this,
            [this](const LinhaErro &erro, int total) {
                modeloErros_->adiciona(erro);
                // The findings of the folder check come after the data
                // errors, numbered on from them: counted apart.
                if (erro.tipo == tipoVerificacao)
                    ++avisosVerificacao_;
                else
                    errosDados_ = total;
                // errosDados_ takes the run's own total for data errors, while verification
                // findings are counted here one by one.
                LabContaErros->setText(TextoContaErros(errosDados_, avisosVerificacao_));
                // Each file with errors enters the file filter once; once the combo holds more
                // than 500 items, no new files are added.
                if (ComboXML->findText(erro.tipo, Qt::MatchExactly) < 0 && ComboXML->count() <= 500)
                    ComboXML->addItem(erro.tipo);
            });
    connect(execucao_, &ExecucaoGeracao::sqlRegistrado, this,
            [this](const QString &sql) { Memo1->appendPlainText(sql); });
    connect(execucao_, &ExecucaoGeracao::terminou, this,
            [this](const FimGeracao &fim) { aoTerminar(fim); });
}

QSqlDatabase TfrmGeraArquivoTXT::banco() const
{
    // A connection given in the options comes first, then the session's; without a session the
    // result is an invalid database.
    if (opcoes_.banco.isValid())
        return opcoes_.banco;
    return sessaoAtual() ? sessaoAtual()->conexao() : QSqlDatabase();
}

QString TfrmGeraArquivoTXT::arquivoParametros() const
{
    // The parameter file lives in the data folder under the name arquivos::parametros.
    return QDir(pastas_.dados).filePath(arquivos::parametros);
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only, so later shows keep what the user has typed.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmGeraArquivoTXT::FormShow()
{
    LabUsuario->setText(UsuarioWindows().toLower() + QLatin1Char('-') +
                        SerieVolume(DiretorioWindows().left(3)));
    PageGeral->setCurrentWidget(TabGeracao);
    // The SQL and error tabs start hidden; the SQL tab appears in development mode and the error
    // tab after a run with errors.
    PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), false);
    PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);

    // The exercise comes from the database's client record, else from the session; with neither it
    // keeps its previous value.
    if (const auto cliente = leCliente(banco()))
        exercicio = cliente->textoExercicio();
    else if (sessaoAtual())
        exercicio = sessaoAtual()->textoExercicio();
    lblTitulo->setText(QStringLiteral("S I G F I S  -  ") + exercicio);

    const ParametrosGeracao p = LeParametros(arquivoParametros());
    // An empty saved name leaves the box as it is; every other field is overwritten even when the
    // saved value is empty.
    if (!p.nome.isEmpty())
        edNome->setText(p.nome);
    edCPF->setText(p.cpf);
    evDtInicio->setText(p.data);
    edCaminho->setText(p.caminho);
    edUnidade->setText(p.unidade);
    edEmpresa->setText(p.codEnt);
    lblNome->setText(p.nomeEnt);
    // Setting the index fires cboMesChange, which needs the exercise read just above.
    cboMes->setCurrentIndex(p.comboMes);
    edDestino->setText(p.codDestino);
    LabNomeDestino->setText(p.nomeDestino);
    ChCheio->setChecked(p.cheio);
    ChRelaciona->setChecked(p.relaciona);
    CheckFazFiltroDataDiario->setChecked(p.contaContMes);

    // Applies the check-all box to the list, disabling and unchecking the blocked entries.
    CheckBoxTXTClick();

    // The option decides development mode when set; otherwise the session's flag decides, false
    // without a session, and ModoDesenvolvimento also looks at the program folder.
    const bool desenvolvimento =
        opcoes_.abreDesenv.value_or(sessaoAtual() && sessaoAtual()->desenvolvimento);
    if (ModoDesenvolvimento(desenvolvimento, pastas_.programa)) {
#ifdef Q_OS_WIN
        edCaminho->setText(QStringLiteral("C:\\TCE_RJ"));
#endif
        PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), true);
    }
}

void TfrmGeraArquivoTXT::cboMesChange()
{
    // With no month chosen the index is -1, so mes is 0 and the period is cleared.
    const int mes = cboMes->currentIndex() + 1;
    if (mes < 1) {
        periodo.reset();
        return;
    }
    // exercicio must hold a number; text that toInt cannot read gives year 0.
    periodo = Periodo::doMes(exercicio.toInt(), mes);
}

void TfrmGeraArquivoTXT::mostraEmpresa(const EntradaGeracao &e, EscolhaEmpresa escolha)
{
    edEmpresa->setText(e.empresa);
    lblNome->setText(e.nomeEmpresa);
    edNome->setText(e.nome);
    edCPF->setText(e.cpf);
    edUnidade->setText(e.unidadeGestora);
    // SemUnidade still fills the boxes, then warns about the management unit.
    if (escolha == EscolhaEmpresa::SemUnidade)
        messages().warning(AvisoUnidadeGestora());
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    // The guard stops a lookup window or a message, which takes the focus from a box, from running
    // this check again; it is cleared on every path out.
    if (tratandoSaida_)
        return;
    tratandoSaida_ = true;
    // A new entity clears the destination, which is looked up within the entity.
    edDestino->clear();
    LabNomeDestino->clear();
    const QString codigo = edEmpresa->text().trimmed();
    // EscolheEmpresa works on e, which mostraEmpresa then shows when the code was found.
    EntradaGeracao e = entrada();
    if (codigo.isEmpty()) {
        lblNome->clear();
    } else if (const EscolhaEmpresa r = EscolheEmpresa(e, banco(), codigo);
               r != EscolhaEmpresa::NaoEncontrada) {
        mostraEmpresa(e, r);
    } else {
        // An unknown code opens the lookup with the typed text.
        btnEntidadeClick();
    }
    tratandoSaida_ = false;
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    // The caller's guard state is restored at the end, so a call from edEmpresaExit leaves it set
    // for that caller, while a mouse click clears it again.
    const bool antes = tratandoSaida_;
    tratandoSaida_ = true;
    // With no lookup set the click only refocuses the box; registerSigfisWindows always fills one.
    if (opcoes_.pesquisas.empresa) {
        if (const auto escolhida = opcoes_.pesquisas.empresa(this, edEmpresa->text().trimmed())) {
            EntradaGeracao e = entrada();
            // The lookup's fields are copied into an Entidade for AplicaEmpresa.
            Entidade dados;
            dados.nome = escolhida->nome;
            dados.codAudesp = escolhida->codAudesp;
            dados.nomeAutoridade = escolhida->nomeAutorid;
            dados.cpfAutoridade = escolhida->cpfAutorid;
            const EscolhaEmpresa r = AplicaEmpresa(e, escolhida->empresa, dados);
            mostraEmpresa(e, r);
        }
    }
    // Focus returns while the guard is still set, so the focus-out this causes on another box does
    // not run its exit check.
    edEmpresa->setFocus();
    tratandoSaida_ = antes;
}

void TfrmGeraArquivoTXT::edDestinoExit()
{
    if (tratandoSaida_)
        return;
    tratandoSaida_ = true;
    const QString codigo = edDestino->text();
    if (codigo.trimmed().isEmpty()) {
        LabNomeDestino->clear();
    } else if (const auto nome = BuscaDestino(banco(), edEmpresa->text(), codigo)) {
        LabNomeDestino->setText(*nome);
    } else {
        btnDestinoClick();
    }
    tratandoSaida_ = false;
}

void TfrmGeraArquivoTXT::btnDestinoClick()
{
    const bool antes = tratandoSaida_;
    tratandoSaida_ = true;
    // A destination needs an entity first; the guard is restored on this early return too.
    if (edEmpresa->text().trimmed().isEmpty()) {
        messages().information(QStringLiteral("Escolha uma Entidade Contábil!"));
        edEmpresa->setFocus();
        tratandoSaida_ = antes;
        return;
    }
    if (opcoes_.pesquisas.destino) {
        if (const auto d = opcoes_.pesquisas.destino(this, edEmpresa->text().trimmed(),
                                                     edDestino->text().trimmed())) {
            // Only a choice made in the lookup changes the boxes; cancelling leaves them as they
            // were.
            edDestino->setText(d->cod.trimmed());
            LabNomeDestino->setText(d->desti.trimmed());
        }
    }
    edDestino->setFocus();
    tratandoSaida_ = antes;
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    // The typed folder, or the installation's when there is none yet.
    const QString inicio = PastaInicialDialogo(edCaminho->text());
    QString pasta;
    if (opcoes_.escolhePasta)
        pasta = opcoes_.escolhePasta(this, inicio);
    else
        pasta = escolhePasta(this, QStringLiteral("Salvo Arquivos em"), inicio);
    if (pasta.isEmpty())
        return;
    pasta = QDir::toNativeSeparators(pasta);
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    edCaminho->setText(pasta);
}

EntradaGeracao TfrmGeraArquivoTXT::entrada() const
{
    EntradaGeracao e;
    // The month is 1 to 12, or 0 when none is chosen.
    e.mes = cboMes->currentIndex() + 1;
    e.empresa = edEmpresa->text().trimmed();
    e.nomeEmpresa = lblNome->text();
    e.destino = edDestino->text();
    e.nomeDestino = LabNomeDestino->text();
    e.unidadeGestora = edUnidade->text();
    e.nome = edNome->text();
    e.cpf = edCPF->text();
    // A date with no digits, only the mask, is passed on as empty.
    e.dataMandato = SoNumeros(evDtInicio->text()).isEmpty() ? QString() : evDtInicio->text();
    e.pasta = edCaminho->text();
    e.relaciona = ChRelaciona->isChecked();
    e.semLicitacao = chLicitacao->isChecked();
    e.somentePreenchidos = ChCheio->isChecked();
    e.contaContMes = CheckFazFiltroDataDiario->isChecked();
    // Checked entries are kept in upper case; blocked entries are unchecked and never included.
    QSet<QString> escolhidos;
    for (int i = 0; i < CheckTXT->count(); ++i) {
        const QListWidgetItem *item = CheckTXT->item(i);
        if (item->checkState() == Qt::Checked)
            escolhidos.insert(Maiusculas(item->text()));
    }
    e.escolhidos = escolhidos;
    return e;
}

ParametrosGeracao TfrmGeraArquivoTXT::parametros() const
{
    // The fields remembered between sessions; unlike entrada, the entity code is kept untrimmed
    // and the month as the combo index.
    ParametrosGeracao p;
    p.nome = edNome->text();
    p.cpf = edCPF->text();
    // The same empty-date rule as entrada, so a date with only the mask is saved as empty.
    p.data = SoNumeros(evDtInicio->text()).isEmpty() ? QString() : evDtInicio->text();
    p.caminho = edCaminho->text();
    p.unidade = edUnidade->text();
    p.codEnt = edEmpresa->text();
    p.nomeEnt = lblNome->text();
    p.comboMes = cboMes->currentIndex();
    p.codDestino = edDestino->text();
    p.nomeDestino = LabNomeDestino->text();
    p.cheio = ChCheio->isChecked();
    p.relaciona = ChRelaciona->isChecked();
    p.contaContMes = CheckFazFiltroDataDiario->isChecked();
    return p;
}

bool TfrmGeraArquivoTXT::GRAVA_PARAMETROS()
{
    QString erro;
    // On failure the reason is shown as an error and false returned.
    if (sigfis::GRAVA_PARAMETROS(arquivoParametros(), parametros(), &erro))
        return true;
    messages().error(erro);
    return false;
}

bool TfrmGeraArquivoTXT::emExecucao() const
{
    return execucao_->emExecucao();
}

void TfrmGeraArquivoTXT::focaCampo(CampoEntrada campo)
{
    // Takes the user to the field a failed check names; for the folder it opens the folder dialog,
    // and for the files it switches to the choice tab.
    switch (campo) {
    case CampoEntrada::Mes:
        cboMes->setFocus();
        break;
    case CampoEntrada::Nome:
        edNome->setFocus();
        break;
    case CampoEntrada::Cpf:
        edCPF->setFocus();
        break;
    case CampoEntrada::Pasta:
        btnAbrirClick();
        break;
    case CampoEntrada::Empresa:
        edEmpresa->setFocus();
        break;
    case CampoEntrada::Destino:
        edDestino->setFocus();
        break;
    case CampoEntrada::Unidade:
        edUnidade->setFocus();
        break;
    case CampoEntrada::Mandato:
        evDtInicio->setFocus();
        break;
    case CampoEntrada::Arquivos:
        PageGeral->setCurrentWidget(TabEscolha);
        break;
    case CampoEntrada::Nenhum:
        break;
    }
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // A click during a run is ignored.
    if (emExecucao())
        return;
    PageGeral->setCurrentWidget(TabGeracao);
    BtnImportar->setEnabled(false);

    const EntradaGeracao e = entrada();
    // Recomputes periodo from the chosen month before the inputs are checked.
    if (e.mes >= 1)
        cboMesChange();
    if (const auto problema = VerificaEntrada(e, pastas_)) {
        // A focus change while the message is up must not run the boxes' exit
        // handlers.
        tratandoSaida_ = true;
        mostra(problema->tipo, problema->mensagem);
        tratandoSaida_ = false;
        focaCampo(problema->campo);
        return;
    }
    // A database of another exercise: nothing is written, not even the
    // remembered inputs (the run checks it again on its own connection).
    if (const QString problema = ConfereExercicio(banco()); !problema.isEmpty()) {
        // Nothing has been reset or written yet, so the window keeps the previous run's results.
        mostra(MessageSink::Kind::Error, problema);
        return;
    }

    // From here the window is reset for the new run: SQL, errors and their counts, filters, bars
    // and status list.
    Memo1->clear();
    BitParar->setText(QStringLiteral("Cancelar"));
    modeloErros_->limpa();
    LabContaErros->clear();
    errosDados_ = avisosVerificacao_ = 0;
    Memo3->clear();
    {
        // The blocker keeps the refill from firing ComboFiltroErroChange midway; the file filter
        // is reset explicitly just below instead.
        const QSignalBlocker bloqueio(ComboXML);
        ComboXML->clear();
        ComboXML->addItem(QStringLiteral("TODOS"));
        ComboXML->setCurrentIndex(0);
    }
    filtroErros_->setFiltroArquivo(QString());
    GParte->setRange(0, 1);
    GParte->setValue(0);
    GTodos->setRange(0, int(OrdemGeracao().size()));
    GTodos->setValue(0);
    lblStatus->clear();
    // The inputs are remembered before the run starts, whatever its outcome.
    GRAVA_PARAMETROS();
    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    btnExportarCsv->setEnabled(false);
    btnVisualizar->setVisible(false);
    btnExportarCsv->setVisible(false);
    modeloStatus_->limpa();
    // The month folder is recorded now, so the file list and the comparison have it even if the
    // run's end gives none.
    caminhoArquivos_ = PastaMensal(e.pasta, e.mes);

    // The run reports back through the signals wired in ligaExecucao, ending with terminou.
    execucao_->inicia(e, pastas_, exercicio);
}

void TfrmGeraArquivoTXT::aoTerminar(const FimGeracao &fim)
{
    // The final lists replace whatever the signals built during the run.
    modeloStatus_->define(fim.linhasStatus);
    modeloErros_->define(fim.erros);
    // An empty path from the run keeps the one set when it started.
    if (!fim.caminhoArquivos.isEmpty())
        caminhoArquivos_ = fim.caminhoArquivos;
    // The counts are rebuilt from the final log: 5 rows, 2 of them of tipoVerificacao, give 3 data
    // errors and 2 findings.
    errosDados_ = avisosVerificacao_ = 0;
    for (const LinhaErro &e : fim.erros)
        ++(e.tipo == tipoVerificacao ? avisosVerificacao_ : errosDados_);
    // With an empty log the counter label keeps the text cleared at the start.
    if (!fim.erros.empty())
        LabContaErros->setText(TextoContaErros(errosDados_, avisosVerificacao_));

    const int erroTab = PageGeral->indexOf(TabErros);
    // The findings of the folder check are shown as the data errors are.
    const bool comErros = (fim.houveErro || avisosVerificacao_ > 0) && !fim.erros.empty();
    if (comErros) {
        PageGeral->setTabVisible(erroTab, true);
        PageGeral->setCurrentWidget(TabErros);
        btnVisualizar->setVisible(true);
        btnExportarCsv->setVisible(true);
        btnVisualizar->setEnabled(true);
        btnExportarCsv->setEnabled(true);
        BtnImportar->setEnabled(false);
    } else {
        PageGeral->setCurrentWidget(TabGeracao);
        PageGeral->setTabVisible(erroTab, false);
        btnVisualizar->setVisible(false);
        btnExportarCsv->setVisible(false);
        // The file list is offered only after a successful run with no errors to show.
        BtnImportar->setEnabled(fim.resultado == Geracao::Resultado::Sucesso);
    }
    btnGeraArq->setEnabled(true);
    BitParar->setText(QStringLiteral("Fechar"));
    if (!fim.resumoVerificacao.isEmpty())
        lblStatus->setText(fim.resumoVerificacao);
    // After a failure the bars stay where the run stopped; otherwise both are filled, and a busy
    // file bar is first given a range.
    if (fim.resultado != Geracao::Resultado::Falha) {
        if (GParte->maximum() == 0)
            GParte->setRange(0, 1);
        GParte->setValue(GParte->maximum());
        GTodos->setValue(GTodos->maximum());
    }
    emit geracaoTerminada(fim.resultado);
    // Set by closeEvent during a run, so a close asked for then happens now.
    if (fecharAoTerminar_)
        fecha();
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    if (emExecucao()) {
        // The run stops after the file being written; the start button comes
        // back when it has.
        execucao_->cancela();
        BitParar->setEnabled(true);
        btnVisualizar->setEnabled(true);
        btnExportarCsv->setEnabled(true);
        return;
    }
    // With no run going, the button closes the window.
    fecha();
}

void TfrmGeraArquivoTXT::fecha()
{
    // Inside an MDI area the sub-window is closed, frame and all; a free-standing window closes
    // itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    if (emExecucao()) {
        // Closing while files are written: stop after the current file, then
        // close.
        execucao_->cancela();
        fecharAoTerminar_ = true;
        event->ignore();
        return;
    }
    // The inputs are remembered on every close made with no run going.
    GRAVA_PARAMETROS();
    event->accept();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *watched, QEvent *event)
{
    // Viewport resizes refit the status columns; the event still goes on to the base filter at the
    // end.
    if (watched == lstArqs->viewport() && event->type() == QEvent::Resize)
        ajustaColunasStatus();
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // In the month combo only Enter moves on; Up and Down keep changing the month.
        const bool ehCombo = watched == cboMes;
        // Only keys without Ctrl, Shift or Alt move the focus, so combinations with these keys
        // behave as usual.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                (k->key() == Qt::Key_Down && !ehCombo)) {
                focusNextPrevChild(true);
                // Returning true consumes the key, so the box never sees it.
                return true;
            }
            if (k->key() == Qt::Key_Up && !ehCombo) {
                focusNextPrevChild(false);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut &&
               (watched == edEmpresa || watched == edDestino)) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        // Leaving the box, not the window (a message box or another window
        // taking the focus for a while).
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
            motivo != Qt::MenuBarFocusReason) {
            if (watched == edEmpresa)
                edEmpresaExit();
            else
                edDestinoExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmGeraArquivoTXT::CheckBoxTXTClick()
{
    // Blocked entries are disabled and unchecked whatever the box says, and stay disabled; the
    // rest follow the box.
    const bool marcar = CheckBoxTXT->isChecked();
    for (int i = 0; i < CheckTXT->count(); ++i) {
        QListWidgetItem *item = CheckTXT->item(i);
        if (EntradaBloqueada(item->text())) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TfrmGeraArquivoTXT::lstArqsDblClick()
{
    const QModelIndex atual = lstArqs->currentIndex();
    if (!atual.isValid())
        return;
    const LinhaStatus &linha = modeloStatus_->linha(atual.row());
    // Rows of files with no data have nothing to open.
    if (linha.status == StatusSemDados)
        return;
    // The path is rebuilt from the boxes as they are now, and a file that is not there is ignored
    // silently.
    const QString arquivo =
        PastaMensal(edCaminho->text(), cboMes->currentIndex() + 1) + linha.arquivo;
    if (!QFileInfo::exists(arquivo))
        return;
    const QString editor = EditorDeTextos();
    if (editor.trimmed().isEmpty()) {
        // No editor chosen: the desktop's own application for text files.
        const bool aberto = opcoes_.abreComAplicativoPadrao
                                ? opcoes_.abreComAplicativoPadrao(arquivo)
                                : platform::openDocument(arquivo);
        if (!aberto)
            messages().information(MensagemSemEditor());
        return;
    }
    // An editor that is not there, or will not start, is said so.
    if (!problemaCaminhoNotas(editor).isEmpty()) {
        messages().warning(MensagemNaoAbriu(
            arquivo, QStringLiteral("o editor \"%1\" não existe ou não é um programa. Corrija-o "
                                    "em \"Utilitários\", \"Caminho do Editor de Textos\".")
                         .arg(QDir::toNativeSeparators(editor))));
        return;
    }
    // A launcher given in the options replaces ExecutaPrograma; the file is its only argument.
    const bool iniciado = opcoes_.executaPrograma ? opcoes_.executaPrograma(editor, {arquivo})
                                                  : ExecutaPrograma(editor, {arquivo});
    if (!iniciado)
        messages().warning(
            MensagemNaoAbriu(arquivo, QStringLiteral("o editor \"%1\" não pôde ser iniciado.")
                                          .arg(QDir::toNativeSeparators(editor))));
}

void TfrmGeraArquivoTXT::BtnImportarClick()
{
    // A modal list of the files in caminhoArquivos_, the folder of the last run, or the one named
    // by the boxes when it started.
    TFrmErros lista(this);
    lista.setWindowTitle(tituloListaArquivos);
    lista.Label1->setText(cabecalhoListaArquivos);
    lista.MEMO1->setPlainText(ListaArquivosGerados(caminhoArquivos_));
    lista.setTag(TFrmErros::SequenciaImportacao);
    if (const auto cliente = leCliente(banco()))
        lista.Cliente = cliente->nome;
    lista.exec();
}

void TfrmGeraArquivoTXT::ComboFiltroErroChange()
{
    // Both filters are set together from the combos' current items.
    filtroErros_->setFiltroStatus(ComboFiltroErro->currentIndex());
    filtroErros_->setFiltroArquivo(ComboXML->currentText());
}

void TfrmGeraArquivoTXT::mostraCelula(const QModelIndex &index)
{
    if (!index.isValid()) {
        Memo3->clear();
        return;
    }
    // The grid shows proxy rows, so the index is mapped to the log row; the column is the same in
    // both models.
    const QModelIndex origem = filtroErros_->mapToSource(index);
    Memo3->setPlainText(ModeloErros::textoCelula(modeloErros_->erro(origem.row()), index.column()));
}

std::vector<LinhaErro> TfrmGeraArquivoTXT::linhasDaGrade() const
{
    std::vector<LinhaErro> linhas;
    // Rows come in the proxy's order and filtering, so printing and CSV match the grid.
    for (int r = 0; r < filtroErros_->rowCount(); ++r)
        linhas.push_back(
            modeloErros_->erro(filtroErros_->mapToSource(filtroErros_->index(r, 0)).row()));
    return linhas;
}

void TfrmGeraArquivoTXT::btnExportarCsvClick()
{
    // The rows as the grid shows them, for a spreadsheet.
    const QString sugestao =
        QDir(PastaInicialDialogo(edCaminho->text())).filePath(QStringLiteral("LOG_ERROS.csv"));
    const QString arquivo =
        opcoes_.escolheArquivoCsv
            ? opcoes_.escolheArquivoCsv(this, sugestao)
            : escolheArquivoSalvar(this, QStringLiteral("Exportar CSV"), sugestao,
                                   QStringLiteral("Planilha CSV (*.csv)"));
    if (arquivo.isEmpty())
        return;
    QString falha;
    // On failure the text from SalvaLogErrosCsv is shown; on success nothing is said.
    if (!SalvaLogErrosCsv(arquivo, linhasDaGrade(), &falha))
        messages().error(falha);
}

void TfrmGeraArquivoTXT::btnCompararClick()
{
    // The month as the last run wrote it, or as the boxes name it.
    const QString mes = !caminhoArquivos_.isEmpty() ? caminhoArquivos_
                        : cboMes->currentIndex() >= 0
                            ? PastaMensal(edCaminho->text(), cboMes->currentIndex() + 1)
                            : QString();
    if (mes.isEmpty() || !QFileInfo(mes).isDir()) {
        messages().warning(
            QStringLiteral("A pasta do mês \"%1\" não existe: gere os arquivos antes de "
                           "compará-los.")
                .arg(QDir::toNativeSeparators(mes)));
        return;
    }
    // The copy dialog starts in the folder above the month folder, after cleanPath drops any
    // trailing separator: .../base/mes/ starts in .../base.
    const QString inicio = QFileInfo(QDir::cleanPath(mes)).absolutePath();
    const QString copia = opcoes_.escolhePasta
                              ? opcoes_.escolhePasta(this, inicio)
                              : escolhePasta(this, QStringLiteral("Comparar com…"), inicio);
    if (copia.isEmpty())
        return;
    // The copy is passed first and the month folder second.
    Comparacao comparacao(copia, mes);
    bool ok = false;
    {
        // The wait window shows while the comparison runs and closes when the block ends, before
        // any message appears.
        Tfrmaguarde aguarde(this);
        aguarde.showNow();
        ok = comparacao.executa();
    }
    if (!ok) {
        messages().warning(comparacao.erro());
        return;
    }
    if (opcoes_.mostraComparacao) {
        // A viewer given in the options replaces the dialog.
        opcoes_.mostraComparacao(comparacao, this);
        return;
    }
    // The comparison is moved into the dialog, which shows it modally.
    JanelaComparacao janela(std::move(comparacao), this);
    janela.exec();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    Tfrmaguarde aguarde(this);
    aguarde.showNow();
    // Without a client record a default one is used; the exercise always comes from the window.
    Cliente cliente = leCliente(banco()).value_or(Cliente{});
    cliente.exercicio = exercicio.toInt();
    // The rows as the grid shows them: filtered and in its order.
    const report::Document relatorio = report::layOut(RelatorioErros(cliente, linhasDaGrade()));
    // The wait window closes before the preview opens.
    aguarde.close();
    if (opcoes_.visualizaRelatorio) {
        opcoes_.visualizaRelatorio(relatorio, this);
    } else {
        // "Salvar PDF" and printing to a file start in the output folder.
        VisualizadorRelatorio visualizador(relatorio, this);
        visualizador.pastaInicial = PastaInicialDialogo(edCaminho->text());
        visualizador.exec();
    }
}

} // namespace tcerj::sigfis
