/*
 * Builds a dialog where the user types or browses for the path of a text-editor program and saves
 * it as a parameter. The constructor lays out the widgets and wires the browse and save buttons.
 * The first show loads the stored path through FormShow, and btnSalvarClick writes the line edit's
 * text back through gravaCaminhoNotas. The browse button reaches the file chooser only through the
 * replaceable escolheArquivo member.
 */
#include "gui/registers/TfrmCaminhoNotas.h"

#include "gui/DialogoArquivo.h"
#include "registers/CaminhoNotas.h"
#include "util/Messages.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcerj {

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(
        QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    auto *raiz = new QVBoxLayout(this);
    auto *explica = new QLabel(
        QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo "
                       "Gerado,\npara visualizar o arquivo basta dar um duplo clique no arquivo "
                       "desejado\n\nEx: C:\\windows\\notepad.exe"));
    raiz->addWidget(explica);
    raiz->addWidget(new QLabel(QStringLiteral(
        "Sem aplicativo escolhido, o arquivo abre no editor de textos padrão do sistema.")));
    auto *grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "));
    auto *gl = new QHBoxLayout(grupo);
    edCaminho_ = new QLineEdit;
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnProcurar_ = new QToolButton;
    btnProcurar_->setText(QStringLiteral("..."));
    btnProcurar_->setToolTip(QStringLiteral("Procurar o aplicativo"));
    gl->addWidget(edCaminho_, 1);
    gl->addWidget(btnProcurar_);
    raiz->addWidget(grupo);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    baixo->addWidget(btnSalvar_);
    raiz->addLayout(baixo);

    // The filter depends on the platform: only .exe files on Windows, any file elsewhere.
    escolheArquivo = [](QWidget *pai, const QString &inicio) {
#ifdef Q_OS_WIN
        const QString filtro = QStringLiteral("Aplicativos (*.exe)");
#else
        const QString filtro = QStringLiteral("Aplicativos (*)");
#endif
        return escolheArquivoAbrir(pai, QStringLiteral("Editor de Textos"), inicio, filtro);
    };
    // Browsing starts in the folder of the path already typed, or at the chooser's default when
    // the field is empty. A cancelled choice comes back as an empty string and leaves the field
    // unchanged.
    connect(btnProcurar_, &QToolButton::clicked, this, [this] {
        const QString atual = edCaminho_->text();
        const QString f =
            escolheArquivo(this, atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath());
        if (!f.isEmpty())
            edCaminho_->setText(f);
    });
    connect(btnSalvar_, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnSalvarClick);
    resize(620, 240);
}

void TfrmCaminhoNotas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // aberta_ makes the stored path load on the first show only. Hiding and showing the dialog
    // again therefore keeps whatever was typed.
    if (!aberta_)
        FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    aberta_ = true;
    edCaminho_->setText(leCaminhoNotas());
}

void TfrmCaminhoNotas::btnSalvarClick()
{
    QString erro;
    // The text goes as typed, even empty; gravaCaminhoNotas decides whether to accept it. On
    // failure its message in erro is shown as a warning.
    if (gravaCaminhoNotas(edCaminho_->text(), &erro))
        messages().information(mensagemParametroSalvo());
    else
        messages().warning(erro);
}

} // namespace tcerj
