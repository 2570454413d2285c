#include "util/Extenso.h"

#include <QStringList>

namespace tcerj {

namespace {

const char *const kUnidades[] = {"",       "um",        "dois",      "três",    "quatro",
                                 "cinco",  "seis",      "sete",      "oito",    "nove",
                                 "dez",    "onze",      "doze",      "treze",   "quatorze",
                                 "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const kDezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const kCentenas[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
QString ateMil(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Name of the group of thousands at `escala` (0 = units, 1 = mil, ...).
QString grupo(int valor, int escala)
{
    static const char *const singular[] = {"",        "mil",        "milhão",    "bilhão",
                                           "trilhão", "quatrilhão", "quintilhão"};
    static const char *const plural[] = {"",         "mil",         "milhões",    "bilhões",
                                         "trilhões", "quatrilhões", "quintilhões"};
    if (escala == 0)
        return ateMil(valor);
    if (escala == 1)
        return valor == 1 ? QStringLiteral("mil") : ateMil(valor) + QStringLiteral(" mil");
    return ateMil(valor) + QLatin1Char(' ') +
           QString::fromUtf8(valor == 1 ? singular[escala] : plural[escala]);
}

// A whole number of at least 1 in words. Groups of thousands are joined by
// ", " except: "e" before the last group when it is below a hundred or a
// round hundred ("dois mil e um", "mil e duzentos", "um milhão e quinhentos
// mil"), a plain space between the thousands and a units group of its own
// hundreds ("mil duzentos e trinta e quatro").
QString inteiro(quint64 n)
{
    int grupos[7] = {};
    int total = 0;
    while (n > 0) {
        grupos[total++] = int(n % 1000);
        n /= 1000;
    }
    int ultimo = 0;
    while (grupos[ultimo] == 0)
        ++ultimo;
    QString texto;
    for (int escala = total - 1; escala >= ultimo; --escala) {
        if (grupos[escala] == 0)
            continue;
        if (!texto.isEmpty()) {
            const int g = grupos[escala];
            if (escala == ultimo && (g < 100 || g % 100 == 0))
                texto += QStringLiteral(" e ");
            else if (escala == 0)
                texto += QLatin1Char(' ');
            else
                texto += QStringLiteral(", ");
        }
        texto += grupo(grupos[escala], escala);
    }
    return texto;
}

} // namespace

QString ValorPorExtenso(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // Unsigned magnitude: the smallest qint64 has no positive counterpart.
    const quint64 total = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    const quint64 reais = total / 100;
    const int cents = int(total % 100);

    QString texto;
    if (reais > 0) {
        texto = inteiro(reais);
        // "um milhão de reais", "dois bilhões de reais": a name of a million
        // or more closing the number takes "de".
        if (reais >= 1000000 && reais % 1000000 == 0)
            texto += QStringLiteral(" de");
        texto += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (cents > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto +=
            ateMil(cents) + (cents == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (texto.isEmpty())
        texto = QStringLiteral("zero reais");
    if (negativo)
        texto.prepend(QStringLiteral("menos "));
    return texto;
}

} // namespace tcerj
