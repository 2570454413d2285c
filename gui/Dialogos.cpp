/*
 * Keeps the process-wide pointer to the installed Dialogos and implements both kinds. The desktop
 * one forwards to the Portuguese file dialogs and to QDialog::exec. The recording one logs each
 * request in pedidos_ and answers file and folder requests from a queue filled by
 * respondeArquivos. dialogos() returns the installed object, or else a static desktop instance.
 * DialogosNoEscopo swaps the pointer for the length of a scope and then puts it back.
 */
#include "gui/Dialogos.h"

#include "gui/DialogoArquivo.h"

#include <QDialog>

namespace tcerj {

namespace {

// Not owned here, and null means the desktop's own dialogs; whoever installs an object must keep
// it alive while it stays installed.
Dialogos *instalados = nullptr;

} // namespace

Dialogos &dialogos()
{
    // Built on the first call and kept until the program ends, so the reference returned is never
    // dangling.
    static DialogosDesktop desktop;
    return instalados ? *instalados : desktop;
}

void defineDialogos(Dialogos *d)
{
    instalados = d;
}

QString DialogosDesktop::arquivoAbrir(QWidget *pai, const QString &titulo, const QString &inicio,
                                      const QString &filtro)
{
    return escolheArquivoAbrir(pai, titulo, inicio, filtro);
}

QString DialogosDesktop::arquivoSalvar(QWidget *pai, const QString &titulo, const QString &sugestao,
                                       const QString &filtro, const QString &sufixo)
{
    return escolheArquivoSalvar(pai, titulo, sugestao, filtro, sufixo);
}

QString DialogosDesktop::pasta(QWidget *pai, const QString &titulo, const QString &inicio)
{
    return escolhePasta(pai, titulo, inicio);
}

int DialogosDesktop::executa(QDialog &janela)
{
    return janela.exec();
}

// File and folder requests share one queue, answered in order. Once it runs out, each request gets
// an empty string, read as giving up: after respondeArquivos({"a", "b"}), three requests return
// "a", "b" and "".
QString DialogosGravados::proximo()
{
    if (respostas_.empty())
        return {};
    QString r = respostas_.front();
    respostas_.pop_front();
    return r;
}

QString DialogosGravados::arquivoAbrir(QWidget *, const QString &titulo, const QString &inicio,
                                       const QString &)
{
    // The filter is not recorded; only the title and the starting folder are kept.
    pedidos_.push_back({Pedido::Tipo::ArquivoAbrir, titulo, inicio});
    return proximo();
}

QString DialogosGravados::arquivoSalvar(QWidget *, const QString &titulo, const QString &sugestao,
                                        const QString &, const QString &)
{
    pedidos_.push_back({Pedido::Tipo::ArquivoSalvar, titulo, sugestao});
    return proximo();
}

QString DialogosGravados::pasta(QWidget *, const QString &titulo, const QString &inicio)
{
    pedidos_.push_back({Pedido::Tipo::Pasta, titulo, inicio});
    return proximo();
}

int DialogosGravados::executa(QDialog &janela)
{
    // A window is recorded by its objectName, so tests can tell windows apart only if each one is
    // given a name.
    pedidos_.push_back({Pedido::Tipo::Janela, janela.objectName(), QString()});
    // Without a handler the window is never shown, and the caller sees a cancel.
    return aoExecutar ? aoExecutar(janela) : QDialog::Rejected;
}

void DialogosGravados::respondeArquivos(std::initializer_list<QString> caminhos)
{
    // Appends to whatever is still queued, so successive calls extend the script rather than
    // replace it.
    respostas_.insert(respostas_.end(), caminhos.begin(), caminhos.end());
}

// Saves whatever was installed before, null included, so nested scopes restore in reverse order.
DialogosNoEscopo::DialogosNoEscopo(Dialogos *d) : anteriores_(instalados)
{
    instalados = d;
}

DialogosNoEscopo::~DialogosNoEscopo()
{
    instalados = anteriores_;
}

} // namespace tcerj
