#include "relations/ui/RelationWindows.h"

#include "app/WindowRegistry.h"
#include "relations/ui/TFFonte.h"
#include "relations/ui/TFSIGFISEntidade.h"

namespace tcerj {

void registerRelationWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TFSIGFISEntidade"),
                 [](QWidget *parent) { return new TFSIGFISEntidade(parent); });
    registry.add(QStringLiteral("TFFonte"), [](QWidget *parent) { return new TFFonte(parent); });
}

} // namespace tcerj
