#include "gui/FiltroPesquisa.h"

namespace tcerj {

FiltroPesquisaResult FiltroPesquisa(const QString &field, const QString &text)
{
    FiltroPesquisaResult result;
    const QStringList terms = text.split(QLatin1Char(';'));
    for (int i = 0; i < terms.size(); ++i) {
        // Every term but the last is trimmed: a trailing space typed in the
        // last term is part of the search.
        const QString term = (i + 1 < terms.size() ? terms.at(i).trimmed() : terms.at(i)).toUpper();
        if (i > 0)
            result.condition += QStringLiteral(" AND ");
        result.condition += QStringLiteral(" (Upper(") + field + QStringLiteral(") like ?)");
        result.values << (i == 0 ? term + QLatin1Char('%')
                                 : QLatin1Char('%') + term + QLatin1Char('%'));
    }
    return result;
}

} // namespace tcerj
