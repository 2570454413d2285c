/*
 * Sizes the columns of a QTableView to their content, with one description column taking the width
 * left over. colunasAoConteudo creates an AjusteColunas owned by the grid and sizes the columns at
 * once. After that, the helper watches the viewport's resize and show events and the model's
 * reset, layout, insert and data signals. Any number of these in one event-loop turn lead to a
 * single adjustment.
 */
#include "gui/relations/ColunasGrade.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace tcerj {

namespace {

class AjusteColunas : public QObject {
public:
    AjusteColunas(QTableView *grade, int descricao, int maximoOutras)
        : QObject(grade), grade_(grade), descricao_(descricao), maximoOutras_(maximoOutras)
    {
        grade->viewport()->installEventFilter(this);
        // Stretching the last section is turned off, so the header does not override the width
        // given to the description column.
        grade->horizontalHeader()->setStretchLastSection(false);
        ligaModelo();
    }

    void ligaModelo()
    {
        QAbstractItemModel *modelo = grade_->model();
        // A null model or one already connected is skipped, so repeated calls never duplicate the
        // connections. It is called only from the constructor.
        if (!modelo || modelo == modelo_)
            return;
        modelo_ = modelo;
        connect(modelo, &QAbstractItemModel::modelReset, this, &AjusteColunas::agenda);
        connect(modelo, &QAbstractItemModel::layoutChanged, this, &AjusteColunas::agenda);
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &AjusteColunas::agenda);
        connect(modelo, &QAbstractItemModel::dataChanged, this, &AjusteColunas::agenda);
    }

    void agenda()
    {
        // agendado_ merges bursts of signals into one ajusta, run by a zero timer once the current
        // events are done.
        if (!agendado_) {
            agendado_ = true;
            QTimer::singleShot(0, this, [this] {
                agendado_ = false;
                ajusta();
            });
        }
    }

    void ajusta()
    {
        QHeaderView *header = grade_->horizontalHeader();
        const QAbstractItemModel *modelo = grade_->model();
        if (!modelo)
            return;
        grade_->ensurePolished();
        const int colunas = modelo->columnCount();
        int outras = 0;
        for (int c = 0; c < colunas; ++c) {
            if (c == descricao_ || header->isSectionHidden(c))
                continue;
            // Each column gets at least its title's hint plus 4, and its content plus 4 capped at
            // maximoOutras_. Example: a title of 60 and content of 400 with a cap of 260 give 260;
            // a title of 300 gives 300.
            const int titulo = header->sectionSizeHint(c) + 4;
            const int largura = std::max(
                titulo,
                std::min(static_cast<QAbstractItemView *>(grade_.data())->sizeHintForColumn(c) + 4,
                         maximoOutras_));
            header->resizeSection(c, largura);
            outras += largura;
        }
        if (descricao_ >= 0 && descricao_ < colunas) {
            // The description column gets the viewport width minus the other columns, but never
            // less than its title. Example: a viewport of 900 with others at 600 gives 300. With
            // others at 880 and a title hint of 80 it gets 84, and the grid scrolls sideways.
            const int resto = grade_->viewport()->width() - outras;
            header->resizeSection(descricao_,
                                  std::max(header->sectionSizeHint(descricao_) + 4, resto));
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            agenda();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QTableView> grade_;
    QPointer<QAbstractItemModel> modelo_;
    int descricao_;
    int maximoOutras_;
    bool agendado_ = false;
};

} // namespace

void colunasAoConteudo(QTableView *grade, int descricao, int maximoOutras)
{
    auto *ajuste = new AjusteColunas(grade, descricao, maximoOutras);
    ajuste->ajusta();
}

} // namespace tcerj
