#pragma once

#include <QString>
#include <QStringList>

// The few operating-system services the system needs. Windows builds use the
// Win32 calls; other systems get an equivalent that behaves sensibly.
namespace tcerj::platform {

// The Windows folder (GetWindowsDirectory); elsewhere the system
// configuration folder "/etc".
QString windowsDirectory();

// Serial number of the volume holding `root` as 8 upper-case hexadecimal
// digits; "00000000" when it cannot be read.
QString volumeSerial(const QString &root);

// Name of the logged-on user, cut to 21 characters; empty when unknown.
QString userName();

// Value of an environment variable; empty when not set.
QString environment(const char *name);

// Starts a program with an argument list (never through a shell) and does not
// wait for it. Returns false when it could not be started.
bool startProgram(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory = QString());

// Opens a document with the desktop's default application for its type
// (the shell's "open" verb on Windows, xdg-open elsewhere) and does not wait
// for the application. False when no application could be started, with
// *why saying it in the user's language ("nenhum programa ... abre este tipo
// de arquivo").
bool openDocument(const QString &path, QString *why = nullptr);

// Per-user settings of the accounting suite (HKEY_CURRENT_USER\Software\<key>
// on Windows; an INI file per key under the user's configuration folder
// elsewhere, see userSettingsLocation()).
QString readUserSetting(const QString &key, const QString &name);
bool writeUserSetting(const QString &key, const QString &name, const QString &value);
QString userSettingsLocation(const QString &key);

// Termination requests from the system (SIGTERM, SIGINT, SIGHUP; Ctrl+C of a
// console on Windows). Firebird's embedded engine takes these signals for its
// own shutdown when it loads, which leaves the program running; call this
// after the database is open. From then on a request only sets a flag
// (terminationRequested) and, where the system has one, makes
// terminationNotifier() readable so an event loop can react.
void captureTerminationSignals();
bool terminationRequested();
int terminationNotifier(); // a file descriptor, or -1

// Until the program starts changing anything (connecting, checking inputs,
// showing a start-up error), a termination request ends the process at once:
// `message` (if any) goes to standard error and the exit code is 128 plus the
// signal number (Ctrl+C: 130). captureTerminationSignals() replaces this.
void endOnTermination(const char *message = nullptr);

// Writing to a closed pipe (`sigfis gerar | head`) or past the file-size
// limit makes the write fail instead of ending the process.
void ignoreBrokenPipe();

// Output files. createNewFile creates `path` for writing only when nothing
// of that name exists (a file, a folder or a symbolic link, followed never);
// it returns a descriptor for QFile::open(int, ...) or -1 with the reason in
// *error. syncFile makes what was written to the descriptor reach the disk.
// replaceFile gives `from` the name `to` in one step, replacing a file (or a
// link, never what it points to) of that name: at every moment `to` is the
// old complete file or the new one.
int createNewFile(const QString &path, QString *error);
bool syncFile(int descriptor, QString *error = nullptr);
bool replaceFile(const QString &from, const QString &to, QString *error);

// The rest of what a whole write needs. writeAll writes every byte (a write
// the system cuts short goes on where it stopped); fileSize is the size of
// the file open on the descriptor (-1 when unknown); closeFile reports what
// some file systems report only when the file is closed. keepPermissions
// gives the new file the permissions of the regular file at `path`, if one
// is there. linkFile gives the file (or link) `from` the second name `to`
// without copying it, where the file system can. syncFolder makes a rename
// in `folder` reach the disk. Errors come as the user's text (errorText).
bool writeAll(int descriptor, const char *data, qint64 size, QString *error);
qint64 fileSize(int descriptor);
bool closeFile(int descriptor, QString *error);
void keepPermissions(int descriptor, const QString &path);
bool linkFile(const QString &from, const QString &to, QString *error);
void syncFolder(const QString &folder);

// The text of a system error number (errno) for the user: "disco cheio
// (não há espaço livre no dispositivo)" for ENOSPC, and so on.
QString errorText(int code);

} // namespace tcerj::platform
