/*
 * Gives the file table's descriptions, choice list and run order, plus fixed conversion tables of
 * the court: legal basis by code, bidding modality and judgment criterion. CodigoDoTribunal checks
 * a value against the codes its domain allows. Those sets are built lazily from the same tables
 * the conversions use, so a code added to a table also becomes valid in the check.
 */
#include "sigfis/Catalogo.h"

#include "sigfis/Arquivos.h"
#include "util/Texto.h"

#include <QHash>
#include <QSet>

namespace tcerj::sigfis {

QString DESCRICAO_ARQUIVO(const QString &arquivo)
{
    return Arquivos().descricao(arquivo);
}

const QStringList &EntradasEscolha()
{
    return Arquivos().escolha();
}

bool EntradaBloqueada(const QString &entrada)
{
    // A case-insensitive suffix match: "cargo.txt (folha pagto)" is blocked. The suffix must end
    // the entry.
    const QString e = Maiusculas(entrada);
    return e.endsWith(QStringLiteral("(VETADO)")) || e.endsWith(QStringLiteral("(FOLHA PAGTO)"));
}

const QStringList &OrdemGeracao()
{
    return Arquivos().ordem();
}

QString FUNDAMENTO_LEGAL(const QString &codigo)
{
    // Code 15 continues the sequence of article 24 (XV); the table of the
    // purchases module repeats the text of code 11 there.
    static const QHash<QString, QString> tabela = {
        {QStringLiteral("01"), QStringLiteral("24I")},
        {QStringLiteral("02"), QStringLiteral("24II")},
        {QStringLiteral("03"), QStringLiteral("24III")},
        {QStringLiteral("04"), QStringLiteral("24IV")},
        {QStringLiteral("05"), QStringLiteral("24V")},
        {QStringLiteral("06"), QStringLiteral("24VI")},
        {QStringLiteral("07"), QStringLiteral("24VII")},
        {QStringLiteral("08"), QStringLiteral("24VIII")},
        {QStringLiteral("09"), QStringLiteral("24IX")},
        {QStringLiteral("10"), QStringLiteral("24X")},
        {QStringLiteral("11"), QStringLiteral("24XI")},
        {QStringLiteral("12"), QStringLiteral("24XII")},
        {QStringLiteral("13"), QStringLiteral("24XIII")},
        {QStringLiteral("14"), QStringLiteral("24XIV")},
        {QStringLiteral("15"), QStringLiteral("24XV")},
        {QStringLiteral("16"), QStringLiteral("24XVI")},
        {QStringLiteral("17"), QStringLiteral("24XVII")},
        {QStringLiteral("18"), QStringLiteral("24XVIII")},
        {QStringLiteral("19"), QStringLiteral("24XIX")},
        {QStringLiteral("20"), QStringLiteral("24XX")},
        {QStringLiteral("21"), QStringLiteral("24XXI")},
        {QStringLiteral("22"), QStringLiteral("24XXII")},
        {QStringLiteral("23"), QStringLiteral("24XXIII")},
        {QStringLiteral("24"), QStringLiteral("24XXIV")},
        {QStringLiteral("28"), QStringLiteral("25")},
        {QStringLiteral("29"), QStringLiteral("25I")},
        {QStringLiteral("30"), QStringLiteral("25II")},
        {QStringLiteral("31"), QStringLiteral("25III")},
        {QStringLiteral("39"), QStringLiteral("24XXV")},
        {QStringLiteral("40"), QStringLiteral("24XXVI")},
        {QStringLiteral("41"), QStringLiteral("24XXVII")},
        {QStringLiteral("42"), QStringLiteral("141")},
    };
    // The key must have two digits: "07" gives "24VII", while "7" and unlisted codes such as "25"
    // give an empty text.
    return tabela.value(Maiusculas(codigo));
}

namespace {

const QHash<QString, QString> &modalidades()
{
    // Looked up exactly as given, without upper-casing, unlike FUNDAMENTO_LEGAL: "PP01" gives
    // "14", "pp01" gives empty.
    static const QHash<QString, QString> codigos{{QStringLiteral("CON4"), QStringLiteral("1")},
                                                 {QStringLiteral("CON7"), QStringLiteral("2")},
                                                 {QStringLiteral("CCO2"), QStringLiteral("5")},
                                                 {QStringLiteral("CCO5"), QStringLiteral("6")},
                                                 {QStringLiteral("TOM3"), QStringLiteral("10")},
                                                 {QStringLiteral("TOM6"), QStringLiteral("12")},
                                                 {QStringLiteral("PP01"), QStringLiteral("14")},
                                                 {QStringLiteral("PE01"), QStringLiteral("15")}};
    return codigos;
}

} // namespace

QString ModalidadeLicitacao(const QString &modlic)
{
    return modalidades().value(modlic);
}

QString TipoJulgamento(const QString &discr7)
{
    // Matched exactly, letter case included: "menor preco global" gives empty.
    static const QHash<QString, QString> codigos{
        {QStringLiteral("Menor Preco Unitario"), QStringLiteral("3")},
        {QStringLiteral("Menor Preco Global"), QStringLiteral("2")},
        {QStringLiteral("Melhor Tecnica"), QStringLiteral("4")},
        {QStringLiteral("Tecnica e Preco"), QStringLiteral("7")}};
    return codigos.value(discr7);
}

bool CodigoDoTribunal(Dominio dominio, const QString &codigo)
{
    switch (dominio) {
    case Dominio::BaseLegal: {
        // Built once, on first use, by trying every code from "01" to "99" through
        // FUNDAMENTO_LEGAL. The set therefore holds the legal-basis texts ("24XV", "141"), not the
        // two-digit codes, and a value passes only when it equals one of those texts.
        static const QSet<QString> bases = [] {
            QSet<QString> r;
            for (int c = 1; c <= 99; ++c) {
                const QString b =
                    FUNDAMENTO_LEGAL(QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')));
                if (!b.isEmpty())
                    r.insert(b);
            }
            return r;
        }();
        return bases.contains(codigo);
    }
    case Dominio::ModalidadeLicitacao: {
        static const QSet<QString> codigos = [] {
            QSet<QString> r;
            // Iterating a QHash yields its values, so the set holds the court codes ("1", "14"),
            // not the modality names such as "PP01".
            for (const QString &c : modalidades())
                r.insert(c);
            return r;
        }();
        return codigos.contains(codigo);
    }
    case Dominio::ModalidadeDispensa:
        // A fixed pair, not derived from the modality table above.
        return codigo == QLatin1String("5") || codigo == QLatin1String("6");
    default:
        // Domains with no court table here accept every value.
        return true;
    }
}

} // namespace tcerj::sigfis
