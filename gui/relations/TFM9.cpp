/*
 * Relates the local budget revenue items to the court's revenue codes. A ReceitaOrcamentaria
 * created with the window supplies the editable table behind the grid, the court's list and the
 * database work. FormShow loads the list for the exercise, fills the entity combo and opens the
 * rows. After that, "Aplicar", "&Salvar" and the menu's mark/unmark actions each run through
 * confirmaEExecuta with a connection. F2 opens TFLReceita as a lookup and writes the chosen code
 * into the current row. The strip under the grid follows the current row and data changes, and the
 * status count follows model resets and the optional filter of rows whose code no longer exists.
 */
#include "gui/relations/TFM9.h"

#include "config/Sessao.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/FiltroLinhasGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "gui/relations/TFLReceita.h"
#include "relations/Entidades.h"
#include "relations/ListaTCE.h"
#include "relations/ReceitaOrcamentaria.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tcerj {

// receitas_ is built in the initializer list, so the constructor can already hand its table to the
// grid.
TFM9::TFM9(QWidget *parent) : AbreAoMostrar(parent), receitas_(new ReceitaOrcamentaria)
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("   Relacionamento da Receita Orçamentária"));
    resize(980, 600);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(
        tituloJanela(QStringLiteral(" Relacionamento da Receita Orçamentária"), this));

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(8, 0, 8, 0);
    auto *nota = new QLabel(QStringLiteral("Preencha a Coluna Plano TCE"), this);
    nota->setStyleSheet(QStringLiteral("color: #1a3363; font-weight: bold;"));
    topo->addWidget(nota, 1);
    auto *grupo = new QGroupBox(QStringLiteral(" Selecione a Entidade"), this);
    auto *linhaGrupo = new QHBoxLayout(grupo);
    cbEntidade_ = new QComboBox(grupo);
    cbEntidade_->setObjectName(QStringLiteral("cbEntidade"));
    cbEntidade_->setMinimumWidth(360);
    btnAplicar_ = botaoJanela(QStringLiteral("Aplicar"), QStringLiteral("btnAplicar"), grupo);
    linhaGrupo->addWidget(cbEntidade_, 1);
    linhaGrupo->addWidget(btnAplicar_);
    topo->addWidget(grupo);
    layout->addLayout(topo);

    auto *paginas = new QTabWidget(this);
    auto *pagina = new QWidget(paginas);
    auto *layoutPagina = new QVBoxLayout(pagina);
    layoutPagina->setContentsMargins(4, 4, 4, 4);
    TabelaEdicao &tabela = receitas_->tabela();
    std::tie(grade_, pintura_) = novaGradeRelacao(
        &tabela, ReceitaOrcamentaria::ColCodTce,
        [](QTableView *grade) { return pinturaClara(grade); }, this, pagina);
    // Only the Plano TCE cell of rows where codigoFaltando holds is highlighted:
    // corCodigoFaltando, or red when selected, with black text in both cases.
    pintura_->setDestaque([this](const QModelIndex &index,
                                 bool selecionada) -> std::optional<PinturaGrade::Cores> {
        if (index.column() != ReceitaOrcamentaria::ColCodTce ||
            !receitas_->codigoFaltando(index.row()))
            return std::nullopt;
        return PinturaGrade::Cores{selecionada ? QColor(Qt::red) : corCodigoFaltando, Qt::black};
    });
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(ReceitaOrcamentaria::ColNomre, QHeaderView::Stretch);
    header->resizeSection(ReceitaOrcamentaria::ColCodTce, 130);
    header->resizeSection(ReceitaOrcamentaria::ColFicha, 70);
    header->resizeSection(ReceitaOrcamentaria::ColCodre, 110);
    header->resizeSection(ReceitaOrcamentaria::ColBalco, 80);
    header->resizeSection(ReceitaOrcamentaria::ColExpTce, 70);
    layoutPagina->addWidget(grade_, 1);
    auto *faixa = new QHBoxLayout;
    lblDescricao_ = faixaTce(faixa, QStringLiteral("lblDescricao"), pagina);
    layoutPagina->addLayout(faixa);
    paginas->addTab(pagina, QStringLiteral("RECEITA ORÇAMENTÁRIA"));
    poeComMargem(layout, paginas);

    QHBoxLayout *botoes = linhaComMargem();
    auto *ajuda = new QLabel(QStringLiteral("Setas de Direção = Navegação      F2 - para "
                                            "Relacionar Receitas do TCE"),
                             this);
    ajuda->setStyleSheet(QStringLiteral("color: #1a3363; font-weight: bold;"));
    botoes->addWidget(ajuda, 1);
    btnSalvar_ = botaoJanela(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), this,
                             QStyle::SP_DialogSaveButton);
    btnVoltar_ = botaoVoltar(this);
    // The predicate handed here is true while the table has unsaved changes.
    perguntaAntesDeDescartar(this, [this] { return receitas_->tabela().alteracoesPendentes(); });
    botoes->addWidget(btnSalvar_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade_, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        QAction *marcar = menu.addAction(QStringLiteral("Marcar Todos os Itens"));
        QAction *desmarcar = menu.addAction(QStringLiteral("Desmarcar Todos os Itens"));
        // exec returns null when the menu is dismissed; that matches neither action, so nothing
        // runs.
        QAction *escolhida = menu.exec(grade_->viewport()->mapToGlobal(p));
        if (escolhida == marcar || escolhida == desmarcar)
            marcaTodos(escolhida == marcar);
    });
    connect(btnAplicar_, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(grade_, &GradeRelacao::f2Pressionada, this, &TFM9::DBGrid1KeyDownF2);
    connect(grade_, &GradeRelacao::teclaSolta, this, &TFM9::atualizaDescricao);
    connect(grade_, &GradeRelacao::clicked, this, &TFM9::atualizaDescricao);
    // Refreshing on dataChanged makes a code set by F2 or typed in the grid show its description
    // at once.
    connect(&tabela, &QAbstractItemModel::dataChanged, this, &TFM9::atualizaDescricao);
    connect(&tabela, &QAbstractItemModel::modelReset, this, &TFM9::mostraContagem);
}

