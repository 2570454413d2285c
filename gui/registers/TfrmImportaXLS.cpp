/*
 * Drives the import of the code lists from a workbook and reports what the import changed. On the
 * first show, FormShow fills the workbook path and the read-only output folder from configured
 * folders. btnGerarClick reads the lists' codes, runs importaPlanilha with progress callbacks,
 * reads the codes again, compares the two and counts the relationships left pointing at removed
 * codes. antes_, depois_ and mudancas_ hold that state; mostraMudancas draws it into a panel that
 * stays hidden until the first successful import. Each panel button opens a filtered relationship
 * window, after which the counts are redone and redrawn.
 */
#include "gui/registers/TfrmImportaXLS.h"

#include "config/Configuration.h"
#include "config/Sessao.h"
#include "gui/DialogoArquivo.h"
#include "gui/relations/TFFonte.h"
#include "gui/relations/TFM9.h"
#include "gui/relations/TFPlanoContas.h"
#include "registers/ImportaPlanilha.h"
#include "relations/Entidades.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

TfrmImportaXLS::TfrmImportaXLS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportaXLS"));
    setWindowTitle(QStringLiteral("Importador XLS para XML"));
    auto *raiz = new QVBoxLayout(this);

    auto *grupoArquivo = new QGroupBox(QStringLiteral("Selecione o Arquivo XLS"));
    auto *ga = new QHBoxLayout(grupoArquivo);
    edCaminho_ = new QLineEdit;
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnProcurar_ = new QToolButton;
    btnProcurar_->setText(QStringLiteral("..."));
    btnProcurar_->setToolTip(QStringLiteral("Procurar a pasta de trabalho"));
    ga->addWidget(edCaminho_, 1);
    ga->addWidget(btnProcurar_);
    raiz->addWidget(grupoArquivo);

    auto *grupoSaida = new QGroupBox(QStringLiteral("Salvar Arquivo em: "));
    auto *gs = new QHBoxLayout(grupoSaida);
    edSalvar_ = new QLineEdit;
    edSalvar_->setObjectName(QStringLiteral("edSalvar"));
    edSalvar_->setReadOnly(true);
    gs->addWidget(edSalvar_);
    raiz->addWidget(grupoSaida);

    auto *explica = new QLabel(QStringLiteral(
        "Para ajustar a importação com novos dados do exercicio será necessário acessar o site do "
        "tce e copiar as informações de \"Fonte de Recurso\", \"Especificação da Receita e "
        "Despesa\" e \"Plano de Contas\" e inserir no xls \"Plano_de_contas_PCASP_RJ.xls\" que se "
        "encontra no caminho acima descrito. Haverá 4 abas para inserir estas informações "
        "separadamente. Feito isso, salve e importe o XLS para o sistema incluir as novas "
        "informações.\n\nObs.: Para o Plano de Contas haverá uma coluna chamada \"TIPO\" que "
        "deverá ser preenchido com 0 \"zero\"(Sintética) ou 1 \"um\" (Analitica) pois esta coluna "
        "não existe no site do tce e precisa ser inserida manualmente pelo usuário."));
    explica->setWordWrap(true);
    raiz->addWidget(explica);
    raiz->addWidget(new QLabel(QStringLiteral(
        "A pasta de trabalho pode ser salva como .xls, .xlsx ou .ods; não é preciso ter o Excel "
        "instalado.")));

    lbStatus_ = new QLabel;
    lbStatus_->setObjectName(QStringLiteral("lbStatus"));
    raiz->addWidget(lbStatus_);
    barra_ = new QProgressBar;
    barra_->setRange(0, 100);
    barra_->setValue(0);
    raiz->addWidget(barra_);

    // What the last import changed; shown once an import was written.
    grpAlteracoes_ = new QGroupBox(QStringLiteral("Alterações da importação"));
    grpAlteracoes_->setObjectName(QStringLiteral("grpAlteracoes"));
    auto *ga2 = new QVBoxLayout(grpAlteracoes_);
    txtAlteracoes_ = new QPlainTextEdit;
    txtAlteracoes_->setObjectName(QStringLiteral("txtAlteracoes"));
    txtAlteracoes_->setReadOnly(true);
    txtAlteracoes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtAlteracoes_->setMinimumHeight(txtAlteracoes_->fontMetrics().lineSpacing() * 8);
    ga2->addWidget(txtAlteracoes_);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Ver os relacionamentos inválidos:")));
    // The names are indexed like RelacionamentoImportado, because button i is built from the enum
    // value i; the array needs numeroRelacionamentosImportados entries.
    const char *nomes[] = {"btnPlanoContas", "btnFontesRecurso", "btnReceitaOrcamentaria"};
    for (int i = 0; i < numeroRelacionamentosImportados; ++i) {
        const auto r = RelacionamentoImportado(i);
        auto *b = new QPushButton(nomeRelacionamento(r));
        b->setObjectName(QLatin1String(nomes[i]));
        b->setToolTip(QStringLiteral("Abre o relacionamento mostrando somente as linhas cujo "
                                     "código não existe mais nas listas"));
        // r is captured by value, so each button opens its own kind of relationship.
        connect(b, &QPushButton::clicked, this, [this, r] { abreRelacionamento(r); });
        // The button is also kept by enum value, so mostraMudancas can relabel it and
        // btnRelacionamento can return it.
        btnRelacionamentos_[size_t(i)] = b;
        botoes->addWidget(b);
    }
    botoes->addStretch();
    ga2->addLayout(botoes);
    // The panel stays hidden until mostraMudancas first runs after a successful import.
    grpAlteracoes_->hide();
    raiz->addWidget(grpAlteracoes_);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    btnGerar_ = new QPushButton(QStringLiteral("Gerar Arquivos XML"));
    btnGerar_->setObjectName(QStringLiteral("btnGerar"));
    btnSair_ = new QPushButton(QStringLiteral("Sai&r"));
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    baixo->addWidget(btnGerar_);
    baixo->addWidget(btnSair_);
    raiz->addLayout(baixo);
    status_ = new QStatusBar;
    status_->setSizeGripEnabled(false);
    raiz->addWidget(status_);

    // By default the relationship window runs modally; tests replace this member and
    // escolheArquivo so that nothing blocks.
    mostraRelacionamento = [](QDialog &janela) { janela.exec(); };
    escolheArquivo = [](QWidget *pai, const QString &inicio) {
        return escolheArquivoAbrir(pai, QStringLiteral("Planilha das Listas do TCE"), inicio,
                                   QStringLiteral("Arquivos do Excel (*.xls *.xlsx *.ods)"));
    };
    connect(btnProcurar_, &QToolButton::clicked, this, [this] {
        const QString f = escolheArquivo(this, QFileInfo(edCaminho_->text()).absolutePath());
        if (!f.isEmpty())
            edCaminho_->setText(f);
    });
    connect(btnGerar_, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::close);
    resize(720, 460);
}

