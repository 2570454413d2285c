/*
 * Loads one relationship file into a DataPacket and answers lookups over it for the exercise of
 * the run. CARREGA_XML turns a kind into a folder, file and optional filter through
 * OrigemCarregaXML, then loads and filters the packet. BUSCA_CONTA_TCE, BUSCA_ESPECIFICACAO and
 * existe search that packet through its ANO;CODIGO indexes, so their answers depend on the kind
 * loaded last. DEVOLVE_FONTE instead runs a query through the context. Loading a new file empties
 * the row cache that BUSCA_CONTA_TCE fills.
 */
#include "sigfis/Relacionamentos.h"

#include "config/RelationshipFiles.h"
#include "sigfis/ContextoArquivo.h"
#include "util/Texto.h"

namespace tcerj::sigfis {

namespace {

// Index names passed to DataPacket::locate, with their values given in the same column order.
const QString chaveAnoCodigo = QStringLiteral("ANO;CODIGO");
const QString chaveAnoCodigoFonte = QStringLiteral("ANO;CODIGO;FONCODIGO2");

} // namespace

Relacionamentos::Relacionamentos(ContextoArquivo &contexto)
    : g_(contexto), exercicio_(QString::number(contexto.valores().exercicio))
{}

void Relacionamentos::CARREGA_XML(const QString &tipo)
{
    // Emptied before anything can throw, so no cached row of an earlier file outlives a load.
    linhasConta_.clear();
    OrigemXML origem;
    if (!OrigemCarregaXML(tipo, &origem))
        throw ErroGeracao(QStringLiteral("Tipo de relacionamento desconhecido: \"%1\".").arg(tipo));
    // Only "D" selects the exercise's data folder; any other value selects the definition tables.
    const QString pasta =
        origem.pasta == QLatin1String("D") ? g_.pastas().dados : g_.pastas().tabdef;
    const QString arquivo = ArquivoNaPasta(pasta, origem.arquivo);

    // The kind is emptied and the packet reset before loading, so after a throw tipoCarregado() is
    // empty; it is set only once the load and filter succeed.
    tipo_.clear();
    dados_ = DataPacket();
    if (!dados_.loadFromFile(arquivo))
        throw ErroGeracao(dados_.errorString());
    if (!origem.filtro.trimmed().isEmpty() && !dados_.setFilter(origem.filtro))
        throw ErroGeracao(QStringLiteral("%1: %2").arg(origem.arquivo, dados_.errorString()));
    tipo_ = tipo.trimmed().toUpper();
}

void Relacionamentos::BUSCA_CONTA_TCE(const QString &contaLocal, const QString &codigoTCE,
                                      const QString &descricao, const QString &contaBancaria,
                                      const QString &fonte)
{
    ContaContabilTCE.clear();
    SequenciaTCE.clear();
    ContaCorrenteTCE.clear();
    DescricaoCorrenteTCE.clear();

    // A code with no digits records error 3 and returns with all four outputs left empty.
    if (SoDigitos(codigoTCE).isEmpty()) {
        g_.erro(3, QStringLiteral("VAZIO"),
                QStringLiteral("Código do Plano não foi Parametrizado, Verifique! "),
                QStringLiteral("Menu Relacionamento > Plano de Contas"));
        return;
    }
    ContaContabilTCE = SoDigitos(contaLocal);

    // The 0x1f separator keeps code "1" with source "23" apart from code "12" with source "3".
    const QString chave = codigoTCE + QChar(0x1f) + fonte;
    auto achada = linhasConta_.constFind(chave);
    if (achada == linhasConta_.constEnd()) {
        // The lookup tries code plus fund source first and falls back to the code alone. A miss
        // (-1) is cached as well, so a code that is not found is not searched again.
        int encontrada = -1;
        if (!fonte.isEmpty())
            encontrada = dados_.locate(chaveAnoCodigoFonte, {exercicio_, codigoTCE, fonte});
        if (encontrada < 0)
            encontrada = dados_.locate(chaveAnoCodigo, {exercicio_, codigoTCE});
        achada = linhasConta_.insert(chave, encontrada);
    }
    const int linha = achada.value();
    // When no row is found, only ContaContabilTCE is filled.
    if (linha < 0)
        return;
    ContaCorrenteTCE = SoLetrasNumeros(contaBancaria);
    DescricaoCorrenteTCE = descricao;
    SequenciaTCE = dados_.text(linha, QStringLiteral("SEQ"));
}

bool Relacionamentos::existe(const QString &codigo) const
{
    return dados_.locate(chaveAnoCodigo, {exercicio_, codigo}) >= 0;
}

QString Relacionamentos::BUSCA_ESPECIFICACAO(const QString &codigo) const
{
    const QString original = SoNumeros(codigo).left(8);
    QString c = original;
    // "99999900" is looked up as "99999999", but a miss still returns the code as given.
    if (c == QLatin1String("99999900"))
        c = QStringLiteral("99999999");
    if (existe(c))
        return c;
    // Walk up the item-code tree: zero the last digits one at a time and
    // take the first code found, unless it is a heading (TIPO "0").
    for (int posicao = 8; posicao >= 3; --posicao) {
        if (c.size() < posicao)
            continue;
        c[posicao - 1] = QLatin1Char('0');
        const int linha = dados_.locate(chaveAnoCodigo, {exercicio_, c});
        if (linha < 0)
            continue;
        if (dados_.text(linha, QStringLiteral("TIPO")) != QLatin1String("0"))
            return c;
        break;
    }
    return original;
}

QString Relacionamentos::DEVOLVE_FONTE(const QString &codigo)
{
    // A code longer than the column is simply not found (a bare parameter
    // would take the column's width and fail).
    return g_
        .buscaMemorizada(QStringLiteral("SELECT FONCODIGO.FONCODIGOTCE FROM FONCODIGO WHERE "
                                        "FONCODIGO.FONCODIGO = CAST(? AS VARCHAR(1000))"),
                         codigo)
        .value_or(QStringLiteral("0"));
}

} // namespace tcerj::sigfis
