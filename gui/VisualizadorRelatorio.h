#pragma once

#include "util/report/Report.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QPrintDialog;
class QPrinter;
class QPrintPreviewWidget;

namespace tcerj {

// Print preview of a laid-out report: opens maximised at 100 % (or at the
// page width), pages through the report, prints it and saves it as PDF.
class VisualizadorRelatorio : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { Cem, LarguraPagina };

    explicit VisualizadorRelatorio(report::Document documento, QWidget *parent = nullptr,
                                   Zoom zoom = Zoom::Cem);
    ~VisualizadorRelatorio() override;

    // Lays the report out and shows the preview modally.
    static void mostra(const report::Report &relatorio, QWidget *parent = nullptr,
                       Zoom zoom = Zoom::Cem);

    const report::Document &documento() const { return documento_; }

    // "Salvar PDF": asks for the file (through `escolheArquivoPdf` when set)
    // and writes it; a failure is shown to the user. True when written.
    bool salvaPdf();
    // Chooses the PDF file to write; empty when the user gives up. Tests set it.
    static std::function<QString(QWidget *parent, const QString &sugestao)> escolheArquivoPdf;

    // Folder in which "Salvar PDF" and printing to a file start; the
    // installation's folder when empty.
    QString pastaInicial;
    // The file a print to file writes, as the print dialog first offers it.
    QString arquivoImpressao() const;
    // Offers that file in a print dialog (the toolkit's own dialog would offer
    // the home folder).
    void preparaDialogo(QPrintDialog &dialogo) const;
    // Prints as the print dialog left the printer: to a printer or a PDF
    // file, every page or the range chosen. False when it failed (a file
    // that cannot be written is told to the user).
    bool imprimeEm(QPrinter &printer);

    QPrintPreviewWidget *preview = nullptr;
    QAction *acaoImprimir = nullptr;
    QAction *acaoSalvarPdf = nullptr;
    QAction *acaoCem = nullptr;
    QAction *acaoLargura = nullptr;
    QAction *acaoFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void imprime();
    // The top of the first page in sight (the title of the report).
    void vaiAoTopo();
    // Until the user moves the view, every new size of it keeps the top of
    // the first page in sight (the preview centres the page otherwise).
    bool noTopo_ = true;

    report::Document documento_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace tcerj
