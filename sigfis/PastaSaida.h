#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tcerj::sigfis {

// A folder the run makes or chooses itself (the month folder, an entity's
// folder) is never reached through a symbolic link: the message naming the
// link, or the empty text.
QString PastaEhLink(const QString &pasta);

// The month folder of a run, held for the whole run: one run at a time
// writes into a folder. A second run (another entity, the same one again, the
// window and the command-line tool) is refused at once with the name of the
// process that holds the folder. A lock left by a process that no longer
// runs (killed) is taken over, and the temporary files that process left
// behind are removed.
class PastaSaida {
public:
    PastaSaida();
    ~PastaSaida(); // releases the folder
    PastaSaida(const PastaSaida &) = delete;
    PastaSaida &operator=(const PastaSaida &) = delete;

    // Creates the folder when missing (one level), takes it and removes
    // leftover temporary files. False with the user's message in *erro; a
    // folder that is a symbolic link is refused.
    bool abre(const QString &pasta, QString *erro);
    void fecha();

    // Name of the lock file inside the folder.
    static QString nomeTrava();

private:
    std::unique_ptr<QLockFile> trava_;
};

} // namespace tcerj::sigfis
