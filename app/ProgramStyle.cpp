#include "app/ProgramStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tcerj {

void applyProgramStyle(QApplication &app)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    QFont font = app.font();
    font.setPointSize(9);
    app.setFont(font);
    app.setStyleSheet(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, "
                                     "QAbstractSpinBox:focus, QComboBox:focus"
                                     " { background: #fff8d6; }"
                                     "QLineEdit[tag=\"99\"]:focus { background: palette(base); }"));
}

} // namespace tcerj
