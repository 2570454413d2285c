#include "sigfis/RelatorioErros.h"

namespace tcerj::sigfis {

using namespace tcerj::report;

report::Report RelatorioErros(const DadosCliente &cliente, const std::vector<LinhaErro> &erros)
{
    Report r;
    r.name = tituloRelatorioErros;
    r.paper = Paper::A4;
    r.margins = QMarginsF(12, 10, 12, 10);
    r.noData = NoData::BlankPage;
    const double w = paperSize(r.paper, false).width() - r.margins.left() - r.margins.right();
    const Font normal{8};
    const Font negrito{8, true};
    const auto meio = Qt::AlignLeft | Qt::AlignVCenter;

    r.pageHeader.height = 30;
    r.pageHeader.items = {
        text(QRectF(0, 0, w - 45, 6), cliente.nome, Font{12, true}),
        systemValue(QRectF(w - 45, 0, 45, 6), System::PageOfCount, normal),
        text(QRectF(0, 6.5, w, 4), cliente.endereco, normal),
        text(QRectF(0, 10.5, w, 4), cliente.cgc, normal),
        text(QRectF(0, 14.5, w, 4), QStringLiteral("Exercício: ") + cliente.exercicio, normal),
        text(QRectF(0, 20, w, 6), tituloRelatorioErros, Font{10, true},
             Qt::AlignHCenter | Qt::AlignVCenter),
        line(QRectF(0, 28, w, 0), 0.4),
    };

    Group tipo;
    tipo.field = QStringLiteral("TIPO");
    Group id;
    id.field = QStringLiteral("ID");
    id.header.height = 9;
    Item caixa = box(QRectF(0, 2, w, 6), 0.3);
    caixa.filled = true;
    id.header.items = {
        caixa,
        text(QRectF(2, 2, 12, 6), QStringLiteral("Tipo:"), negrito, meio),
        field(QRectF(14, 2, w / 2 - 16, 6), QStringLiteral("TIPO"), normal, meio),
        text(QRectF(w / 2, 2, 8, 6), QStringLiteral("ID:"), negrito, meio),
        field(QRectF(w / 2 + 8, 2, w / 2 - 10, 6), QStringLiteral("ID"), normal, meio),
    };
    r.groups = {tipo, id};

    r.detail.height = 10.5;
    Item erro = memo(QRectF(18, 1, w - 20, 4), QStringLiteral("ERRO"), normal);
    erro.id = QStringLiteral("erro");
    Item rotuloSolucao = text(QRectF(2, 5.5, 16, 4), QStringLiteral("Solução:"), negrito,
                              Qt::AlignLeft | Qt::AlignTop);
    rotuloSolucao.below = QStringLiteral("erro");
    Item solucao = memo(QRectF(18, 5.5, w - 20, 4), QStringLiteral("SOLUCAO"), normal);
    solucao.below = QStringLiteral("erro");
    r.detail.items = {
        text(QRectF(2, 1, 16, 4), QStringLiteral("Erro:"), negrito, Qt::AlignLeft | Qt::AlignTop),
        erro,
        rotuloSolucao,
        solucao,
    };

    r.pageFooter.height = 5;
    r.pageFooter.items = {line(QRectF(0, 2, w, 0), 0.4)};

    r.rows.reserve(erros.size());
    for (const LinhaErro &e : erros) {
        r.rows.push_back(Row{
            {QStringLiteral("TIPO"), e.tipo.trimmed()},
            {QStringLiteral("ID"), e.id.trimmed()},
            {QStringLiteral("ERRO"), e.erro.trimmed()},
            {QStringLiteral("SOLUCAO"), e.solucao.trimmed()},
        });
    }
    return r;
}

} // namespace tcerj::sigfis
