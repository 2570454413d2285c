/*
 * Text helpers for fixed-width records and money: cleaning and upper-casing text by ASCII rules,
 * padding and cutting to a width, and writing numbers with chosen decimals or a picture mask.
 * Numbers first become a string of decimal digits: FormataValor takes 18 significant digits of a
 * double, and FormataDecimal reads them from text. arredondaDigitos then rounds the digits and
 * writes "," before the decimals, and aplicaMascara adds thousands points and pads to the mask's
 * width.
 */
#include "util/Texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tcerj {

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

QChar semAcento(QChar c)
{
    struct Troca {
        const char16_t *de;
        char16_t para;
    };
    static const Troca tabela[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    // Every letter in the table is at 0xC0 or above, so lower characters return without scanning
    // it; characters not listed come back unchanged.
    if (c.unicode() < 0xC0)
        return c;
    for (const Troca &t : tabela)
        for (const char16_t *p = t.de; *p; ++p)
            if (*p == c.unicode())
                return QChar(t.para);
    return c;
}

} // namespace

QString RemoveAcentos(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = semAcento(c);
    return r;
}

QString LimpaTexto(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Quotes, backslash, slash, carriage return and hyphen are dropped, not replaced:
        // "São-Paulo" ends as "SAOPAULO".
        if (u == u'\'' || u == u'"' || u == u'\\' || u == u'/' || u == 13 || u == u'-')
            continue;
        r.append(c);
    }
    // One pass over non-overlapping pairs: four spaces become two, three become two.
    r.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Accents go first, so "á" becomes "a" and then "A"; only ASCII a–z are raised.
    for (QChar &c : r) {
        c = semAcento(c);
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - 32);
    }
    // Trims every character up to code 32 (space, tab, line feed) from both ends; inner line feeds
    // stay.
    qsizetype inicio = 0, fim = r.size();
    while (inicio < fim && r.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && r.at(fim - 1).unicode() <= 32)
        --fim;
    return r.mid(inicio, fim - inicio);
}

QString TiraEspacos(const QString &texto)
{
    QString r = texto;
    r.remove(QLatin1Char(' '));
    return r;
}

QString TiraQuebras(const QString &texto)
{
    QString r = texto;
    r.remove(QChar(13));
    r.remove(QChar(10));
    return r;
}

QString TrocaControles(const QString &texto)
{
    const auto controle = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7F && u <= 0x9F);
    };
    // Text without control characters comes back as given. Otherwise each C0 or C1 control and DEL
    // becomes one space, so the length is kept.
    if (std::none_of(texto.cbegin(), texto.cend(), controle))
        return texto;
    QString r = texto;
    for (QChar &c : r)
        if (controle(c))
            c = QLatin1Char(' ');
    return r;
}

