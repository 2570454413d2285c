/*
 * The register of responsible persons. The Cadastro tab holds fields keyed in campos_ by column
 * name, and the Visualizar tab lists lista_ in a grid. The buttons sit in botoes_, keyed by object
 * name. estadoNavegacao switches between browsing and editing. "&Inserir" and "&Alterar" start an
 * edit; "&Ok" validates the form and saves it through gravaResponsavel; "Fechar" or Esc cancels
 * back to atual_. atual_ and temAtual_ hold the record on screen, and each grid row points into
 * lista_ by index, so lista_ and the grid must be rebuilt together.
 */
#include "gui/registers/TFrmCadResponsaveis.h"
#include "config/ArquivosInstalacao.h"

#include "config/Configuration.h"
#include "config/Database.h"
#include "config/FalhaBanco.h"
#include "config/Sessao.h"
#include "gui/EdicaoFormulario.h"
#include "gui/OrdenaColuna.h"
#include "gui/relations/GradeZebrada.h"
#include "gui/relations/Pesquisas.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

namespace {

// Entry fields of the Cadastro tab: column, caption, width in characters.
struct CampoTela {
    // The database column. It is also the key in campos_, the "dataField" property and the suffix
    // of the field's object name "ed" + coluna.
    const char *coluna;
    const char *rotulo;
    // The maximum length of the box. Fields whose column starts with DATA_ ignore it and use a
    // date mask instead.
    int largura;
};
// The positions matter: index 0 goes alone on the first row, 1 is the entity with its lookup, 2 to
// 4 get a row each, and every entry from 5 on goes into the "Dados Pessoais" group, three per row.
// Moving an entry moves it between sections and changes the Enter order.
const CampoTela kCampos[] = {
    {"CODIGO", "Código:", 6},
    {"EMPRESA", "Entidade:", 6},
    {"NOME", "Nome do Responsável:", 60},
    {"MATRICULA", "Nº da Matricula:", 30},
    {"CARGO", "Cargo:", 50},
    {"CPF", "CPF:", 14},
    {"RG", "RG:", 14},
    {"ORGAO_EXP", "Órgão Exp.:", 10},
    {"ENDERECO", "Endereço:", 50},
    {"NUMERO", "Número:", 4},
    {"COMPLEMENTO", "Complemento:", 50},
    {"BAIRRO", "Bairro:", 30},
    {"MUNICIPIO", "Município:", 60},
    {"ESTADO", "UF:", 2},
    {"CEP", "CEP:", 8},
    {"DDDFONE", "DDD:", 2},
    {"FONE", "Telefone:", 8},
    {"EMAIL", "E-mail:", 50},
    {"FILIACAO", "Filiação:", 40},
    {"DATA_INICIO", "Início do Mandato:", 10},
    {"DATA_FIM", "Fim do Mandato:", 10},
    {"CRC", "CRC:", 20},
    {"UF_CRC", "UF do CRC:", 2},
};

// An invalid date becomes empty text, so the masked box shows blank.
QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Text that dataMandato cannot read becomes an invalid QDate. BTNOkClick checks the raw texts with
// verificaDatasMandato before this value is ever saved.
QDate dataDoTexto(const QString &t)
{
    return dataMandato(t).value_or(QDate());
}

} // namespace

