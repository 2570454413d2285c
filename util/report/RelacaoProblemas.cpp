/*
 * Describes, without rows, a problem list on A4. The page header shows the client's heading and
 * "Página X de Y". Two nested groups follow: TIPO, given only its field here, and `campoGrupo`,
 * whose heading is a filled strip that holds the `chaves` labels and fields in equal parts. Each
 * detail shows the error memo, with the solution label and memo moved down under wherever the
 * error ends.
 */
#include "util/report/RelacaoProblemas.h"

namespace tcerj::report {

Report relacaoDeProblemas(const CabecalhoProblemas &cabecalho, const QString &campoGrupo,
                          const std::vector<ChaveProblema> &chaves)
{
    Report r;
    r.name = cabecalho.titulo;
    r.paper = Paper::A4;
    r.margins = QMarginsF(12, 10, 12, 10);
    r.noData = NoData::BlankPage;
    // A4's 210 mm less the two 12 mm margins leaves 186 mm of usable width.
    const double w = paperSize(r.paper, false).width() - r.margins.left() - r.margins.right();
    const Font normal{8};
    const Font negrito{8, true};
    const auto meio = Qt::AlignLeft | Qt::AlignVCenter;

    r.pageHeader.height = 30;
    r.pageHeader.items = {
        text(QRectF(0, 0, w - 45, 6), cabecalho.nome, Font{12, true}),
        systemValue(QRectF(w - 45, 0, 45, 6), System::PageOfCount, normal),
        text(QRectF(0, 6.5, w, 4), cabecalho.endereco, normal),
        text(QRectF(0, 10.5, w, 4), cabecalho.cgc, normal),
        text(QRectF(0, 14.5, w, 4), QStringLiteral("Exercício: ") + cabecalho.exercicio, normal),
        text(QRectF(0, 20, w, 6), cabecalho.titulo, Font{10, true},
             Qt::AlignHCenter | Qt::AlignVCenter),
        line(QRectF(0, 28, w, 0), 0.4),
    };

    Group tipo;
    tipo.field = QStringLiteral("TIPO");
    Group grupo;
    grupo.field = campoGrupo;
    grupo.header.height = 9;
    Item faixa = box(QRectF(0, 2, w, 6), 0.3);
    faixa.filled = true;
    grupo.header.items = {faixa};
    // Each value takes an equal part of the strip; the first stands off its
    // left edge, every field stops short of the next part.
    const double parte = w / double(chaves.size());
    for (size_t i = 0; i < chaves.size(); ++i) {
        const ChaveProblema &c = chaves[i];
        // For example, three keys over 186 mm give parts of 62 mm. With a 20 mm label, key 1
        // starts at x 62 and its label runs to 82. Its field is 62 - 20 - 2 = 40 mm wide, so it
        // ends at 122, 2 mm short of the next part at 124.
        const double x = parte * double(i) + (i == 0 ? 2 : 0);
        const double folga = i == 0 ? 4 : 2;
        grupo.header.items.push_back(
            text(QRectF(x, 2, c.larguraRotulo, 6), c.rotulo, negrito, meio));
        grupo.header.items.push_back(
            field(QRectF(x + c.larguraRotulo, 2, parte - c.larguraRotulo - folga, 6), c.campo,
                  normal, meio));
    }
    // TIPO is the outer group, so a change of TIPO closes and reopens the `campoGrupo` heading as
    // well.
    r.groups = {tipo, grupo};

    r.detail.height = 10.5;
    Item erro = memo(QRectF(18, 1, w - 20, 4), QStringLiteral("ERRO"), normal);
    erro.id = QStringLiteral("erro");
    Item rotuloSolucao = text(QRectF(2, 5.5, 16, 4), QStringLiteral("Solução:"), negrito,
                              Qt::AlignLeft | Qt::AlignTop);
    // Moved below "erro": if the error memo ends lower than its defined bottom of 5 mm, say at 13,
    // this item's top becomes 13 + (5.5 - 5) = 13.5.
    rotuloSolucao.below = QStringLiteral("erro");
    Item solucao = memo(QRectF(18, 5.5, w - 20, 4), QStringLiteral("SOLUCAO"), normal);
    solucao.below = QStringLiteral("erro");
    r.detail.items = {
        text(QRectF(2, 1, 16, 4), QStringLiteral("Erro:"), negrito, Qt::AlignLeft | Qt::AlignTop),
        erro,
        rotuloSolucao,
        solucao,
    };

    // A non-empty page footer also lowers the engine's body limit by these 5 mm.
    r.pageFooter.height = 5;
    r.pageFooter.items = {line(QRectF(0, 2, w, 0), 0.4)};
    return r;
}

} // namespace tcerj::report
