/*
 * Relates each resource-source code to a SIGFIS code. TFFonte shows the RelacionamentoFontes table
 * in an editable grid, paints missing TCE codes red, describes the current row's TCE code in the
 * strip below, and saves through "&OK". F2 opens TFLFonte, a read-only lookup loaded from a list
 * file, and the CODIGO chosen there is written into the current row. Unsaved edits are guarded by
 * perguntaAntesDeDescartar. The description is refreshed after key releases, clicks, data changes,
 * filtering and each lookup.
 */
#include "gui/relations/TFFonte.h"

#include "config/Sessao.h"
#include "gui/OrdenaColuna.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/FiltroLinhasGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "relations/Entidades.h"
#include "relations/FontesRecurso.h"
#include "relations/ItensTCE.h"
#include "util/Messages.h"
#include "util/Texto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

QString mensagemListaAusente()
{
    // Each "\r\r" puts a gap between the three parts of the message.
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:") +
           QStringLiteral("\r\r") + QStringLiteral("Arquivos Auxiliares (Tabdef)") +
           QStringLiteral("\r\r") + QStringLiteral("Instale a Atualização ");
}

TFFonte::TFFonte(QWidget *parent) : AbreAoMostrar(parent), fontes_(new RelacionamentoFontes)
{
    setObjectName(QStringLiteral("FFonte"));
    setWindowTitle(QStringLiteral("(KELM - SIGFIS)"));
    resize(820, 520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(
        QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGFIS"),
        this));

    TabelaEdicao &tabela = fontes_->tabela();
    // pinturaClara is given RGB 255,182,108 in place of its default selection colour.
    std::tie(grade_, pintura_) = novaGradeRelacao(
        &tabela, RelacionamentoFontes::ColCodigoTce,
        [](QTableView *grade) { return pinturaClara(grade, QColor(255, 182, 108)); }, this);
    // QRegularExpressionValidator matches the whole text, so a typed code holds at most four
    // characters of any kind: a fifth keystroke after "1234" is refused.
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral(".{0,4}")));
    pintura_->setDestaque([this](const QModelIndex &index,
                                 bool selecionada) -> std::optional<PinturaGrade::Cores> {
        // Only the TCE code cell of a row with a missing code is drawn differently: pure red when
        // selected, corCodigoFaltando otherwise. Every other cell keeps the row colours.
        if (index.column() != RelacionamentoFontes::ColCodigoTce ||
            !fontes_->codigoFaltando(index.row()))
            return std::nullopt;
        return PinturaGrade::Cores{selecionada ? QColor(Qt::red) : corCodigoFaltando, Qt::black};
    });
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(RelacionamentoFontes::ColDescricao, QHeaderView::Stretch);
    header->resizeSection(RelacionamentoFontes::ColCodigo, 80);
    header->resizeSection(RelacionamentoFontes::ColCodigoTce, 120);
    poeComMargem(layout, grade_);

    QHBoxLayout *faixa = linhaComMargem();
    lblDescricao_ = faixaTce(faixa, QStringLiteral("lblDescricao"), this);
    lblDescricao_->setMinimumWidth(100);
    layout->addLayout(faixa);

    QHBoxLayout *botoes = linhaComMargem();
    auto *f2 = new QLabel(QStringLiteral("F2 - Localizar o Código da Fonte de Recurso"), this);
    f2->setStyleSheet(QStringLiteral("color: #1a3363; font-weight: bold;"));
    botoes->addWidget(f2, 1);
    std::tie(btnOK_, btnVoltar_) = poeOkVoltar(botoes, layout, this, QStyle::SP_DialogApplyButton);
    // The number of pending edits in the table decides whether closing asks first.
    perguntaAntesDeDescartar(this, [this] { return fontes_->tabela().alteracoesPendentes(); });

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(grade_, &GradeRelacao::f2Pressionada, this, &TFFonte::DBGrid1KeyDownF2);
    connect(grade_, &GradeRelacao::teclaSolta, this, &TFFonte::atualizaDescricao);
    connect(grade_, &GradeRelacao::clicked, this, &TFFonte::atualizaDescricao);
    // Edits made by typing in the grid or by F2 reach the strip through dataChanged.
    connect(&tabela, &QAbstractItemModel::dataChanged, this, &TFFonte::atualizaDescricao);
}

TFFonte::~TFFonte()
{
    // Detaches the grid from the table before the window's members are destroyed. The grid is a
    // child widget, so QWidget deletes it only later.
    grade_->setModel(nullptr);
}