TFrmCadResponsaveis::TFrmCadResponsaveis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadResponsaveis"));
    setWindowTitle(QStringLiteral("Cadastro de Responsáveis"));

    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    // Buttons are registered in botoes_ under their object name; estadoNavegacao and botao() look
    // them up by that name. None is auto-default.
    auto novoBotao = [this](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        botoes_.insert(nome, b);
        return b;
    };
    barra->addWidget(novoBotao(QStringLiteral("BitInserir"), QStringLiteral("&Inserir")));
    barra->addWidget(novoBotao(QStringLiteral("BitAlterar"), QStringLiteral("&Alterar")));
    barra->addWidget(novoBotao(QStringLiteral("BitExcluir"), QStringLiteral("&Excluir")));
    barra->addStretch();
    raiz->addLayout(barra);

    abas_ = new QTabWidget(this);
    raiz->addWidget(abas_, 1);

    // --- Cadastro ---
    cadastro_ = new QWidget;
    auto *grade = new QGridLayout(cadastro_);
    int linha = 0, coluna = 0;
    // Puts the label in grid column coluna*2 and the box in column coluna*2+1, and wraps to the
    // next row after two fields. Callers reset coluna and advance linha to give a field its own
    // row. Each box gets the Enter-handling event filter. Returns the box.
    auto poeCampo = [&](const CampoTela &c, QWidget *extra = nullptr) {
        auto *e = new QLineEdit;
        const QString nome = QString::fromLatin1(c.coluna);
        e->setObjectName(QStringLiteral("ed") + nome);
        e->setProperty("dataField", nome);
        e->setMaxLength(c.largura);
        e->installEventFilter(this);
        campos_.insert(nome, e);
        auto *rotulo = new QLabel(QString::fromUtf8(c.rotulo));
        rotulo->setBuddy(e);
        grade->addWidget(rotulo, linha, coluna * 2);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(e);
            h->addWidget(extra, 1);
            grade->addLayout(h, linha, coluna * 2 + 1);
        } else {
            grade->addWidget(e, linha, coluna * 2 + 1);
        }
        if (++coluna == 2) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    // The code sits at row 0, column 0. poeCampo leaves coluna at 1, so the two lines below move
    // to row 1 and column 0.
    poeCampo(kCampos[0]);
    ++linha;
    coluna = 0;
    // Entity, with its search button and name.
    {
        auto *h = new QWidget;
        auto *hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        btnPesquisaEmpresa_ = new QToolButton;
        btnPesquisaEmpresa_->setObjectName(QStringLiteral("btnPesquisaEmpresa"));
        // Reached by the mouse only: Enter and typing stay in the fields.
        btnPesquisaEmpresa_->setFocusPolicy(Qt::NoFocus);
        btnPesquisaEmpresa_->setText(QStringLiteral("..."));
        btnPesquisaEmpresa_->setToolTip(QStringLiteral("Pesquisar Entidade"));
        lbEmpresa_ = new QLabel;
        lbEmpresa_->setObjectName(QStringLiteral("lbEmpresa"));
        hl->addWidget(btnPesquisaEmpresa_);
        hl->addWidget(lbEmpresa_, 1);
        // The entity box shares its cell with the lookup button and the name label.
        QLineEdit *e = poeCampo(kCampos[1], h);
        e->setValidator(nullptr);
        e->setMaximumWidth(90);
        coluna = 0;
        ++linha;
    }
    for (int i = 2; i <= 4; ++i) {
        poeCampo(kCampos[i]);
        coluna = 0;
        ++linha;
    }
    // Signature type and role.
    cbTipoRelat_ = new QComboBox;
    cbTipoRelat_->setObjectName(QStringLiteral("cbTipoRelat"));
    cbTipoRelat_->setProperty("dataField", QStringLiteral("TIPO_RELAT"));
    // The empty first item makes index 0 mean "no signature type". Inserting and deleting reset
    // the box to it.
    cbTipoRelat_->addItem(QString());
    cbTipoRelat_->addItems(tiposAssinatura());
    cbTipoRelat_->installEventFilter(this);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Assinatura")), linha, 0);
    grade->addWidget(cbTipoRelat_, linha, 1);
    ++linha;
    cbTipoResp_ = new QComboBox;
    cbTipoResp_->setObjectName(QStringLiteral("cbTipoResp"));
    cbTipoResp_->setProperty("dataField", QStringLiteral("TIPO_RESP"));
    cbTipoResp_->installEventFilter(this);
    lbAnexos_ = new QLabel;
    lbAnexos_->setObjectName(QStringLiteral("lbAnexos"));
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cbTipoResp_, 1);
        h->addWidget(lbAnexos_, 1);
        grade->addWidget(new QLabel(QStringLiteral("Tipo de Responsabilidade:")), linha, 0);
        grade->addLayout(h, linha, 1, 1, 3);
    }
    ++linha;
    auto *outros = new QGroupBox(QStringLiteral(" Dados Pessoais "));
    auto *og = new QGridLayout(outros);
    {
        int l = 0, c = 0;
        // The remaining entries, from index 5 on, go three per row inside the group box.
        for (size_t i = 5; i < std::size(kCampos); ++i) {
            const CampoTela &ct = kCampos[i];
            auto *e = new QLineEdit;
            const QString nome = QString::fromLatin1(ct.coluna);
            e->setObjectName(QStringLiteral("ed") + nome);
            e->setProperty("dataField", nome);
            if (nome.startsWith(QLatin1String("DATA_"))) {
                // The date box of the other windows: typed "01022013" reads
                // 01/02/2013.
                e->setInputMask(QStringLiteral("99/99/9999"));
                e->setMaximumWidth(110);
            } else {
                e->setMaxLength(ct.largura);
            }
            e->installEventFilter(this);
            campos_.insert(nome, e);
            auto *r = new QLabel(QString::fromUtf8(ct.rotulo));
            r->setBuddy(e);
            og->addWidget(r, l, c * 2);
            og->addWidget(e, l, c * 2 + 1);
            if (++c == 3) {
                c = 0;
                ++l;
            }
        }
    }
    grade->addWidget(outros, linha, 0, 1, 4);
    // The empty stretch row below keeps the fields at the top of the tab.
    grade->setRowStretch(linha + 1, 1);
    grade->setColumnStretch(1, 1);
    abas_->addTab(cadastro_, QStringLiteral(" Cadastro "));

    // --- Visualizar ---
    auto *visualizar = new QWidget;
    auto *vl = new QVBoxLayout(visualizar);
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:")));
    edPesquisar_ = new QLineEdit;
    edPesquisar_->setObjectName(QStringLiteral("edPesquisar"));
    pesquisa->addWidget(edPesquisar_, 1);
    vl->addLayout(pesquisa);
    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    // Five columns. The item in column 0 also carries, under Qt::UserRole, its row's index in
    // lista_.
    modelo_ = new QStandardItemModel(0, 5, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("EMP."), QStringLiteral("COD."),
                                        QStringLiteral("NOME"), QStringLiteral("TIPO RELAT."),
                                        QStringLiteral("CARGO")});
    grade_->setModel(modelo_);
    grade_->setItemDelegate(new GradeZebrada(grade_));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setColumnWidth(0, 50);
    grade_->setColumnWidth(1, 60);
    grade_->setColumnWidth(2, 360);
    grade_->setColumnWidth(3, 120);
    vl->addWidget(grade_, 1);
    lbTotal_ = new QLabel;
    lbTotal_->setObjectName(QStringLiteral("lbTotal"));
    vl->addWidget(lbTotal_);
    vl->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar")));
    abas_->addTab(visualizar, QStringLiteral(" Visualizar "));

    // --- bottom bar ---
    auto *baixo = new QHBoxLayout;
    // Each button is named "btnNavega" plus its arrow text, and passes that same text to
    // NavegaResponsavel as the direction.
    for (const char *d : {"<<", "<", ">", ">>"}) {
        auto *b =
            novoBotao(QStringLiteral("btnNavega") + QString::fromLatin1(d), QString::fromLatin1(d));
        const QString direcao = QString::fromLatin1(d);
        connect(b, &QPushButton::clicked, this, [this, direcao] { NavegaResponsavel(direcao); });
        baixo->addWidget(b);
    }
    baixo->addStretch();
    baixo->addWidget(novoBotao(QStringLiteral("BTNOk"), QStringLiteral("&Ok")));
    baixo->addWidget(novoBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar")));
    raiz->addLayout(baixo);

    connect(botoes_[QStringLiteral("BitInserir")], &QPushButton::clicked, this,
            &TFrmCadResponsaveis::BitInserirClick);
    connect(botoes_[QStringLiteral("BitAlterar")], &QPushButton::clicked, this,
            &TFrmCadResponsaveis::BitAlterarClick);
    connect(botoes_[QStringLiteral("BitExcluir")], &QPushButton::clicked, this,
            &TFrmCadResponsaveis::BitExcluirClick);
    connect(botoes_[QStringLiteral("BTNOk")], &QPushButton::clicked, this,
            &TFrmCadResponsaveis::BTNOkClick);
    connect(botoes_[QStringLiteral("btnFechar")], &QPushButton::clicked, this,
            &TFrmCadResponsaveis::btnFecharClick);
    // A new signature type rebuilds the list of roles.
    connect(cbTipoRelat_, &QComboBox::currentIndexChanged, this,
            &TFrmCadResponsaveis::tipoAssinaturaMudou);
    connect(cbTipoResp_, &QComboBox::currentTextChanged, this,
            [this](const QString &f) { lbAnexos_->setText(anexosDaFuncao(f)); });
    // Every change of the search text runs the query again.
    connect(edPesquisar_, &QLineEdit::textChanged, this,
            [this](const QString &t) { AtualizaLista(t); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { OrdenaColuna(grade_, c); });
    // The lista_ index is read from the item rather than taken from the grid row, so it still
    // holds after a sort. Double clicks are ignored while editing, and an index outside lista_ is
    // ignored too.
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const int r = modelo_->item(i.row(), 0)->data(Qt::UserRole).toInt();
        if (!editando_ && r >= 0 && r < int(lista_.size())) {
            mostraResponsavel(lista_[size_t(r)]);
            abas_->setCurrentIndex(0);
        }
    });
    // The box and the label change only when the lookup returns an entity; cancelling the lookup
    // leaves both as they were.
    connect(btnPesquisaEmpresa_, &QToolButton::clicked, this, [this] {
        // The lookup opens on the entity typed, so Enter keeps it.
        if (const auto e = TFrmPesquisaEmpresa::escolhe(
                this, campos_[QStringLiteral("EMPRESA")]->text().trimmed())) {
            campos_[QStringLiteral("EMPRESA")]->setText(e->empresa);
            lbEmpresa_->setText(e->nome);
        }
    });
    // Leaving the entity box shows its name; typing never opens the lookup.
    connect(campos_[QStringLiteral("EMPRESA")], &QLineEdit::editingFinished, this, [this] {
        // The name is looked up only while editing; in browse mode mostraResponsavel already sets
        // it.
        if (editando_)
            mostraNomeEmpresa();
    });
    // Enter goes through the fields in the order they are read.
    QList<QWidget *> ordem;
    // focusNextChild in eventFilter follows this chain. CODIGO is left out because it is always
    // disabled.
    for (const char *c : {"EMPRESA", "NOME", "MATRICULA", "CARGO"})
        ordem << campos_[QString::fromLatin1(c)];
    ordem << cbTipoRelat_ << cbTipoResp_;
    for (size_t i = 5; i < std::size(kCampos); ++i)
        ordem << campos_[QString::fromLatin1(kCampos[i].coluna)];
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
    resize(960, 600);
}

