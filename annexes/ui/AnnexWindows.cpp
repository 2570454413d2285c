#include "annexes/ui/AnnexWindows.h"

#include "annexes/ui/TfrmRJ_ANEXOS.h"
#include "app/WindowRegistry.h"

namespace tcerj {

void registerAnnexWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRJ_ANEXOS"),
                 [](QWidget *parent) { return new TfrmRJ_ANEXOS({}, parent); });
}

} // namespace tcerj
