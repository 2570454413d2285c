/*
 * Gives the default preview callback, which passes each report and parent to
 * VisualizadorRelatorio::mostra.
 */
#include "annexes/ui/MostraRelatorio.h"

#include "app/auxiliary/VisualizadorRelatorio.h"

namespace tcerj {

MostraRelatorio previewPadrao()
{
    return [](const report::Report &relatorio, QWidget *parent) {
        VisualizadorRelatorio::mostra(relatorio, parent);
    };
}

} // namespace tcerj
