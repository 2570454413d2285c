#include "gui/annexes/AnnexWindows.h"

#include "gui/WindowRegistry.h"
#include "gui/annexes/TFDefineAssina.h"
#include "gui/annexes/TFrmPesquisaVinculo.h"
#include "gui/annexes/TFrmpesqconta.h"
#include "gui/annexes/TfrmRJ_ANEXOS.h"

namespace tcerj {

void registerAnnexWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRJ_ANEXOS"),
                 [](QWidget *parent) { return new TfrmRJ_ANEXOS({}, parent); });
    // Opened by the menu (signatures) and by Models 6 and IX (account lookup).
    registry.add(QStringLiteral("TFDefineAssina"),
                 [](QWidget *parent) { return new TFDefineAssina(parent); });
    registry.add(QStringLiteral("TFrmpesqconta"),
                 [](QWidget *parent) { return new TFrmpesqconta(parent); });
    // Opened by Annex IX (link lookup).
    registry.add(QStringLiteral("TFrmPesquisaVinculo"),
                 [](QWidget *parent) { return new TFrmPesquisaVinculo(parent); });
}

} // namespace tcerj
