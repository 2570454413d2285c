#include "gui/registers/RegisterWindows.h"

#include "gui/WindowRegistry.h"
#include "gui/registers/TFrmCadResponsaveis.h"
#include "gui/registers/TfrmCaminhoNotas.h"
#include "gui/registers/TfrmImportaXLS.h"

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