QString Maiusculas(const QString &texto)
{
    QString r = texto;
    // Only ASCII a–z are raised; accented letters keep their case.
    for (QChar &c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

bool EstaVazio(const QString &texto)
{
    // True for empty text and for spaces only; a tab counts as content.
    for (QChar c : texto)
        if (c.unicode() != 32)
            return false;
    return true;
}

QString SoNumeros(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (isDigit(c))
            r.append(c);
    return r;
}

QString SoDigitos(const QString &texto)
{
    return SoNumeros(texto);
}

bool EhDigito(const QString &caractere)
{
    return caractere.size() == 1 && isDigit(caractere.at(0));
}

bool EhLetra(const QString &caractere)
{
    // A space counts as a letter here; accented letters do not.
    return caractere.size() == 1 &&
           (caractere.at(0).unicode() == u' ' || isAsciiLetter(caractere.at(0)));
}

QString SoLetrasNumeros(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (isAsciiLetter(c) || isDigit(c))
            r.append(c);
    return r;
}

QString Espacos(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString ReplicaCaractere(int n, QChar caractere)
{
    return n > 0 ? QString(n, caractere) : QString();
}

QString Direita(const QString &texto, int n)
{
    // The whole text when n reaches its length; otherwise the last n characters, and none when n
    // is 0 or less.
    if (texto.size() <= n)
        return texto;
    return n > 0 ? texto.right(n) : QString();
}

QString CompletaDireita(int n, const QString &texto)
{
    if (n <= 0)
        return QString();
    // Cuts to the first n characters, then pads on the right: (4, "AB") gives "AB  ", (3, "ABCDE")
    // gives "ABC".
    QString r = texto.left(n);
    r.append(Espacos(n - int(r.size())));
    return r;
}

QString CompletaEsquerda(int n, const QString &texto)
{
    if (n <= 0)
        return QString();
    const QString r = texto.left(n);
    return Espacos(n - int(r.size())) + r;
}

QString EspacosEsquerda(const QString &texto, int n)
{
    // Unlike CompletaEsquerda, a text that is too long keeps its last n characters: ("ABCDE", 3)
    // gives "CDE".
    return Direita(Espacos(n - int(texto.size())) + texto, n);
}

QString NumeroEsquerda(const QString &texto, int n)
{
    return CompletaEsquerda(n, SoNumeros(texto));
}

QString ZerosEsquerda(const QString &texto, int n)
{
    const QString digitos = SoNumeros(texto);
    // Non-digits are dropped and the last n digits kept: ("12-3", 5) gives "00123", ("123456", 4)
    // gives "3456".
    return Direita(ReplicaCaractere(n - int(digitos.size()), QLatin1Char('0')) + digitos, n);
}

QString InteiroZeros(qint64 valor, int n)
{
    const QString texto = QString::number(valor);
    return Direita(ReplicaCaractere(n - int(texto.size()), QLatin1Char('0')) + texto, n);
}

QString ValorZeros(const QString &texto, int n)
{
    QString resto;
    for (QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char(' '))
            resto.append(c);
    // Points, commas and spaces go; a leading "-" stays and takes one of the n places:
    // ("-1.234,56", 8) gives "-0123456".
    if (!resto.startsWith(QLatin1Char('-')))
        return ZerosEsquerda(resto, n);
    return QLatin1Char('-') + ZerosEsquerda(resto.mid(1), n - 1);
}

namespace {

// A number given by its digits, `inteiros` of them before the decimal point,
// written with `decimais` decimals: rounded half away from zero on the first
// digit dropped, "," before the decimals, a "-" first when negative and not
// zero once rounded.
QString arredondaDigitos(const QByteArray &digitos, qsizetype inteiros, int decimais, bool negativo)
{
    const qsizetype manter = inteiros + decimais;
    QByteArray mantidos = digitos.left(manter);
    // Only the first dropped digit decides: digits "1249" kept to 2 give "12", because the '4'
    // does not rise, whatever follows it.
    const bool sobe = manter < digitos.size() && digitos.at(manter) >= '5';
    while (mantidos.size() < manter)
        mantidos.append('0');
    if (sobe) {
        // The carry turns trailing 9s into 0s and, past the first digit, adds a new one. Digits
        // "999" with one integer digit and one decimal keep "99"; both become "0", a "1" goes
        // first and inteiros becomes 2, giving "10,0".
        qsizetype i = manter - 1;
        for (; i >= 0 && mantidos[i] == '9'; --i)
            mantidos[i] = '0';
        if (i >= 0) {
            ++mantidos[i];
        } else {
            mantidos.prepend('1');
            ++inteiros;
        }
    }

    QByteArray parteInteira = mantidos.left(inteiros);
    const QByteArray fracao = mantidos.mid(inteiros);
    // Leading zeros go, keeping at least one digit: "000" becomes "0".
    while (parteInteira.size() > 1 && parteInteira.at(0) == '0')
        parteInteira.remove(0, 1);
    // Zero is judged after rounding, so -0,004 to two decimals gives "0,00" with no sign.
    const bool zero =
        parteInteira.count('0') == parteInteira.size() && fracao.count('0') == fracao.size();
    QString r;
    if (negativo && !zero)
        r.append(QLatin1Char('-'));
    r.append(QString::fromLatin1(parteInteira));
    if (decimais > 0)
        r.append(QLatin1Char(',')).append(QString::fromLatin1(fracao));
    return r;
}

} // namespace

QString FormataValor(int decimais, double valor)
{
    if (decimais < 0)
        decimais = 0;
    // NaN and infinities give the empty text.
    if (!std::isfinite(valor))
        return QString();
    // The 18 significant digits d0.d1...d17 and the decimal exponent.
    char buffer[40];
    // Reads 18 significant digits of the magnitude from the exponent form: 0.005 gives digits
    // starting "5000" and exponent -3.
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(valor));
    QByteArray digitos;
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos.append(*p);
    const int expoente = *p == 'e' ? std::atoi(p + 1) : 0;
    int inteiros = expoente + 1; // digits before the decimal point
    // For 0.005, inteiros is -2, so three zeros go first and inteiros becomes 1. Two decimals then
    // keep "000", and the next digit '5' rounds this up to "0,01".
    if (inteiros < 1) {
        digitos.prepend(QByteArray(1 - inteiros, '0'));
        inteiros = 1;
    }
    return arredondaDigitos(digitos, inteiros, decimais, valor < 0);
}

QString FormataDecimal(int decimais, const QString &texto)
{
    if (decimais < 0)
        decimais = 0;
    QString t = texto.trimmed();
    bool negativo = false;
    // One leading sign only; "+" is dropped, as if there were no sign.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    // A point is looked for before a comma, and only one separator is allowed: "1.234,56" is
    // refused, as its fraction "234,56" is not all digits.
    qsizetype separador = t.indexOf(QLatin1Char('.'));
    if (separador < 0)
        separador = t.indexOf(QLatin1Char(','));
    QString inteiros = separador < 0 ? t : t.left(separador);
    const QString fracao = separador < 0 ? QString() : t.mid(separador + 1);
    // Empty text, a lone sign or a lone separator gives the empty text, as does any character
    // other than a digit.
    if (inteiros.isEmpty() && fracao.isEmpty())
        return QString();
    for (const QString &parte : {inteiros, fracao})
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
    if (inteiros.isEmpty())
        inteiros = QStringLiteral("0");
    return arredondaDigitos((inteiros + fracao).toLatin1(), inteiros.size(), decimais, negativo);
}

qint64 CentavosDe(const QString &texto)
{
    // Two decimals, then the comma removed: "12,345" becomes "12,35" and then 1235; a minus sign
    // stays.
    QString t = FormataDecimal(2, texto);
    t.remove(QLatin1Char(','));
    return t.toLongLong(); // empty (not a number) gives 0
}

qint64 CentavosDe(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values are scaled and rounded half away from zero: 0.125 gives 12.5, then 13.
        return std::llround(valor.toDouble() * 100.0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Whole numbers are taken as units and multiplied by 100.
        return valor.toLongLong() * 100;
    default:
        // Any other type, text included, goes through the text reading above, so text that is not
        // a number gives 0.
        return CentavosDe(valor.toString());
    }
}

QString TextoCentavos(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // Through the unsigned magnitude, so that the lowest value has one too.
    const quint64 m = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    // A point, not a comma, comes before two cent digits: -5 gives "-0.05" and 123456 gives
    // "1234.56".
    return QStringLiteral("%1%2.%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(m / 100)
        .arg(int(m % 100), 2, 10, QLatin1Char('0'));
}

QString NegaDecimal(const QString &texto)
{
    // Only the sign is touched, and the rest is not checked to be a number: "+1,5" gives "-1,5".
    const QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('-')))
        return t.mid(1);
    if (t.startsWith(QLatin1Char('+')))
        return QLatin1Char('-') + t.mid(1);
    return QLatin1Char('-') + t;
}

QString DecimalExato(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("0");
    // Floating values pass through cents and come out with two decimals and a point; other types
    // give their own text trimmed, whatever its decimals or separator.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoCentavos(CentavosDe(valor));
    default:
        return valor.toString().trimmed();
    }
}

