#include "gui/relations/TFSigfisUnidade.h"

#include "config/DataModule.h"
#include "gui/OrdenaColuna.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "relations/ListaTCE.h"
#include "relations/UnidadesOrcamentarias.h"
#include "util/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tcerj {

TFSigfisUnidade::TFSigfisUnidade(QWidget *parent)
    : QDialog(parent), unidades_(new UnidadesOrcamentarias)
{
    setObjectName(QStringLiteral("FSigfisUnidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (KELM - SIGIFS)"));
    resize(860, 520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(
        QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"), this));

    TabelaEdicao &tabela = unidades_->tabela();
    auto *titulos = new TitulosEditaveis(this);
    titulos->setSourceModel(&tabela);
    titulos->destaca(UnidadesOrcamentarias::ColCodAudesp);
    grade_ = new GradeRelacao(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(titulos);
    pintura_ = pinturaBege(grade_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral("[0-9]{0,9}")));
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(UnidadesOrcamentarias::ColNome, QHeaderView::Stretch);
    header->resizeSection(UnidadesOrcamentarias::ColUnidade, 90);
    header->resizeSection(UnidadesOrcamentarias::ColCodAudesp, 110);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaColuna(grade_, coluna); });
    auto *margem = new QHBoxLayout;
    margem->setContentsMargins(8, 0, 8, 0);
    margem->addWidget(grade_);
    layout->addLayout(margem, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 0, 8, 0);
    btnVerificar_ = botaoJanela(QStringLiteral("Verificar Unidade Orçam. dos Restos a Pagar"),
                                QStringLiteral("btnVerificar"), this);
    btnVerificar_->setToolTip(QStringLiteral("Verifica se no empenho de Restos a Pagar foi "
                                             "informado uma \nUnidade Orçamentária Existente no "
                                             "Cadastro de Unidades."));
    botoes->addWidget(btnVerificar_);
    botoes->addStretch(1);
    btnOK_ = botaoJanela(QStringLiteral("&OK"), QStringLiteral("btnOK"), this);
    btnOK_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnVoltar_ = botaoJanela(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), this);
    btnVoltar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVerificar_, &QPushButton::clicked, this, [this] { btnVerificarClick(); });
}

TFSigfisUnidade::~TFSigfisUnidade()
{
    grade_->setModel(nullptr);
}

void TFSigfisUnidade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_)
        FormShow();
}

bool TFSigfisUnidade::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (erro.isEmpty() && unidades_->abre(conexao, exercicioAtual(), &erro)) {
        if (unidades_->tabela().rowCount() > 0)
            grade_->setCurrentIndex(grade_->model()->index(0, UnidadesOrcamentarias::ColCodAudesp));
        return true;
    }
    TrataErroBanco(erro);
    return false;
}

bool TFSigfisUnidade::btnOKClick()
{
    grade_->confirmaEdicao();
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return false;
    }
    return unidades_->salva(conexao);
}

int TFSigfisUnidade::btnVerificarClick()
{
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    const QString exercicio = exercicioAtual();
    const std::vector<report::Row> problemas =
        erro.isEmpty() ? UnidadesOrcamentarias::problemasRestos(conexao, exercicio, &erro)
                       : std::vector<report::Row>{};
    if (!erro.isEmpty()) {
        TrataErroBanco(erro);
        return -1;
    }
    if (problemas.empty()) {
        messages().information(QStringLiteral("Nenhuma Inconsistência Referente as Unidades "
                                              "Orçamentárias Encontrada!"),
                               QStringLiteral("Atenção"));
        return 0;
    }
    VisualizadorRelatorio::mostra(
        UnidadesOrcamentarias::relatorioProblemas(problemas, exercicio,
                                                  UnidadesOrcamentarias::cliente(conexao)),
        this);
    return int(problemas.size());
}

} // namespace tcerj