TFM9::~TFM9()
{
    // The grid is a child widget, deleted by the QWidget base destructor after members such as
    // receitas_ are destroyed. Detaching the model first keeps the grid from holding a table that
    // no longer exists.
    grade_->setModel(nullptr);
}

bool TFM9::FormShow()
{
    aberta_ = true;
    // The court's list is loaded before the rows are opened.
    receitas_->carregaLista(exercicioAtual(), pastaTD);
    if (!abreNaConexao([this](const QSqlDatabase &conexao, QString *erro) {
            cbEntidade_->clear();
            cbEntidade_->addItems(ReceitaOrcamentaria::entidades(conexao, erro));
            // Index -1 leaves no entity chosen. Until the user picks one, "Aplicar" passes an
            // empty currentText.
            cbEntidade_->setCurrentIndex(-1);
            // An error from the entity query skips abre; any failure makes FormShow return false
            // before the grid is positioned.
            return erro->isEmpty() && receitas_->abre(conexao, erro);
        }))
        return false;
    vaiParaPrimeiraLinha(grade_, ReceitaOrcamentaria::ColCodTce);
    atualizaDescricao();
    mostraContagem();
    return true;
}

void TFM9::mostraContagem()
{
    // Filtered to the broken rows, the count is of the rows shown.
    status_->showMessage(receitas_->contagem(filtro_ ? filtro_->linhasMostradas() : -1));
}

bool TFM9::btnAplicarClick()
{
    return confirmaEExecuta(grade_, [this](const QSqlDatabase &conexao) {
        QString erro;
        if (!receitas_->aplica(conexao, cbEntidade_->currentText(), &erro)) {
            // An empty erro means the operation failed without a message. It returns false without
            // telling the user.
            if (!erro.isEmpty())
                TrataErroBanco(erro);
            return false;
        }
        // After a successful apply, the cursor goes back to the first row on the Plano TCE column
        // and the strip is refreshed.
        vaiParaPrimeiraLinha(grade_, ReceitaOrcamentaria::ColCodTce);
        atualizaDescricao();
        return true;
    });
}

bool TFM9::btnSalvarClick()
{
    return confirmaEExecuta(
        grade_, [this](const QSqlDatabase &conexao) { return receitas_->salva(conexao); });
}

bool TFM9::marcaTodos(bool marcar)
{
    return confirmaEExecuta(grade_, [this, marcar](const QSqlDatabase &conexao) {
        const bool ok = receitas_->marcaTodos(conexao, marcar);
        // The grid is repositioned whether or not marking succeeded; ok only goes back to
        // confirmaEExecuta.
        vaiParaPrimeiraLinha(grade_, ReceitaOrcamentaria::ColCodTce);
        return ok;
    });
}

void TFM9::DBGrid1KeyDownF2()
{
    const int linha = grade_->linhaAtual();
    // linhaAtual is negative when there is no current row, and then F2 does nothing.
    if (linha < 0)
        return;
    TFLReceita pesquisa(this);
    pesquisa.setLista(ListaItens::Receita);
    pesquisa.setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
    // The lookup gets the row's title, the same pastaTD, DEVOLVE "SIM" so that Enter and double
    // click choose, and the row's search text, which its FormShow applies.
    pesquisa.setTitulo(receitas_->tituloPesquisa(linha));
    pesquisa.pastaTD = pastaTD;
    pesquisa.DEVOLVE = QStringLiteral("SIM");
    pesquisa.edtPesquisa()->setText(receitas_->textoPesquisa(linha));
    // An empty list, "&Voltar" or an empty code leave the row unchanged.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.tabela()->rowCount() > 0) {
        const QString codigo = pesquisa.codigoEscolhido();
        if (!codigo.isEmpty())
            receitas_->defineCodigo(linha, codigo);
    }
    pesquisa.DEVOLVE.clear();
    atualizaDescricao();
}

void TFM9::mostraSomenteCodigosInexistentes()
{
    if (!filtro_) {
        // The filter and the title suffix are created once. Later calls only apply the filter
        // again, for example after a reload.
        filtro_ = new FiltroLinhasGrade(
            grade_, [this](int linha) { return receitas_->codigoInexistente(linha); },
            ReceitaOrcamentaria::ColCodTce);
        setWindowTitle(windowTitle() + QStringLiteral(" - somente códigos inexistentes"));
    }
    filtro_->aplica();
    atualizaDescricao();
    mostraContagem();
}

void TFM9::atualizaDescricao()
{
    // A negative row from linhaAtual is passed to descricaoTce as it is.
    lblDescricao_->setText(receitas_->descricaoTce(grade_->linhaAtual()));
}

} // namespace tcerj
