/*
 * Builds a dialog that shows a Comparacao of the SIGFIS files between two folders. The top grid
 * has one row per file with its counts, and the rows of files that differ are coloured. Choosing a
 * file calls mostraArquivo, which lists that file's altered, new and removed records in
 * diferencas_. Choosing a record calls mostraRegistro, which splits it into fields with the file's
 * layout. arquivo_ and the Diferenca pointers point into comparacao_, which the dialog owns and
 * never changes. "Imprimir" lays the comparison text out as a report.
 */
#include "gui/sigfis/JanelaComparacao.h"

#include "gui/VisualizadorRelatorio.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "util/report/ListaTexto.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tcerj::sigfis {

namespace {

QTableWidget *grade(const QString &nome, const QStringList &titulos, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(titulos.size()), parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(false);
    // Rows are as tall as the font plus 6 pixels.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Every cell is also centred vertically, whatever the horizontal alignment asked for.
QTableWidgetItem *item(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *i = new QTableWidgetItem(texto);
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return i;
}

QTableWidgetItem *numero(qint64 n)
{
    return item(QString::number(n), Qt::AlignRight);
}

// The text of a field in a whole record, without the blanks that pad it.
QString trecho(const QString &registro, int posicao, int largura)
{
    QString t = registro.mid(posicao - 1, largura);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

} // namespace

QColor JanelaComparacao::corAlterado()
{
    return QColor(255, 236, 139);
}

// The comparison is moved in, and all the pointers taken later point into this copy.
JanelaComparacao::JanelaComparacao(Comparacao comparacao, QWidget *parent)
    : QDialog(parent), comparacao_(std::move(comparacao))
{
    setObjectName(QStringLiteral("TFComparacao"));
    setWindowTitle(QStringLiteral("Comparação com a cópia enviada"));

    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setWordWrap(true);
    lblResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblResumo->setText(QStringLiteral("Antes: %1\nDepois: %2\n%3")
                           .arg(QDir::toNativeSeparators(comparacao_.antes()),
                                QDir::toNativeSeparators(comparacao_.depois()),
                                comparacao_.conclusao()));

    gradeArquivos =
        grade(QStringLiteral("gradeArquivos"),
              {QStringLiteral("Arquivo"), QStringLiteral("Antes"), QStringLiteral("Depois"),
               QStringLiteral("Iguais"), QStringLiteral("Novos"), QStringLiteral("Removidos"),
               QStringLiteral("Alterados"), QStringLiteral("Casamento")},
              this);
    gradeRegistros = grade(QStringLiteral("gradeRegistros"),
                           {QStringLiteral("Situação"), QStringLiteral("Linha antes"),
                            QStringLiteral("Linha depois"), QStringLiteral("Chave")},
                           this);
    gradeCampos = grade(QStringLiteral("gradeCampos"),
                        {QStringLiteral("Posição"), QStringLiteral("Campo"),
                         QStringLiteral("Antes"), QStringLiteral("Depois")},
                        this);
    // The values as the file holds them, column under column.
    gradeCampos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Alternating colours are turned off so that the only coloured rows are the changed fields.
    gradeCampos->setAlternatingRowColors(false);
    // Position and name as wide as they need; before and after share the rest.
    for (int c : {2, 3})
        gradeCampos->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    // Word wrap is off so that long values stay on one line instead of making rows taller.
    gradeCampos->setWordWrap(false);

    const auto &arquivos = comparacao_.arquivos();
    gradeArquivos->setRowCount(int(arquivos.size()));
    for (int r = 0; r < int(arquivos.size()); ++r) {
        const ComparacaoArquivo &a = arquivos[size_t(r)];
        gradeArquivos->setItem(r, 0, item(a.arquivo));
        const qint64 n[] = {a.antes, a.depois, a.iguais, a.novos, a.removidos, a.alterados};
        for (int c = 0; c < 6; ++c)
            gradeArquivos->setItem(r, c + 1, numero(n[c]));
        gradeArquivos->setItem(
            r, 7,
            item(a.semChave() ? QStringLiteral("sem chave") : a.chave.join(QStringLiteral(", "))));
        // For a file that differs, columns 0 to 6 are coloured; the key column stays plain.
        if (!a.igual())
            for (int c = 0; c < 7; ++c)
                gradeArquivos->item(r, c)->setBackground(corAlterado());
    }
    // currentCellChanged passes the new row first; the lambda takes only that row.
    connect(gradeArquivos, &QTableWidget::currentCellChanged, this,
            [this](int linha) { mostraArquivo(linha); });
    connect(gradeRegistros, &QTableWidget::currentCellChanged, this,
            [this](int linha) { mostraRegistro(linha); });

    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnImprimir, btnFechar})
        b->setMinimumSize(120, 30);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *baixo = new QSplitter(Qt::Horizontal, this);
    baixo->addWidget(gradeRegistros);
    baixo->addWidget(gradeCampos);
    // Below, the records take 2 parts to the fields' 5; above, the files take 2 parts to 3 for the
    // lower pane.
    baixo->setStretchFactor(0, 2);
    baixo->setStretchFactor(1, 5);
    auto *meio = new QSplitter(Qt::Vertical, this);
    meio->addWidget(gradeArquivos);
    meio->addWidget(baixo);
    meio->setStretchFactor(0, 2);
    meio->setStretchFactor(1, 3);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblResumo);
    v->addWidget(meio, 1);
    v->addLayout(botoes);
    resize(1180, 620);

    // The first file that differs is shown first.
    int primeiro = arquivos.empty() ? -1 : 0;
    for (int r = 0; r < int(arquivos.size()); ++r)
        if (!arquivos[size_t(r)].igual()) {
            primeiro = r;
            break;
        }
    // Since the signal is already connected, setting the cell fills the record grid through
    // mostraArquivo. With no files, every grid stays empty.
    if (primeiro >= 0)
        gradeArquivos->setCurrentCell(primeiro, 0);
}

