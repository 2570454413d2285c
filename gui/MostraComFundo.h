#pragma once

#include <QWidget>

namespace tcerj {

// A dimmed background that covers the desktop while a modal window is shown
// over it. Five levels can be stacked (a modal window shown with a background
// may itself show another one).
class TFrmFundo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLevels = 5;

    explicit TFrmFundo(int level);
    ~TFrmFundo() override;

    int level() const { return level_; }

    // Levels in use right now (0..kLevels).
    static int levelsInUse();

private:
    int level_;
};

// Shows `w` modally over the next free background level and returns its
// result; 0 when all five levels are in use (nothing is shown then). The
// caller keeps ownership of `w`.
int MostraComFundo(QWidget *w);

// Shows `w` modally and returns its result: a QDialog runs its own exec(); any
// other widget is put inside a plain dialog for the time it is shown.
int ExecutaModal(QWidget *w);

} // namespace tcerj
