#pragma once

#include "util/Messages.h"

class QMessageBox;

namespace tcerj {

// The desktop program's message sink: modal message boxes over the active
// window. Carriage returns in the texts (the line breaks of the messages) are
// shown as line breaks.
class QtMessages : public MessageSink {
public:
    void information(const QString &text, const QString &title) override;
    void warning(const QString &text, const QString &title) override;
    void error(const QString &text, const QString &title) override;
    bool question(const QString &text, bool defaultYes, const QString &title) override;

    static QString displayText(const QString &text);
    // The message box of a text: what follows db::marcaDetalhe goes to its
    // detailed text ("Detalhes"), the rest is the message.
    static void preparaCaixa(QMessageBox &box, const QString &text);
};

} // namespace tcerj
