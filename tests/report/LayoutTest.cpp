// The report engine's layout, on the error log and on small reports that use
// groups, sums, sub-lists, pictures and signatures as the annexes do.

#include "support/GuiTestSupport.h"
#include "support/QtPrint.h"

#include "sigfis/RelatorioErros.h"
#include "util/Texto.h"
#include "util/report/Report.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::report;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

Cliente cliente()
{
    Cliente c;
    c.nome = u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
    c.endereco = u("PRAÇA DA MATRIZ, 100 - CENTRO");
    c.cgc = u("29.138.278/0001-01");
    c.exercicio = 2013;
    return c;
}

// Bottom of the space the body may use on a page of this report.
double limite(const Report &r, const Document &d)
{
    return d.size.height() - r.margins.bottom() - r.pageFooter.height;
}

// Text items of the page body (between page header and page footer), in
// page order.
QStringList corpo(const Report &r, const Page &p, const Document &d)
{
    QStringList out;
    std::vector<const PageItem *> t;
    for (const PageItem &i : p.items)
        if (i.kind == PageItem::Kind::Text &&
            i.rect.top() >= r.margins.top() + r.pageHeader.height - 0.01 &&
            i.rect.bottom() <= limite(r, d) + 0.01)
            t.push_back(&i);
    std::stable_sort(t.begin(), t.end(), [](auto a, auto b) {
        return std::abs(a->rect.top() - b->rect.top()) > 0.5 ? a->rect.top() < b->rect.top()
                                                             : a->rect.left() < b->rect.left();
    });
    for (auto i : t)
        out << i->text;
    return out;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApplication(); }
};

} // namespace

TEST_F(LayoutTest, ALongErrorLogPaginatesWithHeadersAndIntactGroups)
{
    // 400 rows: 20 files x 5 keys x 4 errors, in the order of the run.
    std::vector<sigfis::LinhaErro> erros;
    for (int t = 0; t < 20; ++t)
        for (int i = 0; i < 5; ++i)
            for (int e = 0; e < 4; ++e)
                erros.push_back({int(erros.size()), u("E"),
                                 u("ARQ%1.txt").arg(t, 2, 10, QLatin1Char('0')),
                                 u("CHAVE %1").arg(i), u("Erro número %1").arg(erros.size()),
                                 u("Corrija no Módulo Contas > Menu \"RECEITA\" > \"FICHA\"")});
    const Report r = sigfis::RelatorioErros(cliente(), erros);
    const Document d = layOut(r);
    const int n = int(d.pages.size());
    ASSERT_GT(n, 5);
    EXPECT_EQ(d.size, QSizeF(210, 297));

    QStringList sequencia; // body texts of all pages in order
    for (int p = 0; p < n; ++p) {
        const QStringList textos = d.pages[std::size_t(p)].texts();
        ASSERT_GE(textos.size(), 6) << p;
        // The header on every page, with its own number and the count.
        EXPECT_EQ(
            textos.mid(0, 6),
            (QStringList{cliente().nome, u("Página %1 de %2").arg(p + 1).arg(n), cliente().endereco,
                         cliente().cgc, u("Exercício: 2013"), sigfis::tituloRelatorioErros}));
        const QStringList c = corpo(r, d.pages[std::size_t(p)], d);
        // A group header is never left alone at the foot of a page.
        if (!c.isEmpty()) {
            EXPECT_FALSE(c.last().startsWith(u("CHAVE"))) << p;
        }
        sequencia << c;
    }
    // Every row once, in order, each group header once right before its rows.
    int linha = 0;
    for (int t = 0; t < 20; ++t) {
        for (int i = 0; i < 5; ++i) {
            const QStringList cabecalho{u("Tipo:"), u("ARQ%1.txt").arg(t, 2, 10, QLatin1Char('0')),
                                        u("ID:"), u("CHAVE %1").arg(i)};
            ASSERT_EQ(sequencia.mid(0, 4), cabecalho) << t << " " << i;
            sequencia = sequencia.mid(4);
            for (int e = 0; e < 4; ++e, ++linha) {
                ASSERT_EQ(sequencia.mid(0, 2),
                          (QStringList{u("Erro:"), u("Erro número %1").arg(linha)}));
                ASSERT_EQ(sequencia.value(2), u("Solução:"));
                sequencia = sequencia.mid(4);
            }
        }
    }
    EXPECT_TRUE(sequencia.isEmpty()) << sequencia.join(u("|")).toStdString();
}

