/*
 * Builds two asset reports and keeps the justification text of the first. Modelo17 prints the
 * month's definitive write-off term from sqlModelo17, one row per written-off asset. Its
 * justification lines are read and written as a CP-1252 text file by LeJustificativaModelo17 and
 * GravaJustificativaModelo17, joined by JustificativaModelo17, and copied into every row and into
 * the empty form. Modelo18 prints each asset's individual sheet with its movements of the year
 * from sqlModelo18. Both build their group header from the top down, then call caixaOrgaoUnidade,
 * which pushes it down and adds the organ, municipality and unit box above.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Cp1252.h"
#include "util/Datas.h"
#include "util/Gravacao.h"

#include <QFile>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The assets written off in the month: one row per asset, dated by its
// first write-off of the month, valued by all its write-offs.
QString sqlModelo17(bool porEntidade)
{
    // The first two placeholders are the start and end of the month, the third the entity code.
    // DATA_BAIXA is the earliest write-off inside the month, while the VALOR subquery has no date
    // test.
    return QStringLiteral(
               "SELECT EP.EMPRESA, CAST(EP.EMPRESA AS VARCHAR(10)) AS UNIDADE,  CAST(EP.NOME AS "
               "VARCHAR(100)) AS DESCR_UNIDADE,  CAST(SP.NOSET_SET AS VARCHAR(100)) AS "
               "DESCR_SUBUNIDADE,  M.CODIGO_PAT_MOV, P.DISCR_PAT,  P.codigo_cpl_pat as BALCO_PAT,  "
               "P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.QUAN_PAT, P.OBS_PAT,  COALESCE((SELECT "
               "SUM(X.VALOR_MOV) FROM PT_MOVBEM X WHERE (X.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV) AND "
               "X.TIPO_MOV = 'B'),0) AS VALOR, MIN(M.DATA_MOV) AS DATA_BAIXA FROM PT_MOVBEM M  "
               "INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV  LEFT  JOIN "
               "PT_CADPATS "
               "SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT  LEFT  JOIN PT_CADPATD SD ON "
               "SD.CODIGO_DES = SP.CODIGO_DES_SET  LEFT  JOIN TABEMPRESA EP ON EP.EMPRESA    = "
               "SP.EMPRESA_SET WHERE (M.TIPO_MOV = 'B') AND (M.DATA_MOV >= ? AND M.DATA_MOV <= "
               "?) ") +
           (porEntidade ? QStringLiteral("AND (SD.EMPRESA_DES = ?) ") : QString()) +
           QStringLiteral("GROUP BY EP.EMPRESA, EP.NOME, SP.NOSET_SET, M.CODIGO_PAT_MOV, "
                          "P.DISCR_PAT, P.codigo_cpl_pat, P.CODIGO_GRU_PAT, P.CHAPA_PAT, "
                          "P.QUAN_PAT, P.OBS_PAT ORDER BY EP.EMPRESA, SP.NOSET_SET, DATA_BAIXA, "
                          "M.CODIGO_PAT_MOV");
}

// One row per movement, not per asset. With somenteBaixados only write-offs (B) are listed;
// otherwise types A, B and R. Sector and entity come from the movement's sector, and within entity
// name and sector each asset's movements follow by date.
QString sqlModelo18(bool somenteBaixados, bool porEntidade)
{
    return QStringLiteral(
               "SELECT  E.NOME, S.EMPRESA_SET AS EMPRESA, S.NOSET_SET, P.CODIGO_PAT, P.DISCR_PAT, "
               "P.CODIGO_GRU_PAT, P.CHAPA_PAT,  P.codigo_cpl_pat as BALCO_PAT,  M.CODIGO_MOV, "
               "M.DATA_MOV, T.DESCRICAO_TMV, M.DOCUMENTO_MOV, M.HISTORICO_MOV, M.VALOR_MOV     "
               "FROM PT_MOVBEM M         INNER JOIN PT_CADPAT  P ON P.CODIGO_PAT = "
               "M.CODIGO_PAT_MOV         LEFT  JOIN PT_TIPOMOV T ON T.CODIGO_TMV = M.TIPO_MOV      "
               "   LEFT  JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV         LEFT  JOIN "
               "PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET         LEFT  JOIN TABEMPRESA E ON "
               "E.EMPRESA    = S.EMPRESA_SET WHERE     ") +
           (somenteBaixados
                ? QStringLiteral("(M.TIPO_MOV = 'B')")
                : QStringLiteral("(M.TIPO_MOV ='A' OR M.TIPO_MOV = 'B' OR M.TIPO_MOV = 'R')")) +
           QStringLiteral(" AND (M.DATA_MOV >= ? AND M.DATA_MOV <= ?) ") +
           (porEntidade ? QStringLiteral(" AND (D.EMPRESA_DES = ?) ") : QString()) +
           QStringLiteral("ORDER BY E.NOME, S.NOSET_SET, P.CODIGO_PAT, M.DATA_MOV");
}

// A right-aligned money field with pictureValor, used by both layouts.
Item valorItem(QRectF rect, const QString &campo, const Font &f)
{
    Item i = field(rect, campo, f, Qt::AlignRight | Qt::AlignVCenter);
    i.format = Format::Picture;
    i.picture = pictureValor;
    return i;
}

// The box at the top of a group: the organ and the municipality on its
// first line, the control unit on the second, so that each name as long as
// its column fits. Every item of `cab` already there moves down by the
// height the second line takes.
void caixaOrgaoUnidade(Band &cab, const QString &campoOrgao, const QString &cidade,
                       const QString &campoUnidade, double w)
{
    // For example, Modelo17's header is built at height 40 with its first item at 11. It ends at
    // 50 with that item at 21, and the new box occupies 0 to 20.
    constexpr double segunda = 10;
    for (Item &item : cab.items)
        item.rect.translate(0, segunda);
    cab.height += segunda;
    const Font titulo{7, true};
    const Font negrito{8, true};
    // The municipality takes the last 75 of the width; the rule at municipio - 2 splits only the
    // first line of the box.
    const double municipio = w - 75;
    std::vector<Item> caixa = {
        box(QRectF(0, 0, w, 20), 0.2),
        line(QRectF(0, 10, w, 0)),
        line(QRectF(municipio - 2, 0, 0, 10)),
        text(QRectF(1, 0, municipio - 4, 4), QStringLiteral("Órgão / Entidade"), titulo),
        field(QRectF(1, 4.5, municipio - 4, 5), campoOrgao, negrito),
        text(QRectF(municipio, 0, w - municipio - 1, 4), QStringLiteral("Município"), titulo),
        text(QRectF(municipio, 4.5, w - municipio - 1, 5), cidade, Font{8}),
        text(QRectF(1, 10, w - 2, 4), QStringLiteral("Unidade de Controle"), titulo),
        field(QRectF(1, 14.5, w - 2, 5), campoUnidade, negrito),
    };
    // The box items go in front of the shifted ones already in the band.
    cab.items.insert(cab.items.begin(), caixa.begin(), caixa.end());
}

} // namespace

// A file that cannot be opened gives no lines. CRLF becomes LF and one final line break is
// dropped, so text saved by GravaJustificativaModelo17 comes back line for line: "a\r\n\r\n" gives
// ["a", ""].
QStringList LeJustificativaModelo17(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = fromCp1252(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    // An empty text gives an empty list, not one empty line; so a list holding only "" saved as
    // "\r\n" reads back empty.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

// Every line, the last one included, ends with CRLF and is encoded in CP-1252. gravaArquivo
// signals failure by a non-empty message, which is copied to *erro when given.
bool GravaJustificativaModelo17(const QString &arquivo, const QStringList &linhas, QString *erro)
{
    QByteArray dados;
    for (const QString &linha : linhas)
        dados += toCp1252(linha) + "\r\n";
    if (const QString falha = gravaArquivo(arquivo, dados); !falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    return true;
}

// Blank lines are dropped, and the others are trimmed and joined by single spaces after "Tendo em
// vista: ". For example, ["  a ", "", "b"] gives "Tendo em vista: a b". No text at all gives
// "Tendo em vista:", since the final trim removes the blank.
QString JustificativaModelo17(const QStringList &linhas)
{
    QStringList partes;
    for (const QString &linha : linhas) {
        if (!linha.trimmed().isEmpty())
            partes << linha.trimmed();
    }
    return (QStringLiteral("Tendo em vista: ") + partes.join(QLatin1Char(' '))).trimmed();
}

ResultadoAnexo Modelo17(const ContextoAnexo &contexto, const QStringList &justificativa)
{
    const ValoresAnexo &v = contexto.valores;
    const bool porEntidade = v.umaEntidade();
    // The start and end of the month bound the write-off dates; the entity code follows when one
    // entity is selected.
    QVariantList parametros{v.inicioMes(), v.fimMes()};
    if (porEntidade)
        parametros << v.entidade.codigo();
    db::Query q(contexto.db);
    if (!q.exec(sqlModelo17(porEntidade), parametros))
        return ResultadoAnexo::falha(q.errorString());

    Report r;
    r.name = QStringLiteral("BENS PATRIMONIAIS - TERMO DE BAIXA DEFINITIVA");
    r.landscape = true;
    // NoData::Form prints the layout even without rows, filled from formRow.
    r.noData = NoData::Form;
    const QString justificativaTexto = JustificativaModelo17(justificativa);
    const QString mes = QStringLiteral("Mês de ") + NomeMes(v.textoMes()) + QStringLiteral(" de ") +
                        v.textoExercicio();
    while (q.next()) {
        Row row;
        for (const char *campo : {"UNIDADE", "DESCR_UNIDADE", "DESCR_SUBUNIDADE", "DISCR_PAT",
                                  "BALCO_PAT", "CHAPA_PAT"})
            row.insert(QLatin1String(campo), q.value(QLatin1String(campo)).toString().trimmed());
        row.insert(QStringLiteral("CODIGO_GRU_PAT"), q.value(QStringLiteral("CODIGO_GRU_PAT")));
        row.insert(QStringLiteral("QUAN_PAT"), q.value(QStringLiteral("QUAN_PAT")));
        row.insert(QStringLiteral("VALOR"), reais(centavos(q.value(QStringLiteral("VALOR")))));
        // Justification and month are repeated in every row because the unit header reads them as
        // fields.
        row.insert(QStringLiteral("JUSTIFICATIVA"), justificativaTexto);
        row.insert(QStringLiteral("MES"), mes);
        r.rows.push_back(row);
    }
    // A month without write-offs prints the term with its texts and no assets.
    r.formRow.insert(QStringLiteral("JUSTIFICATIVA"), justificativaTexto);
    r.formRow.insert(QStringLiteral("MES"), mes);

    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    cabecalhoPatrimonio(r, contexto, QStringLiteral("TERMO DE BAIXA DEFINITIVA"),
                        QStringLiteral("UNIDADE"), w);

    // Classification, inventory (group, plate), identification, quantity,
    // unit and global value.
    const double x[] = {0, 28, 40, 60, 200, 218, 250, w};
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };
    Group orgao;
    orgao.field = QStringLiteral("DESCR_UNIDADE");
    // Each organ and each control unit starts a new page, and the unit header repeats on the pages
    // that follow.
    orgao.newPage = true;
    Group unidade;
    unidade.field = QStringLiteral("DESCR_SUBUNIDADE");
    unidade.newPage = true;
    unidade.reprintHeader = true;
    Band &cab = unidade.header;
    // Built as if the box were one line high: month at 11, justification memo at 17.
    // caixaOrgaoUnidade later shifts everything down by 10.
    cab.items = {
        field(QRectF(1, 11, w - 2, 5), QStringLiteral("MES"), negrito),
    };
    Item texto = memo(QRectF(1, 17, w - 2, 5), QStringLiteral("JUSTIFICATIVA"), normal);
    texto.id = QStringLiteral("justificativa");
    cab.items.push_back(texto);
    // Items tied below "justificativa" move down when the justification memo needs more than its 5
    // mm. A long text then pushes the sentence and the column titles instead of overlapping them.
    auto abaixo = [&](Item item) {
        item.below = QStringLiteral("justificativa");
        cab.items.push_back(item);
    };
    abaixo(text(QRectF(1, 23, w - 2, 5),
                QStringLiteral("Os bens abaixo relacionados foram definitivamente baixados do "
                               "patrimônio."),
                normal));
    Item fundo = box(QRectF(0, 29, w, 10), 0.2);
    fundo.filled = true;
    abaixo(fundo);
    auto duas = [&](int i, int j, const QString &a, const QString &b) {
        abaixo(text(QRectF(x[i], 29.5, x[j] - x[i], 4.5), a, titulo, centro));
        abaixo(text(QRectF(x[i], 34, x[j] - x[i], 4.5), b, titulo, centro));
    };
    duas(0, 1, QStringLiteral("Código de"), QStringLiteral("Classificação"));
    duas(1, 3, QStringLiteral("Número de"), QStringLiteral("Inventário"));
    abaixo(
        text(col(3, 29, 10), QStringLiteral("Características de Identificação"), titulo, centro));
    abaixo(text(col(4, 29, 10), QStringLiteral("Quant."), titulo, centro));
    // "Valor R$" spans the unit and global columns, so the rule at x[6] is drawn only on the lower
    // half (34, 5 high); the others span 29 to 39.
    abaixo(text(QRectF(x[5], 29.5, x[7] - x[5], 4.5), QStringLiteral("Valor R$"), titulo, centro));
    abaixo(text(col(5, 34, 4.5), QStringLiteral("Unitário"), titulo, centro));
    abaixo(text(col(6, 34, 4.5), QStringLiteral("Global"), titulo, centro));
    for (int i : {1, 3, 4, 5, 6}) {
        const bool baixa = i == 6;
        abaixo(line(QRectF(x[i], baixa ? 34 : 29, 0, baixa ? 5 : 10)));
    }
    // 40 covers the title strip that ends at 39; caixaOrgaoUnidade raises it to 50.
    cab.height = 40;
    caixaOrgaoUnidade(cab, QStringLiteral("DESCR_UNIDADE"), contexto.cliente.cidade,
                      QStringLiteral("DESCR_SUBUNIDADE"), w);
    r.groups = {orgao, unidade};

    Item grupo = field(col(1, 0.5, 4), QStringLiteral("CODIGO_GRU_PAT"), normal, centro);
    grupo.format = Format::Picture;
    grupo.picture = QStringLiteral("000");
    r.detail.height = 5;
    // Group number with picture 000 and plate fill the two inventory columns; the unit and global
    // columns both show VALOR.
    r.detail.items = {
        memo(col(0, 0.5, 4), QStringLiteral("BALCO_PAT"), normal, Wrap::Characters),
        grupo,
        memo(col(2, 0.5, 4), QStringLiteral("CHAPA_PAT"), normal, Wrap::Characters),
        memo(col(3, 0.5, 4), QStringLiteral("DISCR_PAT"), normal),
        field(col(4, 0.5, 4), QStringLiteral("QUAN_PAT"), normal,
              Qt::AlignRight | Qt::AlignVCenter),
        valorItem(col(5, 0.5, 4), QStringLiteral("VALOR"), normal),
        valorItem(col(6, 0.5, 4), QStringLiteral("VALOR"), normal),
    };
    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("17"), w) + 1;
    return {r, QString()};
}

ResultadoAnexo Modelo18(const ContextoAnexo &contexto, bool somenteBaixados)
{
    const ValoresAnexo &v = contexto.valores;
    const bool porEntidade = v.umaEntidade();
    // The whole year of the exercise bounds the movements, whichever types are chosen.
    QVariantList parametros{QDate(v.exercicio(), 1, 1), QDate(v.exercicio(), 12, 31)};
    if (porEntidade)
        parametros << v.entidade.codigo();
    db::Query q(contexto.db);
    if (!q.exec(sqlModelo18(somenteBaixados, porEntidade), parametros))
        return ResultadoAnexo::falha(q.errorString());

    Report r;
    r.name = QStringLiteral("BENS PATRIMONIAIS - FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP");
    r.landscape = true;
    r.noData = NoData::MessagePage;
    while (q.next()) {
        Row row;
        for (const char *campo :
             {"NOME", "EMPRESA", "NOSET_SET", "CODIGO_PAT", "DISCR_PAT", "CHAPA_PAT", "BALCO_PAT",
              "DESCRICAO_TMV", "DOCUMENTO_MOV", "HISTORICO_MOV"})
            row.insert(QLatin1String(campo), q.value(QLatin1String(campo)).toString().trimmed());
        row.insert(QStringLiteral("CODIGO_GRU_PAT"), q.value(QStringLiteral("CODIGO_GRU_PAT")));
        // Kept as a QDate so that the Format::Date item applies its picture.
        row.insert(QStringLiteral("DATA_MOV"), q.value(QStringLiteral("DATA_MOV")).toDate());
        row.insert(QStringLiteral("VALOR_MOV"),
                   reais(centavos(q.value(QStringLiteral("VALOR_MOV")))));
        r.rows.push_back(row);
    }

    const double w = larguraUtil(r);
    const Font normal{8};
    const Font negrito{8, true};
    const Font titulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    cabecalhoPatrimonio(r, contexto, QStringLiteral("FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"),
                        QStringLiteral("EMPRESA"), w);

    // Date, operation, document, history, value.
    const double x[] = {0, 24, 64, 104, 250, w};
    auto col = [&](int i, double y, double h) {
        return QRectF(x[i] + 0.5, y, x[i + 1] - x[i] - 1, h);
    };
    // One group per asset, each starting its own page with its header repeated.
    Group bem;
    bem.field = QStringLiteral("CODIGO_PAT");
    bem.newPage = true;
    bem.reprintHeader = true;
    Band &cab = bem.header;
    // Created before the identification memo but added through abaixo, so it moves down with the
    // memo like the other items.
    Item grupo = field(QRectF(30, 17.5, 10, 5), QStringLiteral("CODIGO_GRU_PAT"), negrito);
    grupo.format = Format::Picture;
    grupo.picture = QStringLiteral("000");
    cab.items = {
        text(QRectF(1, 11, 28, 5), QStringLiteral("Identificação:"), titulo),
    };
    // A long identification takes the lines it needs; what follows moves
    // down with it.
    Item identificacao = memo(QRectF(30, 11, w - 31, 5), QStringLiteral("DISCR_PAT"), negrito);
    identificacao.id = QStringLiteral("identificacao");
    cab.items.push_back(identificacao);
    auto abaixo = [&](Item item) {
        item.below = identificacao.id;
        cab.items.push_back(item);
    };
    abaixo(text(QRectF(1, 17.5, 28, 5), QStringLiteral("Nº de Inventário:"), titulo));
    abaixo(grupo);
    abaixo(field(QRectF(41, 17.5, 40, 5), QStringLiteral("CHAPA_PAT"), negrito));
    abaixo(text(QRectF(90, 17.5, 40, 5), QStringLiteral("Código de Classificação:"), titulo));
    abaixo(field(QRectF(131, 17.5, 60, 5), QStringLiteral("BALCO_PAT"), negrito));
    // Filled title strip from 24 to 30, with rules at the borders of columns 1 to 4. Height 31
    // leaves 1 below it, and caixaOrgaoUnidade brings it to 41.
    Item fundo = box(QRectF(0, 24, w, 6), 0.2);
    fundo.filled = true;
    abaixo(fundo);
    const QString titulos[] = {QStringLiteral("Data"), QStringLiteral("Operação"),
                               QStringLiteral("Documento"), QStringLiteral("Historico"),
                               QStringLiteral("Valor")};
    for (int i = 0; i < 5; ++i) {
        abaixo(text(col(i, 24, 6), titulos[i], titulo, centro));
        if (i > 0)
            abaixo(line(QRectF(x[i], 24, 0, 6)));
    }
    cab.height = 31;
    // Organ and unit come from the entity name and sector name of the current row.
    caixaOrgaoUnidade(cab, QStringLiteral("NOME"), contexto.cliente.cidade,
                      QStringLiteral("NOSET_SET"), w);
    r.groups = {bem};

    Item data = field(col(0, 0.5, 4), QStringLiteral("DATA_MOV"), normal, centro);
    data.format = Format::Date;
    data.picture = QStringLiteral("dd/mm/yyyy");
    r.detail.height = 5;
    r.detail.items = {
        data,
        memo(col(1, 0.5, 4), QStringLiteral("DESCRICAO_TMV"), normal),
        memo(col(2, 0.5, 4), QStringLiteral("DOCUMENTO_MOV"), normal, Wrap::Characters),
        memo(col(3, 0.5, 4), QStringLiteral("HISTORICO_MOV"), normal),
        valorItem(col(4, 0.5, 4), QStringLiteral("VALOR_MOV"), normal),
    };
    // rodapeAssinaturas fills the page footer for annex 18; its result, plus 1, is the footer
    // height.
    r.pageFooter.height = rodapeAssinaturas(r.pageFooter, 1, contexto, QStringLiteral("18"), w) + 1;
    return {r, QString()};
}

} // namespace tcerj::anexos
