/*
 * Registers the three register windows with the window registry, each under its class name as key,
 * with a factory that builds the window on the parent widget it is given.
 */
#include "registers/ui/RegisterWindows.h"

#include "app/WindowRegistry.h"
#include "registers/ui/TFrmCadResponsaveis.h"
#include "registers/ui/TfrmCaminhoNotas.h"
#include "registers/ui/TfrmImportaXLS.h"

namespace tcerj {

void registerRegisterWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TFrmCadResponsaveis"),
                 [](QWidget *parent) { return new TFrmCadResponsaveis(parent); });
    registry.add(QStringLiteral("TfrmImportaXLS"),
                 [](QWidget *parent) { return new TfrmImportaXLS(parent); });
    registry.add(QStringLiteral("TfrmCaminhoNotas"),
                 [](QWidget *parent) { return new TfrmCaminhoNotas(parent); });
}

} // namespace tcerj
