#pragma once

#include "util/Messages.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace tcerj {

// Every dialog a window opens that is not the window's own: the file and
// folder dialogs and the modal windows it opens over itself (messages and
// questions go through the message sink, util/Messages.h). The desktop program shows them; tests
// install a recording double that keeps what was asked and answers from a
// script, so a window is driven whole without a screen.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    // A file to open; empty when the user gave up.
    virtual QString arquivoAbrir(QWidget *pai, const QString &titulo, const QString &inicio,
                                 const QString &filtro) = 0;
    // A file to save (one that exists is confirmed first); `sufixo` is added
    // to a name typed without one. Empty when the user gave up.
    virtual QString arquivoSalvar(QWidget *pai, const QString &titulo, const QString &sugestao,
                                  const QString &filtro, const QString &sufixo = QString()) = 0;
    // A folder; empty when the user gave up.
    virtual QString pasta(QWidget *pai, const QString &titulo, const QString &inicio) = 0;
    // Shows a window modally over the current one; its result code.
    virtual int executa(QDialog &janela) = 0;
};

// The dialogs of the running program: the desktop's own until a test
// installs another.
Dialogos &dialogos();
void defineDialogos(Dialogos *dialogos); // nullptr: back to the desktop's own

// The desktop's dialogs: Qt's file dialogs in Portuguese, QDialog::exec().
class DialogosDesktop : public Dialogos {
public:
    QString arquivoAbrir(QWidget *pai, const QString &titulo, const QString &inicio,
                         const QString &filtro) override;
    QString arquivoSalvar(QWidget *pai, const QString &titulo, const QString &sugestao,
                          const QString &filtro, const QString &sufixo) override;
    QString pasta(QWidget *pai, const QString &titulo, const QString &inicio) override;
    int executa(QDialog &janela) override;
};

// The recording double of tests: keeps every request and answers the file
// and folder dialogs from queues (empty: the user gave up); modal windows go
// to `aoExecutar` (none: the window is not shown and the answer is
// QDialog::Rejected). Messages and questions go to the message sink, which
// tests replace with RecordingMessages.
class DialogosGravados : public Dialogos {
public:
    struct Pedido {
        enum class Tipo { ArquivoAbrir, ArquivoSalvar, Pasta, Janela } tipo;
        QString titulo;  // the dialog's title, or the window's objectName()
        QString inicial; // the folder or file suggested
    };

    QString arquivoAbrir(QWidget *pai, const QString &titulo, const QString &inicio,
                         const QString &filtro) override;
    QString arquivoSalvar(QWidget *pai, const QString &titulo, const QString &sugestao,
                          const QString &filtro, const QString &sufixo) override;
    QString pasta(QWidget *pai, const QString &titulo, const QString &inicio) override;
    int executa(QDialog &janela) override;

    void respondeArquivos(std::initializer_list<QString> caminhos);
    std::function<int(QDialog &janela)> aoExecutar;
    const std::vector<Pedido> &pedidos() const { return pedidos_; }

private:
    QString proximo();
    std::vector<Pedido> pedidos_;
    std::deque<QString> respostas_;
};

// Installs dialogs for the lifetime of the object and restores the previous.
class DialogosNoEscopo {
public:
    explicit DialogosNoEscopo(Dialogos *dialogos);
    ~DialogosNoEscopo();
    DialogosNoEscopo(const DialogosNoEscopo &) = delete;
    DialogosNoEscopo &operator=(const DialogosNoEscopo &) = delete;

private:
    Dialogos *anteriores_;
};

} // namespace tcerj
