/*
 * Modal lookups that pick one row of a read-only TabelaConsulta. JanelaPesquisa builds the grid
 * and buttons. Each subclass fills the table in FormShow, then calls mostraLinhas to put the
 * cursor on valorAtual. escolhe creates the dialog on the stack and sets valorAtual (and
 * CodEntidade for destinations) before exec. It reads escolhida() only when the dialog was
 * accepted, so "&Voltar" gives nothing.
 */
#include "gui/relations/Pesquisas.h"

#include "config/Sessao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "relations/TabelaConsulta.h"
#include "util/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tcerj {

JanelaPesquisa::JanelaPesquisa(TabelaConsulta *tabela, const QString &caption,
                               const QString &titulo, QWidget *parent)
    : AbreAoMostrar(parent), tabela_(tabela)
{
    // The dialog takes ownership of the table, which is deleted with it.
    tabela_->setParent(this);
    setWindowTitle(caption);
    resize(620, 400);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(titulo, this));

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(tabela_);
    configuraGrade(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    poeComMargem(layout, grade_);

    QHBoxLayout *botoes = linhaComMargem();
    botoes->addStretch(1);
    btnOk_ = botaoJanela(QStringLiteral("&Ok"), QStringLiteral("btnOk"), this,
                         QStyle::SP_DialogOkButton);
    // Enter on the lookup chooses the row.
    btnOk_->setAutoDefault(true);
    btnOk_->setDefault(true);
    btnVoltar_ = botaoVoltar(this);
    botoes->addWidget(btnOk_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);

    connect(btnOk_, &QPushButton::clicked, this, &JanelaPesquisa::btnOkClick);
    // A double click goes through "&Ok" and so through btnOkClick.
    connect(grade_, &QTableView::doubleClicked, btnOk_, &QPushButton::click);
}

int JanelaPesquisa::linhaAtual() const
{
    const QModelIndex current = grade_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void JanelaPesquisa::mostraLinhas()
{
    const bool linhas = tabela_->rowCount() > 0;
    int linha = 0;
    const QString atual = valorAtual.trimmed();
    // Both sides are trimmed, so a valorAtual of " 12 " matches a row whose first column is "12".
    // With no match, or an empty value, the first row is used.
    for (int r = 0; !atual.isEmpty() && r < tabela_->rowCount(); ++r) {
        if (tabela_->index(r, 0).data().toString().trimmed() == atual) {
            linha = r;
            break;
        }
    }
    if (linhas) {
        grade_->setCurrentIndex(tabela_->index(linha, 0));
        grade_->scrollTo(grade_->currentIndex());
    }
    // "&Ok" is also the default button for Enter, and it is disabled on an empty grid.
    btnOk_->setEnabled(linhas);
}

void JanelaPesquisa::btnOkClick()
{
    // Nothing to choose in an empty grid: the caller's values stay as they are.
    if (linhaAtual() >= 0)
        accept();
}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : JanelaPesquisa(novaTabelaEmpresas(), QStringLiteral("Pesquisa de Entidades"),
                     QStringLiteral(" PESQUISA ENTIDADES"), parent)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    QHeaderView *header = grade()->horizontalHeader();
    header->resizeSection(0, 70);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(2, 90);
}

bool TFrmPesquisaEmpresa::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    // The load is tried only when the connection opened without an error text.
    const bool ok = erro.isEmpty() && carregaEmpresas(*tabela(), conexao, &erro);
    if (!ok)
        TrataErroBanco(erro);
    // The grid is set up even after an error, so "&Ok" ends up disabled when nothing loaded.
    mostraLinhas();
    return ok;
}

std::optional<EmpresaEscolhida> TFrmPesquisaEmpresa::escolhida() const
{
    const int linha = linhaAtual();
    if (linha < 0)
        return std::nullopt;
    // A value of -1 means there is no current row, so an empty grid gives nothing.
    return empresaDaLinha(*tabela(), linha);
}

std::optional<EmpresaEscolhida> TFrmPesquisaEmpresa::escolhe(QWidget *parent, const QString &atual)
{
    TFrmPesquisaEmpresa pesquisa(parent);
    pesquisa.valorAtual = atual;
    if (pesquisa.exec() != QDialog::Accepted)
        return std::nullopt;
    return pesquisa.escolhida();
}

TFrmPesquisaDestino::TFrmPesquisaDestino(QWidget *parent)
    : JanelaPesquisa(novaTabelaDestinos(), QStringLiteral("Pesquisa de Destinos da Entidade"),
                     QStringLiteral(" PESQUISA DESTINOS"), parent)
{
    setObjectName(QStringLiteral("FrmPesquisaDestino"));
    QHeaderView *header = grade()->horizontalHeader();
    header->resizeSection(0, 70);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(2, 80);
}

bool TFrmPesquisaDestino::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase conexao = conexaoAberta(&erro);
    const bool ok = erro.isEmpty() && carregaDestinos(*tabela(), conexao, CodEntidade, &erro);
    // As for entities, the grid is set up before the error check, so an empty grid leaves "&Ok"
    // disabled.
    mostraLinhas();
    if (!ok) {
        TrataErroBanco(erro);
        return false;
    }
    if (tabela()->rowCount() == 0) {
        // Over the lookup, which stays open and empty.
        if (isVisible())
            QTimer::singleShot(0, this, [] {
                messages().warning(avisoEntidadeSemDestino(), QStringLiteral("Atenção"));
            });
        else
            messages().warning(avisoEntidadeSemDestino(), QStringLiteral("Atenção"));
    }
    return true;
}

std::optional<DestinoEscolhido> TFrmPesquisaDestino::escolhida() const
{
    const int linha = linhaAtual();
    if (linha < 0)
        return std::nullopt;
    return destinoDaLinha(*tabela(), linha);
}

std::optional<DestinoEscolhido>
TFrmPesquisaDestino::escolhe(QWidget *parent, const QString &codEntidade, const QString &atual)
{
    TFrmPesquisaDestino pesquisa(parent);
    pesquisa.valorAtual = atual;
    pesquisa.CodEntidade = codEntidade;
    if (pesquisa.exec() != QDialog::Accepted)
        return std::nullopt;
    return pesquisa.escolhida();
}

} // namespace tcerj
