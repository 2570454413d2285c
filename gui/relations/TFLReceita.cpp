/*
 * Builds the court's revenue or expenditure item list: a title strip, a search box, a read-only
 * grid over a TabelaListaTCE model, and "&OK", "Imprimir" and "&Voltar" buttons above a status bar
 * that shows the count. The opener sets the list, title, pastaTD, DEVOLVE and, if it wants, the
 * search text before showing the window. FormShow then loads the file for the current exercise and
 * applies that search once. After that, each edit of the search box filters the model again, goes
 * back to the first row and refreshes the count.
 */
#include "gui/relations/TFLReceita.h"

#include "gui/OrdenaColuna.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "gui/relations/TFFonte.h"
#include "relations/ListaTCE.h"
#include "util/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// Rows of items that take no postings get a teal fill; when such a row is selected, its text is
// drawn in this selection colour instead of white.
const QColor teal(0, 128, 128);
const QColor selecao(247, 222, 156);

} // namespace

TFLReceita::TFLReceita(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FLReceita"));
    resize(860, 560);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The title starts empty and shows only what setTitulo puts in it.
    lblTitulo_ = tituloJanela(QString(), this);
    layout->addWidget(lblTitulo_);

    QHBoxLayout *pesquisa = linhaComMargem();
    pesquisa->addWidget(new QLabel(QStringLiteral("Localizar:"), this));
    edtPesquisa_ = new QLineEdit(this);
    edtPesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa_->setToolTip(QStringLiteral("Digite o Código ou Descrição para Localizar"));
    edtPesquisa_->setPlaceholderText(QStringLiteral("Digite o Código ou Descrição para Localizar"));
    edtPesquisa_->setClearButtonEnabled(true);
    pesquisa->addWidget(edtPesquisa_, 1);
    layout->addLayout(pesquisa);

    tabela_ = novaTabelaItens(this);
    grade_ = new GradeRelacao(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    pintura_ = pinturaClara(grade_);
    // Codes are only chosen here, never typed, so the grid stays read-only.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items that take no postings: teal, white text (selected: text in the selection colour).
    pintura_->setDestaque(
        [this](const QModelIndex &index, bool selecionada) -> std::optional<PinturaGrade::Cores> {
            // Rows that semLancamento rejects return nullopt and keep the default colours of
            // pinturaClara.
            if (!tabela_->semLancamento(index.row()))
                return std::nullopt;
            return PinturaGrade::Cores{teal, selecionada ? selecao : QColor(Qt::white)};
        });
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(0, 110);
    header->resizeSection(2, 60);
    // A click on a header sorts the grid by that column.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaColuna(grade_, coluna); });
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    botoes->addStretch(1);
    btnOK_ = botaoJanela(QStringLiteral("&OK"), QStringLiteral("btnOK"), this,
                         QStyle::SP_DialogOkButton);
    btnImprimir_ = botaoJanela(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), this,
                               QStyle::SP_FileDialogDetailedView);
    btnVoltar_ = botaoVoltar(this);
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnImprimir_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    // textChanged also fires when the opener calls setText before the window opens;
    // edtPesquisaChange ignores those calls until aberta_ is set.
    connect(edtPesquisa_, &QLineEdit::textChanged, this, &TFLReceita::edtPesquisaChange);
    // "&OK" only accepts the dialog. The caller reads codigoEscolhido after exec returns, while
    // the window still exists.
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnImprimir_, &QPushButton::clicked, this, &TFLReceita::btnImprimirClick);
    connect(grade_, &QTableView::doubleClicked, this, &TFLReceita::escolhe);
    connect(grade_, &GradeRelacao::enterPressionado, this, &TFLReceita::escolhe);
}

void TFLReceita::setLista(ListaItens lista)
{
    lista_ = lista;
}

void TFLReceita::setTitulo(const QString &titulo)
{
    lblTitulo_->setText(titulo);
}

QString TFLReceita::titulo() const
{
    return lblTitulo_->text();
}

bool TFLReceita::FormShow()
{
    // Set first, so that from now on the search box filters as the user types.
    aberta_ = true;
    const bool ok = tabela_->carrega(arquivoItens(lista_), exercicioAtual(), pastaTD);
    // The missing-file message depends on whether the list exists, not on ok. A missing file shows
    // the message and leaves the grid empty.
    if (!tabela_->lista().existe())
        messages().information(mensagemListaAusente(), QStringLiteral("ATENÇÃO"));
    // Applies a text the opener put in the box, for example the row text that TFM9's F2 sets
    // before exec.
    if (!edtPesquisa_->text().isEmpty())
        tabela_->pesquisa(edtPesquisa_->text());
    vaiParaPrimeiraLinha(grade_, 0);
    status_->showMessage(tabela_->contagem());
    return ok;
}

void TFLReceita::edtPesquisaChange(const QString &texto)
{
    if (!aberta_)
        return; // applied when the window opens
    tabela_->pesquisa(texto);
    vaiParaPrimeiraLinha(grade_, 0);
    status_->showMessage(tabela_->contagem());
}

void TFLReceita::btnImprimirClick()
{
    VisualizadorRelatorio::mostra(relatorio(), this, VisualizadorRelatorio::Zoom::LarguraPagina);
}

QString TFLReceita::codigoEscolhido() const
{
    // With no current row, linhaAtual gives a negative row, and the text for it is expected to be
    // empty.
    return tabela_->texto(grade_->linhaAtual(), QStringLiteral("CODIGO"));
}

void TFLReceita::escolhe()
{
    // In the consultation a double click or Enter does nothing.
    if (DEVOLVE == QStringLiteral("SIM"))
        btnOK_->click();
}

} // namespace tcerj
