#pragma once

#include "util/report/Report.h"

#include <QDialog>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;
class QTextEdit;

namespace tcerj {

// Text viewer for printable lists (inconsistencies found, import sequence).
// The caller sets the caption, Label1, the memo text and the tag, shows it
// modally and frees it.
class TFrmErros : public QDialog {
    Q_OBJECT
public:
    enum Tag { Inconsistencias = 1, SequenciaImportacao = 2 };

    explicit TFrmErros(QWidget *parent = nullptr);

    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Title and subtitle of the printed list for a tag.
    static std::pair<QString, QString> printTitles(int tag);

    // The client name of the printed list (CLNT1); read from the data
    // module's database when not set.
    QString Cliente;
    // "Imprimir": the memo's text as a report, in the preview.
    void btnimprimeClick();
    // The printed list of the current text, titles and client.
    report::Report relatorio() const;
    // Shows the laid-out list; the preview window when unset. Tests set it.
    std::function<void(const report::Document &, QWidget *parent)> visualiza;

    QLabel *Label1 = nullptr;
    QTextEdit *MEMO1 = nullptr;
    QPushButton *btnimprime = nullptr;
    QPushButton *btnverifica = nullptr;
    QPushButton *BitBtn1 = nullptr;

private:
    int tag_ = 0;
};

} // namespace tcerj