bool TFFonte::FormShow()
{
    aberta_ = true;
    // When abreNaConexao gives false, the cursor is not moved and FormShow returns false.
    if (!abreNaConexao([this](const QSqlDatabase &conexao, QString *erro) {
            return fontes_->abre(conexao, exercicioAtual(), {}, erro);
        }))
        return false;
    vaiParaPrimeiraLinha(grade_, RelacionamentoFontes::ColCodigoTce);
    atualizaDescricao();
    return true;
}

void TFFonte::mostraSomenteCodigosInexistentes()
{
    // The filter is built only once, so repeated calls reapply it without adding the title suffix
    // again.
    if (!filtro_) {
        filtro_ = new FiltroLinhasGrade(
            grade_, [this](int linha) { return fontes_->codigoInexistente(linha); },
            RelacionamentoFontes::ColCodigoTce);
        setWindowTitle(windowTitle() + QStringLiteral(" - somente códigos inexistentes"));
    }
    filtro_->aplica();
    atualizaDescricao();
}

void TFFonte::atualizaDescricao()
{
    lblDescricao_->setText(fontes_->descricaoTce(grade_->linhaAtual()));
}

void TFFonte::DBGrid1KeyDownF2()
{
    TFLFonte pesquisa(this);
    // The lookup opens on the current row's FONCODIGOTCE; with no current row, valorAtual stays
    // empty.
    if (const int atual = grade_->linhaAtual(); atual >= 0)
        pesquisa.valorAtual = fontes_->tabela().texto(atual, QStringLiteral("FONCODIGOTCE"));
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    fontes_->recarregaLista();
    const QString codigo = pesquisa.codigoEscolhido();
    const int linha = grade_->linhaAtual();
    // The current row is read again after the lookup closes. The code is written only when there
    // are rows, a current row and a non-empty choice.
    if (fontes_->tabela().rowCount() > 0 && linha >= 0 && !codigo.isEmpty())
        fontes_->defineCodigo(linha, codigo);
    atualizaDescricao();
}

bool TFFonte::btnOKClick()
{
    return confirmaEExecuta(
        grade_, [this](const QSqlDatabase &conexao) { return fontes_->salva(conexao); });
}

TFLFonte::TFLFonte(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FLFonte"));
    setWindowTitle(QStringLiteral("SIGFIS - Fonte de Recurso"));
    resize(640, 440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(QStringLiteral(" FONTE DE RECURSO TCE - RJ"), this));

    tabela_ = novaTabelaFontes(this);
    grade_ = new GradeRelacao(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    pintura_ = pinturaClara(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->resizeSection(0, 90);
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    botoes->addStretch(1);
    std::tie(btnOK_, btnVoltar_) = poeOkVoltar(botoes, layout, this, QStyle::SP_DialogOkButton);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    // "&OK" accepts directly; a double click or Enter on the grid presses it.
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(grade_, &QTableView::doubleClicked, btnOK_, &QPushButton::click);
    connect(grade_, &GradeRelacao::enterPressionado, btnOK_, &QPushButton::click);
    // Clicking a header sorts the grid by that column through OrdenaColuna.
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaColuna(grade_, coluna); });
}

bool TFLFonte::FormShow()
{
    aberta_ = true;
    const bool ok =
        tabela_->carrega(RelacionamentoFontes::arquivoLista(), exercicioAtual(), pastaTD);
    // A missing list file is reported, but the window still opens and returns ok as loaded.
    if (!tabela_->lista().existe())
        messages().information(mensagemListaAusente(), QStringLiteral("ATENÇÃO"));
    // Row 0 is the default, or -1 when the list is empty. valorAtual and each CODIGO are compared
    // after both pass through SoNumeros.
    int linha = tabela_->rowCount() > 0 ? 0 : -1;
    const QString atual = SoNumeros(valorAtual);
    for (int r = 0; !atual.isEmpty() && r < tabela_->rowCount(); ++r)
        if (SoNumeros(tabela_->texto(r, QStringLiteral("CODIGO"))) == atual) {
            linha = r;
            break;
        }
    if (linha >= 0)
        grade_->setCurrentIndex(tabela_->index(linha, 0));
    // The status bar shows the table's contagem text.
    status_->showMessage(tabela_->contagem());
    return ok;
}

QString TFLFonte::codigoEscolhido() const
{
    // Gives the CODIGO of the current row, which TFFonte reads once exec has been accepted.
    return tabela_->texto(grade_->linhaAtual(), QStringLiteral("CODIGO"));
}

} // namespace tcerj