void TfrmImportaXLS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberta_)
        FormShow();
}

void TfrmImportaXLS::FormShow()
{
    aberta_ = true;
    const QString td = Caminho(QStringLiteral("TD"));
    pastaDados_ = Caminho(QStringLiteral("D"));
    // The proposed workbook is the standard file name in the same folder that edSalvar_ shows. The
    // folder from Caminho("D") is kept for the code reads and the import.
    edCaminho_->setText(td + QStringLiteral("Plano_de_Contas_PCASP_RJ.xls"));
    edSalvar_->setText(td);
}

bool TfrmImportaXLS::btnGerarClick()
{
    AcompanhamentoImportacao acomp;
    // processEvents with ExcludeUserInputEvents repaints the label and the bar during the
    // synchronous import while keeping clicks and keys out, so the form is not re-entered
    // mid-import.
    acomp.etapa = [this](const QString &t) {
        lbStatus_->setText(t);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The bar follows the whole import, a step per sheet and per hundredth
    // of the rows, and is drawn at each.
    acomp.percentual = [this](int p) {
        barra_->setValue(p);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Row messages do not process events themselves, so they are drawn the next time events are
    // processed.
    acomp.linha = [this](const QString &t) { status_->showMessage(t); };
    btnGerar_->setEnabled(false);
    barra_->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The codes are read before importing so the comparison has the old lists. antes_ is replaced
    // only on success, so a failed import leaves the previous results in place.
    const CodigosListas antes = leCodigosListas(edSalvar_->text(), pastaDados_);
    const ResultadoImportacao r =
        importaPlanilha(edCaminho_->text().trimmed(), edSalvar_->text(), pastaDados_, acomp);
    if (r.ok) {
        antes_ = antes;
        depois_ = leCodigosListas(edSalvar_->text(), pastaDados_);
        mudancas_ = comparaListas(antes_, depois_,
                                  sessaoAtual() ? sessaoAtual()->textoExercicio() : QString());
        // false selects the first count after an import; abreRelacionamento later asks for a
        // recount instead.
        contaRelacionamentos(false);
    }
    // The cursor and the button are restored before any message box, so the modal message never
    // appears under a wait cursor.
    QApplication::restoreOverrideCursor();
    btnGerar_->setEnabled(true);
    status_->clearMessage();
    if (r.ok) {
        mostraMudancas();
        messages().information(r.mensagem);
        lbStatus_->clear();
    } else {
        lbStatus_->clear();
        barra_->setValue(0);
        messages().warning(r.mensagem);
    }
    return r.ok;
}

void TfrmImportaXLS::contaRelacionamentos(bool reconta)
{
    // Counting needs the session's exercise and an open connection. If there is no session, the
    // connection fails or the counting fails, the relationship list is emptied and the reason is
    // kept in semRelacionamentos in place of counts.
    const QString exercicio = sessaoAtual() ? sessaoAtual()->textoExercicio() : QString();
    QString erro;
    const QSqlDatabase conexao = exercicio.isEmpty() ? QSqlDatabase() : conexaoAberta(&erro);
    if (exercicio.isEmpty())
        erro = QStringLiteral("nenhuma base de dados aberta.");
    // The counting runs only while erro is still empty. The free function is qualified with
    // tcerj:: because this member of the same name would otherwise hide it.
    if (erro.isEmpty() &&
        (reconta
             ? recontaRelacionamentos(mudancas_, conexao, exercicio, antes_, depois_, &erro)
             : tcerj::contaRelacionamentos(mudancas_, conexao, exercicio, antes_, depois_, &erro)))
        return;
    mudancas_.relacionamentos.clear();
    mudancas_.semRelacionamentos = erro;
}

void TfrmImportaXLS::mostraMudancas()
{
    txtAlteracoes_->setPlainText(mudancas_.linhas(-1).join(u'\n'));
    for (int i = 0; i < numeroRelacionamentosImportados; ++i) {
        const auto r = RelacionamentoImportado(i);
        // A button reads, for example, "Plano de Contas (3)". It is enabled only when n > 0, so a
        // kind with no invalid rows cannot be opened.
        const int n = mudancas_.invalidos(r);
        QPushButton *b = btnRelacionamentos_[size_t(i)];
        b->setText(QStringLiteral("%1 (%2)").arg(nomeRelacionamento(r)).arg(n));
        b->setEnabled(n > 0);
    }
    if (grpAlteracoes_->isHidden()) {
        // The window grows to hold the panel, within the screen.
        grpAlteracoes_->show();
        // Activating the layout first makes sizeHint include the panel just shown.
        layout()->activate();
        // The window never shrinks, and it is capped at the screen. Example: a hint of 720x600, a
        // current size of 800x460 and an available area of 1366x700 give 800x600.
        QSize quer = sizeHint().expandedTo(size());
        if (const QScreen *tela = screen())
            quer = quer.boundedTo(tela->availableGeometry().size());
        resize(quer);
    }
}

void TfrmImportaXLS::abreRelacionamento(RelacionamentoImportado r)
{
    switch (r) {
    case RelacionamentoImportado::PlanoContas: {
        TFPlanoContas w(this);
        w.show();
        // click() rather than setChecked lets the checkbox's click handling run. It is skipped
        // when the box is already checked, since a click would then uncheck it.
        if (!w.chkInvalidas()->isChecked())
            w.chkInvalidas()->click();
        mostraRelacionamento(w);
        break;
    }
    case RelacionamentoImportado::FontesRecurso: {
        TFFonte w(this);
        w.show();
        w.mostraSomenteCodigosInexistentes();
        mostraRelacionamento(w);
        break;
    }
    case RelacionamentoImportado::ReceitaOrcamentaria: {
        TFM9 w(this);
        w.show();
        w.mostraSomenteCodigosInexistentes();
        mostraRelacionamento(w);
        break;
    }
    }
    // Codes mended in the window count no more.
    contaRelacionamentos(true);
    mostraMudancas();
}

} // namespace tcerj
