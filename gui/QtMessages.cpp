#include "gui/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tcerj {

namespace {

void show(QMessageBox::Icon icon, const QString &text, const QString &title)
{
    QMessageBox box(icon, title, QtMessages::displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

QString QtMessages::displayText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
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
    QMessageBox box(QMessageBox::Question, title, displayText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tcerj
