#pragma once

#include "util/report/Report.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;

namespace tcerj {
class ArquivoNovo;
}

namespace tcerj::report {

// Draws one laid-out page. `dotsPerMm`: device pixels per millimetre; the
// painter's origin is the paper's top-left corner.
void paintPage(QPainter &painter, const Page &page, double dotsPerMm);

// The pages to print, numbered from 1; `ultima` 0 is the last page.
struct Paginas {
    int primeira = 1;
    int ultima = 0;
};

// Paints pages one after the other on a paged device (a printer, a PDF
// writer) as they come, keeping none: each page is drawn and forgotten.
// The device is set up here for each report's paper with no margins.
class PintorPaginas {
public:
    PintorPaginas(QPagedPaintDevice &device, int resolution, Paginas paginas = {});
    ~PintorPaginas();
    PintorPaginas(const PintorPaginas &) = delete;
    PintorPaginas &operator=(const PintorPaginas &) = delete;

    // The paper of the pages that follow.
    void papel(Paper paper, bool landscape);
    // The next page (numbered from 1 across everything handed over): painted
    // when within the pages to print. False when the device failed.
    bool pagina(const Page &page);
    // Lays the report out and paints its pages as they are laid out.
    bool acrescenta(const Report &report);
    // Ends the painting (a blank page when none was in range). False when
    // the device failed.
    bool termina();
    // Pages handed over so far.
    int paginas() const { return recebidas_; }

private:
    QPagedPaintDevice &device_;
    const double dotsPerMm_;
    const Paginas faixa_;
    QPainter painter_;
    int recebidas_ = 0;
    bool iniciado_ = false;
    bool falhou_ = false;
};

// Prints the pages (every page unless told) on a paged device (a printer, a
// PDF writer) set up for the document's paper with no margins: the page
// size, orientation and full page are set here. False when the device
// cannot be painted on.
bool paintDocument(const Document &document, QPagedPaintDevice &device, int resolution,
                   Paginas paginas = {});

// A PDF file written as its pages come: laid-out documents or reports laid
// out page by page (one after the other, each on its own paper), so the
// memory does not grow with the pages. The file is written under a
// temporary name and takes its own only when conclui() succeeds; an
// unfinished file is left out.
class EscritaPdf {
public:
    EscritaPdf();
    ~EscritaPdf();
    EscritaPdf(const EscritaPdf &) = delete;
    EscritaPdf &operator=(const EscritaPdf &) = delete;

    // Creates the temporary file of `path`; `titulo` is the document's title.
    bool abre(const QString &path, const QString &titulo, Paginas paginas = {});
    bool acrescenta(const Report &report);
    bool acrescenta(const Document &document);
    // The file, complete, takes its name.
    bool conclui();
    int paginas() const;
    // Why it failed, for the user (names the file).
    QString erro() const { return erro_; }

private:
    bool falha();

    QString path_;
    QString erro_;
    std::unique_ptr<ArquivoNovo> arquivo_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<PintorPaginas> pintor_;
    int paginas_ = 0;
};

// Writes the document (or the pages told) to a PDF file, atomically. False
// with a message in `error` when the file cannot be written.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr,
              Paginas paginas = {});
// The same for a report, laid out page by page as the file is written.
bool writePdf(const Report &report, const QString &path, QString *error = nullptr);

} // namespace tcerj::report