TFrmCadResponsaveis::~TFrmCadResponsaveis() = default;

QSqlDatabase TFrmCadResponsaveis::banco() const
{
    return conexaoAberta();
}

// Returns a null pointer when no button has that name.
QPushButton *TFrmCadResponsaveis::botao(const QString &nome) const
{
    return botoes_.value(nome);
}

// FormShow runs on the first show only.
void TFrmCadResponsaveis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_) {
        aberta_ = true;
        FormShow();
    }
}

// The migration runs only when the connection is valid and the table was ensured; its result is
// not checked. The parameter path is empty when the "D" folder is unknown. The method always
// returns true.
bool TFrmCadResponsaveis::FormShow()
{
    aberta_ = true;
    QString erro;
    const QSqlDatabase db = banco();
    if (db.isValid() && garanteTabelaResponsaveis(db, &erro)) {
        // Errors of the migrations do not keep the window from opening; the
        // migration is tried again next time.
        QString pastaDados = Caminho(QStringLiteral("D"));
        const QString param = pastaDados.isEmpty() ? QString() : pastaDados + arquivos::parametros;
        migraResponsaveis(db, arquivoKelm(), param);
    }
    abas_->setCurrentIndex(0);
    AtualizaLista();
    estadoNavegacao(false);
    return true;
}

