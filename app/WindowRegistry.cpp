/*
 * Maps window identifiers to functions that build that window under a given parent. The shared
 * registry from program() is filled by registerProgramWindows, and create returns null for an
 * unknown id or an empty factory, so callers must check its result.
 */
#include "app/WindowRegistry.h"

#include "annexes/ui/AnnexWindows.h"
#include "app/auxiliary/TFrmErros.h"
#include "app/auxiliary/Tfrmaguarde.h"
#include "registers/ui/RegisterWindows.h"
#include "relations/ui/RelationWindows.h"
#include "sigfis/ui/RegistroSigfis.h"

#include <QWidget>

namespace tcerj {

void WindowRegistry::add(const QString &windowId, Factory factory)
{
    // A second add with the same id replaces the earlier factory.
    factories_[windowId] = std::move(factory);
}

void WindowRegistry::remove(const QString &windowId)
{
    factories_.erase(windowId);
}

bool WindowRegistry::contains(const QString &windowId) const
{
    return factories_.count(windowId) > 0;
}

QWidget *WindowRegistry::create(const QString &windowId, QWidget *parent) const
{
    const auto it = factories_.find(windowId);
    // An id added with an empty factory still counts for contains but creates nothing.
    if (it == factories_.end() || !it->second)
        return nullptr;
    return it->second(parent);
}

QStringList WindowRegistry::ids() const
{
    QStringList result;
    for (const auto &[id, factory] : factories_)
        result << id;
    return result;
}

WindowRegistry &WindowRegistry::program()
{
    // Built on the first call and shared by every later caller.
    static WindowRegistry registry;
    return registry;
}

void registerProgramWindows(WindowRegistry &registry)
{
    // Windows register here as they are built.
    registry.add(QStringLiteral("TFrmErros"),
                 [](QWidget *parent) { return new TFrmErros(parent); });
    registry.add(QStringLiteral("Tfrmaguarde"),
                 [](QWidget *parent) { return new Tfrmaguarde(parent); });
    // A later add with an id already present overrides the earlier factory.
    registerSigfisWindows(registry);
    registerRelationWindows(registry);
    registerAnnexWindows(registry);
    registerRegisterWindows(registry);
}

} // namespace tcerj