QString DecimalAbsoluto(const QVariant &valor)
{
    const QString t = DecimalExato(valor);
    return t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
}

namespace {

// The mask applied to the number already written with its decimals.
QString aplicaMascara(const QString &mascara, int decimais, QString r)
{
    // The decimals are padded with zeros and cut, so that exactly `decimais` digits follow the
    // comma.
    if (decimais > 0) {
        r.append(QStringLiteral("00000000000"));
        r = r.left(r.indexOf(QLatin1Char(',')) + 1 + decimais);
    }

    // Thousands points where the picture has them, from the right.
    qsizetype n = r.size();
    // Walks the mask from its right end: each mask character other than a point steps back over
    // one character of r, and each point puts one into r there. Mask "999.999,99" turns r
    // "1234,56" into "1.234,56".
    for (qsizetype i = mascara.size() - 1; i >= 0 && n > 0; --i) {
        if (mascara.at(i) == QLatin1Char('.'))
            r.insert(n, QLatin1Char('.'));
        else
            --n;
    }
    // Digits beyond the picture's go on in groups of three: an amount
    // larger than the picture foresaw is printed whole and grouped alike.
    if (const qsizetype ponto = mascara.indexOf(QLatin1Char('.')); ponto >= 0) {
        // Digits left of the picture are grouped by threes, counted from the mask's first point.
        // With mask "99.999,99", ponto is 2, so livres starts at 1, and "1234.567,89" becomes
        // "1.234.567,89"; a mask with no point gets no more grouping.
        qsizetype livres = std::max<qsizetype>(0, 3 - ponto);
        while (n > 0 && r.at(n - 1).isDigit()) {
            if (livres == 0) {
                r.insert(n, QLatin1Char('.'));
                livres = 3;
            }
            --n;
            --livres;
        }
    }
    // Padded on the left to the mask's width; a longer result is kept whole.
    if (r.size() < mascara.size())
        r.prepend(Espacos(int(mascara.size() - r.size())));

    qsizetype primeiro = 0;
    while (primeiro < r.size() && r.at(primeiro) == QLatin1Char(' '))
        ++primeiro;
    // A point left right after the sign moves out: "-.234,56" becomes " -234,56".
    if (primeiro + 1 < r.size() && r.at(primeiro) == QLatin1Char('-') &&
        r.at(primeiro + 1) == QLatin1Char('.')) {
        r[primeiro] = QLatin1Char(' ');
        r[primeiro + 1] = QLatin1Char('-');
    }
    return r;
}

int decimaisDaMascara(const QString &mascara)
{
    const qsizetype virgula = mascara.indexOf(QLatin1Char(','));
    // Decimals are the characters after the mask's first comma: "99.999,99" gives 2, and a mask
    // with no comma gives 0.
    return virgula < 0 ? 0 : int(mascara.size() - virgula - 1);
}

} // namespace

QString FormataMascara(const QString &mascara, double valor)
{
    const int decimais = decimaisDaMascara(mascara);
    return aplicaMascara(mascara, decimais, FormataValor(decimais, valor));
}

QString FormataMascara(const QString &mascara, const QString &decimal)
{
    const int decimais = decimaisDaMascara(mascara);
    const QString r = FormataDecimal(decimais, decimal);
    // Text that is not a number gives the empty text instead of a masked one.
    return r.isEmpty() ? QString() : aplicaMascara(mascara, decimais, r);
}

} // namespace tcerj