// Applies the state to the whole form: CODIGO stays disabled in both modes, "&Ok" works only while
// editing, and "Fechar" reads "Cancelar" during an edit. The Visualizar tab is disabled during an
// edit, so a double click there cannot replace the form halfway through.
void TFrmCadResponsaveis::estadoNavegacao(bool edicao)
{
    editando_ = edicao;
    if (edicao)
        LiberaEdicao(cadastro_);
    else
        BloqueiaEdicao(cadastro_);
    campos_[QStringLiteral("CODIGO")]->setEnabled(false);
    for (const char *b : {"BitInserir", "BitAlterar", "BitExcluir"})
        botoes_[QString::fromLatin1(b)]->setEnabled(!edicao);
    // These two override the loop above: altering and deleting also need a record on screen, while
    // inserting needs only the browse state.
    botoes_[QStringLiteral("BitAlterar")]->setEnabled(!edicao && temAtual_);
    botoes_[QStringLiteral("BitExcluir")]->setEnabled(!edicao && temAtual_);
    for (const char *d : {"<<", "<", ">", ">>"})
        botoes_[QStringLiteral("btnNavega") + QString::fromLatin1(d)]->setEnabled(!edicao);
    botoes_[QStringLiteral("BTNOk")]->setEnabled(edicao);
    botoes_[QStringLiteral("btnFechar")]->setText(edicao ? QStringLiteral("Cancelar")
                                                         : QStringLiteral("Fechar"));
    cbTipoRelat_->setEnabled(edicao);
    cbTipoResp_->setEnabled(edicao);
    btnPesquisaEmpresa_->setEnabled(edicao);
    abas_->setTabEnabled(1, !edicao);
}

