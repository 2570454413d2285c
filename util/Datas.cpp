/*
 * Date helpers over the accounting day count (day 0 is DataZero) and over dates typed or stored as
 * text. The zero date and the null QDate both count as "no date".
 */
#include "util/Datas.h"

#include "util/Texto.h"

namespace tcerj {

bool EhDataZero(const QDate &data)
{
    return !data.isValid() || data == DataZero();
}

// The cast truncates toward zero, so 1.0 gives 31/12/1899 and any value in (-1, 1) gives the null
// date.
QDate DataDeDias(double dias)
{
    const qint64 inteiro = qint64(dias);
    return inteiro == 0 ? QDate() : DataZero().addDays(inteiro);
}

double DiasDeData(const QDate &data)
{
    return EhDataZero(data) ? 0.0 : double(DataZero().daysTo(data));
}

QString DataTXT(const QDate &data)
{
    return EhDataZero(data) ? QString() : data.toString(QStringLiteral("ddMMyyyy"));
}

bool DataValida(const QDate &data)
{
    return !EhDataZero(data);
}

// Takes the day before the first of the next month: 12/2013 rolls to 01/01/2014, and the day
// before it is the 31st.
int UltimoDiaMes(int mes, int ano)
{
    ++mes;
    if (mes > 12) {
        mes = 1;
        ++ano;
    }
    return QDate(ano, mes, 1).addDays(-1).day();
}

// "mm/yy" or "mm/yyyy" gets "01/" in front, so the month always sits at positions 3..4. Only the
// last two digits of the year are passed on: "01/02/2000" gives "00", read as 2000, so 29.
int DiasDoMes(const QString &data)
{
    QString t = data;
    if (t.size() == 5 || t.size() == 7)
        t.prepend(QStringLiteral("01/"));
    const QString mes = t.mid(3, 2);
    if (mes != QLatin1String("02"))
        return QStringLiteral("04,06,09,11").split(QLatin1Char(',')).contains(mes) ? 30 : 31;
    const QString ano = t.size() == 8 ? t.mid(6, 2) : t.mid(8, 2);
    return AnoBissexto(ano) ? 29 : 28;
}

bool AnoBissexto(const QString &ano)
{
    bool ok = false;
    int valor = ano.trimmed().toInt(&ok);
    if (!ok)
        return false;
    // Only a year written with one or two digits is moved into a century. The leap test is
    // divisibility by four alone.
    if (valor < 100 && ano.trimmed().size() < 3)
        valor += valor >= 20 ? 1900 : 2000;
    return valor % 4 == 0;
}

bool AnoValido(const QString &ano)
{
    QString s = TiraEspacos(ano);
    if (s.size() == 0 || s.size() == 1 || s.size() == 3)
        return false;
    if (s > QLatin1String("9999") || s < QLatin1String("0000"))
        return false;
    if (s.size() == 2)
        s.prepend(s > QLatin1String("50") ? QLatin1String("19") : QLatin1String("20"));
    return SoNumeros(s).size() == 4;
}

// "0313" gives "03/2013" and "050385" gives "05/03/1985". With any other digit count, an empty
// mask becomes an empty string and other text is returned unchanged.
QString FormataDataDigitada(const QString &texto)
{
    const QString d = SoNumeros(texto);
    auto seculo = [](const QString &yy) {
        return yy < QLatin1String("30") ? QStringLiteral("20") : QStringLiteral("19");
    };
    switch (d.size()) {
    case 4:
        return d.left(2) + QLatin1Char('/') + seculo(d.mid(2, 2)) + d.mid(2, 2);
    case 6:
        return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + seculo(d.mid(4, 2)) +
               d.mid(4, 2);
    case 8:
        return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
    default:
        break;
    }
    const QString mascara = texto.left(5);
    if (mascara == QLatin1String("__/__") || mascara == QLatin1String("  /  "))
        return QString();
    return texto;
}

// " 03 " or "3" both give "Março".
QString NomeMes(const QString &mes)
{
    static const char16_t *const nomes[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    bool ok = false;
    const int m = mes.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return QString();
    return QString::fromUtf16(nomes[m - 1]);
}

} // namespace tcerj
