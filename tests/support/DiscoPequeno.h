#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tcerj::test {

// A small file system of its own (a tmpfs) mounted on a temporary folder for
// one test, to see what a full disk does to a write. It takes root and the
// right to mount (a container may lack it): elsewhere ok() is false and
// motivo() says why, for the test's skip message.
class DiscoPequeno {
public:
    explicit DiscoPequeno(int kib = 512);
    ~DiscoPequeno(); // unmounts
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool ok() const { return montado_; }
    const QString &motivo() const { return motivo_; }
    // The mounted folder, with a trailing '/'.
    QString pasta() const;

    // Fills the disk with a file of its own until about `livres` bytes (in
    // pages of 4 KiB) are left; esvazia() frees them again.
    bool enche(qint64 livres = 0);
    void esvazia();

private:
    QTemporaryDir dir_;
    bool montado_ = false;
    QString motivo_;
};

} // namespace tcerj::test
