#pragma once

#include <QDate>
#include <QString>

// Dates, months and years. A date is a QDate; the null date (or 30/12/1899,
// day 0 of the accounting suite's day count) means "no date", which is also
// what a NULL date column reads as.
namespace tcerj {

// Day 0 of the day count used by the accounting suite and its files.
inline QDate DataZero()
{
    return QDate(1899, 12, 30);
}
bool EhDataZero(const QDate &data);
QDate DataDeDias(double dias);
double DiasDeData(const QDate &data);

// "ddmmyyyy"; empty for the zero date (callers pad it to eight spaces).
QString DataTXT(const QDate &data);
bool DataValida(const QDate &data);
int UltimoDiaMes(int mes, int ano);
int DiasDoMes(const QString &data);
bool AnoBissexto(const QString &ano);
bool AnoValido(const QString &ano);
QString FormataDataDigitada(const QString &texto);
QString NomeMes(const QString &mes);

} // namespace tcerj