TEST_F(LayoutTest, AVeryLongSolutionFlowsAcrossPages)
{
    QStringList palavras;
    for (int i = 0; i < 3000; ++i)
        palavras << u("palavra%1").arg(i);
    QString longa = palavras.join(QLatin1Char(' '));
    longa.insert(longa.indexOf(u("palavra100 ")), u("\r")); // a line break of the text is kept
    const std::vector<sigfis::LinhaErro> erros{
        {1, u("E"), u("Empenho.txt"), u("1"), u("Primeiro erro"), u("curta")},
        {2, u("E"), u("Empenho.txt"), u("1"), u("Segundo erro"), longa},
        {3, u("E"), u("Empenho.txt"), u("1"), u("Terceiro erro"), u("depois")},
    };
    const Report r = sigfis::RelatorioErros(cliente(), erros);
    const Document d = layOut(r);
    ASSERT_GE(d.pages.size(), 3u);

    QStringList linhas;
    for (const Page &p : d.pages) {
        for (const PageItem &i : p.items) {
            // Nothing runs into the page footer.
            if (i.kind == PageItem::Kind::Text) {
                EXPECT_LE(i.rect.bottom(), limite(r, d) + 0.01) << i.text.toStdString();
            }
            if (i.text.startsWith(u("palavra")))
                linhas << i.text;
        }
    }
    // The second row starts on the first page and its text continues on the
    // next ones, every word once, in order, lines within the column.
    EXPECT_TRUE(d.pages[0].contains(u("Segundo erro")));
    EXPECT_TRUE(d.pages[1].texts().value(6).startsWith(u("palavra")));
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), palavras.join(QLatin1Char(' ')));
    // The text's own line break ends a line.
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                            [](const QString &l) { return l.endsWith(u("palavra99")); }));
    EXPECT_TRUE(d.pages.back().contains(u("Terceiro erro")));
}

TEST_F(LayoutTest, AnEmptyErrorLogIsOneBlankPage)
{
    const Document d = layOut(sigfis::RelatorioErros(cliente(), {}));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(d.pages[0].items.empty());

    // Reports that ask for it say so on the page.
    Report r;
    r.noData = NoData::MessagePage;
    r.pageHeader.height = 10;
    r.pageHeader.items = {text(QRectF(0, 0, 100, 5), u("CABEÇALHO"))};
    const Document m = layOut(r);
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(m.pages[0].texts(), QStringList{noDataMessage()});

    // By default a report without rows is its blank form: the page header,
    // the group's header and footer and the summary with sums of zero, the
    // page footer, the form's own values in their fields.
    Report f;
    f.pageHeader.height = 10;
    f.pageHeader.items = {text(QRectF(0, 0, 100, 5), u("CABEÇALHO"))};
    Group g;
    g.field = u("SETOR");
    g.header.height = 5;
    g.header.items = {field(QRectF(0, 0, 100, 5), u("MES"))};
    Item somaGrupo = text(QRectF(0, 0, 100, 5), QString());
    somaGrupo.sum = Sum{u("VALOR"), SumScope::Group, 0};
    somaGrupo.format = Format::Picture;
    somaGrupo.picture = u("#,0.00");
    somaGrupo.prefix = u("TOTAL ");
    g.footer.height = 5;
    g.footer.items = {somaGrupo};
    f.groups = {g};
    f.detail.height = 5;
    f.detail.items = {field(QRectF(0, 0, 100, 5), u("VALOR"))};
    Item somaGeral = somaGrupo;
    somaGeral.sum = Sum{u("VALOR"), SumScope::Report};
    somaGeral.prefix = u("TOTAL GERAL ");
    f.summary.height = 5;
    f.summary.items = {somaGeral};
    f.pageFooter.height = 5;
    f.pageFooter.items = {text(QRectF(0, 0, 100, 5), u("ASSINATURAS"))};
    f.formRow.insert(u("MES"), u("Mês de Fevereiro de 2013"));
    const Document formulario = layOut(f);
    ASSERT_EQ(formulario.pages.size(), 1u);
    EXPECT_EQ(formulario.pages[0].texts(),
              (QStringList{u("CABEÇALHO"), u("Mês de Fevereiro de 2013"), u("TOTAL 0,00"),
                           u("TOTAL GERAL 0,00"), u("ASSINATURAS")}));
}

