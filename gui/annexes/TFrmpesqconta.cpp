/*
 * A modal lookup of bank accounts. The account and bank boxes, together with EmpresaConta, go to
 * anexos::PesquisaContas, whose SQL and values load a TabelaConsulta grid; the grid shows that
 * table through a sort proxy. "&Ok", Enter on the grid or a double click reads CONTA and EMPRESA
 * of the current row into the public fields and accepts the dialog. ContaSelecionada is read on
 * the first show to preselect a row, and is overwritten with the chosen account on acceptance.
 * Because of the proxy, every grid row is mapped back to the source table before it is read.
 */
#include "gui/annexes/TFrmpesqconta.h"

#include "annexes/PesquisaConta.h"
#include "config/Sessao.h"
#include "gui/annexes/JanelaAnexo.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "relations/TabelaConsulta.h"
#include "util/report/Report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// The amounts of the grid as "#,0.00;-#,0.00".
class TabelaContas : public TabelaConsulta {
public:
    using TabelaConsulta::TabelaConsulta;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = TabelaConsulta::data(index, role);
        if (role == Qt::DisplayRole && index.column() >= 4 && index.column() <= 6)
            return v.isValid() && !v.toString().isEmpty()
                       ? report::formatPicture(QStringLiteral("#,0.00;-#,0.00"), v.toDouble())
                       : QString();
        if (role == Qt::TextAlignmentRole && index.column() >= 4 && index.column() <= 6)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return v;
    }
};

// Enter on the grid presses "&Ok".
class GradeContas : public QTableView {
public:
    using QTableView::QTableView;
    // When this is set, Enter and Return call it and the view never sees the key. When it is
    // empty, the keys go to QTableView as usual.
    std::function<void()> enter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enter) {
            enter();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

} // namespace

TFrmpesqconta::TFrmpesqconta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(QStringLiteral("Pesquisa de contas"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(tituloJanela(QStringLiteral("  Pesquisa de contas"), this));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    auto *instrucao = new QLabel(QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> "
                                                "PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"),
                                 this);
    instrucao->setTextFormat(Qt::PlainText);
    instrucao->setWordWrap(true);
    corpo->addWidget(instrucao);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("N Conta"), this));
    edConta = new QLineEdit(this);
    edConta->setMaxLength(16);
    busca->addWidget(edConta, 2);
    busca->addWidget(new QLabel(QStringLiteral("N Banco"), this));
    edBanco = new QLineEdit(this);
    edBanco->setMaxLength(3);
    edBanco->setMaximumWidth(60);
    busca->addWidget(edBanco);
    btnProcurar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  QStringLiteral("&Procurar"), this);
    btnProcurar->setAutoDefault(false);
    busca->addWidget(btnProcurar);
    corpo->addLayout(busca);

    // The column order is relied on elsewhere: showEvent matches the account in column 1 (CONTA),
    // and TabelaContas formats columns 4 to 6 as amounts.
    tabela = new TabelaContas({{QStringLiteral("BANCO"), QStringLiteral("BANCO")},
                               {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                               {QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                               {QStringLiteral("RECUR"), QStringLiteral("RECUR")},
                               {QStringLiteral("DEBIT"), QStringLiteral("DEBIT")},
                               {QStringLiteral("CREDI"), QStringLiteral("CREDI")},
                               {QStringLiteral("SALDO"), QStringLiteral("SALDO")},
                               {QStringLiteral("BALCO"), QStringLiteral("BALCO")},
                               {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                               {QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO")},
                               {QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGO")}},
                              this);
    // Header clicks sort through this proxy and do not run the query again. Once sorted, a view
    // row no longer equals a row of tabela.
    ordem_ = new QSortFilterProxyModel(this);
    ordem_->setSourceModel(tabela);
    auto *g = new GradeContas(this);
    // Enter on the grid takes the same path as a double click and the "&Ok" button.
    g->enter = [this] { btnOkClick(); };
    grade = g;
    grade->setModel(ordem_);
    configuraGrade(grade);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSortingEnabled(true);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(grade, 1);
    layout->addLayout(corpo, 1);

    btnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"),
                            this);
    btnCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("&Cancela"), this);
    rodapeBotoes(layout, {btnOk, btnCancela}, 8, 96);
    resize(900, 460);

    connect(btnProcurar, &QPushButton::clicked, this, [this] { btnProcurarClick(); });
    connect(edConta, &QLineEdit::returnPressed, this, [this] { btnProcurarClick(); });
    connect(edBanco, &QLineEdit::returnPressed, this, [this] { btnProcurarClick(); });
    connect(grade, &QTableView::doubleClicked, this, [this] { btnOkClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

// The work below runs only on the first show. The search runs first, and the query selects row 0.
// If ContaSelecionada is set, the first row whose column 1 equals it, both trimmed, then becomes
// selected and current; with no match, row 0 stays selected.
void TFrmpesqconta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (aberta_)
        return;
    aberta_ = true;
    btnProcurarClick();
    if (!ContaSelecionada.isEmpty()) {
        // The sort was cleared by btnProcurarClick, so proxy rows follow the query order here.
        for (int i = 0; i < ordem_->rowCount(); ++i) {
            if (ordem_->index(i, 1).data().toString().trimmed() == ContaSelecionada.trimmed()) {
                grade->selectRow(i);
                grade->setCurrentIndex(ordem_->index(i, 1));
                break;
            }
        }
    }
}

// Runs the query for the current boxes, reports any connection or load error through
// TrataErroBanco, selects the first row if there is one, and focuses the grid. Returns whether the
// load succeeded.
bool TFrmpesqconta::btnProcurarClick()
{
    const anexos::ConsultaContas c =
        anexos::PesquisaContas(EmpresaConta, edConta->text(), edBanco->text());
    QString erro;
    const QSqlDatabase db = conexaoAberta(&erro);
    // Column -1 removes any header sort, so the new rows appear in query order and row 0 is the
    // first result.
    grade->sortByColumn(-1, Qt::AscendingOrder);
    // If opening the connection set erro, carrega is never called, and that message is the one
    // reported.
    const bool ok = erro.isEmpty() && tabela->carrega(db, c.sql, c.valores, &erro);
    if (!ok)
        TrataErroBanco(erro);
    if (ordem_->rowCount() > 0)
        grade->selectRow(0);
    grade->setFocus();
    return ok;
}

// Returns false, and the dialog stays open, when the grid has no current index.
bool TFrmpesqconta::btnOkClick()
{
    const QModelIndex atual = grade->currentIndex();
    if (!atual.isValid())
        return false;
    // The view row has to be mapped back to tabela. For example, after a sort by SALDO, view row 0
    // may be source row 7, and reading row 0 of tabela directly would return the wrong account.
    const int linha = ordem_->mapToSource(atual).row();
    ContaSelecionada = tabela->texto(linha, QStringLiteral("CONTA")).trimmed();
    EmpresaSelecionada = tabela->texto(linha, QStringLiteral("EMPRESA")).trimmed();
    accept();
    return true;
}

} // namespace tcerj