// Errors from listaResponsaveis are not reported; the grid is rebuilt from whatever lista_ holds
// afterwards. listaAberta_ marks that a load was attempted.
void TFrmCadResponsaveis::AtualizaLista(const QString &pesquisa)
{
    QString erro;
    listaResponsaveis(banco(), pesquisa, &lista_, &erro);
    listaAberta_ = true;
    modelo_->removeRows(0, modelo_->rowCount());
    for (size_t i = 0; i < lista_.size(); ++i) {
        const Responsavel &r = lista_[i];
        QList<QStandardItem *> itens;
        auto *emp = new QStandardItem(QString::number(r.empresa));
        emp->setData(int(i), Qt::UserRole);
        // The integer replaces the text, so the cell holds a number rather than a string.
        emp->setData(r.empresa, Qt::EditRole);
        auto *cod = new QStandardItem;
        cod->setData(r.codigo, Qt::EditRole);
        itens << emp << cod << new QStandardItem(r.nome) << new QStandardItem(r.tipoRelat)
              << new QStandardItem(r.cargo);
        modelo_->appendRow(itens);
    }
    lbTotal_->setText(QStringLiteral(".: %1 Registros encontrados.").arg(lista_.size()));
}

// Shows r and makes it the current record, then always returns to the browse state.
void TFrmCadResponsaveis::mostraResponsavel(const Responsavel &r)
{
    atual_ = r;
    temAtual_ = true;
    auto poe = [this](const char *c, const QString &v) {
        campos_[QString::fromLatin1(c)]->setText(v);
    };
    poe("CODIGO", QString::number(r.codigo));
    poe("EMPRESA", QString::number(r.empresa));
    poe("NOME", r.nome);
    poe("MATRICULA", r.matricula);
    poe("CARGO", r.cargo);
    poe("CPF", r.cpf);
    poe("RG", r.rg);
    poe("ORGAO_EXP", r.orgaoExp);
    poe("ENDERECO", r.endereco);
    poe("NUMERO", r.numero);
    poe("COMPLEMENTO", r.complemento);
    poe("BAIRRO", r.bairro);
    poe("MUNICIPIO", r.municipio);
    poe("ESTADO", r.estado);
    poe("CEP", r.cep);
    poe("DDDFONE", r.dddFone);
    poe("FONE", r.fone);
    poe("EMAIL", r.email);
    poe("FILIACAO", r.filiacao);
    poe("DATA_INICIO", textoData(r.dataInicio));
    poe("DATA_FIM", textoData(r.dataFim));
    poe("CRC", r.crc);
    poe("UF_CRC", r.ufCrc);
    // A signature type that is not in the box, where findText gives -1, falls back to index 0, the
    // empty item.
    cbTipoRelat_->setCurrentIndex(std::max(0, cbTipoRelat_->findText(r.tipoRelat)));
    // The role list for the type is rebuilt before the role is looked up in it.
    tipoAssinaturaMudou();
    cbTipoResp_->setCurrentIndex(cbTipoResp_->findText(r.tipoResp));
    if (cbTipoResp_->currentIndex() < 0 && !r.tipoResp.isEmpty()) {
        // A role of the older sources that the list does not offer stays as it is.
        cbTipoResp_->addItem(r.tipoResp);
        cbTipoResp_->setCurrentIndex(cbTipoResp_->count() - 1);
    }
    lbAnexos_->setText(anexosDaFuncao(cbTipoResp_->currentText()));
    mostraNomeEmpresa();
    estadoNavegacao(false);
}

