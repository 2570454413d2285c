/*
 * Loads Qt's pt_BR catalogue from the first folder that has it. The translator is a child of the
 * application, so it lives as long as the application; when no folder has the file, the translator
 * is deleted.
 */
#include "util/Traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tcerj {

bool instalaTraducoesQt(QCoreApplication &app)
{
    const QStringList pastas = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    auto *traducao = new QTranslator(&app);
    for (const QString &pasta : pastas) {
        if (traducao->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
            QCoreApplication::installTranslator(traducao);
            return true;
        }
    }
    delete traducao;
    return false;
}

} // namespace tcerj
