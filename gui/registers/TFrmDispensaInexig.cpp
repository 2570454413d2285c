/*
 * Keeps the register of dispensations and inexigibilities: a read-only grid lists the records, and
 * the selected one is loaded whole into a Cadastro tab plus two detail grids for items and
 * certificates. FormShow checks the tables and fills the entity list, then recarrega refills
 * lista_ and the grid and hands the chosen row to mostraLinha, which loads the full record into
 * atual_. estado switches every widget between browsing and editing. Incluir or Alterar begin an
 * edit, and Confirmar turns the form into a DispensaDigitada, validates it, then saves and
 * reloads, or focuses the problem. Lookups go through two small modal dialogs that return the
 * chosen code or type, or nothing.
 */
#include "gui/registers/TFrmDispensaInexig.h"

#include "gui/relations/ColunasGrade.h"
#include "gui/relations/GradeZebrada.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// Captions and messages hold accented text, so they are read as UTF-8.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// An invalid or null date gives an empty box. Otherwise it gives a two-digit day and month and a
// four-digit year, the same layout as the "99/99/9999" masks.
QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Entry boxes of the Cadastro page: column, caption, maximum length, input
// mask (empty: none).
struct CampoTela {
    const char *coluna;
    const char *rotulo;
    int largura;
    // When a mask is given it fixes the input length itself, and largura is not applied (see
    // novoCampo).
    const char *mascara;
};
// Only the creation of the boxes follows this order; par places them on the grid. The coluna
// strings are the keys of campos_ that every other method uses. The two "Data Public." captions
// belong to different columns.
const CampoTela kCampos[] = {
    {"CODIGO", "Código", 9, ""},
    {"NUMDISP", "Nº Disp/Inex.", 7, "9999/99"},
    {"NUM_COMISSAO", "Ato Comissão", 12, ""},
    {"DT_INICIO", "Data Dispensa", 10, "99/99/9999"},
    {"OBJETO", "Objeto", 255, ""},
    {"VALOR", "Valor Previsto", 20, ""},
    {"DT_PUBL", "Data Public.", 10, "99/99/9999"},
    {"VEIC_PUBL", "Veic. Publicação", 120, ""},
    {"NUMCONV", "Convênio", 9, ""},
    {"CPF_RESP", "CPF Responsável", 14, ""},
    {"NOME_RESP", "Nome Responsável", 100, ""},
    {"CARGO_RESP", "Cargo", 120, ""},
    {"DESCR_RESP", "Formação Profissional", 120, ""},
    {"DT_RETIF", "Dt.Ratif.Ord.", 10, "99/99/9999"},
    {"MOT_CANC", "Motivo", 255, ""},
    {"DT_PUBL_CANC", "Data Public.", 10, "99/99/9999"},
};

// Starts with no rows and one column per title. Whole rows are selected, one at a time.
QTableWidget *novaGrade(const QStringList &titulos, const QString &nome)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->setVisible(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setWordWrap(false);
    return g;
}

// A cell that was never set has no item, and it reads as an empty string.
QString celula(const QTableWidget *g, int linha, int coluna)
{
    const QTableWidgetItem *i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

// Cells of new rows have no item, so one is created on first write. An existing item is reused,
// which keeps its alignment.
void poeCelula(QTableWidget *g, int linha, int coluna, const QString &texto)
{
    auto *i = g->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        g->setItem(linha, coluna, i);
    }
    i->setText(texto);
}

// The bottom row of the lookups: "Confirmar" chooses, "Fechar" leaves.
void poeConfirmarFechar(QDialog *janela, QVBoxLayout *layout)
{
    // Confirmar accepts and Fechar rejects, so the result of exec() tells the static escolhe
    // helpers which one was pressed.
    auto *b = new QHBoxLayout;
    b->addStretch();
    auto *confirmar = new QPushButton(u("Confirmar"));
    confirmar->setObjectName(QStringLiteral("Confirmar"));
    auto *fechar = new QPushButton(u("Fechar"));
    fechar->setObjectName(QStringLiteral("Fechar"));
    b->addWidget(confirmar);
    b->addWidget(fechar);
    layout->addLayout(b);
    QObject::connect(confirmar, &QPushButton::clicked, janela, &QDialog::accept);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::reject);
}

