/*
 * Renders error lines as one HTML document, starting a header table whenever the type or ID
 * changes. The document is built once in the constructor. imprime slices it into pages under a
 * repeated client heading with a page counter, and visualiza shows it through a preview that calls
 * imprime.
 */
#include "sigfis/ui/RelatorioErros.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>

namespace tcerj::sigfis {

namespace {

QString html(const QString &texto)
{
    // Escaping comes first so the inserted <br> tags survive. "\r\n" is replaced before the lone
    // characters, so "a\r\nb" gives one break, not two.
    QString t = texto.toHtmlEscaped();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return t;
}

QString corpoHtml(const std::vector<LinhaErro> &erros)
{
    QString h = QStringLiteral("<html><body style=\"font-family: Arial; font-size: 8pt;\">");
    const LinhaErro *anterior = nullptr;
    for (const LinhaErro &e : erros) {
        // Only consecutive lines are grouped: a type and ID that come back after another pair get
        // a new header. An empty list gives an empty body.
        if (!anterior || anterior->tipo != e.tipo || anterior->id != e.id) {
            h +=
                QStringLiteral(
                    "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                    "style=\"margin-top: 8px; border-color: #606060; border-style: solid;\">"
                    "<tr><td width=\"50%\"><b>Tipo:</b> %1</td><td><b>ID:</b> %2</td></tr></table>")
                    .arg(html(e.tipo.trimmed()), html(e.id.trimmed()));
        }
        h += QStringLiteral(
                 "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
                 "<tr><td width=\"70\" valign=\"top\"><b>Erro:</b></td><td>%1</td></tr>"
                 "<tr><td width=\"70\" valign=\"top\"><b>Solução:</b></td><td>%2</td></tr></table>")
                 .arg(html(e.erro.trimmed()), html(e.solucao.trimmed()));
        anterior = &e;
    }
    h += QStringLiteral("</body></html>");
    return h;
}

} // namespace

RelatorioErros::RelatorioErros(DadosCliente cliente, std::vector<LinhaErro> erros)
    : cliente_(std::move(cliente)), erros_(std::move(erros)),
      corpo_(std::make_unique<QTextDocument>())
{
    // The member is read here because the parameter has already been moved from.
    corpo_->setHtml(corpoHtml(erros_));
}

RelatorioErros::~RelatorioErros() = default;

QStringList RelatorioErros::linhasCabecalho() const
{
    // imprime reads these lines by index: 0 is the name, 1 to 3 are address, CGC and exercise, and
    // 4 is the title. The order must stay.
    return {cliente_.nome, cliente_.endereco, cliente_.cgc,
            QStringLiteral("Exercício: ") + cliente_.exercicio, titulo()};
}

int RelatorioErros::imprime(QPrinter *printer)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    QPainter p(printer);
    // If the painter cannot start on the printer, nothing is printed and zero pages are reported.
    if (!p.isActive())
        return 0;
    const QRectF pagina(QPointF(0, 0),
                        printer->pageLayout().paintRectPixels(printer->resolution()).size());

    QFont fonteNome(QStringLiteral("Arial"), 12, QFont::Bold);
    QFont fonteTexto(QStringLiteral("Arial"), 8);
    QFont fonteTitulo(QStringLiteral("Arial"), 10, QFont::Bold);
    const QFontMetricsF mNome(fonteNome, printer), mTexto(fonteTexto, printer),
        mTitulo(fonteTitulo, printer);
    const double espaco = mTexto.height() * 0.5;
    // With a text height of 10 the spacing is 5, so the header is the name height plus 30 plus the
    // title height plus 15. The body therefore starts one spacing below the separator line.
    const double alturaCabecalho =
        mNome.height() + 3 * mTexto.height() + mTitulo.height() + 3 * espaco;
    const double alturaRodape = mTexto.height();

    corpo_->documentLayout()->setPaintDevice(printer);
    corpo_->setPageSize(QSizeF(pagina.width(), pagina.height() - alturaCabecalho - alturaRodape));
    // Laying the document out on the printer makes its page heights match what is drawn. At least
    // one page prints, so an empty report still shows its heading.
    const int paginas = std::max(1, corpo_->pageCount());
    const double alturaCorpo = corpo_->pageSize().height();

    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            printer->newPage();
        double y = 0;
        const QStringList linhas = linhasCabecalho();
        p.setPen(Qt::black);
        p.setFont(fonteNome);
        p.drawText(QRectF(0, y, pagina.width(), mNome.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   linhas[0]);
        p.setFont(fonteTexto);
        p.drawText(QRectF(0, y, pagina.width(), mNome.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas));
        y += mNome.height();
        for (int l = 1; l <= 3; ++l) {
            p.drawText(QRectF(0, y, pagina.width(), mTexto.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, linhas[l]);
            y += mTexto.height();
        }
        y += espaco;
        p.setFont(fonteTitulo);
        p.drawText(QRectF(0, y, pagina.width(), mTitulo.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter, linhas[4]);
        y += mTitulo.height() + espaco;
        p.drawLine(QPointF(0, y), QPointF(pagina.width(), y));

        p.save();
        // Page i shows the slice from i*alturaCorpo: with a body height of 900, page 2 clips 900
        // to 1800, and the translation places document height 900 at the top of the body area.
        p.translate(0, alturaCabecalho - i * alturaCorpo);
        corpo_->drawContents(&p, QRectF(0, i * alturaCorpo, pagina.width(), alturaCorpo));
        p.restore();

        // The footer line sits half a text height above the bottom, drawn after restore has undone
        // the translation.
        const double rodape = pagina.height() - alturaRodape / 2;
        p.drawLine(QPointF(0, rodape), QPointF(pagina.width(), rodape));
    }
    return paginas;
}

void RelatorioErros::visualiza(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setWindowTitle(titulo());
    // The preview calls imprime on every repaint. Capturing this is bounded by exec, because the
    // dialog lives only during this call.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo,
                     [this](QPrinter *pr) { imprime(pr); });
    dialogo.resize(900, 700);
    dialogo.exec();
}

} // namespace tcerj::sigfis