// Every text is trimmed. Non-numeric code or entity text becomes 0 through toInt, and unreadable
// dates become invalid. ativo is copied from atual_; that is the default-built value after
// "&Inserir".
Responsavel TFrmCadResponsaveis::doFormulario() const
{
    Responsavel r;
    auto t = [this](const char *c) {
        return campos_.value(QString::fromLatin1(c))->text().trimmed();
    };
    r.codigo = t("CODIGO").toInt();
    r.empresa = t("EMPRESA").toInt();
    r.nome = t("NOME");
    r.matricula = t("MATRICULA");
    r.cargo = t("CARGO");
    r.cpf = t("CPF");
    r.rg = t("RG");
    r.orgaoExp = t("ORGAO_EXP");
    r.endereco = t("ENDERECO");
    r.numero = t("NUMERO");
    r.complemento = t("COMPLEMENTO");
    r.bairro = t("BAIRRO");
    r.municipio = t("MUNICIPIO");
    r.estado = t("ESTADO");
    r.cep = t("CEP");
    r.dddFone = t("DDDFONE");
    r.fone = t("FONE");
    r.email = t("EMAIL");
    r.filiacao = t("FILIACAO");
    r.dataInicio = dataDoTexto(t("DATA_INICIO"));
    r.dataFim = dataDoTexto(t("DATA_FIM"));
    r.crc = t("CRC");
    r.ufCrc = t("UF_CRC");
    r.tipoRelat = cbTipoRelat_->currentText();
    r.tipoResp = cbTipoResp_->currentText();
    r.ativo = atual_.ativo;
    return r;
}

void TFrmCadResponsaveis::tipoAssinaturaMudou()
{
    const QString anterior = cbTipoResp_->currentText();
    // With signals blocked, clearing and refilling the box sends no currentTextChanged for the
    // texts in between. The annex label is set once at the end.
    cbTipoResp_->blockSignals(true);
    cbTipoResp_->clear();
    cbTipoResp_->addItems(funcoesDoTipo(cbTipoRelat_->currentText()));
    // A role that the new list does not offer leaves the box empty.
    cbTipoResp_->setCurrentIndex(cbTipoResp_->findText(anterior));
    cbTipoResp_->blockSignals(false);
    lbAnexos_->setText(anexosDaFuncao(cbTipoResp_->currentText()));
}

