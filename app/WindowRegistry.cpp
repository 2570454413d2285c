#include "app/WindowRegistry.h"

#include "relations/ui/RelationWindows.h"
#include "sigfis/ui/RegistroSigfis.h"

#include <QWidget>

namespace tcerj {

void WindowRegistry::add(const QString &windowId, Factory factory)
{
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
    if (it == factories_.end() || !it->second)
        return nullptr;
    return it->second(parent);
}

WindowRegistry &WindowRegistry::program()
{
    static WindowRegistry registry;
    return registry;
}

void registerProgramWindows(WindowRegistry &registry)
{
    // Windows register here as they are built.
    registerSigfisWindows(registry);
    registerRelationWindows(registry);
}

} // namespace tcerj