TEST(Formatting, PicturesAndDates)
{
    const struct {
        const char *picture;
        double value;
        const char *out;
    } casos[] = {
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;-#,0.00", 0, "0,00"},
        {"#,0.00;-#,0.00", -0.004, "0,00"}, // rounds to zero: no minus sign
        {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
        {"#,0.00;(#,0.00)", 999.999, "1.000,00"},
        {"$#,0.00;-$#,0.00", 1234.5, "R$ 1.234,50"},
        {"$#,0.00;-$#,0.00", -0.5, "-R$ 0,50"},
        {"'$'#,0.00", 3, "$3,00"}, // a quoted sign stays as written
        {"#,0.000;(#,0.000)", 12.3456, "12,346"},
        {"#,0.00", -5, "-5,00"},   // one section: the minus sign goes first
        {"#,0.00", 2.675, "2,67"}, // 2.67499999... as stored
        {"000", 7, "007"},
        {"#,0", 1234567, "1.234.567"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formatPicture(u(c.picture), c.value), u(c.out)) << c.picture << " " << c.value;

    EXPECT_EQ(formatValue(QDate(2013, 3, 5), Format::Date, u("dd/mm/yyyy")), u("05/03/2013"));
    EXPECT_EQ(formatValue(QDate(2013, 3, 5), Format::Plain, QString()), u("05/03/2013"));
    EXPECT_EQ(formatValue(QDate(), Format::Date, u("dd/mm/yyyy")), QString());
    EXPECT_EQ(formatValue(1234.5, Format::Mask, u("###.###.##0,00")), u("      1.234,50"));
    EXPECT_EQ(formatValue(QVariant(), Format::Picture, u("#,0.00")),
              QString()); // no value, no zero
}

// Amounts of money in a row are cents: they are summed in whole cents and
// formatted from the exact decimal, where a binary double loses the last
// cent above 2^53 cents and rounds 2,675 down.
TEST(Formatting, AmountsInCentsAreSummedAndFormattedExactly)
{
    const struct {
        const char *picture;
        const char *decimal;
        const char *out;
    } casos[] = {
        {"#,0.00;-#,0.00", "-1234.5", "-1.234,50"},
        {"#,0.00;(#,0.00)", "-1234.5", "(1.234,50)"},
        {"#,0.00", "2.675", "2,68"}, // half away from zero on the digits written
        {"#,0.00;-#,0.00", "-0.004", "0,00"},
        {"#,0.00", "90071992547409.93", "90.071.992.547.409,93"},
        {"#,0.00", "não é número", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formatPicture(u(c.picture), u(c.decimal)), u(c.out)) << c.picture;
    EXPECT_EQ(FormataMascara(u("###.###.##0,00"), u("-123.45")), u("       -123,45"));
    EXPECT_EQ(FormataMascara(u("###.###.##0,00"), u("1234.565")), u("      1.234,57"));
    // A quantity or price a row holds as exact decimal text is formatted on
    // its digits too (a double would print ,94 and 2,67).
    EXPECT_EQ(formatValue(u("90071992547409.93"), Format::Picture, u("#,0.00")),
              u("90.071.992.547.409,93"));
    EXPECT_EQ(formatValue(u("2.6750"), Format::Picture, u("#,0.00")), u("2,68"));
    EXPECT_EQ(formatValue(u("2.675"), Format::Mask, u("##0,00")), u("  2,68"));

    // Two shares whose sum, 2^53 + 1 cents, a double cannot hold. Laying
    // out measures the texts: the fonts need the application.
    test::guiApplication();
    Report r;
    r.detail.height = 5;
    Item valor = field(QRectF(0, 0, 60, 5), u("VALOR"));
    valor.format = Format::Picture;
    valor.picture = u("#,0.00");
    r.detail.items = {valor};
    r.summary.height = 5;
    Item total = field(QRectF(0, 0, 60, 5), QString());
    total.sum = Sum{u("VALOR")};
    total.format = Format::Picture;
    total.picture = u("#,0.00");
    total.prefix = u("TOTAL ");
    r.summary.items = {total};
    r.rows = {{{u("VALOR"), centsValue(4503599627370496)}},
              {{u("VALOR"), centsValue(4503599627370497)}}};
    const Document d = layOut(r);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(d.pages[0].contains(u("45.035.996.273.704,97")));
    EXPECT_TRUE(d.pages[0].contains(u("TOTAL 90.071.992.547.409,93")))
        << d.pages[0].texts().join(QLatin1Char('|')).toStdString();
    // A caller that reads the amount as a number or a text gets reais.
    EXPECT_EQ(centsValue(-5).toString(), u("-0.05"));
    EXPECT_DOUBLE_EQ(centsValue(123456).toDouble(), 1234.56);
}

TEST_F(LayoutTest, GroupsSumsSubListsAndSignatures)
{
    // Two entities; each starts a new page and restarts the page numbers.
    // The first has enough rows to need two pages.
    Report r;
    r.margins = QMarginsF(10, 10, 10, 10);
    r.pageHeader.height = 10;
    r.pageHeader.items = {systemValue(QRectF(100, 0, 90, 5), System::PageOfCount),
                          field(QRectF(0, 0, 90, 5), u("NOME"))};
    Group entidade;
    entidade.field = u("NOME");
    entidade.newPage = true;
    entidade.resetPageNumber = true;
    entidade.footer.height = 6;
    Item somaGrupo = field(QRectF(100, 0, 40, 5), QString());
    somaGrupo.sum = Sum{u("VALOR"), SumScope::Group, 0};
    somaGrupo.format = Format::Picture;
    somaGrupo.picture = u("#,0.00;(#,0.00)");
    somaGrupo.prefix = u("GRUPO ");
    entidade.footer.items = {somaGrupo};
    r.groups = {entidade};

    r.detail.height = 5;
    Item valor = field(QRectF(100, 0, 40, 5), u("VALOR"));
    valor.format = Format::Picture;
    valor.picture = u("#,0.00;(#,0.00)");
    r.detail.items = {field(QRectF(0, 0, 90, 5), u("ITEM")), valor};

    SubList lista;
    lista.rows = [](const Row &master) {
        return std::vector<Row>{{{u("PARCELA"), master.value(u("VALOR")).toDouble() / 4}},
                                {{u("PARCELA"), master.value(u("VALOR")).toDouble() * 3 / 4}}};
    };
    lista.detail.height = 4;
    lista.detail.items = {field(QRectF(10, 0, 40, 4), u("PARCELA"))};
    lista.footer.height = 4;
    Item somaLista = field(QRectF(10, 0, 60, 4), QString());
    somaLista.sum = Sum{u("PARCELA"), SumScope::SubList};
    somaLista.prefix = u("LISTA ");
    lista.footer.items = {somaLista};
    r.subLists = {lista};

    // "TOTAL / TRANSPORTE": the running sum of every row printed so far.
    r.pageFooter.height = 30;
    Item transporte = field(QRectF(100, 0, 90, 5), QString());
    transporte.sum = Sum{u("VALOR")};
    transporte.format = Format::Picture;
    transporte.picture = u("#,0.00;(#,0.00)");
    transporte.prefix = u("TOTAL / TRANSPORTE ");
    r.pageFooter.items = {transporte};
    const Band assinaturas =
        signatureBand({true, u("ANA"), u("CONTADORA"), u("111"), u("Elaborado por")},
                      {false, u("BRUNO"), u("TESOUREIRO"), u("222"), u("Conferido por")},
                      {true, u("CARLA"), u("PREFEITA"), u("333"), u("Visto por")}, 190);
    for (Item i : assinaturas.items) {
        i.rect.translate(0, 5);
        r.pageFooter.items.push_back(i);
    }

    double total = 0, primeira = 0;
    for (int i = 0; i < 60; ++i) {
        const double v = i < 50 ? 100.25 * (i + 1) : -10.0 * i;
        total += v;
        if (i < 50)
            primeira += v;
        r.rows.push_back({{u("NOME"), i < 50 ? u("FUNDO A") : u("FUNDO B")},
                          {u("ITEM"), u("item %1").arg(i)},
                          {u("VALOR"), v}});
    }
    // A logo from a blob, kept in proportion.
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    Item imagem;
    imagem.kind = Item::Kind::Image;
    imagem.rect = QRectF(170, 0, 20, 20);
    imagem.field = u("LOGO");
    r.title.height = 20;
    r.title.items = {imagem};
    for (Row &row : r.rows)
        row.insert(u("LOGO"), png);

    const Document d = layOut(r);
    ASSERT_GE(d.pages.size(), 3u);
    const Page &ultima = d.pages.back();
    // Page numbers restart with the second entity, which fits on one page.
    EXPECT_TRUE(d.pages[0].contains(u("Página 1 de %1").arg(d.pages.size() - 1)));
    EXPECT_TRUE(ultima.contains(u("Página 1 de 1")));
    EXPECT_TRUE(ultima.contains(u("FUNDO B")));
    EXPECT_FALSE(ultima.contains(u("item 49")));

    // Sums per group, per sub-list, and the running page-footer total.
    EXPECT_TRUE(
        d.pages[d.pages.size() - 2].contains(u("GRUPO ") + formatPicture(u("#,0.00"), primeira)));
    EXPECT_TRUE(
        ultima.contains(u("GRUPO (") + formatPicture(u("#,0.00"), primeira - total) + u(")")));
    EXPECT_TRUE(
        ultima.contains(u("TOTAL / TRANSPORTE ") + formatPicture(u("#,0.00;(#,0.00)"), total)));
    EXPECT_TRUE(d.pages[0].contains(u("LISTA 100,25")));
    double naPrimeira = 0;
    for (int i = 0; i < 50 && d.pages[0].contains(u("item %1").arg(i)); ++i)
        naPrimeira += 100.25 * (i + 1);
    EXPECT_TRUE(
        d.pages[0].contains(u("TOTAL / TRANSPORTE ") + formatPicture(u("#,0.00"), naPrimeira)));

    // Shown signatures only, on every page.
    for (const Page &p : d.pages) {
        EXPECT_TRUE(p.contains(u("ANA")) && p.contains(u("Elaborado por")) &&
                    p.contains(u("CARLA")));
        EXPECT_FALSE(p.contains(u("BRUNO")) || p.contains(u("Conferido por")));
    }
    // The title band (with the logo) only on the first page.
    const auto imagens = [](const Page &p) {
        return std::count_if(p.items.begin(), p.items.end(),
                             [](const PageItem &i) { return i.kind == PageItem::Kind::Image; });
    };
    EXPECT_EQ(imagens(d.pages[0]), 1);
    EXPECT_EQ(imagens(d.pages[1]), 0);
    for (const PageItem &i : d.pages[0].items)
        if (i.kind == PageItem::Kind::Image) {
            EXPECT_EQ(i.rect, QRectF(180, 25, 20, 10)); // 2:1, centred in its 20 x 20 box
        }
}

TEST_F(LayoutTest, OverlappingTextsAreFoundAndTextsThatDoNotFitShrink)
{
    // A row of cells: a name, an amount after a rule, a note. The amount
    // and the name are far wider than their cells.
    const QString nome = u("ASSOCIAÇÃO DOS MORADORES DO BAIRRO");
    const QString valor = u("-9.999.999.999.999,99");
    Report r;
    r.detail.height = 5;
    Item celulaNome = field(QRectF(0, 0, 45, 5), u("NOME"));
    Item celulaValor =
        field(QRectF(46, 0, 24, 5), u("VALOR"), Font{8}, Qt::AlignRight | Qt::AlignVCenter);
    r.detail.items = {celulaNome, line(QRectF(45.5, 0, 0, 5)), celulaValor,
                      field(QRectF(71, 0, 40, 5), u("OBS"))};
    r.rows = {{{u("NOME"), nome}, {u("VALOR"), valor}, {u("OBS"), u("EM DIA")}}};

    // As they are, the name runs onto the amount and across the rule, the
    // amount across the rule at its left: each is named with its page.
    for (Item &i : r.detail.items)
        i.shrink = false;
    std::vector<Overlap> o = overlappingTexts(layOut(r));
    const auto achou = [&o](const QString &texto, const QString &outro) {
        return std::any_of(o.begin(), o.end(), [&](const Overlap &x) {
            return x.page == 1 && x.text == texto && x.other == outro;
        });
    };
    EXPECT_TRUE(achou(nome, valor)) << o.size();
    EXPECT_TRUE(achou(nome, QString()));
    EXPECT_TRUE(achou(valor, QString()));
    ASSERT_FALSE(o.empty());
    EXPECT_TRUE(o.front().describe().startsWith(u("page 1: \"")))
        << o.front().describe().toStdString();

    // Shrunk to their cells (the default), nothing overlaps; the name,
    // wrapped instead, takes two lines and the row grows.
    for (Item &i : r.detail.items)
        i.shrink = true;
    Document d = layOut(r);
    o = overlappingTexts(d);
    EXPECT_TRUE(o.empty()) << (o.empty() ? std::string() : o.front().describe().toStdString());
    for (const PageItem &p : d.pages[0].items)
        if (p.text == valor) {
            EXPECT_LT(p.font.size, 8);
            EXPECT_LE(drawnTextRect(p).width(), 24);
        }
    r.rows[0][u("NOME")] = nome + u(" ALTO DA SERRA E DO VALE DO RIO PRETO");
    EXPECT_FALSE(overlappingTexts(layOut(r)).empty());
    r.detail.items[0] = memo(QRectF(0, 0, 45, 5), u("NOME"));
    d = layOut(r);
    EXPECT_TRUE(overlappingTexts(d).empty());
    EXPECT_GE(d.pages[0].texts().size(), 4);

    // A text too long for the smallest size is still found.
    r.rows[0][u("VALOR")] = valor + valor + valor;
    EXPECT_FALSE(overlappingTexts(layOut(r)).empty());
}
