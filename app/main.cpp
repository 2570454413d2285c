#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-RJ [versão 2013]"));
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.showMaximized();
    return QApplication::exec();
}
