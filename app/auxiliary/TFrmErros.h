#pragma once

#include <QDialog>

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

    QLabel *Label1 = nullptr;
    QTextEdit *MEMO1 = nullptr;
    QPushButton *btnimprime = nullptr;
    QPushButton *btnverifica = nullptr;
    QPushButton *BitBtn1 = nullptr;

private:
    int tag_ = 0;
};

} // namespace tcerj
