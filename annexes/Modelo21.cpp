/*
 * Produces the annex model 21 monthly warehouse statement, one record of qint64 cent amounts shown
 * on a single portrait page. PropoeModelo21 fills the record from stock queries for the
 * consumption group, the permanent group, or both. GravaModelo21 and LeModelo21 store and reload
 * the record as one DataPacket row, walking the same name-to-member table. LeValor parses typed
 * amounts into cents. FechaModelo21 recomputes the two sums and the declaration, and
 * DiferencaModelo21 and AvisoModelo21 check whether entries minus exits equal the stock. Modelo21
 * prints the stored sums and declaration as they are. After the amounts change, FechaModelo21 must
 * run for the printout to agree with them.
 */
#include "annexes/Modelos.h"

#include "config/Database.h"
#include "util/Datas.h"
#include "util/Extenso.h"
#include "util/Texto.h"

#include <QFileInfo>

namespace tcerj::anexos {

using namespace tcerj::report;

namespace {

// The stock of the month of one material group, summed over its products.
const QString sqlEstoqueGrupo = QStringLiteral(
    "SELECT   COALESCE(SUM(B.VALOR_ANTERIOR), 0) AS SALDO_ANTERIOR,   "
    "COALESCE(SUM(B.VALOR_ENTRADA), 0) AS COMPRAS,   COALESCE(SUM(B.VALOR_SAIDA), 0) AS "
    "REQUISICOES_USO,   COALESCE(SUM(B.VALOR_ATUAL), 0) AS VALORES_ESTOQUE FROM   "
    "BALANCETE_COMPRAS_PROD_PTCES(?, ?, ?, '___.___.___') B   INNER JOIN CADEST P ON "
    "P.CADPRO = B.PRODUTO  WHERE (B.GRUPO LIKE ?) ");

// Amounts are added to the record, not assigned, so calling this for two groups accumulates both.
// Only the four queried amounts are touched. empresa is overwritten with the bound entity value,
// which becomes -1 when all entities are selected.
bool somaGrupo(const ContextoAnexo &contexto, const QString &grupo, RegistroModelo21 &r,
               QString *erro)
{
    const ValoresAnexo &v = contexto.valores;
    // The statement takes every entity as "-1".
    const QString entidade =
        v.umaEntidade() ? QString::number(v.entidade.codigo()) : QStringLiteral("-1");
    db::Query q(contexto.db);
    // The period is the report month, from inicioMes to fimMes. grupo is a LIKE pattern, such as
    // "3311%". On failure the record may be unchanged, but erro receives the query error.
    if (!q.first(sqlEstoqueGrupo, {entidade, v.inicioMes(), v.fimMes(), grupo})) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    r.saldoAnterior += centavos(q.value(QStringLiteral("SALDO_ANTERIOR")));
    r.compras += centavos(q.value(QStringLiteral("COMPRAS")));
    r.requisicaoUso += centavos(q.value(QStringLiteral("REQUISICOES_USO")));
    r.valoresEstoque += centavos(q.value(QStringLiteral("VALORES_ESTOQUE")));
    r.empresa = entidade.toInt();
    return true;
}

// Converts cents to text through TextoCentavos and applies a thousands picture with two decimals.
QString formataValor(qint64 valor)
{
    return formatPicture(QStringLiteral("#,0.00"), TextoCentavos(valor));
}

} // namespace

// The field layout of the saved file: Empresa as an integer, ten "r8" amounts and a 255-character
// VALOREXTENSO. The amount names must match valoresModelo21, because both saving and loading look
// fields up by these names.
QList<FieldDef> camposModelo21()
{
    QList<FieldDef> campos{FieldDef::integer(QStringLiteral("Empresa"))};
    for (const char *nome :
         {"SALDO_ANTERIOR", "COMPRAS", "DOACOES", "TRANSFERENCIAS", "DEVOLUCOES", "SOMA_ENTRADAS",
          "REQUISICAO_USO", "BAIXAS", "SOMA_SAIDAS", "VALORES_ESTOQUE"})
        campos << FieldDef::of(QLatin1String(nome), QStringLiteral("r8"));
    campos << FieldDef::text(QStringLiteral("VALOREXTENSO"), 255);
    return campos;
}

namespace {

using MembroValor = qint64 RegistroModelo21::*;
// Member pointers let GravaModelo21 and LeModelo21 walk the same name-and-field pairs. A new
// amount needs an entry both here and in camposModelo21.
const std::pair<const char *, MembroValor> valoresModelo21[] = {
    {"SALDO_ANTERIOR", &RegistroModelo21::saldoAnterior},
    {"COMPRAS", &RegistroModelo21::compras},
    {"DOACOES", &RegistroModelo21::doacoes},
    {"TRANSFERENCIAS", &RegistroModelo21::transferencias},
    {"DEVOLUCOES", &RegistroModelo21::devolucoes},
    {"SOMA_ENTRADAS", &RegistroModelo21::somaEntradas},
    {"REQUISICAO_USO", &RegistroModelo21::requisicaoUso},
    {"BAIXAS", &RegistroModelo21::baixas},
    {"SOMA_SAIDAS", &RegistroModelo21::somaSaidas},
    {"VALORES_ESTOQUE", &RegistroModelo21::valoresEstoque},
};

} // namespace

// Writes a file with exactly one row. The && chain stops at the first setValue that fails. In that
// case, or when saving fails, the DataPacket's error text goes to erro.
bool GravaModelo21(const QString &arquivo, const RegistroModelo21 &registro, QString *erro)
{
    DataPacket dados(camposModelo21());
    const int linha = dados.appendRow();
    bool ok = dados.setValue(linha, QStringLiteral("Empresa"), registro.empresa);
    for (const auto &[nome, membro] : valoresModelo21)
        ok = ok && dados.setValue(linha, QLatin1String(nome), TextoCentavos(registro.*membro));
    // The field holds 255 characters; a longer declaration is cut there.
    ok = ok &&
         dados.setValue(linha, QStringLiteral("VALOREXTENSO"), registro.valorExtenso.left(255));
    if (!ok || !dados.saveToFile(arquivo)) {
        if (erro)
            *erro = dados.errorString();
        return false;
    }
    return true;
}

// A missing file, a load failure or an empty packet all give nullopt. Only row 0 is read, and
// amounts pass back through centavos to cents.
std::optional<RegistroModelo21> LeModelo21(const QString &arquivo)
{
    DataPacket dados;
    if (!QFileInfo::exists(arquivo) || !dados.loadFromFile(arquivo) || dados.rowCount() == 0)
        return std::nullopt;
    RegistroModelo21 r;
    r.empresa = dados.value(0, QStringLiteral("Empresa")).toInt();
    for (const auto &[nome, membro] : valoresModelo21)
        r.*membro = centavos(dados.value(0, QLatin1String(nome)));
    r.valorExtenso = dados.text(0, QStringLiteral("VALOREXTENSO"));
    return r;
}

// Returns false on bad input and leaves *saida untouched. Traces: "1.234,56" gives 123456; "12.5"
// gives 1250; "1.234" is read as thousands, giving 123400; "12." gives 1200; "5," and "" are
// rejected.
bool LeValor(const QString &texto, qint64 *saida)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1);
    }
    // The decimal separator is the last comma, or a lone dot with at most
    // two digits after it; dots before a comma group thousands.
    QString inteira = t, decimal;
    const int virgula = t.lastIndexOf(QLatin1Char(','));
    if (virgula >= 0) {
        inteira = t.left(virgula);
        decimal = t.mid(virgula + 1);
        inteira.remove(QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) == 1 && t.size() - t.indexOf(QLatin1Char('.')) <= 3) {
        const int ponto = t.indexOf(QLatin1Char('.'));
        inteira = t.left(ponto);
        decimal = t.mid(ponto + 1);
    } else {
        inteira.remove(QLatin1Char('.'));
    }
    // Allowing at most 16 integer digits keeps the multiplication by 100 below 10^18, inside
    // qint64.
    if (inteira.isEmpty() || inteira.size() > 16 || decimal.size() > 2 ||
        (virgula >= 0 && decimal.isEmpty()))
        return false;
    for (const QChar c : inteira + decimal) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // The decimal part is right-padded before taking two digits, so "5" counts as 50 cents and
    // "05" as 5.
    qint64 valor = inteira.toLongLong() * 100 + (decimal + QStringLiteral("00")).left(2).toInt();
    *saida = negativo ? -valor : valor;
    return true;
}

