#include "gui/annexes/AnnexWindows.h"

#include "gui/WindowRegistry.h"
#include "gui/annexes/TFDefineAssina.h"
#include "gui/annexes/TFrmpesqconta.h"
#include "gui/annexes/TfrmRJ_ANEXOS.h"

namespace tcerj {

void registerAnnexWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRJ_ANEXOS"),
                 [](QWidget *parent) { return new TfrmRJ_ANEXOS({}, parent); });
    // Opened by the menu (signatures) and by Model 6 (account lookup).
    registry.add(QStringLiteral("TFDefineAssina"),
                 [](QWidget *parent) { return new TFDefineAssina(parent); });
    registry.add(QStringLiteral("TFrmpesqconta"),
                 [](QWidget *parent) { return new TFrmpesqconta(parent); });
}

} // namespace tcerj
