/*
 * Builds the shared parts of the annex reports. PreparaContexto reads the client, the entity
 * header, the signatures and the logo once into a ContextoAnexo, and DatadoEm copies it with a new
 * place-and-date line. The layout helpers add items to report bands in millimetres:
 * cabecalhoEntidade draws the page top, and rodapeAssinaturas stacks the foot from a given y and
 * returns the y below it.
 */
#include "annexes/RelatorioAnexo.h"

#include "util/Texto.h"

namespace tcerj::anexos {

using namespace tcerj::report;

std::optional<ContextoAnexo> PreparaContexto(const QSqlDatabase &db, const ValoresAnexo &valores,
                                             const DataPacket &assinaturas, QString *erro)
{
    // The client is read first because the entity header depends on it; when it fails, nothing
    // else is read.
    const std::optional<Cliente> cliente = leCliente(db, erro);
    if (!cliente)
        return std::nullopt;
    ContextoAnexo c;
    c.db = db;
    c.valores = valores;
    c.cliente = *cliente;
    c.entidade = DadosEntidade(db, valores.entidade.codigo(), *cliente);
    c.assinaturas = LeAssinaturas(assinaturas, valores);
    c.logo = LeLogo(db);
    return c;
}

ContextoAnexo DatadoEm(const ContextoAnexo &contexto, const QDate &data)
{
    ContextoAnexo c = contexto;
    c.valores.localEData = LinhaLocalEData(c.cliente, data);
    return c;
}

double larguraUtil(const Report &r)
{
    // Example: a 210 mm wide page with 15 mm left and right margins gives 180 mm.
    return paperSize(r.paper, r.landscape).width() - r.margins.left() - r.margins.right();
}

double cabecalhoEntidade(Band &band, const CabecalhoEntidade &entidade, const QString &exercicio,
                         const QByteArray &logo, double largura)
{
    constexpr double altura = 20;
    Item imagem;
    imagem.kind = Item::Kind::Image;
    imagem.rect = QRectF(0, 0, 18, 18);
    imagem.image = logo;
    // The text column starts 22 mm in (the 18 mm image plus a 4 mm gap) when there is a logo. Each
    // row leaves 40 mm at the right for the page counter, so with largura 190 and a logo the rows
    // are 128 mm wide.
    const double x = logo.isEmpty() ? 0 : 22;
    const Font normal{8};
    band.items.push_back(imagem);
    band.items.push_back(text(QRectF(x, 0, largura - x - 40, 5), entidade.nome, Font{10, true}));
    band.items.push_back(text(QRectF(x, 5.5, largura - x - 40, 4), entidade.endereco, normal));
    band.items.push_back(text(QRectF(x, 9.5, largura - x - 40, 4), entidade.cnpj, normal));
    band.items.push_back(text(QRectF(x, 13.5, largura - x - 40, 4),
                              QStringLiteral("Exercício: ") + exercicio, normal));
    band.items.push_back(systemValue(QRectF(largura - 40, 0, 40, 5), System::PageOfCount, normal));
    band.height = std::max(band.height, altura);
    return altura;
}

double rodapeAssinaturas(Band &band, double y, const ContextoAnexo &contexto, const QString &modelo,
                         double largura)
{
    band.items.push_back(text(QRectF(0, y, largura, 5), contexto.valores.localEData, Font{8},
                              Qt::AlignRight | Qt::AlignVCenter));
    y += 6;
    const Band assinaturas =
        signatureBand(contexto.assinaturas.esquerda, contexto.assinaturas.centro,
                      contexto.assinaturas.direita, largura);
    // The signature items are laid out from the band's top, so each is shifted down to the current
    // y before it is added.
    for (Item item : assinaturas.items) {
        item.rect.translate(0, y);
        band.items.push_back(item);
    }
    y += signatureBandHeight;
    if (modelo.isEmpty())
        return y;
    band.items.push_back(line(QRectF(0, y + 0.5, largura, 0), 0.3));
    band.items.push_back(text(QRectF(0, y + 1, largura, 4),
                              QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo ") + modelo,
                              Font{7, false, true}, Qt::AlignRight | Qt::AlignVCenter));
    // The model row is 4 mm high and starts 1 mm under the rule, so the foot ends 5 mm below the
    // signatures.
    return y + 5;
}

qint64 centavos(const QVariant &valor)
{
    return CentavosDe(valor);
}

} // namespace tcerj::anexos
