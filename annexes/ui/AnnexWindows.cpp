/*
 * Adds the annex area's window factories to the registry under the class-name ids that the menu
 * table and other windows ask for; each factory builds a new window with the given parent.
 */
#include "annexes/ui/AnnexWindows.h"

#include "annexes/ui/TFDefineAssina.h"
#include "annexes/ui/TFrmpesqconta.h"
#include "annexes/ui/TfrmRJ_ANEXOS.h"
#include "app/WindowRegistry.h"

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
