#pragma once

#include "util/report/Report.h"

class QPainter;
class QPagedPaintDevice;

namespace tcerj::report {

// Draws one laid-out page. `dotsPerMm`: device pixels per millimetre; the
// painter's origin is the paper's top-left corner.
void paintPage(QPainter &painter, const Page &page, double dotsPerMm);

// The pages to print, numbered from 1; `ultima` 0 is the last page.
struct Paginas {
    int primeira = 1;
    int ultima = 0;
};

// Prints the pages (every page unless told) on a paged device (a printer, a
// PDF writer) set up for the document's paper with no margins: the page
// size, orientation and full page are set here. False when the device
// cannot be painted on.
bool paintDocument(const Document &document, QPagedPaintDevice &device, int resolution,
                   Paginas paginas = {});

// Writes the document (or the pages told) to a PDF file, atomically. False
// with a message in `error` when the file cannot be written.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr,
              Paginas paginas = {});

} // namespace tcerj::report
