/*
 * Links each account of the municipality's chart to a TCE-RJ code, in a grid over
 * RelacionamentoPlanoContas, which holds the rows, their states, the filtering, the saving and the
 * XML import and export. The window only wires widgets to that model: the search box and check
 * boxes feed mudaFiltro, F2 on the grid reaches localiza through the event filter, and the buttons
 * call save, export and import. The band under the grid (mostraFaixa) and the status count
 * (mostraContagem) are refreshed on current-row changes, data changes and model resets. FormShow
 * opens the model and enables the inputs only if it opened, and mudaFiltro does nothing on a
 * closed model.
 */
#include "gui/relations/TFPlanoContas.h"

#include "config/Configuration.h"
#include "config/Sessao.h"
#include "gui/DialogoArquivo.h"
#include "gui/Tfrmaguarde.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "gui/relations/TFLTCE.h"
#include "relations/Entidades.h"
#include "relations/PlanoContas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

namespace {

using Estado = RelacionamentoPlanoContas::Estado;

// The three state colours of the TCE code cell. The legend labels beside the buttons use the same
// constants, so each legend matches its cells.
const QColor corSemCodigo{255, 128, 0};
const QColor corInvalida{255, 0, 0};
const QColor corTceSintetica{255, 128, 128};

// The wait window over the long steps.
class EsperaJanela : public EsperaPlano {
public:
    // dono_ only parents the wait window, and the window is created lazily in inicia.
    explicit EsperaJanela(QWidget *dono) : dono_(dono) {}
    // Only one window is created: further calls before termina find it and return.
    void inicia() override
    {
        if (janela_)
            return;
        janela_ = std::make_unique<Tfrmaguarde>(dono_);
        janela_->showNow();
    }
    void progresso(int atual, int total) override
    {
        // Progress reported before inicia or after termina has no window and is ignored.
        if (!janela_)
            return;
        janela_->PROGRESS->setVisible(true);
        janela_->PROGRESS->setMaximum(total);
        janela_->PROGRESS->setValue(atual);
        // Events are pumped only every 50th step and at the last one, which keeps the window
        // painted without paying that cost on each row. User input is excluded, so clicks and keys
        // can't reach the dialog in the middle of a step. With a total of 120, this happens at 50,
        // 100 and 120.
        if (atual % 50 == 0 || atual == total)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Destroying the window closes it, and a later inicia creates a new one.
    void termina() override { janela_.reset(); }

private:
    QWidget *dono_;
    std::unique_ptr<Tfrmaguarde> janela_;
};

// A legend swatch: a bordered label whose background is the colour's #rrggbb name, with the text
// kept black so it reads on every colour.
QLabel *legenda(const QString &texto, const QColor &cor, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; padding: 2px 6px; "
                                    "border: 1px solid #808080; }")
                         .arg(cor.name()));
    return l;
}

} // namespace

