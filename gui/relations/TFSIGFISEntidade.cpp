#include "gui/relations/TFSIGFISEntidade.h"

#include "config/DataModule.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// The title of the editable column stands out: bold, underlined, white.
class TitulosEntidades : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section == RelacionamentoEntidades::ColCodAudesp) {
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                f.setUnderline(true);
                return f;
            }
            if (role == Qt::ForegroundRole)
                return QBrush(Qt::white);
            if (role == Qt::BackgroundRole)
                return QBrush(QColor(0x2d, 0x55, 0x97));
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// A grid whose open editor can be confirmed from a button ("post").
class GradeEditavel : public QTableView {
public:
    using QTableView::QTableView;

    void confirmaEdicao()
    {
        if (state() != EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

TFSIGFISEntidade::TFSIGFISEntidade(QWidget *parent) : QDialog(parent)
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
    auto *titulos = new TitulosEntidades(this);
    titulos->setSourceModel(tabela_);
    grade_ = new GradeEditavel(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(titulos);
    pintura_ = configuraGrade(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    pintura_->setFaltando([this](const QModelIndex &index) {
        return index.column() == RelacionamentoEntidades::ColCodAudesp &&
               tabela_->codigoVazio(index.row());
    });
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral("[0-9]{0,9}")));
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(RelacionamentoEntidades::ColNome, QHeaderView::Stretch);
    header->resizeSection(RelacionamentoEntidades::ColEmpresa, 80);
    header->resizeSection(RelacionamentoEntidades::ColCodAudesp, 130);
    auto *gradeMargem = new QHBoxLayout;
    gradeMargem->setContentsMargins(8, 0, 8, 0);
    gradeMargem->addWidget(grade_);
    layout->addLayout(gradeMargem, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 0, 8, 0);
    auto *legenda =
        new QLabel(QStringLiteral("Células em vermelho: entidade sem código SIGFIS."), this);
    legenda->setStyleSheet(QStringLiteral("color: #5a5a5a;"));
    botoes->addWidget(legenda, 1);
    btnOK_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                             QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    btnOK_->setMinimumWidth(96);
    btnVoltar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("&Voltar"), this);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    btnVoltar_->setMinimumWidth(96);
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Esc rejects the dialog as well.
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
}

TFSIGFISEntidade::~TFSIGFISEntidade() = default;

void TFSIGFISEntidade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_)
        FormShow();
}

bool TFSIGFISEntidade::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (erro.isEmpty() && tabela_->carrega(conexao, &erro)) {
        if (tabela_->rowCount() > 0)
            grade_->setCurrentIndex(
                grade_->model()->index(0, RelacionamentoEntidades::ColCodAudesp));
        return true;
    }
    TrataErroBanco(erro);
    return false;
}

bool TFSIGFISEntidade::btnOKClick()
{
    // A code still being typed counts as typed.
    static_cast<GradeEditavel *>(grade_)->confirmaEdicao();
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    return tabela_->salva(conexao);
}

} // namespace tcerj
