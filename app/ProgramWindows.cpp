#include "app/ProgramWindows.h"

#include "gui/TFrmErros.h"
#include "gui/Tfrmaguarde.h"
#include "gui/WindowRegistry.h"
#include "gui/annexes/AnnexWindows.h"
#include "gui/registers/RegisterWindows.h"
#include "gui/relations/RelationWindows.h"
#include "gui/sigfis/RegistroSigfis.h"

namespace tcerj {

// Fills the program's window registry. Two general windows are added directly, then each area's
// own registration function runs in turn.
void registerProgramWindows(WindowRegistry &registry)
{
    // Windows register here as they are built.
    registry.add(QStringLiteral("TFrmErros"),
                 [](QWidget *parent) { return new TFrmErros(parent); });
    registry.add(QStringLiteral("Tfrmaguarde"),
                 [](QWidget *parent) { return new Tfrmaguarde(parent); });
    // An id that none of these calls registers counts as not built in the main window, and its
    // menu button does nothing.
    registerSigfisWindows(registry);
    registerRelationWindows(registry);
    registerAnnexWindows(registry);
    registerRegisterWindows(registry);
}

} // namespace tcerj
