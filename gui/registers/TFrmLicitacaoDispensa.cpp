#include "gui/registers/TFrmLicitacaoDispensa.h"

#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "sigfis/Entrada.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// Turns a UTF-8 literal into a QString so the accented labels display correctly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// "Artigo/Inciso" is chosen from the legal-basis list, never typed.
class DelegadoInciso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The editor is a combo box holding the allowed bases, so a value outside incisosDispensa()
    // cannot be entered.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *c = new QComboBox(parent);
        c->addItems(incisosDispensa());
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // Preselects the stored value kept under Qt::UserRole. If that value is not in the list,
        // findText gives -1 and no entry is selected.
        c->setCurrentIndex(c->findText(index.data(Qt::UserRole).toString()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // With nothing selected the model is left untouched, so no itemChanged is emitted and
        // nothing is written.
        if (c->currentIndex() >= 0)
            model->setData(index, c->currentText(), Qt::EditRole);
    }
};

} // namespace

TFrmLicitacaoDispensa::TFrmLicitacaoDispensa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLicitacaoDispensa"));
    setWindowTitle(u("Dispensa / Inexigibilidade (Módulo Compras)"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(tituloJanela(u("DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)"), this));

    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(u("Num.Licit.")));
    edtLic_ = new QLineEdit;
    edtLic_->setObjectName(QStringLiteral("EdtLic"));
    // Six digits, a slash, then two digits.
    edtLic_->setInputMask(QStringLiteral("999999/99"));
    edtLic_->setMaximumWidth(110);
    barra->addWidget(edtLic_);
    barra->addWidget(new QLabel(u("Modalidade")));
    cbModal_ = new QComboBox;
    cbModal_->setObjectName(QStringLiteral("CbModal"));
    cbModal_->addItems({QString(), u("DISPENSA"), u("INEXIGIBILIDADE")});
    barra->addWidget(cbModal_);
    barra->addWidget(new QLabel(u("Num.Modalidade")));
    edtNumMod_ = new QLineEdit;
    edtNumMod_->setObjectName(QStringLiteral("edtnummod"));
    edtNumMod_->setMaximumWidth(110);
    barra->addWidget(edtNumMod_);
    barra->addWidget(new QLabel(u("Mês")));
    cbMes_ = new QComboBox;
    cbMes_->setObjectName(QStringLiteral("CbMes"));
    // The blank first entry carries an empty month value. Each month carries its number padded to
    // two digits, for example 3 becomes "03".
    cbMes_->addItem(QString(), QString());
    for (int m = 1; m <= 12; ++m)
        cbMes_->addItem(sigfis::ItemMes(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    barra->addWidget(cbMes_);
    auto *pesquisar = new QPushButton(u("&Pesquisar"));
    pesquisar->setObjectName(QStringLiteral("RzBitBtn1"));
    pesquisar->setAutoDefault(false);
    barra->addWidget(pesquisar);
    barra->addStretch();
    raiz->addLayout(barra);

    grade_ = new QTableWidget(0, 8);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setHorizontalHeaderLabels({u("Artigo/Inciso"), u("Num. Licit."), u("Cód.Licit."),
                                       u("Data Edital"), u("Núm. Modalidade"), u("Ano Licit."),
                                       u("Modalidade"), u("Empresa")});
    configuraGrade(grade_);
    grade_->setItemDelegateForColumn(colunaInciso, new DelegadoInciso(grade_));
    // AnyKeyPressed lets typing open the editor; eventFilter limits which keys get through.
    grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Built-in sorting would reorder the rows away from mostrados_, whose indexes the memo and
    // escolheInciso rely on. The header handler sorts the vector instead.
    grade_->setSortingEnabled(false);
    grade_->installEventFilter(this);
    grade_->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(grade_, 1);

    raiz->addWidget(new QLabel(u("Objeto")));
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("DBMemo1"));
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(90);
    raiz->addWidget(memo_);

    auto *baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(u("Duplo clique ou F2 na coluna Artigo/Inciso para escolher; a "
                                  "escolha é gravada na hora.")),
                     1);
    auto *fechar = new QPushButton(u("Fechar"));
    fechar->setObjectName(QStringLiteral("btncancelar"));
    fechar->setAutoDefault(false);
    baixo->addWidget(fechar);
    raiz->addLayout(baixo);

    connect(pesquisar, &QPushButton::clicked, this, &TFrmLicitacaoDispensa::RzBitBtn1Click);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Only the new row is used. A row outside mostrados_, such as -1 when nothing is current,
    // clears the memo.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        memo_->setPlainText(linha >= 0 && linha < int(mostrados_.size())
                                ? mostrados_[size_t(linha)].discr
                                : QString());
    });
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // preenchendo_ suppresses this while the grid is being filled or restored in code, so only
        // a user's edit writes to the database.
        if (!preenchendo_ && item->column() == colunaInciso)
            escolheInciso(item->row(), item->text());
    });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // A click on a title orders the list by that column.
        const auto chave = [coluna](const ProcessoDispensa &p) -> QVariant {
            switch (coluna) {
            case 0:
                return p.incisoTce;
            case 1:
                return p.proclic;
            case 2:
                return p.numlic;
            case 3:
                return p.datae;
            case 4:
                return p.numpro;
            case 5:
                return p.anolic;
            case 6:
                return p.modalidade;
            default:
                // Column 7 and any other index order by company.
                return p.empresa;
            }
        };
        // The order is always ascending, so clicking the same title again does not reverse it. The
        // stable sort keeps the previous order among equal keys, and pairs that cannot be compared
        // count as not less.
        std::stable_sort(mostrados_.begin(), mostrados_.end(),
                         [&](const ProcessoDispensa &a, const ProcessoDispensa &b) {
                             return QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less;
                         });
        preencheGrade();
    });
    resize(1100, 600);
}

