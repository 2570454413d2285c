#include "config/Configuration.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Options read before the window system starts, so --help works without a display.
    const char *configFolder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Uso: tcerj [design] [--config DIR]\n"
                        "\n"
                        "  design         modo de desenvolvimento (mostra o SQL dos arquivos)\n"
                        "  --config DIR   lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
                        "  --help         mostra esta ajuda\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--config") == 0) {
            if (i + 1 >= argc || !QFileInfo(QString::fromLocal8Bit(argv[i + 1])).isDir()) {
                std::fprintf(stderr, "A opção --config exige uma pasta existente.\n");
                return 2;
            }
            configFolder = argv[++i];
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-RJ [versão 2013]"));
    if (configFolder)
        tcerj::setConfigurationFolder(QString::fromLocal8Bit(configFolder));
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.showMaximized();
    return QApplication::exec();
}
