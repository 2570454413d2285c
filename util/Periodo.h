#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tcerj {

// The reference month of a run: its first and last day, the month and the
// exercise year. Statements get the days as bound DATE values.
struct Periodo {
    QDate inicio;
    QDate fim;

    int exercicio() const { return inicio.year(); }
    int mes() const { return inicio.month(); }
    bool janeiro() const { return mes() == 1; }
    // "yyyymm", as the files write a competence.
    QString anoMes() const { return inicio.toString(QStringLiteral("yyyyMM")); }
    bool valido() const { return inicio.isValid() && fim.isValid(); }

    // The month `mes` (1..12) of the exercise `exercicio`; nothing for any
    // other month or a year outside 1..9999.
    static std::optional<Periodo> doMes(int exercicio, int mes)
    {
        const QDate inicio(exercicio, mes, 1);
        if (mes < 1 || mes > 12 || exercicio < 1 || exercicio > 9999 || !inicio.isValid())
            return std::nullopt;
        return Periodo{inicio, QDate(exercicio, mes, inicio.daysInMonth())};
    }
};

} // namespace tcerj
