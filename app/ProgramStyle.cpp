/*
 * Sets the application-wide look: the icon, the Fusion style when it can be created, a 9-point
 * font and a style sheet for focused entry fields.
 */
#include "app/ProgramStyle.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>

namespace tcerj {

QIcon programIcon()
{
    QIcon icon;
    // Each size comes from its own resource file, so the platform can pick the closest one.
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icones/tcerj-%1.png").arg(size), QSize(size, size));
    return icon;
}

void applyProgramStyle(QApplication &app)
{
    // Every window without an icon of its own shows the application's.
    QApplication::setWindowIcon(programIcon());
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    QFont font = app.font();
    font.setPointSize(9);
    app.setFont(font);
    // Focused editors get a pale yellow background, except line edits whose dynamic property tag
    // is "99"; those keep the palette's base colour.
    app.setStyleSheet(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, "
                                     "QAbstractSpinBox:focus, QComboBox:focus"
                                     " { background: #fff8d6; }"
                                     "QLineEdit[tag=\"99\"]:focus { background: palette(base); }"));
}

} // namespace tcerj
