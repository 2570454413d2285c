/*
 * Carries each kind of message as a modal QMessageBox parented to the active window. preparaCaixa
 * puts the text into the box: it splits the text at the first detail marker into the message and
 * the "Detalhes" text, and turns both kinds of carriage return into "\n". The four sink methods
 * share that path; question also gives the buttons Portuguese captions and reports whether Yes was
 * pressed.
 */
#include "gui/QtMessages.h"

#include "config/FalhaBanco.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tcerj {

namespace {

void show(QMessageBox::Icon icon, const QString &text, const QString &title)
{
    // The text starts empty because preparaCaixa fills it; with no active window the box has no
    // parent.
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, QApplication::activeWindow());
    QtMessages::preparaCaixa(box, text);
    box.exec();
}

} // namespace

QString QtMessages::displayText(const QString &text)
{
    QString t = text;
    // "\r\n" must go first: replacing lone '\r' first would turn "a\r\nb" into "a\n\nb", a blank
    // line, instead of "a\nb".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void QtMessages::preparaCaixa(QMessageBox &box, const QString &text)
{
    const QString &marcaDetalhe = db::marcaDetalhe;
    // Only the first marker splits the text; any later marker stays inside the detailed text.
    const qsizetype detalhe = text.indexOf(marcaDetalhe);
    if (detalhe < 0) {
        box.setText(displayText(text));
        return;
    }
    box.setText(displayText(text.left(detalhe)));
    // Adding the marker's size skips the marker itself, so neither part shows it.
    box.setDetailedText(displayText(text.mid(detalhe + marcaDetalhe.size())));
}

void QtMessages::information(const QString &text, const QString &title)
{
    show(QMessageBox::Information, text, title);
}

void QtMessages::warning(const QString &text, const QString &title)
{
    show(QMessageBox::Warning, text, title);
}

void QtMessages::error(const QString &text, const QString &title)
{
    show(QMessageBox::Critical, text, title);
}

bool QtMessages::question(const QString &text, bool defaultYes, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    preparaCaixa(box, text);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // The default button is the one Enter presses.
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Any result other than Yes, including No, counts as false.
    return box.exec() == QMessageBox::Yes;
}

} // namespace tcerj
