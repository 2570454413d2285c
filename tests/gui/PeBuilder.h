#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace tcerj::test {

// Writes small Windows PE images with a version resource, the way a linker
// lays them out: DOS header, PE headers, one ".rsrc" section holding the
// resource directory tree (RT_VERSION / id 1 / language 0x416) and the
// VS_VERSIONINFO block.
struct PeOptions {
    std::optional<std::array<quint16, 4>> version = std::array<quint16, 4>{8, 0, 1, 67};
    bool pe32Plus = false;
    bool resourceDirectory = true; // false: no resource data directory at all
    quint32 resourceType = 16;     // RT_VERSION; another type leaves no version
    bool badSignature = false;     // VS_FIXEDFILEINFO signature spoilt
};

QByteArray buildPe(const PeOptions &options = {});
bool writePe(const QString &fileName, const PeOptions &options = {});

} // namespace tcerj::test