// Lists the altered records first, then the new ones, then the removed ones. A row out of range
// clears arquivo_, so every grid ends up empty.
void JanelaComparacao::mostraArquivo(int linha)
{
    diferencas_.clear();
    arquivo_ = linha >= 0 && linha < int(comparacao_.arquivos().size())
                   ? &comparacao_.arquivos()[size_t(linha)]
                   : nullptr;
    if (arquivo_) {
        for (const RegistroAlterado &r : arquivo_->listaAlterados)
            diferencas_.push_back({&r, nullptr, false});
        for (const RegistroUnico &r : arquivo_->listaNovos)
            diferencas_.push_back({nullptr, &r, true});
        for (const RegistroUnico &r : arquivo_->listaRemovidos)
            diferencas_.push_back({nullptr, &r, false});
    }
    // The row count is set to zero first, so no items from the previous file remain.
    gradeRegistros->setRowCount(0);
    gradeRegistros->setRowCount(int(diferencas_.size()));
    for (int r = 0; r < int(diferencas_.size()); ++r) {
        const Diferenca &d = diferencas_[size_t(r)];
        const QString linhaTexto =
            QString::number(d.alterado ? d.alterado->linhaAntes : d.unico->linha);
        if (d.alterado) {
            gradeRegistros->setItem(r, 0, item(QStringLiteral("alterado")));
            gradeRegistros->setItem(r, 1, numero(d.alterado->linhaAntes));
            gradeRegistros->setItem(r, 2, numero(d.alterado->linhaDepois));
            gradeRegistros->setItem(r, 3, item(d.alterado->chave));
        } else {
            gradeRegistros->setItem(
                r, 0, item(d.novo ? QStringLiteral("novo") : QStringLiteral("removido")));
            // A new record has a line only in the "after" file and goes under column 2; a removed
            // record goes under column 1.
            gradeRegistros->setItem(r, d.novo ? 2 : 1, item(linhaTexto, Qt::AlignRight));
            gradeRegistros->setItem(r, 3, item(d.unico->chave));
        }
    }
    // Selecting row 0 fills the fields through the signal; with no differences, the call with -1
    // empties the field grid directly.
    if (!diferencas_.empty())
        gradeRegistros->setCurrentCell(0, 0);
    else
        mostraRegistro(-1);
}

