#pragma once

#include <QString>
#include <QStringList>

namespace tcerj {

// Search condition of the lookup windows. The text the user typed is split at
// ";" into terms: the first must start the field's value, the others appear
// anywhere in it. The condition carries one "?" placeholder per term and the
// values to bind to them in order, so what the user types never becomes SQL.
//   FiltroPesquisa("F", "pref;mun") gives
//   condition " (Upper(F) like ?) AND  (Upper(F) like ?)"
//   values    {"PREF%", "%MUN%"}
struct FiltroPesquisaResult {
    QString condition;
    QStringList values;
};

// `field` is a column name chosen by the program, never typed by the user.
FiltroPesquisaResult FiltroPesquisa(const QString &field, const QString &text);

} // namespace tcerj