// Text that is only spaces counts as empty. doFormulario uses this to skip blank rows, and the
// Down key uses it to decide whether to add a row.
bool linhaVazia(const QTableWidget *g, int linha)
{
    for (int c = 0; c < g->columnCount(); ++c)
        if (!celula(g, linha, c).trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

TFrmDispensaInexig::TFrmDispensaInexig(QWidget *parent) : AbreAoMostrar(parent)
{
    setObjectName(QStringLiteral("FrmDispensaInexig"));
    setWindowTitle(u("Dispensas / Inexigibilidades de Licitações (Para Entidades que não "
                     "Possuem o Sistema de Compras)"));
    // Every lookup in this class goes through these two callables: the convênio button,
    // DBEdit7Exit and the grid function keys.
    pesquisa = [this](CadastroPesquisa c) { return TFrmPesquisaCadastro::escolhe(c, this); };
    pesquisaCertidao = [this] { return TFrmPesCert::escolhe(this); };

    auto *raiz = new QVBoxLayout(this);

    grade_ =
        novaGrade({u("Código"), u("N.º Disp./Inexig."), u("Modalidade"), u("Objeto"), u("Valor")},
                  QStringLiteral("DBGrid1"));
    configuraGrade(grade_);
    // The top grid only browses; changes are made in the Cadastro tab.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setMinimumHeight(120);
    grade_->setMaximumHeight(170);
    raiz->addWidget(grade_);

    abas_ = new QTabWidget(this);
    raiz->addWidget(abas_, 1);

    // --- Cadastro ---
    cadastro_ = new QWidget;
    auto *form = new QGridLayout(cadastro_);
    // Each box filters its own key presses (see eventFilter) and is stored in campos_ under its
    // column name.
    const auto novoCampo = [this](const CampoTela &c) {
        auto *e = new QLineEdit;
        const QString coluna = QString::fromLatin1(c.coluna);
        e->setObjectName(QStringLiteral("ed") + coluna);
        if (*c.mascara)
            e->setInputMask(QString::fromLatin1(c.mascara));
        else
            e->setMaxLength(c.largura);
        e->installEventFilter(this);
        campos_.insert(coluna, e);
        return e;
    };
    for (const CampoTela &c : kCampos)
        novoCampo(c);
    const auto rotulo = [](const char *t) { return new QLabel(QString::fromUtf8(t)); };
    const auto combo = [this](const QString &nome, const QStringList &itens) {
        auto *c = new QComboBox;
        c->setObjectName(nome);
        c->addItems(itens);
        // With no item selected the index stays -1, and doFormulario passes that on as "nothing
        // chosen".
        c->setCurrentIndex(-1);
        c->installEventFilter(this);
        return c;
    };
    cbModalidade_ = combo(QStringLiteral("DBComboBox1"), modalidadesDispensa());
    cbTipoFundam_ = combo(QStringLiteral("DBComboBox2"), tiposFundamento());
    cbBaseLegal_ = combo(QStringLiteral("DBComboBox3"), basesLegais());
    // FormShow fills this one, with the entity name as text and its code as item data.
    cbEmpresa_ = combo(QStringLiteral("DBLookupComboBox1"), {});
    // Also disabled in estado, so the code can never be typed.
    campos_[QStringLiteral("CODIGO")]->setReadOnly(true);
    campos_[QStringLiteral("CPF_RESP")]->setPlaceholderText(u("somente números"));
    campos_[QStringLiteral("VALOR")]->setPlaceholderText(u("0,00"));

    // Current grid row. par puts the caption at coluna and the widget at coluna+1 across vao
    // columns. The layout has six columns, with captions at 0, 2 and 4.
    int l = 0;
    const auto par = [&](const char *texto, QWidget *w, int linha, int coluna, int vao = 1) {
        form->addWidget(rotulo(texto), linha, coluna);
        form->addWidget(w, linha, coluna + 1, 1, vao);
    };
    const auto c = [this](const char *coluna) { return campos_[QString::fromLatin1(coluna)]; };
    par("Código", c("CODIGO"), l, 0);
    par("Nº Disp/Inex.", c("NUMDISP"), l, 2);
    par("Data Dispensa", c("DT_INICIO"), l, 4);
    ++l;
    par("Modalidade", cbModalidade_, l, 0);
    par("Tipo de Fundamento", cbTipoFundam_, l, 2);
    par("Ato Comissão", c("NUM_COMISSAO"), l, 4);
    ++l;
    par("Base Legal", cbBaseLegal_, l, 0, 5);
    ++l;
    par("Objeto", c("OBJETO"), l, 0, 5);
    ++l;
    par("Valor Previsto", c("VALOR"), l, 0);
    par("Data Public.", c("DT_PUBL"), l, 2);
    par("Dt.Ratif.Ord.", c("DT_RETIF"), l, 4);
    ++l;
    par("Veic. Publicação", c("VEIC_PUBL"), l, 0, 3);
    {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c("NUMCONV"), 1);
        btnConvenio_ = new QToolButton;
        btnConvenio_->setObjectName(QStringLiteral("SpeedButton2"));
        btnConvenio_->setText(QStringLiteral("..."));
        btnConvenio_->setToolTip(u("Pesquisar Convênio"));
        h->addWidget(btnConvenio_);
        form->addWidget(rotulo("Convênio"), l, 4);
        form->addLayout(h, l, 5);
    }
    ++l;
    par("CPF Responsável", c("CPF_RESP"), l, 0);
    par("Nome Responsável", c("NOME_RESP"), l, 2, 3);
    ++l;
    par("Cargo", c("CARGO_RESP"), l, 0, 5);
    ++l;
    // The entity's whole name: a row of its own.
    par("Entidade", cbEmpresa_, l, 0, 5);
    ++l;
    par("Formação Profissional", c("DESCR_RESP"), l, 0, 5);
    ++l;
    // Whether the box is checked is the cancelled flag. Qt disables the children of a checkable
    // group box while it is unchecked, so Motivo and its date can be typed only when it is
    // checked.
    gbCancelada_ = new QGroupBox(u("       Dispensa/Inexigibilidade Cancelada  "));
    gbCancelada_->setObjectName(QStringLiteral("GroupBox1"));
    gbCancelada_->setCheckable(true);
    gbCancelada_->setChecked(false);
    {
        auto *g = new QGridLayout(gbCancelada_);
        g->addWidget(rotulo("Motivo"), 0, 0);
        g->addWidget(c("MOT_CANC"), 0, 1);
        g->addWidget(rotulo("Data Public."), 0, 2);
        g->addWidget(c("DT_PUBL_CANC"), 0, 3);
        g->setColumnStretch(1, 1);
    }
    form->addWidget(gbCancelada_, l, 0, 1, 6);
    ++l;
    // The empty last row takes the spare height, which keeps the fields at the top.
    form->setRowStretch(l, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    form->setColumnStretch(5, 1);
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(cadastro_);
    abas_->addTab(rolagem, u("Cadastro"));

    // --- Itens/Participantes and Certidões ---
    const auto paginaGrade = [this](QTableWidget *g, const QString &titulo, const QString &dica) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(g, 1);
        auto *ajuda = new QLabel(dica);
        ajuda->setWordWrap(true);
        v->addWidget(ajuda);
        g->installEventFilter(this);
        abas_->addTab(w, titulo);
    };
    gradeItens_ = novaGrade({u("Item"), u("Cód.Fornec. (F2)"), u("Cód.Produto (F3)"),
                             u("Quantidade"), u("Valor Total(R$)")},
                            QStringLiteral("DBGrid2"));
    gradeCertidoes_ =
        novaGrade({u("Cód.Fornec. (F2)"), u("Certidão"), u("Tipo (F4)"), u("Data Certidão"),
                   u("Data Validade"), u("Especificação da Certidão")},
                  QStringLiteral("DBGrid3"));
    paginaGrade(gradeItens_, u("Itens/Participantes"),
                u("F2: pesquisa o fornecedor; F3: pesquisa o produto; Insert ou seta para "
                  "baixo na última linha: nova linha; Ctrl+Delete: apaga a linha."));
    paginaGrade(gradeCertidoes_, u("Certidões"),
                u("F2: pesquisa o fornecedor; F4: escolhe o tipo da certidão; Insert ou seta "
                  "para baixo na última linha: nova linha; Ctrl+Delete: apaga a linha."));

    // --- buttons ---
    auto *barra = new QHBoxLayout;
    // autoDefault is off so that Enter never clicks a button; the line edits use Enter to move
    // focus. botoes_ lets estado reach each button by name.
    const auto novoBotao = [this, barra](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        botoes_.insert(nome, b);
        barra->addWidget(b);
        return b;
    };
    connect(novoBotao(QStringLiteral("BTNINCLUIR"), u("&Incluir")), &QPushButton::clicked, this,
            &TFrmDispensaInexig::BTNINCLUIRClick);
    connect(novoBotao(QStringLiteral("btnAlterar"), u("&Alterar")), &QPushButton::clicked, this,
            &TFrmDispensaInexig::btnAlterarClick);
    connect(novoBotao(QStringLiteral("Btnexcluir"), u("&Excluir")), &QPushButton::clicked, this,
            &TFrmDispensaInexig::BtnexcluirClick);
    barra->addStretch();
    connect(novoBotao(QStringLiteral("Confirmar"), u("&Confirmar")), &QPushButton::clicked, this,
            &TFrmDispensaInexig::ConfirmarClick);
    connect(novoBotao(QStringLiteral("Fechar"), u("Fecha&r")), &QPushButton::clicked, this,
            &TFrmDispensaInexig::FecharClick);
    raiz->addLayout(barra);

    // The first argument of the signal is the new current row. mostraLinha does nothing while an
    // edit is open.
    connect(grade_, &QTableWidget::currentCellChanged, this,
            [this](int linha) { mostraLinha(linha); });
    // A double click starts editing the row just selected, on the Cadastro tab.
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!editando_) {
            abas_->setCurrentIndex(0);
            btnAlterarClick();
        }
    });
    // Works only while editing. If the lookup is cancelled the box keeps its text, and focus goes
    // back to it either way.
    connect(btnConvenio_, &QToolButton::clicked, this, [this] {
        if (!editando_)
            return;
        if (const auto codigo = pesquisa(CadastroPesquisa::Convenios))
            campos_[QStringLiteral("NUMCONV")]->setText(*codigo);
        campos_[QStringLiteral("NUMCONV")]->setFocus();
    });
    // Leaving the convênio box checks the typed number (see DBEdit7Exit).
    connect(campos_[QStringLiteral("NUMCONV")], &QLineEdit::editingFinished, this,
            &TFrmDispensaInexig::DBEdit7Exit);
    resize(1100, 620);
}

