/*
 * Supplies the default way to show a report: VisualizadorRelatorio's preview with its default
 * zoom.
 */
#include "gui/annexes/MostraRelatorio.h"

#include "gui/VisualizadorRelatorio.h"

namespace tcerj {

MostraRelatorio previewPadrao()
{
    return [](const report::Report &relatorio, QWidget *parent) {
        VisualizadorRelatorio::mostra(relatorio, parent);
    };
}

} // namespace tcerj
