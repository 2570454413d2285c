#pragma once

#include <QString>
#include <QtGlobal>

namespace tcerj {

// An amount of money written in Portuguese words, from a whole number of
// centavos (so every amount the database holds is exact): "um real",
// "dois mil e um reais e dez centavos", "um milhão de reais",
// "cinquenta centavos", "zero reais". Lower case; callers upper-case it where
// the printed form asks. Groups of thousands up to quatrilhões cover every
// value of the type; a negative amount starts with "menos ".
QString ValorPorExtenso(qint64 centavos);

} // namespace tcerj