// Shows nothing when no file is chosen, the row is out of range, or the file's description has no
// layout.
void JanelaComparacao::mostraRegistro(int linha)
{
    gradeCampos->setRowCount(0);
    if (!arquivo_ || linha < 0 || linha >= int(diferencas_.size()))
        return;
    const ArquivoSigfis *a = Arquivos().busca(arquivo_->arquivo);
    if (!a || !a->layout)
        return;
    const Layout &layout = a->layout();
    const Diferenca &d = diferencas_[size_t(linha)];
    QString antes;
    QString depois;
    QSet<int> alterados;
    std::vector<CampoAlterado> alem;
    // Altered fields are keyed by start position. Those starting beyond layout.comprimento have no
    // layout field, so they are kept in alem and added after the layout rows with their own names
    // and values.
    if (d.alterado) {
        antes = d.alterado->antes;
        depois = d.alterado->depois;
        for (const CampoAlterado &c : d.alterado->campos) {
            alterados.insert(c.posicao);
            if (c.posicao > layout.comprimento)
                alem.push_back(c);
        }
    } else {
        (d.novo ? depois : antes) = d.unico->registro;
    }
    gradeCampos->setRowCount(int(layout.campos.size() + alem.size()));
    int r = 0;
    // The position column shows the first and last column of the field; for example, posicao 5 and
    // largura 3 give "5-7". A row is coloured and bold when an altered field starts at that
    // position.
    const auto linhaCampo = [&](int posicao, int largura, const QString &nome, const QString &va,
                                const QString &vd) {
        gradeCampos->setItem(
            r, 0,
            item(QStringLiteral("%1-%2").arg(posicao).arg(posicao + largura - 1), Qt::AlignRight));
        gradeCampos->setItem(r, 1, item(nome));
        gradeCampos->setItem(r, 2, item(va));
        gradeCampos->setItem(r, 3, item(vd));
        if (alterados.contains(posicao)) {
            for (int c = 0; c < 4; ++c) {
                QTableWidgetItem *i = gradeCampos->item(r, c);
                i->setBackground(corAlterado());
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
        }
        ++r;
    };
    for (const Campo &c : layout.campos)
        linhaCampo(c.posicao, c.largura, NomeCampo(c),
                   antes.isNull() ? QString() : trecho(antes, c.posicao, c.largura),
                   depois.isNull() ? QString() : trecho(depois, c.posicao, c.largura));
    for (const CampoAlterado &c : alem)
        linhaCampo(c.posicao, c.largura, c.campo, c.antes, c.depois);
}

// The report text is the comparison table, then the conclusion, then the details, which are added
// only when they are not empty.
report::Report JanelaComparacao::relatorio() const
{
    QString texto =
        comparacao_.tabela() + QLatin1Char('\n') + comparacao_.conclusao() + QLatin1Char('\n');
    const QString detalhes = comparacao_.detalhes();
    if (!detalhes.isEmpty())
        texto += QLatin1Char('\n') + detalhes;
    return report::ListaTexto(QStringLiteral("COMPARAÇÃO DOS ARQUIVOS DO SIGFIS"),
                              QStringLiteral("Antes: %1  —  Depois: %2")
                                  .arg(QDir::toNativeSeparators(comparacao_.antes()),
                                       QDir::toNativeSeparators(comparacao_.depois())),
                              QString(), texto);
}

// When visualizaRelatorio is set, it receives the laid-out document instead of the built-in
// viewer. Otherwise a modal viewer opens, starting in the "after" folder.
void JanelaComparacao::btnImprimirClick()
{
    const report::Document documento = report::layOut(relatorio());
    if (visualizaRelatorio) {
        visualizaRelatorio(documento, this);
        return;
    }
    VisualizadorRelatorio visualizador(documento, this);
    visualizador.pastaInicial = comparacao_.depois();
    visualizador.exec();
}

} // namespace tcerj::sigfis