// The Consumo type sums only "3311%" and the Permanente type only "123%". Any other type sums both
// into the same record. If either query fails, the result is nullopt with erro set.
std::optional<RegistroModelo21> PropoeModelo21(const ContextoAnexo &contexto, TipoModelo21 tipo,
                                               QString *erro)
{
    RegistroModelo21 r;
    r.empresa = contexto.valores.entidade.codigo();
    if (tipo != TipoModelo21::Permanente && !somaGrupo(contexto, QStringLiteral("3311%"), r, erro))
        return std::nullopt;
    if (tipo != TipoModelo21::Consumo && !somaGrupo(contexto, QStringLiteral("123%"), r, erro))
        return std::nullopt;
    r.somaEntradas = r.entradas();
    r.somaSaidas = r.saidas();
    r.valorExtenso = DeclaracaoModelo21(contexto.valores, tipo, r.valoresEstoque);
    return r;
}

// Recomputes the derived fields the same way PropoeModelo21 does, so it must follow any edit of
// the amounts.
void FechaModelo21(RegistroModelo21 &registro, const ValoresAnexo &valores, TipoModelo21 tipo)
{
    registro.somaEntradas = registro.entradas();
    registro.somaSaidas = registro.saidas();
    registro.valorExtenso = DeclaracaoModelo21(valores, tipo, registro.valoresEstoque);
}

