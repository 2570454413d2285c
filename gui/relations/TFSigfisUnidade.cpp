/*
 * Edits the free SIGFIS number of each budget unit of the current exercise, in a grid over the
 * table held by UnidadesOrcamentarias, which the window owns. FormShow opens it through a
 * connection, OK saves it, and closing asks first while the table has pending changes. The check
 * button runs a separate query for carried-over commitments, then shows either a message or a
 * report preview of what it found.
 */
#include "gui/relations/TFSigfisUnidade.h"

#include "config/Sessao.h"
#include "gui/VisualizadorRelatorio.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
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
    : AbreAoMostrar(parent), unidades_(new UnidadesOrcamentarias)
{
    setObjectName(QStringLiteral("FSigfisUnidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (KELM - SIGIFS)"));
    resize(860, 520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(
        QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"), this));

    // novaGradeRelacao returns the grid over the unit table and its painter, with the code column
    // as the edited one and the beige painting.
    std::tie(grade_, pintura_) = novaGradeRelacao(
        &unidades_->tabela(), UnidadesOrcamentarias::ColCodAudesp, pinturaBege, this);
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral("[0-9]{0,9}")));
    QHeaderView *header = grade_->horizontalHeader();
    header->setSectionResizeMode(UnidadesOrcamentarias::ColNome, QHeaderView::Stretch);
    header->resizeSection(UnidadesOrcamentarias::ColUnidade, 90);
    header->resizeSection(UnidadesOrcamentarias::ColCodAudesp, 110);
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    btnVerificar_ = botaoJanela(QStringLiteral("Verificar Unidade Orçam. dos Restos a Pagar"),
                                QStringLiteral("btnVerificar"), this);
    btnVerificar_->setToolTip(QStringLiteral("Verifica se no empenho de Restos a Pagar foi "
                                             "informado uma \nUnidade Orçamentária Existente no "
                                             "Cadastro de Unidades."));
    botoes->addWidget(btnVerificar_);
    botoes->addStretch(1);
    std::tie(btnOK_, btnVoltar_) = poeOkVoltar(botoes, layout, this, QStyle::SP_DialogApplyButton);
    // Discarding asks first only while the unit table has changes not yet saved.
    perguntaAntesDeDescartar(this, [this] { return unidades_->tabela().alteracoesPendentes(); });

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVerificar_, &QPushButton::clicked, this, [this] { btnVerificarClick(); });
}

TFSigfisUnidade::~TFSigfisUnidade()
{
    // The model belongs to unidades_, which is destroyed right after this body, while the grid, a
    // child widget, lives on until the QDialog destructor. Detaching the model first keeps the
    // grid from pointing to a table that no longer exists.
    grade_->setModel(nullptr);
}

bool TFSigfisUnidade::FormShow()
{
    aberta_ = true;
    // The units are read for the current exercise. If that fails, the show returns false and no
    // row is made current.
    if (!abreNaConexao([this](const QSqlDatabase &conexao, QString *erro) {
            return unidades_->abre(conexao, exercicioAtual(), erro);
        }))
        return false;
    vaiParaPrimeiraLinha(grade_, UnidadesOrcamentarias::ColCodAudesp);
    return true;
}

bool TFSigfisUnidade::btnOKClick()
{
    return confirmaEExecuta(
        grade_, [this](const QSqlDatabase &conexao) { return unidades_->salva(conexao); });
}

int TFSigfisUnidade::btnVerificarClick()
{
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    const QString exercicio = exercicioAtual();
    // A connection error skips the query, and both kinds of error end in the same -1 result.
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
    // The report is built from the problem rows, the exercise and UnidadesOrcamentarias::cliente
    // read through the connection, and shown over this window.
    VisualizadorRelatorio::mostra(
        UnidadesOrcamentarias::relatorioProblemas(problemas, exercicio,
                                                  UnidadesOrcamentarias::cliente(conexao)),
        this);
    return int(problemas.size());
}

} // namespace tcerj