// espera_ is built in the initializer list, so it already exists when the model receives it
// through setEspera below.
TFPlanoContas::TFPlanoContas(QWidget *parent)
    : AbreAoMostrar(parent), espera_(std::make_unique<EsperaJanela>(this))
{
    setObjectName(QStringLiteral("FPlanoContas"));
    setWindowTitle(QStringLiteral("(KELM - SIGFIS)"));
    resize(800, 600);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(QStringLiteral("  Relacionamento dos Códigos do ") +
                                       QLatin1Char('\n') +
                                       QStringLiteral("  Plano de Contas KELM com o SIGFIS"),
                                   this));

    QHBoxLayout *filtros = linhaComMargem();
    edtPesquisa_ = new QLineEdit(this);
    edtPesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa_->setPlaceholderText(QStringLiteral("< Digite aqui para Pesquisar > "));
    edtPesquisa_->setToolTip(QStringLiteral("< Digite aqui para Pesquisar > "));
    filtros->addWidget(edtPesquisa_, 1);
    chkInvalidas_ = new QCheckBox(QStringLiteral("Mostrar Somente Contas Inválidas"), this);
    chkInvalidas_->setObjectName(QStringLiteral("chkInvalidas"));
    chkAnaliticas_ = new QCheckBox(QStringLiteral("Somente Contas Analiticas"), this);
    chkAnaliticas_->setObjectName(QStringLiteral("chkAnaliticas"));
    chkSemRelacionamento_ = new QCheckBox(QStringLiteral("Mostrar Itens sem Relacionamento"), this);
    chkSemRelacionamento_->setObjectName(QStringLiteral("chkSemRelacionamento"));
    auto *caixas = new QVBoxLayout;
    caixas->setSpacing(0);
    caixas->addWidget(chkInvalidas_);
    caixas->addWidget(chkAnaliticas_);
    caixas->addWidget(chkSemRelacionamento_);
    filtros->addLayout(caixas);
    layout->addLayout(filtros);

    tabela_ = new RelacionamentoPlanoContas(this);
    tabela_->setEspera(espera_.get());
    grade_ = new GradeEditavel(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    // configuraGrade returns the painter that the colour callback below is set on.
    pintura_ = configuraGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // F2 is the lookup here, not the editor.
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // Synthetic rows are painted teal in every column. The other states colour only the TCE code
    // cell. Any other cell gets nullopt, meaning no colour of its own.
    pintura_->setCores(
        [this](const QModelIndex &index, bool selecionada) -> std::optional<GradeZebrada::Cores> {
            const Estado estado = tabela_->estado(index.row());
            if (estado == Estado::Sintetica)
                return GradeZebrada::Cores{GradeZebrada::corTeal, GradeZebrada::corSelecao};
            if (index.column() != RelacionamentoPlanoContas::ColCodigoTce)
                return std::nullopt;
            Q_UNUSED(selecionada);
            switch (estado) {
            case Estado::SemCodigo:
                return GradeZebrada::Cores{corSemCodigo, Qt::black};
            case Estado::NaoEncontrado:
                return GradeZebrada::Cores{corInvalida, Qt::black};
            case Estado::TceSintetica:
                return GradeZebrada::Cores{corTceSintetica, Qt::black};
            default:
                return std::nullopt;
            }
        });
    QHeaderView *header = grade_->horizontalHeader();
    header->resizeSection(RelacionamentoPlanoContas::ColBalco, 110);
    header->resizeSection(RelacionamentoPlanoContas::ColCodigoTce, 150);
    // The title column stretches to take whatever width the fixed-size columns leave.
    header->setSectionResizeMode(RelacionamentoPlanoContas::ColTitco, QHeaderView::Stretch);
    header->resizeSection(RelacionamentoPlanoContas::ColTipo, 50);
    poeComMargem(layout, grade_);

    QHBoxLayout *faixa = linhaComMargem();
    lblFaixa_ = faixaTce(faixa, QStringLiteral("lblFaixa"), this);
    lblFaixa_->setMinimumWidth(100);
    layout->addLayout(faixa);

    QHBoxLayout *botoes = linhaComMargem();
    botoes->addWidget(legenda(QStringLiteral("Contas Inválidas"), corInvalida, this));
    botoes->addWidget(legenda(QStringLiteral("Contas Sintéticas"), corTceSintetica, this));
    botoes->addWidget(legenda(QStringLiteral("Contas sem parametrização"), corSemCodigo, this));
    botoes->addStretch(1);
    btnExportar_ = botaoJanela(QStringLiteral("Exportar") + QLatin1Char('\n') +
                                   QStringLiteral("Relacionamento"),
                               QStringLiteral("btnExportar"), this, QStyle::SP_DialogSaveButton);
    btnImportar_ = botaoJanela(QStringLiteral("Importar") + QLatin1Char('\n') +
                                   QStringLiteral("Relacionamento"),
                               QStringLiteral("btnImportar"), this, QStyle::SP_DialogOpenButton);
    btnSalvar_ = botaoJanela(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), this,
                             QStyle::SP_DialogApplyButton);
    btnFechar_ = botaoJanela(QStringLiteral("&Fechar"), QStringLiteral("btnFechar"), this,
                             QStyle::SP_DialogCloseButton);
    // Two lines of text beside the icon.
    for (QPushButton *b : {btnExportar_, btnImportar_})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Relacionamento")) +
                           b->iconSize().width() + 28);
    botoes->addWidget(btnExportar_);
    botoes->addWidget(btnImportar_);
    botoes->addWidget(btnSalvar_);
    botoes->addWidget(btnFechar_);
    layout->addLayout(botoes);

    // The row count sits on the left of the status bar, and the F2 hint takes the rest of its
    // width.
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    lblContagem_ = new QLabel(this);
    lblContagem_->setObjectName(QStringLiteral("lblContagem"));
    lblContagem_->setMinimumWidth(220);
    status->addWidget(lblContagem_);
    status->addWidget(new QLabel(QStringLiteral("  F2 - Localizar Plano de Contas TCE"), this), 1);
    layout->addWidget(status);

    // The default choosers work in the D folder: export asks for a new .xml file there, and import
    // starts at plano.xml in the same folder.
    escolheArquivoExportacao = [this] {
        return escolheArquivoSalvar(this, QStringLiteral("Salvando Arquivo XML"),
                                    Caminho(QStringLiteral("D")),
                                    QStringLiteral("Arquivo XML (*.xml)"), QStringLiteral("xml"));
    };
    escolheArquivoImportacao = [this] {
        return escolheArquivoAbrir(
            this, QStringLiteral("Importar Relacionamento"),
            QDir(Caminho(QStringLiteral("D"))).filePath(QStringLiteral("plano.xml")),
            QStringLiteral("Arquivo XML (*.xml)"));
    };

    digitaEmMaiusculas(edtPesquisa_);
    // textEdited fires only for the user's typing, not for setText, and it filters the loaded rows
    // in place. The check boxes instead reload their rows through a connection.
    connect(edtPesquisa_, &QLineEdit::textEdited, this, [this] { mudaFiltro(false); });
    for (QCheckBox *caixa : {chkInvalidas_, chkAnaliticas_, chkSemRelacionamento_})
        connect(caixa, &QCheckBox::clicked, this, [this] { mudaFiltro(true); });
    connect(btnExportar_, &QPushButton::clicked, this, &TFPlanoContas::btnExportarClick);
    connect(btnImportar_, &QPushButton::clicked, this, &TFPlanoContas::btnImportarClick);
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            tabela_->podeEditar(index.row());
    });
    // The band follows the current row and any edit of it. After a reset, both the count and the
    // band are rebuilt, because the rows and the current index have changed.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFPlanoContas::mostraFaixa);
    connect(tabela_, &QAbstractItemModel::dataChanged, this, &TFPlanoContas::mostraFaixa);
    connect(tabela_, &QAbstractItemModel::modelReset, this, [this] {
        mostraContagem();
        mostraFaixa();
    });
    // The filter lets eventFilter see the grid's F2 before the view handles it.
    grade_->installEventFilter(this);
}