// Zero means the statement closes. For example, entries of 1000, exits of 300 and a stock of 650
// give 50.
qint64 DiferencaModelo21(const RegistroModelo21 &registro)
{
    return registro.entradas() - registro.saidas() - registro.valoresEstoque;
}

// Returns an empty string when the statement closes. Otherwise it reports the absolute difference,
// with "a mais" for a positive difference and "a menos" for a negative one.
QString AvisoModelo21(const RegistroModelo21 &registro)
{
    const qint64 diferenca = DiferencaModelo21(registro);
    if (diferenca == 0)
        return QString();
    return QStringLiteral("O demonstrativo não fecha: \"03 - SOMA ENTRADAS\" menos \"05 - SOMA "
                          "SAIDAS\" dá R$ %1, mas \"06 - VALORES EM ESTOQUE\" traz o valor do "
                          "estoque, R$ %2. Diferença: R$ %3 %4 nas linhas editadas.")
        .arg(formataValor(registro.entradas() - registro.saidas()),
             formataValor(registro.valoresEstoque),
             formataValor(diferenca < 0 ? -diferenca : diferenca),
             diferenca > 0 ? QStringLiteral("a mais") : QStringLiteral("a menos"));
}

// Only the Permanente type gets the permanent-material wording; every other type, including the
// combined one, reads as consumption material. The amount is written in figures and in words,
// upper-cased.
QString DeclaracaoModelo21(const ValoresAnexo &valores, TipoModelo21 tipo, qint64 valor)
{
    return QStringLiteral("Declaro que o estoque em ") + valores.fimMesBarra() +
           (tipo == TipoModelo21::Permanente
                ? QStringLiteral(" de Material Permanente, importa em R$ ")
                : QStringLiteral(" de Material de Consumo, importa em R$ ")) +
           formataValor(valor) + QStringLiteral(" ( ") + ValorPorExtenso(valor).toUpper() +
           QStringLiteral(" )");
}

