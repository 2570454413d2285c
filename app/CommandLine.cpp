/*
 * Splits the program's arguments into the known options and the plain parameters, then derives
 * developer mode from the plain ones.
 */
#include "app/CommandLine.h"

#include "config/StartupChecks.h"

namespace tcerj {

namespace {

// Reads "--name VALUE" or "--name=VALUE" at args[i]; advances i past it.
bool takeOption(const QStringList &args, int &i, const QString &name, QString *value,
                QString *error)
{
    const QString arg = args.at(i);
    if (arg == name) {
        // A name at the end with no value records the error but still counts as taken, so it is
        // not kept as a plain parameter.
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("Falta o valor de %1.").arg(name);
            return true;
        }
        *value = args.at(++i);
        return true;
    }
    // Matching the name plus '=' keeps "--screenshot" from taking "--screenshot-window=ID".
    if (arg.startsWith(name + QLatin1Char('='))) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine cl;
    for (int i = 0; i < arguments.size(); ++i) {
        if (takeOption(arguments, i, QStringLiteral("--config"), &cl.configDir, &cl.error))
            continue;
        if (takeOption(arguments, i, QStringLiteral("--screenshot"), &cl.screenshotFile, &cl.error))
            continue;
        if (takeOption(arguments, i, QStringLiteral("--screenshot-window"), &cl.screenshotWindow,
                       &cl.error))
            continue;
        // Anything that is none of the three options is kept in its original order.
        cl.positional << arguments.at(i);
    }
    cl.developerMode = isDeveloperMode(cl.positional);
    return cl;
}

QString configFolderFromArguments(const QStringList &arguments)
{
    // The whole line is parsed, and any error it finds is dropped here.
    return parseCommandLine(arguments).configDir;
}

} // namespace tcerj
