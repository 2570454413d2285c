/*
 * Edits the SIGFIS code of each accounting entity, in a grid that shows RelacionamentoEntidades
 * through a TitulosEditaveis proxy that highlights the code column. FormShow loads the rows
 * through a connection and goes to the first row. OK commits the cell being typed and saves.
 * Closing asks first while the model reports pending changes.
 */
#include "gui/relations/TFSIGFISEntidade.h"

#include "config/Sessao.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "relations/Entidades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

TFSIGFISEntidade::TFSIGFISEntidade(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FSIGFISEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (KELM - SIGFIS)"));
    resize(760, 440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(
        QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SIGFIS"), this));

    tabela_ = new RelacionamentoEntidades(this);
    // The grid is given the proxy, not the model itself. The missing-code callback below asks
    // tabela_ about the row directly.
    auto *titulos = new TitulosEditaveis(this);
    titulos->setSourceModel(tabela_);
    titulos->destaca(RelacionamentoEntidades::ColCodAudesp);
    grade_ = new GradeEditavel(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(titulos);
    pintura_ = configuraGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // A cell is marked missing only in the code column, and only when the model says that row's
    // code is empty.
    pintura_->setFaltando([this](const QModelIndex &index) {
        return index.column() == RelacionamentoEntidades::ColCodAudesp &&
               tabela_->codigoVazio(index.row());
    });
    // The pattern takes zero to nine digits: "" and "123456789" match, while "12A" or a tenth
    // digit do not.
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral("[0-9]{0,9}")));
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(RelacionamentoEntidades::ColNome, QHeaderView::Stretch);
    header->resizeSection(RelacionamentoEntidades::ColEmpresa, 80);
    header->resizeSection(RelacionamentoEntidades::ColCodAudesp, 130);
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    auto *legenda =
        new QLabel(QStringLiteral("Células em vermelho: entidade sem código SIGFIS."), this);
    legenda->setStyleSheet(QStringLiteral("color: #5a5a5a;"));
    botoes->addWidget(legenda, 1);
    std::tie(btnOK_, btnVoltar_) = poeOkVoltar(botoes, layout, this, QStyle::SP_DialogApplyButton);
    // The question is asked only while the model reports changes not yet saved.
    perguntaAntesDeDescartar(this, [this] { return tabela_->alteracoesPendentes(); });

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

TFSIGFISEntidade::~TFSIGFISEntidade() = default;

bool TFSIGFISEntidade::FormShow()
{
    aberta_ = true;
    // If loading fails, the show returns false and no row is made current.
    if (!abreNaConexao([this](const QSqlDatabase &conexao, QString *erro) {
            return tabela_->carrega(conexao, erro);
        }))
        return false;
    vaiParaPrimeiraLinha(grade_, RelacionamentoEntidades::ColCodAudesp);
    return true;
}

bool TFSIGFISEntidade::btnOKClick()
{
    // A code still being typed counts as typed.
    return confirmaEExecuta(
        static_cast<GradeEditavel *>(grade_),
        [this](const QSqlDatabase &conexao) { return tabela_->salva(conexao); });
}

} // namespace tcerj