// The whole page, signatures included, is built in the detail band, so the single row produces one
// block. Unlike the other models, no NoData setting is made here.
ResultadoAnexo Modelo21(const ContextoAnexo &contexto, TipoModelo21 tipo,
                        const RegistroModelo21 &registro)
{
    const ValoresAnexo &v = contexto.valores;
    Report r;
    r.name = QStringLiteral("BENS EM ALMOXARIFADO - ") + tituloModelo21;
    r.paper = Paper::A4;
    r.landscape = false;
    r.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double w = larguraUtil(r);
    const Font normal{9};
    const Font negrito{9, true};
    const Font rotulo{7, true};
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    const double topo =
        cabecalhoEntidade(r.pageHeader, contexto.entidade, v.textoExercicio(), contexto.logo, w);
    r.pageHeader.items.push_back(text(
        QRectF(0, topo + 1, w, 6), QStringLiteral("BENS EM ALMOXARIFADO"), Font{11, true}, centro));
    r.pageHeader.items.push_back(
        text(QRectF(0, topo + 7, w, 6), tituloModelo21, Font{11, true}, centro));
    r.pageHeader.height = topo + 14;

    // y tracks the next free vertical position. Each block below adds its height plus spacing to
    // it.
    Band &b = r.detail;
    double y = 0;
    // Entity, municipality and the month.
    b.items.push_back(box(QRectF(0, y, w, 11), 0.2));
    b.items.push_back(text(QRectF(1, y, 120, 4), QStringLiteral("Órgão / Entidade"), rotulo));
    b.items.push_back(field(QRectF(1, y + 5, 120, 5), QStringLiteral("ENTIDADE"), negrito));
    b.items.push_back(line(QRectF(125, y, 0, 11)));
    b.items.push_back(text(QRectF(126, y, w - 127, 4), QStringLiteral("Município"), rotulo));
    b.items.push_back(field(QRectF(126, y + 5, w - 127, 5), QStringLiteral("MUNICIPIO"), normal));
    y += 12;
    b.items.push_back(box(QRectF(0, y, w, 16), 0.2));
    b.items.push_back(field(QRectF(1, y + 1, 80, 6), QStringLiteral("MES"), negrito));
    // The type boxes.
    auto caixa = [&](double yy, const QString &campo, const QString &legenda) {
        b.items.push_back(box(QRectF(100, yy, 5, 5), 0.2));
        b.items.push_back(field(QRectF(100, yy, 5, 5), campo, negrito, centro));
        b.items.push_back(text(QRectF(107, yy, w - 108, 5), legenda, normal));
    };
    caixa(y + 1.5, QStringLiteral("PERMANENTE"), QStringLiteral("01 - MATERIAL PERMANENTE"));
    caixa(y + 8.5, QStringLiteral("CONSUMO"), QStringLiteral("02 - MATERIAL DE CONSUMO"));
    y += 17;

    // The statement: caption, then two amount columns.
    const double c1 = w - 70, c2 = w - 35;
    // Each call draws one 6-high row and advances y by 6. An empty campo draws a caption-only
    // heading row.
    auto linhaValor = [&](const QString &legenda, const QString &campo, int coluna, bool forte) {
        b.items.push_back(box(QRectF(0, y, w, 6), 0.2));
        b.items.push_back(line(QRectF(c1, y, 0, 6)));
        b.items.push_back(line(QRectF(c2, y, 0, 6)));
        b.items.push_back(text(QRectF(1, y, c1 - 2, 6), legenda, forte ? negrito : normal));
        if (!campo.isEmpty()) {
            Item valor = field(QRectF((coluna == 1 ? c1 : c2) + 1, y, 33, 6), campo,
                               forte ? negrito : normal, direita);
            valor.format = Format::Picture;
            valor.picture = QStringLiteral("$#,0.00;-$#,0.00");
            b.items.push_back(valor);
        }
        y += 6;
    };
    Item fundo = box(QRectF(0, y, w, 6), 0.2);
    fundo.filled = true;
    b.items.push_back(fundo);
    b.items.push_back(
        text(QRectF(1, y, c1 - 2, 6), QStringLiteral("DISCRIMINAÇÃO"), rotulo, centro));
    b.items.push_back(text(QRectF(c1, y, 35, 6), QStringLiteral("R$"), rotulo, centro));
    b.items.push_back(text(QRectF(c2, y, 35, 6), QStringLiteral("R$"), rotulo, centro));
    y += 6;
    linhaValor(QStringLiteral("01 - SALDO DO MÊS ANTERIOR"), QStringLiteral("SALDO_ANTERIOR"), 2,
               true);
    linhaValor(QStringLiteral("02 - ENTRADAS"), QString(), 1, true);
    linhaValor(QStringLiteral(" - Compras (1)"), QStringLiteral("COMPRAS"), 1, false);
    linhaValor(QStringLiteral(" - Doações (2)"), QStringLiteral("DOACOES"), 1, false);
    linhaValor(QStringLiteral(" - Transferências (3)"), QStringLiteral("TRANSFERENCIAS"), 1, false);
    linhaValor(QStringLiteral(" - Devoluções (4)"), QStringLiteral("DEVOLUCOES"), 1, false);
    linhaValor(QStringLiteral("03 - SOMA ENTRADAS (01 + 02)"), QStringLiteral("SOMA_ENTRADAS"), 2,
               true);
    linhaValor(QStringLiteral("04 - SAÍDAS"), QString(), 1, true);
    linhaValor(QStringLiteral(" - Requisições para uso (5)"), QStringLiteral("REQUISICAO_USO"), 1,
               false);
    linhaValor(QStringLiteral(" - Baixas (6)"), QStringLiteral("BAIXAS"), 1, false);
    linhaValor(QStringLiteral("05 - SOMA SAIDAS (04)"), QStringLiteral("SOMA_SAIDAS"), 2, true);
    // "06 - VALORES EM ESTOQUE" over "EM <D>" and "(03 - 05)".
    b.items.push_back(box(QRectF(0, y, w, 12), 0.2));
    b.items.push_back(line(QRectF(c1, y, 0, 12)));
    b.items.push_back(line(QRectF(c2, y, 0, 12)));
    b.items.push_back(
        text(QRectF(1, y, 60, 6), QStringLiteral("06 - VALORES EM ESTOQUE"), negrito));
    b.items.push_back(field(QRectF(62, y, c1 - 64, 6), QStringLiteral("EM_DATA"), normal));
    b.items.push_back(text(QRectF(1, y + 6, 60, 6), QStringLiteral("(03 - 05)"), normal));
    Item estoque =
        field(QRectF(c2 + 1, y + 6, 33, 6), QStringLiteral("VALORES_ESTOQUE"), negrito, direita);
    estoque.format = Format::Picture;
    estoque.picture = QStringLiteral("$#,0.00;-$#,0.00");
    b.items.push_back(estoque);
    y += 16;
    // The declaration.
    b.items.push_back(memo(QRectF(0, y, w, 14), QStringLiteral("VALOREXTENSO"), normal));
    y += 16;
    // The signatures start at y inside the detail band, and the band height is whatever
    // rodapeAssinaturas returns plus 1.
    b.height = rodapeAssinaturas(b, y, contexto, QStringLiteral("21"), w) + 1;

    // A type that is neither Consumo nor Permanente marks both boxes.
    const bool consumo = tipo != TipoModelo21::Permanente;
    const bool permanente = tipo != TipoModelo21::Consumo;
    const QString d = v.fimMesBarra();
    Row row;
    row.insert(QStringLiteral("ENTIDADE"), contexto.entidade.nome);
    row.insert(QStringLiteral("MUNICIPIO"), contexto.cliente.cidade);
    row.insert(QStringLiteral("MES"), QStringLiteral("Mês de ") + NomeMes(v.textoMes()) +
                                          QStringLiteral(" de ") + v.textoExercicio());
    row.insert(QStringLiteral("CONSUMO"), consumo ? QStringLiteral("X") : QString());
    row.insert(QStringLiteral("PERMANENTE"), permanente ? QStringLiteral("X") : QString());
    row.insert(QStringLiteral("EM_DATA"), QStringLiteral("EM ") + d);
    // Every amount is printed from the record as stored, sums included, through reais. Nothing is
    // recomputed here.
    const std::pair<const char *, qint64> valores[] = {
        {"SALDO_ANTERIOR", registro.saldoAnterior},
        {"COMPRAS", registro.compras},
        {"DOACOES", registro.doacoes},
        {"TRANSFERENCIAS", registro.transferencias},
        {"DEVOLUCOES", registro.devolucoes},
        {"SOMA_ENTRADAS", registro.somaEntradas},
        {"REQUISICAO_USO", registro.requisicaoUso},
        {"BAIXAS", registro.baixas},
        {"SOMA_SAIDAS", registro.somaSaidas},
        {"VALORES_ESTOQUE", registro.valoresEstoque},
    };
    for (const auto &[nome, valor] : valores)
        row.insert(QLatin1String(nome), reais(valor));
    row.insert(QStringLiteral("VALOREXTENSO"), registro.valorExtenso);
    r.rows.push_back(row);
    return {r, QString()};
}

} // namespace tcerj::anexos
