#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

// Text and fixed-width field helpers. Every field of a SIGFIS record passes
// through one of them, so their exact behaviour is the record format: which
// characters survive, on which side a text is padded and which side is cut.
// Texts are Unicode here; the single-byte code page is applied only when a
// record is written.
namespace tcerj {

QString RemoveAcentos(const QString &texto);
QString LimpaTexto(const QString &texto);
QString TiraEspacos(const QString &texto);
QString TiraQuebras(const QString &texto);
// The text with every control character (CR, LF, tab, the rest of C0, DEL
// and C1) replaced by a blank, one for one.
QString TrocaControles(const QString &texto);
QString Maiusculas(const QString &texto);
bool EstaVazio(const QString &texto);
QString SoNumeros(const QString &texto);
QString SoDigitos(const QString &texto);
bool EhDigito(const QString &caractere);
bool EhLetra(const QString &caractere);
QString SoLetrasNumeros(const QString &texto);
QString Espacos(int n);
QString ReplicaCaractere(int n, QChar caractere);
QString Direita(const QString &texto, int n);
QString CompletaDireita(int n, const QString &texto);
QString CompletaEsquerda(int n, const QString &texto);
QString EspacosEsquerda(const QString &texto, int n);
QString NumeroEsquerda(const QString &texto, int n);
QString ZerosEsquerda(const QString &texto, int n);
QString InteiroZeros(qint64 valor, int n);
QString ValorZeros(const QString &texto, int n);

// Fixed point with `decimais` decimals, rounded half away from zero on the
// 18-significant-digit decimal expansion of the value (so 0.125 gives "0,13"
// and 2.675, stored as 2.67499999..., gives "2,67"). The decimal separator is
// always the comma, whatever the machine's locale: every caller either strips
// it (ValorZeros) or shows it to a Brazilian user. No thousands separator; a
// value that rounds to zero carries no minus sign.
QString FormataValor(int decimais, double valor);

// An exact decimal number written as text ("-1234.5", "0,125", "12") with
// `decimais` decimals, rounded half away from zero on its own digits (so
// "2.675" gives "2,68" and "1.0050" gives "1,01"), in the form of
// FormataValor. Empty when the text is not a decimal number.
QString FormataDecimal(int decimais, const QString &texto);

// An exact decimal as whole cents, rounded like FormataDecimal; 0 when the
// text is not a decimal number.
qint64 CentavosDe(const QString &texto);
// A database amount as whole cents: NULL is 0, exact decimal text as above,
// a number worked out in the code rounded to the cent.
qint64 CentavosDe(const QVariant &valor);
// Cents back as exact decimal text ("-1234.05").
QString TextoCentavos(qint64 centavos);
// An exact decimal with the other sign ("12.50" → "-12.50", "-3" → "3").
QString NegaDecimal(const QString &texto);
// A database amount as exact decimal text: NULL is "0", exact decimal text
// keeps every digit, a number worked out in the code is taken to the cent.
QString DecimalExato(const QVariant &valor);
// The same without its sign.
QString DecimalAbsoluto(const QVariant &valor);

// Number laid out after a report picture such as "###.###.##0,00".
QString FormataMascara(const QString &mascara, double valor);
// The same for an exact decimal written with '.' or ',' ("-1234.56"); empty
// when the text is not a decimal number.
QString FormataMascara(const QString &mascara, const QString &decimal);

inline QString Condicional(bool flag, const QString &a, const QString &b)
{
    return flag ? a : b;
}

} // namespace tcerj
