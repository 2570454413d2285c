/*
 * Builds the dialog for editing the send date of each expense allocation, over the table that
 * FichasDespesa owns. The grid's painter limits what can be typed, highlights date cells for rows
 * that have no date, and sends typed text to the table. Date-column text is checked by digitaData,
 * and other columns are written as typed. "Alterar Todas" applies the date box to every row,
 * "Salvar" writes to the database through confirmaEExecuta, and reject drops unsaved changes.
 */
#include "gui/relations/TfrmDateDesdis.h"

#include "config/Sessao.h"
#include "gui/relations/EdicaoGrade.h"
#include "gui/relations/GradeRelacao.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/LinhasJanela.h"
#include "relations/Entidades.h"
#include "relations/FichasDespesa.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace tcerj {

// fichas_ must exist before novaGradeRelacao below takes its table.
TfrmDateDesdis::TfrmDateDesdis(QWidget *parent) : AbreAoMostrar(parent), fichas_(new FichasDespesa)
{
    setObjectName(QStringLiteral("frmDateDesdis"));
    setWindowTitle(QStringLiteral("Fichas de Despesa"));
    resize(980, 560);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(tituloJanela(QStringLiteral("   Relação de Fichas de Despesa [Dotação "
                                                  "Orçamentária] (Referente ao arquivo "
                                                  "Dotacao.txt)"),
                                   this));

    std::tie(grade_, pintura_) = novaGradeRelacao(&fichas_->tabela(), 1, pinturaBege, this);
    // Typing in a cell is limited to up to 10 digits or slashes, which is exactly the length of
    // dd/mm/yyyy.
    pintura_->setFormatoEdicao(QRegularExpression(QStringLiteral("[0-9/]{0,10}")));
    // Only unselected cells of column 1 whose row semData reports are recoloured; selected cells
    // keep the selection colours.
    pintura_->setDestaque(
        [this](const QModelIndex &index, bool selecionada) -> std::optional<PinturaGrade::Cores> {
            if (selecionada || index.column() != 1 || !fichas_->semData(index.row()))
                return std::nullopt;
            return PinturaGrade::Cores{corCodigoFaltando, Qt::black};
        });
    // A typed date that is not one is refused with a message; the cell keeps its value.
    pintura_->setGravaTexto([this](const QModelIndex &index, const QString &texto) {
        // Columns other than 1 go straight to the table under the field of that column; the date
        // column goes through digitaData.
        if (index.column() != 1)
            return fichas_->tabela().altera(index.row(), fichas_->tabela().campoDa(index.column()),
                                            texto);
        return fichas_->digitaData(index.row(), texto);
    });
    QHeaderView *header = grade_->horizontalHeader();
    // Columns as wide as their titles and values (sized on opening); the last takes the rest.
    header->setStretchLastSection(true);
    poeComMargem(layout, grade_);

    QHBoxLayout *referencia = linhaComMargem();
    referencia->addWidget(
        new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SIGFIS"), this));
    edtData_ = new QLineEdit(this);
    edtData_->setObjectName(QStringLiteral("edtData"));
    // The mask admits only digits in the day, month and year places, with the slashes fixed.
    edtData_->setInputMask(QStringLiteral("99/99/9999"));
    edtData_->setPlaceholderText(QStringLiteral("00/00/0000"));
    edtData_->setFixedWidth(100);
    referencia->addWidget(edtData_);
    btnCalendario_ = new QToolButton(this);
    btnCalendario_->setObjectName(QStringLiteral("btnCalendario"));
    btnCalendario_->setText(QStringLiteral("..."));
    btnCalendario_->setToolTip(QStringLiteral("Escolher a data no calendário"));
    // InstantPopup opens the calendar menu on the first click instead of requiring a press on an
    // arrow.
    btnCalendario_->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnCalendario_);
    auto *calendario = new QCalendarWidget(menu);
    // The QWidgetAction places the calendar itself inside the menu.
    auto *acao = new QWidgetAction(menu);
    acao->setDefaultWidget(calendario);
    menu->addAction(acao);
    btnCalendario_->setMenu(menu);
    // The picked date is written as dd/MM/yyyy to match the box's mask, and the menu is closed
    // here so the pick ends the popup.
    connect(calendario, &QCalendarWidget::clicked, this, [this, menu](const QDate &data) {
        edtData_->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
        menu->close();
    });
    referencia->addWidget(btnCalendario_);
    referencia->addStretch(1);
    layout->addLayout(referencia);

    QHBoxLayout *botoes = linhaComMargem();
    auto *nota = new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Referência que "
                                           "deseja que a Ficha seja Exportada para o SIGFIS."),
                            this);
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #1a3363; font-weight: bold;"));
    botoes->addWidget(nota, 1);
    btnAlterarTodas_ =
        botaoJanela(QStringLiteral("Alterar Todas"), QStringLiteral("btnAlterarTodas"), this);
    btnSalvar_ = botaoJanela(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), this,
                             QStyle::SP_DialogSaveButton);
    btnVoltar_ = botaoVoltar(this);
    // Closing is asked about only while the table reports pending changes.
    perguntaAntesDeDescartar(this, [this] { return fichas_->tabela().alteracoesPendentes(); });
    botoes->addWidget(btnAlterarTodas_);
    botoes->addWidget(btnSalvar_);
    botoes->addWidget(btnVoltar_);
    layout->addLayout(botoes);

    connect(btnAlterarTodas_, &QPushButton::clicked, this, [this] { btnAlterarTodasClick(); });
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
}

// The grid is detached before fichas_, and the table it owns, are destroyed.
TfrmDateDesdis::~TfrmDateDesdis()
{
    grade_->setModel(nullptr);
}

// On a failed open, false is returned and the grid keeps no new sizing. Columns are sized to what
// was read, and column 1 is kept at least 100 pixels wide so that a full date fits while it is
// being edited.
bool TfrmDateDesdis::FormShow()
{
    aberta_ = true;
    if (!abreNaConexao([this](const QSqlDatabase &conexao, QString *erro) {
            return fichas_->abre(conexao, erro);
        }))
        return false;
    grade_->resizeColumnsToContents();
    grade_->setColumnWidth(1, std::max(grade_->columnWidth(1), 100));
    vaiParaPrimeiraLinha(grade_, 1);
    return true;
}

// A cell still being edited is committed first, so the bulk change does not get overwritten by it
// afterwards. For an unreadable date, the bulk call is made only for its warning, the focus goes
// back to the box, and false is returned.
bool TfrmDateDesdis::btnAlterarTodasClick()
{
    grade_->confirmaEdicao();
    if (!FichasDespesa::leData(edtData_->text()).isValid()) {
        fichas_->alteraTodas(edtData_->text()); // the warning
        edtData_->setFocus();
        return false;
    }
    return fichas_->alteraTodas(edtData_->text());
}

// The grid's pending edit is confirmed before fichas_ saves over the connection.
bool TfrmDateDesdis::btnSalvarClick()
{
    return confirmaEExecuta(
        grade_, [this](const QSqlDatabase &conexao) { return fichas_->salva(conexao); });
}

// Esc and "Voltar" both reach this method, so any unsaved date is dropped before the dialog
// closes.
void TfrmDateDesdis::reject()
{
    // What was not saved is dropped; the database keeps what it holds.
    fichas_->descarta();
    QDialog::reject();
}

} // namespace tcerj