// Clears the name first. Returns false for empty or non-numeric text, or for a code with no
// TABEMPRESA row; BTNOkClick relies on this as the entity's existence check.
bool TFrmCadResponsaveis::mostraNomeEmpresa()
{
    const QString empresa = campos_[QStringLiteral("EMPRESA")]->text().trimmed();
    lbEmpresa_->clear();
    if (empresa.isEmpty() || !db::isWholeNumber(empresa))
        return false;
    db::Query q(banco());
    if (!q.first(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?"),
                 {empresa.toInt()}))
        return false;
    lbEmpresa_->setText(q.text(1));
    return true;
}

// The next code is requested after the switch to editing. An error from proximoCodigoResponsavel
// is not shown.
void TFrmCadResponsaveis::BitInserirClick()
{
    for (QLineEdit *e : std::as_const(campos_))
        e->clear();
    lbEmpresa_->clear();
    cbTipoRelat_->setCurrentIndex(0);
    tipoAssinaturaMudou();
    atual_ = Responsavel{};
    novo_ = true;
    estadoNavegacao(true);
    QString erro;
    campos_[QStringLiteral("CODIGO")]->setText(
        QString::number(proximoCodigoResponsavel(banco(), &erro)));
    abas_->setCurrentIndex(0);
    campos_[QStringLiteral("EMPRESA")]->setFocus();
}

// Edits the record on screen. novo_ false makes gravaResponsavel treat it as an existing record.
void TFrmCadResponsaveis::BitAlterarClick()
{
    if (!temAtual_)
        return;
    novo_ = false;
    estadoNavegacao(true);
    abas_->setCurrentIndex(0);
    campos_[QStringLiteral("NOME")]->setFocus();
}

// After a successful delete the form is cleared and temAtual_ dropped; after a failure the record
// stays on screen. Either way the form returns to browsing and the list is reloaded with the
// current search.
void TFrmCadResponsaveis::BitExcluirClick()
{
    if (!temAtual_)
        return;
    if (!messages().question(QStringLiteral("Deseja realmente excluir o Registro?"), false))
        return;
    QString erro;
    if (excluiResponsavel(banco(), atual_.empresa, atual_.codigo, &erro)) {
        messages().information(QStringLiteral("Exclusão efetuada com Sucesso!"));
        temAtual_ = false;
        for (QLineEdit *e : std::as_const(campos_))
            e->clear();
        lbEmpresa_->clear();
        cbTipoRelat_->setCurrentIndex(0);
    } else {
        messages().error(QStringLiteral("Erro ao Excluir o Registro!"), QStringLiteral("Erro"));
    }
    estadoNavegacao(false);
    AtualizaLista(edPesquisar_->text());
}

void TFrmCadResponsaveis::focaCampo(CampoResponsavel campo)
{
    switch (campo) {
    case CampoResponsavel::Empresa:
        campos_[QStringLiteral("EMPRESA")]->setFocus();
        break;
    case CampoResponsavel::Nome:
        campos_[QStringLiteral("NOME")]->setFocus();
        break;
    case CampoResponsavel::TipoAssinatura:
        cbTipoRelat_->setFocus();
        break;
    case CampoResponsavel::Cargo:
        campos_[QStringLiteral("CARGO")]->setFocus();
        break;
    case CampoResponsavel::Cpf:
        campos_[QStringLiteral("CPF")]->setFocus();
        break;
    case CampoResponsavel::DataInicio:
        campos_[QStringLiteral("DATA_INICIO")]->setFocus();
        break;
    case CampoResponsavel::DataFim:
        campos_[QStringLiteral("DATA_FIM")]->setFocus();
        break;
    case CampoResponsavel::Nenhum:
        break;
    }
}