TFrmDispensaInexig::~TFrmDispensaInexig() = default;

QSqlDatabase TFrmDispensaInexig::banco() const
{
    return conexaoAberta();
}

// Without a valid connection the form just stays in browse mode, with no message. When the tables
// cannot be ensured, the error is shown and false is returned.
bool TFrmDispensaInexig::FormShow()
{
    aberta_ = true;
    abas_->setCurrentIndex(0);
    const QSqlDatabase db = banco();
    QString erro;
    if (!db.isValid() || !garanteTabelasDispensa(db, &erro)) {
        estado(false);
        if (db.isValid())
            messages().error(u("Erro ao Abrir as Tabelas de Dispensas/Inexigibilidades!\r") + erro,
                             u("Erro"));
        return false;
    }
    std::vector<std::pair<int, QString>> entidades;
    // Entities are loaded once here and not again on recarrega.
    listaEntidadesDispensa(db, &entidades);
    cbEmpresa_->clear();
    for (const auto &[codigo, nome] : entidades)
        cbEmpresa_->addItem(nome, codigo);
    cbEmpresa_->setCurrentIndex(-1);
    // recarrega(0) ends on the first row, unless some listed record has code 0.
    recarrega(0);
    estado(false);
    return true;
}

// Signals are blocked while the grid is refilled, so currentCellChanged does not load each row in
// turn. mostraLinha is then called directly, because setCurrentCell emits nothing when the current
// cell does not change. Example: for codes 5, 8 and 12 with codigo 8, alvo is 1. With codigo 3 it
// is 0, and with an empty list it is -1, which clears the form.
void TFrmDispensaInexig::recarrega(int codigo)
{
    QString erro;
    listaDispensas(banco(), &lista_, &erro);
    grade_->blockSignals(true);
    grade_->setRowCount(int(lista_.size()));
    int alvo = lista_.empty() ? -1 : 0;
    for (size_t i = 0; i < lista_.size(); ++i) {
        const DispensaInexig &d = lista_[i];
        const int r = int(i);
        poeCelula(grade_, r, 0, QString::number(d.codigo));
        poeCelula(grade_, r, 1, d.numdisp);
        const int m = itemDoCodigo(modalidadesDispensa(), d.modalidade);
        // A known code shows its list entry minus the first five characters; an unknown one shows
        // the stored value as is.
        poeCelula(grade_, r, 2, m >= 0 ? modalidadesDispensa().at(m).mid(5) : d.modalidade);
        poeCelula(grade_, r, 3, d.objeto);
        poeCelula(grade_, r, 4, decimalExibido(d.valor, 2));
        // The item exists, because poeCelula created it just above.
        grade_->item(r, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (d.codigo == codigo)
            alvo = r;
    }
    grade_->resizeColumnsToContents();
    // Objeto is sized to its contents but capped at 520 pixels.
    grade_->setColumnWidth(3, std::min(grade_->columnWidth(3), 520));
    grade_->blockSignals(false);
    if (alvo >= 0)
        grade_->setCurrentCell(alvo, 0);
    mostraLinha(alvo);
}

// An out-of-range row, including -1, clears atual_ and the form, which also disables Alterar.
void TFrmDispensaInexig::mostraLinha(int linha)
{
    if (editando_)
        return;
    if (linha < 0 || linha >= int(lista_.size())) {
        atual_.reset();
        limpaFormulario();
        estado(false);
        return;
    }
    QString erro;
    // The record is read again from the database by its code, so items and certificates come with
    // it. If the load fails, atual_ is empty and the form is cleared.
    atual_ = carregaDispensa(banco(), lista_[size_t(linha)].codigo, &erro);
    if (atual_)
        mostraDispensa(*atual_);
    else
        limpaFormulario();
    estado(false);
}

// atual_ is left as it is; the callers reset it when they need to.
void TFrmDispensaInexig::limpaFormulario()
{
    for (QLineEdit *e : std::as_const(campos_))
        e->clear();
    for (QComboBox *c : {cbModalidade_, cbTipoFundam_, cbBaseLegal_, cbEmpresa_})
        c->setCurrentIndex(-1);
    gbCancelada_->setChecked(false);
    gradeItens_->setRowCount(0);
    gradeCertidoes_->setRowCount(0);
}

void TFrmDispensaInexig::mostraDispensa(const DispensaInexig &d)
{
    const auto poe = [this](const char *c, const QString &v) {
        campos_[QString::fromLatin1(c)]->setText(v);
    };
    poe("CODIGO", QString::number(d.codigo));
    poe("NUMDISP", d.numdisp);
    poe("NUM_COMISSAO", d.numComissao);
    poe("DT_INICIO", textoData(d.dtInicio));
    poe("OBJETO", d.objeto);
    poe("VALOR", decimalExibido(d.valor, 2));
    poe("DT_PUBL", textoData(d.dtPubl));
    poe("VEIC_PUBL", d.veicPubl);
    // numconv is optional, and an absent one leaves the box empty.
    poe("NUMCONV", d.numconv ? QString::number(*d.numconv) : QString());
    poe("CPF_RESP", d.cpfResp);
    poe("NOME_RESP", d.nomeResp);
    poe("CARGO_RESP", d.cargoResp);
    poe("DESCR_RESP", d.descrResp);
    poe("DT_RETIF", textoData(d.dtRetif));
    poe("MOT_CANC", d.motCanc);
    poe("DT_PUBL_CANC", textoData(d.dtPublCanc));
    // The stored values are cut: the lists are positioned by their codes.
    cbModalidade_->setCurrentIndex(itemDoCodigo(modalidadesDispensa(), d.modalidade));
    cbTipoFundam_->setCurrentIndex(itemDoCodigo(tiposFundamento(), d.tipoFundam));
    // balseLegal is the member name as it is declared.
    cbBaseLegal_->setCurrentIndex(itemDoCodigo(basesLegais(), d.balseLegal));
    // With no entity, or a code missing from the combo, nothing is selected (findData gives -1).
    cbEmpresa_->setCurrentIndex(d.empresa ? cbEmpresa_->findData(*d.empresa) : -1);
    gbCancelada_->setChecked(d.cancelado);

    // The row counts follow the record. Rows that remain keep their items, and poeCelula
    // overwrites their text.
    gradeItens_->setRowCount(int(d.itens.size()));
    for (size_t i = 0; i < d.itens.size(); ++i) {
        const ItemDispensa &it = d.itens[i];
        const int r = int(i);
        poeCelula(gradeItens_, r, 0, QString::number(it.item));
        poeCelula(gradeItens_, r, 1, QString::number(it.codif));
        poeCelula(gradeItens_, r, 2, it.cadpro);
        poeCelula(gradeItens_, r, 3, decimalExibido(it.quant, 0));
        poeCelula(gradeItens_, r, 4, decimalExibido(it.valorTotal, 2));
    }
    gradeCertidoes_->setRowCount(int(d.certidoes.size()));
    for (size_t i = 0; i < d.certidoes.size(); ++i) {
        const CertidaoDispensa &c = d.certidoes[i];
        const int r = int(i);
        poeCelula(gradeCertidoes_, r, 0, QString::number(c.codif));
        poeCelula(gradeCertidoes_, r, 1, c.ncert);
        poeCelula(gradeCertidoes_, r, 2, c.tipo);
        poeCelula(gradeCertidoes_, r, 3, textoData(c.dtCert));
        poeCelula(gradeCertidoes_, r, 4, textoData(c.dtVali));
        poeCelula(gradeCertidoes_, r, 5, c.especif);
    }
    for (QTableWidget *g : {gradeItens_, gradeCertidoes_}) {
        g->resizeColumnsToContents();
    }
}

// The single place where edit mode is switched. Alterar also needs a loaded record. Excluir stays
// enabled without one and warns instead. Fechar turns into Cancelar, and the detail grids are
// editable only while editing.
void TFrmDispensaInexig::estado(bool edicao)
{
    editando_ = edicao;
    cadastro_->setEnabled(edicao);
    campos_[QStringLiteral("CODIGO")]->setEnabled(false);
    botoes_[QStringLiteral("BTNINCLUIR")]->setEnabled(!edicao);
    botoes_[QStringLiteral("btnAlterar")]->setEnabled(!edicao && atual_.has_value());
    botoes_[QStringLiteral("Btnexcluir")]->setEnabled(!edicao);
    botoes_[QStringLiteral("Confirmar")]->setEnabled(edicao);
    botoes_[QStringLiteral("Fechar")]->setText(edicao ? u("Cancela&r") : u("Fecha&r"));
    grade_->setEnabled(!edicao);
    const auto gatilhos =
        edicao ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers;
    gradeItens_->setEditTriggers(gatilhos);
    gradeCertidoes_->setEditTriggers(gatilhos);
}

// atual_ is reset so that doFormulario carries no numFundam and Cancelar goes back to the first
// row. Código shows 0 until the record is saved.
void TFrmDispensaInexig::BTNINCLUIRClick()
{
    if (editando_)
        return;
    novo_ = true;
    atual_.reset();
    limpaFormulario();
    campos_[QStringLiteral("CODIGO")]->setText(QStringLiteral("0"));
    estado(true);
    abas_->setCurrentIndex(0);
    campos_[QStringLiteral("NUMDISP")]->setFocus();
}

void TFrmDispensaInexig::btnAlterarClick()
{
    if (editando_ || !atual_)
        return;
    novo_ = false;
    // Shows the stored record again before editing begins.
    mostraDispensa(*atual_);
    estado(true);
    abas_->setCurrentIndex(0);
    campos_[QStringLiteral("NUMDISP")]->setFocus();
}

void TFrmDispensaInexig::BtnexcluirClick()
{
    if (editando_)
        return;
    if (!atual_) {
        messages().warning(u("Não existem registros para excluir!"));
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!messages().question(u("Deseja realmente excluir o Registro?"), false))
        return;
    QString erro;
    if (!excluiDispensa(banco(), atual_->codigo, &erro)) {
        messages().error(u("Erro ao Excluir o Registro!\r") + erro, u("Erro"));
        return;
    }
    messages().information(u("Registro Excluído com Sucesso!"), u("OK"));
    atual_.reset();
    // After a delete the grid goes back to the first row.
    recarrega(0);
}

// Passes the typed text as it is; only NUM_COMISSAO is trimmed. The combos give their index, -1
// when none is chosen, and verificaDispensa does the checks. Detail rows are sent as cell text in
// column order, and blank rows are left out.
DispensaDigitada TFrmDispensaInexig::doFormulario() const
{
    DispensaDigitada d;
    const auto t = [this](const char *c) { return campos_.value(QString::fromLatin1(c))->text(); };
    d.numdisp = t("NUMDISP");
    d.modalidade = cbModalidade_->currentIndex();
    d.tipoFundam = cbTipoFundam_->currentIndex();
    d.baseLegal = cbBaseLegal_->currentIndex();
    d.numComissao = t("NUM_COMISSAO").trimmed();
    d.dtInicio = t("DT_INICIO");
    d.objeto = t("OBJETO");
    d.valor = t("VALOR");
    d.dtPubl = t("DT_PUBL");
    d.veicPubl = t("VEIC_PUBL");
    d.numconv = t("NUMCONV");
    d.cpfResp = t("CPF_RESP");
    d.nomeResp = t("NOME_RESP");
    d.cargoResp = t("CARGO_RESP");
    d.descrResp = t("DESCR_RESP");
    d.cancelado = gbCancelada_->isChecked();
    d.motCanc = t("MOT_CANC");
    d.dtPublCanc = t("DT_PUBL_CANC");
    d.dtRetif = t("DT_RETIF");
    if (cbEmpresa_->currentIndex() >= 0)
        d.empresa = cbEmpresa_->currentData().toInt();
    // An Alterar keeps the numFundam of the stored record; an Incluir leaves it unset.
    if (atual_ && !novo_)
        d.numFundam = atual_->numFundam;
    for (int r = 0; r < gradeItens_->rowCount(); ++r)
        if (!linhaVazia(gradeItens_, r))
            d.itens.push_back({celula(gradeItens_, r, 0), celula(gradeItens_, r, 1),
                               celula(gradeItens_, r, 2), celula(gradeItens_, r, 3),
                               celula(gradeItens_, r, 4)});
    for (int r = 0; r < gradeCertidoes_->rowCount(); ++r)
        if (!linhaVazia(gradeCertidoes_, r))
            d.certidoes.push_back({celula(gradeCertidoes_, r, 0), celula(gradeCertidoes_, r, 1),
                                   celula(gradeCertidoes_, r, 2), celula(gradeCertidoes_, r, 3),
                                   celula(gradeCertidoes_, r, 4), celula(gradeCertidoes_, r, 5)});
    return d;
}

// A field with no entry in alvos leaves alvo null, so the Cadastro tab is shown and nothing gets
// focus.
void TFrmDispensaInexig::focaProblema(const ProblemaDispensa &p)
{
    using C = CampoDispensa;
    const auto caixa = [this](const char *coluna) {
        return campos_.value(QString::fromLatin1(coluna));
    };
    // Where each checked field is typed.
    const std::pair<C, QWidget *> alvos[] = {
        {C::Numero, caixa("NUMDISP")},
        {C::Modalidade, cbModalidade_},
        {C::TipoFundamento, cbTipoFundam_},
        {C::BaseLegal, cbBaseLegal_},
        {C::Objeto, caixa("OBJETO")},
        {C::Valor, caixa("VALOR")},
        {C::DataDispensa, caixa("DT_INICIO")},
        {C::DataPublicacao, caixa("DT_PUBL")},
        {C::DataRatificacao, caixa("DT_RETIF")},
        {C::DataPublicacaoCancelamento, caixa("DT_PUBL_CANC")},
        {C::CpfResponsavel, caixa("CPF_RESP")},
        {C::Convenio, caixa("NUMCONV")},
        {C::Entidade, cbEmpresa_},
        {C::Itens, gradeItens_},
        {C::Certidoes, gradeCertidoes_},
    };
    QWidget *alvo = nullptr;
    for (const auto &[campo, widget] : alvos)
        if (campo == p.campo)
            alvo = widget;
    // The tab indexes follow the order in which the constructor adds the tabs.
    const int pagina = alvo == gradeItens_ ? 1 : alvo == gradeCertidoes_ ? 2 : 0;
    abas_->setCurrentIndex(pagina);
    // For grid problems p.linha selects the row at fault; a negative value leaves the selection as
    // it is.
    if (auto *g = qobject_cast<QTableWidget *>(alvo); g && p.linha >= 0)
        g->setCurrentCell(p.linha, 0);
    if (alvo)
        alvo->setFocus();
}

bool TFrmDispensaInexig::ConfirmarClick()
{
    if (!editando_)
        return false;
    // A cell being typed in keeps its text.
    for (QTableWidget *g : {gradeItens_, gradeCertidoes_})
        if (QWidget *editor = g->indexWidget(g->currentIndex()))
            QMetaObject::invokeMethod(g, "commitData", Q_ARG(QWidget *, editor));
    const VerificacaoDispensa v = verificaDispensa(doFormulario());
    // On a problem nothing is written and the edit stays open.
    if (v.problema) {
        messages().warning(v.problema->mensagem);
        focaProblema(*v.problema);
        return false;
    }
    DispensaInexig d = v.dispensa;
    // When altering, the code of the loaded record is kept. recarrega(d.codigo) then selects the
    // saved row if d's code is in the list.
    if (!novo_ && atual_)
        d.codigo = atual_->codigo;
    QString erro;
    if (!gravaDispensa(banco(), d, novo_, &erro)) {
        messages().error(u("Erro ao Gravar os Dados!\r") + erro, u("Erro"));
        return false;
    }
    // Cleared before recarrega, because mostraLinha does nothing while editing_ is true.
    editando_ = false;
    novo_ = false;
    recarrega(d.codigo);
    estado(false);
    return true;
}

// While browsing it closes the dialog. While editing it drops the typed changes, reloads from the
// database and goes back to atual_'s row, or to the first row after an Incluir, since that reset
// atual_.
void TFrmDispensaInexig::FecharClick()
{
    if (!editando_) {
        QDialog::reject();
        return;
    }
    editando_ = false;
    novo_ = false;
    recarrega(atual_ ? atual_->codigo : 0);
    estado(false);
}

// The first Esc during an edit cancels it and leaves the dialog open; the next Esc closes it.
void TFrmDispensaInexig::reject()
{
    // Esc cancels an edit first, as "Cancelar" does.
    FecharClick();
}

// The lookup opens only when a non-empty typed number is not found. If it is cancelled, the typed
// number stays.
void TFrmDispensaInexig::DBEdit7Exit()
{
    if (!editando_)
        return;
    QLineEdit *e = campos_[QStringLiteral("NUMCONV")];
    const QString valor = e->text().trimmed();
    if (valor.isEmpty() || convenioExiste(banco(), valor))
        return;
    if (const auto codigo = pesquisa(CadastroPesquisa::Convenios))
        e->setText(*codigo);
}

// Item numbers come from the row position: adding a third row writes "3". Focus goes to the
// supplier column in Itens and to the first column in Certidões.
void TFrmDispensaInexig::novaLinhaDetalhe(QTableWidget *g)
{
    const int r = g->rowCount();
    g->insertRow(r);
    if (g == gradeItens_)
        poeCelula(g, r, 0, QString::number(r + 1));
    g->setCurrentCell(r, g == gradeItens_ ? 1 : 0);
}

// An empty grid first gets a row so that the result has a place to go. The row falls back to 0
// when none is current. F3 does nothing in Certidões and F4 does nothing in Itens.
void TFrmDispensaInexig::teclaGrade(QTableWidget *g, int tecla)
{
    // The function keys work only while a purchase is being edited.
    if (!editando_)
        return;
    if (g->rowCount() == 0)
        novaLinhaDetalhe(g);
    const int r = std::max(0, g->currentRow());
    if (g == gradeItens_ && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
        const bool fornecedor = tecla == Qt::Key_F2;
        if (const auto codigo =
                pesquisa(fornecedor ? CadastroPesquisa::Fornecedores : CadastroPesquisa::Produtos))
            poeCelula(g, r, fornecedor ? 1 : 2, *codigo);
    } else if (g == gradeCertidoes_ && tecla == Qt::Key_F2) {
        if (const auto codigo = pesquisa(CadastroPesquisa::Fornecedores))
            poeCelula(g, r, 0, *codigo);
    } else if (g == gradeCertidoes_ && tecla == Qt::Key_F4) {
        if (const auto tipo = pesquisaCertidao())
            poeCelula(g, r, 2, *tipo);
    }
}

// For the grids, F2 to F4 are always consumed, even while browsing. Insert is consumed only while
// editing. Down on a filled last row adds a row, and Ctrl+Delete removes the current one.
bool TFrmDispensaInexig::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (auto *g = qobject_cast<QTableWidget *>(watched)) {
        switch (k->key()) {
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F4:
            teclaGrade(g, k->key());
            return true;
        case Qt::Key_Insert:
            if (editando_)
                novaLinhaDetalhe(g);
            return editando_;
        case Qt::Key_Down:
            if (editando_ && g->currentRow() == g->rowCount() - 1 &&
                !linhaVazia(g, g->currentRow())) {
                novaLinhaDetalhe(g);
                return true;
            }
            break;
        case Qt::Key_Delete:
            if (editando_ && (k->modifiers() & Qt::ControlModifier) && g->currentRow() >= 0) {
                g->removeRow(g->currentRow());
                return true;
            }
            break;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Enter or Down arrow moves to the next box, Up arrow to the previous.
    const bool combo = qobject_cast<QComboBox *>(watched) != nullptr;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        (!combo && k->key() == Qt::Key_Down)) {
        focusNextChild();
        return true;
    }
    if (!combo && k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- lookups ------------------------------------------------------------------

TFrmPesquisaCadastro::TFrmPesquisaCadastro(CadastroPesquisa cadastro, QWidget *parent)
    : QDialog(parent), cadastro_(cadastro)
{
    // Only the object name and title depend on the register; the columns come from
    // colunasPesquisa.
    switch (cadastro) {
    case CadastroPesquisa::Fornecedores:
        setObjectName(QStringLiteral("FrmPesFornec"));
        setWindowTitle(u("Pesquisa de Fornecedores"));
        break;
    case CadastroPesquisa::Produtos:
        setObjectName(QStringLiteral("FrmPesprod"));
        setWindowTitle(u("Consulta Produtos"));
        break;
    case CadastroPesquisa::Convenios:
        setObjectName(QStringLiteral("FrmPesConv"));
        setWindowTitle(u("Consulta Convênios"));
        break;
    }
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(u("Digite para Pesquisar")));
    pes_ = new QLineEdit;
    pes_->setObjectName(QStringLiteral("PES"));
    h->addWidget(pes_, 1);
    v->addLayout(h);
    grade_ = novaGrade(colunasPesquisa(cadastro), QStringLiteral("DBGrid1"));
    configuraGrade(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The code and the unit whole, the description taking what is left.
    colunasAoConteudo(grade_, 1);
    v->addWidget(grade_, 1);
    poeConfirmarFechar(this, v);
    // A double click on a row chooses it, as Confirmar does.
    connect(grade_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // The search runs again on every change to the text.
    connect(pes_, &QLineEdit::textChanged, this, &TFrmPesquisaCadastro::pesquisa);
    resize(720, 460);
}

// The first search waits for the first show and uses the box's current text; later shows do not
// repeat it.
void TFrmPesquisaCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_) {
        aberta_ = true;
        pesquisa(pes_->text());
        pes_->setFocus();
    }
}

// Only the first three columns are filled, and value() gives an empty string for shorter rows. The
// first row is selected so that Confirmar works without a click.
void TFrmPesquisaCadastro::pesquisa(const QString &texto)
{
    std::vector<QStringList> linhas;
    QString erro;
    pesquisaCadastro(conexaoAberta(), cadastro_, texto, &linhas, &erro);
    grade_->setRowCount(int(linhas.size()));
    for (size_t i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < 3; ++c)
            poeCelula(grade_, int(i), c, linhas[i].value(c));
    if (!linhas.empty())
        grade_->setCurrentCell(0, 0);
}

// The code is in column 0; with no row selected there is no choice.
std::optional<QString> TFrmPesquisaCadastro::escolhido() const
{
    const int r = grade_->currentRow();
    if (r < 0)
        return std::nullopt;
    return celula(grade_, r, 0);
}

// A modal dialog on the stack. Fechar, Esc or an accept with no row selected all give nullopt.
std::optional<QString> TFrmPesquisaCadastro::escolhe(CadastroPesquisa cadastro, QWidget *parent)
{
    TFrmPesquisaCadastro f(cadastro, parent);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.escolhido();
}

TFrmPesCert::TFrmPesCert(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesCert"));
    setWindowTitle(u("Opções de Certidão"));
    auto *v = new QVBoxLayout(this);
    lista_ = new QComboBox;
    lista_->setObjectName(QStringLiteral("ComboBox1"));
    lista_->addItems(tiposCertidao());
    v->addWidget(lista_);
    poeConfirmarFechar(this, v);
    resize(380, 110);
}

// addItems selects the first type when there are any, so the index is -1 only with an empty list.
// That case, like a cancel, gives nullopt.
std::optional<QString> TFrmPesCert::escolhe(QWidget *parent)
{
    TFrmPesCert f(parent);
    if (f.exec() != QDialog::Accepted || f.lista_->currentIndex() < 0)
        return std::nullopt;
    return f.lista_->currentText();
}

} // namespace tcerj
