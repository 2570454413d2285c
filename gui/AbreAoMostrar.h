#pragma once

class QShowEvent;

namespace tcerj {

// A window that fills itself (FormShow) the first time it is shown, as the
// windows of the program do; FormShow sets `aberta_`, and a test may call it
// before showing the window.
template <class Janela> class AbreAoMostrar : public Janela {
public:
    using Janela::Janela;

    virtual bool FormShow() = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        Janela::showEvent(event);
        if (!aberta_)
            FormShow();
    }

    bool aberta_ = false;
};

} // namespace tcerj