TFPlanoContas::~TFPlanoContas() = default;

bool TFPlanoContas::FormShow()
{
    aberta_ = true;
    // erro chains the steps: each one runs only while erro is still empty. So the first failure
    // (connection, D folder, TD folder or abre) stops the rest, and its message is the one
    // reported.
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    PastasPlanoContas pastas;
    if (erro.isEmpty())
        pastas.dados = Caminho(QStringLiteral("D"), &erro);
    if (erro.isEmpty())
        pastas.tabelas = Caminho(QStringLiteral("TD"), &erro);
    // Without a session, the exercise text is empty.
    const QString exercicio = sessaoAtual() ? sessaoAtual()->textoExercicio() : QString();
    bool ok = erro.isEmpty() && tabela_->abre(conexao, pastas, exercicio, &erro);
    // A failure that left no message is not reported here.
    if (!ok && !erro.isEmpty())
        TrataErroBanco(erro);
    vaiParaPrimeiraLinha(grade_, RelacionamentoPlanoContas::ColCodigoTce);
    mostraContagem();
    mostraFaixa();
    // The inputs are enabled only when the model opened, so a failed show leaves nothing that
    // could act on a closed model.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnExportar_, btnImportar_, btnSalvar_, edtPesquisa_,
                                          chkInvalidas_, chkAnaliticas_, chkSemRelacionamento_})
        w->setEnabled(tabela_->aberto());
    return ok;
}

void TFPlanoContas::confirmaEdicao()
{
    static_cast<GradeEditavel *>(grade_)->confirmaEdicao();
}

