/*
 * Mounts a tmpfs of the requested size on a temporary folder for the object's lifetime and lets a
 * test fill it almost to the brim. The constructor either sets montado_ or leaves a reason in
 * motivo_, and montado_ then decides whether enche() does anything and whether the destructor
 * unmounts. The filler is one file inside the mount, so esvazia() gives back all the space enche()
 * took.
 */
#include "support/DiscoPequeno.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tcerj::test {

namespace {

// The leading dot keeps the filler out of plain directory listings, though conteudo()-style
// listings with hidden files still show it.
const char *kEnchimento = ".enchimento";

} // namespace

DiscoPequeno::DiscoPequeno(int kib)
{
    if (!dir_.isValid()) {
        motivo_ = QStringLiteral("no temporary folder for the mount");
        return;
    }
    if (::geteuid() != 0) {
        motivo_ = QStringLiteral("a small file system needs root to be mounted");
        return;
    }
    // For the default of 512 this gives "size=512k,mode=0777"; the mode lets any user write into
    // the mounted root.
    const QByteArray opcoes = "size=" + QByteArray::number(kib) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV | MS_NOEXEC, opcoes.constData()) != 0) {
        motivo_ = QStringLiteral("cannot mount a tmpfs here: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    montado_ = true;
}

DiscoPequeno::~DiscoPequeno()
{
    // MNT_DETACH lets the unmount succeed even while a file in it is still open; dir_ removes the
    // folder only after this body has run.
    if (montado_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString DiscoPequeno::pasta() const
{
    return dir_.path() + QLatin1Char('/');
}

bool DiscoPequeno::enche(qint64 livres)
{
    if (!montado_)
        return false;
    const QByteArray nome = QFile::encodeName(pasta() + QLatin1String(kEnchimento));
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray bloco(4096, 'x');
    // Appends 4 KiB blocks until a write returns zero or fails, leaving errno from the failing
    // call.
    while (::write(fd, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    // Only ENOSPC counts as a full disk; any other write error makes enche() return false.
    const bool cheio = errno == ENOSPC;
    // Whole pages freed from the end of the filler.
    const off_t tamanho = ::lseek(fd, 0, SEEK_END);
    // Rounds up to whole pages, e.g. livres 5000 gives 2 pages, so 8192 bytes are cut from the
    // end; the size never goes below zero.
    const off_t paginas = (livres + 4095) / 4096;
    const bool ok = cheio && ::ftruncate(fd, std::max<off_t>(0, tamanho - paginas * 4096)) == 0;
    ::close(fd);
    return ok;
}

void DiscoPequeno::esvazia()
{
    QFile::remove(pasta() + QLatin1String(kEnchimento));
}

} // namespace tcerj::test