// The checks run in order, and each one runs only while no earlier one has failed:
// verificaResponsavel, the entity being a whole number (for example, "12a" fails), the entity
// existing, and then the mandate dates. The first message is shown and its field gets the focus.
void TFrmCadResponsaveis::BTNOkClick()
{
    if (!editando_)
        return;
    const QString empresa = campos_[QStringLiteral("EMPRESA")]->text();
    const Responsavel r = doFormulario();
    CampoResponsavel campo = CampoResponsavel::Nenhum;
    QString aviso = verificaResponsavel(empresa, r, &campo);
    if (aviso.isEmpty() && !db::isWholeNumber(empresa)) {
        aviso = QStringLiteral("Código da Empresa do Responsável precisa ser Informado!");
        campo = CampoResponsavel::Empresa;
    }
    if (aviso.isEmpty() && !mostraNomeEmpresa()) {
        aviso = QStringLiteral("Entidade %1 não cadastrada!").arg(empresa.trimmed());
        campo = CampoResponsavel::Empresa;
    }
    // A date typed wrong is said before anything is saved, never dropped.
    if (aviso.isEmpty())
        aviso = verificaDatasMandato(campos_[QStringLiteral("DATA_INICIO")]->text(),
                                     campos_[QStringLiteral("DATA_FIM")]->text(), &campo);
    if (!aviso.isEmpty()) {
        messages().information(aviso);
        focaCampo(campo);
        return;
    }
    QString erro;
    // novo_ chooses between inserting and updating.
    if (!gravaResponsavel(banco(), r, novo_, &erro)) {
        // What was typed stays for another try.
        messages().error(QStringLiteral("Erro ao Gravar o Registro!") + db::marcaDetalhe + erro,
                         QStringLiteral("Erro"));
        return;
    }
    // A saved record becomes the current one, even when the search list no longer shows it.
    atual_ = r;
    temAtual_ = true;
    estadoNavegacao(false);
    AtualizaLista(edPesquisar_->text());
}

// In browse mode this accepts the dialog. During an edit it returns to browsing and shows atual_
// again if there is one; after a cancelled insert with no earlier record, the cleared form stays.
void TFrmCadResponsaveis::btnFecharClick()
{
    if (!editando_) {
        accept();
        return;
    }
    estadoNavegacao(false);
    lbEmpresa_->clear();
    if (temAtual_)
        mostraResponsavel(atual_);
}

void TFrmCadResponsaveis::reject()
{
    // Esc cancels an edit first, as "Cancelar" does.
    if (editando_)
        btnFecharClick();
    else
        QDialog::reject();
}

// The list is loaded if it never was. The current record's position is found by code and entity,
// and the last match wins. Without a current record, every direction except ">>" lands on row 0.
// The ends are clamped: with 5 rows, ">" from index 4 stays at 4. The record is read again from
// the database before it is shown.
void TFrmCadResponsaveis::NavegaResponsavel(const QString &direcao)
{
    if (!listaAberta_)
        AtualizaLista(edPesquisar_->text());
    if (lista_.empty())
        return;
    int i = -1;
    for (size_t k = 0; k < lista_.size(); ++k) {
        if (temAtual_ && lista_[k].codigo == atual_.codigo && lista_[k].empresa == atual_.empresa)
            i = int(k);
    }
    const int n = int(lista_.size());
    if (direcao == QLatin1String("<<"))
        i = 0;
    else if (direcao == QLatin1String(">>"))
        i = n - 1;
    else if (direcao == QLatin1String("<"))
        i = i < 0 ? 0 : std::max(0, i - 1);
    else
        i = i < 0 ? 0 : std::min(n - 1, i + 1);
    QString erro;
    const auto r =
        carregaResponsavel(banco(), lista_[size_t(i)].empresa, lista_[size_t(i)].codigo, &erro);
    if (!r) {
        messages().error(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"));
        return;
    }
    mostraResponsavel(*r);
}

// Only on the Cadastro tab. Combo boxes keep their arrow keys for choosing items. A true return
// consumes the key.
bool TFrmCadResponsaveis::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and the down arrow go to the next field, the up arrow to the
    // previous one; Enter never reaches the field.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWidget *>(watched) &&
        abas_->currentIndex() == 0) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool combo = qobject_cast<QComboBox *>(watched) != nullptr;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
            (k->key() == Qt::Key_Down && !combo)) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up && !combo) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tcerj