// caixa is true for the check boxes and false for the search text.
void TFPlanoContas::mudaFiltro(bool caixa)
{
    if (!tabela_->aberto())
        return;
    // The cell being typed is committed first, so its value reaches the model before the rows are
    // replaced.
    confirmaEdicao();
    RelacionamentoPlanoContas::Filtro filtro;
    filtro.invalidas = chkInvalidas_->isChecked();
    filtro.analiticas = chkAnaliticas_->isChecked();
    filtro.semRelacionamento = chkSemRelacionamento_->isChecked();
    filtro.pesquisa = edtPesquisa_->text();
    // The check boxes change which rows are read, so mudaExibicao gets a connection. The search
    // only filters rows that are already loaded.
    if (caixa) {
        QString erro;
        const QSqlDatabase conexao = conexaoAberta(&erro);
        tabela_->mudaExibicao(conexao, filtro);
    } else {
        tabela_->filtra(filtro);
    }
    // The old current row may be gone after filtering, so the grid returns to the first row, on
    // the TCE code column.
    vaiParaPrimeiraLinha(grade_, RelacionamentoPlanoContas::ColCodigoTce);
}

void TFPlanoContas::mostraContagem()
{
    lblContagem_->setText(tabela_->textoContagem());
}

void TFPlanoContas::mostraFaixa()
{
    // With no current row, for example after a filter that matched nothing, the band is cleared.
    const QModelIndex atual = grade_->currentIndex();
    lblFaixa_->setText(atual.isValid() ? tabela_->faixaTce(atual.row()) : QString());
}

void TFPlanoContas::localiza()
{
    confirmaEdicao();
    const QModelIndex atual = grade_->currentIndex();
    // Nothing opens without a current row, or when the model refuses this row for the lookup.
    if (!atual.isValid() || !tabela_->podeLocalizar(atual.row()))
        return;
    const int linha = atual.row();
    // The lookup gets a title built for this row. If it is cancelled, it returns nothing and the
    // row stays as it was. Otherwise the chosen code and type are written into the row.
    if (const std::optional<ContaTce> conta =
            TFLTCE::escolhe(this, tabela_->tituloLocalizar(linha)))
        tabela_->aplicaEscolha(linha, conta->codigo, conta->tipo);
    mostraFaixa();
}

bool TFPlanoContas::btnSalvarClick()
{
    // The lambda runs with the connection it is handed. After saving, the grid returns to the
    // first row whether or not the save succeeded.
    return confirmaEExecuta(
        static_cast<GradeEditavel *>(grade_), [this](const QSqlDatabase &conexao) {
            const bool ok = tabela_->salva(conexao);
            vaiParaPrimeiraLinha(grade_, RelacionamentoPlanoContas::ColCodigoTce);
            return ok;
        });
}

void TFPlanoContas::btnExportarClick()
{
    confirmaEdicao();
    // Without a chooser, the file name is empty and goes to exporta as it is. Only a successful
    // export moves back to the first row.
    const QString arquivo = escolheArquivoExportacao ? escolheArquivoExportacao() : QString();
    if (tabela_->exporta(arquivo))
        vaiParaPrimeiraLinha(grade_, RelacionamentoPlanoContas::ColCodigoTce);
}

void TFPlanoContas::btnImportarClick()
{
    confirmaEdicao();
    const QString arquivo = escolheArquivoImportacao ? escolheArquivoImportacao() : QString();
    if (arquivo.isEmpty())
        return; // the dialog was cancelled
    // Only a successful import moves back to the first row. A failed one leaves the current row
    // where it was.
    if (tabela_->importa(arquivo))
        vaiParaPrimeiraLinha(grade_, RelacionamentoPlanoContas::ColCodigoTce);
}

bool TFPlanoContas::eventFilter(QObject *watched, QEvent *event)
{
    // F2 is consumed here by returning true, so the view never treats it as a key. It opens the
    // lookup instead.
    if (watched == grade_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        localiza();
        return true;
    }
    // Every key release on the grid also refreshes the band, and the event then goes on to the
    // normal handling.
    if (watched == grade_ && event->type() == QEvent::KeyRelease)
        mostraFaixa();
    return QDialog::eventFilter(watched, event);
}

} // namespace tcerj