bool TFrmLicitacaoDispensa::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits (which pick an item by its code), Backspace, Enter and the
    // clipboard keys are typed into the grid: the basis is chosen, not written.
    if (watched == grade_ && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        const bool clipboard =
            (k->modifiers() & Qt::ControlModifier) &&
            (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X);
        // Keys with empty text, such as arrows and F2, and non-printable characters fall through
        // to the grid.
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && !clipboard)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmLicitacaoDispensa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_)
        FormShow();
}

bool TFrmLicitacaoDispensa::FormShow()
{
    // Set before the connection check, so a failed load is not retried when the dialog is shown
    // again.
    aberta_ = true;
    QString erro;
    const QSqlDatabase db = conexaoAberta();
    // Returns without a message and leaves the grid empty.
    if (!db.isValid())
        return false;
    if (!listaProcessosDispensa(db, &todos_, &erro)) {
        messages().error(u("Erro ao Abrir as Licitações!\r") + erro, u("Erro"));
        return false;
    }
    // At first every loaded process is shown, in the order the query returned.
    mostrados_ = todos_;
    preencheGrade();
    return true;
}

void TFrmLicitacaoDispensa::RzBitBtn1Click()
{
    // The month comes from the item data (the two-digit code), not from the displayed name.
    FiltroProcessosDispensa f;
    f.numLicit = edtLic_->text();
    f.modalidade = cbModal_->currentText();
    f.mes = cbMes_->currentData().toString();
    f.numModalidade = edtNumMod_->text();
    mostrados_.clear();
    for (const ProcessoDispensa &p : todos_)
        if (passaFiltro(p, f))
            mostrados_.push_back(p);
    preencheGrade();
}

void TFrmLicitacaoDispensa::preencheGrade()
{
    preenchendo_ = true;
    grade_->setRowCount(int(mostrados_.size()));
    for (size_t i = 0; i < mostrados_.size(); ++i) {
        const ProcessoDispensa &p = mostrados_[i];
        const int r = int(i);
        const QStringList textos = {p.incisoTce,
                                    p.proclic,
                                    QString::number(p.numlic),
                                    p.datae.isValid() ? p.datae.toString(u("dd/MM/yyyy"))
                                                      : QString(),
                                    p.numpro,
                                    p.anolic,
                                    p.modalidade,
                                    QString::number(p.empresa)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos.at(c));
            // The stored basis is kept in UserRole for the editor to preselect. Every other column
            // is made read-only.
            if (c == colunaInciso)
                item->setData(Qt::UserRole, p.incisoTce);
            else
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grade_->setItem(r, c, item);
        }
    }
    grade_->resizeColumnsToContents();
    // Keeps the basis column at least 380 pixels wide, since the legal texts are long.
    grade_->setColumnWidth(colunaInciso, std::max(grade_->columnWidth(colunaInciso), 380));
    preenchendo_ = false;
    // Making a cell current emits currentCellChanged, which fills the memo. With no rows the memo
    // is cleared by hand.
    if (!mostrados_.empty())
        grade_->setCurrentCell(0, colunaInciso);
    else
        memo_->clear();
}

bool TFrmLicitacaoDispensa::escolheInciso(int linha, const QString &inciso)
{
    // Rejects rows outside mostrados_ and returns false.
    if (linha < 0 || linha >= int(mostrados_.size()))
        return false;
    ProcessoDispensa &p = mostrados_[size_t(linha)];
    QString erro;
    const bool ok = gravaIncisoTce(conexaoAberta(), p.numlic, inciso, &erro);
    if (ok) {
        p.incisoTce = inciso.left(70);
        for (ProcessoDispensa &t : todos_)
            if (t.numlic == p.numlic)
                t.incisoTce = p.incisoTce;
    } else {
        messages().error(u("Erro ao Gravar o Artigo/Inciso!\r") + erro, u("Erro"));
    }
    // Puts the cell back in step with p: it shows the new value after a successful write, or the
    // previous value after a failed one. The flag stops this change from triggering another write.
    preenchendo_ = true;
    if (QTableWidgetItem *item = grade_->item(linha, colunaInciso)) {
        item->setText(p.incisoTce);
        item->setData(Qt::UserRole, p.incisoTce);
    }
    preenchendo_ = false;
    return ok;
}

} // namespace tcerj
