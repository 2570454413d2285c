#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace tcerj {

struct FieldDef;

// A client-dataset filter expression, as the windows and generators write
// them: " TIPO = '1' ", "((CODIGO_TCE IS NULL) OR (CODIGO_TCE = ''))",
// "(STATUS = 'E') and (TIPO = 'X')", " (Upper(F) like 'PREF%')", "ERRO = TRUE".
//
// Grammar: OR, AND, NOT (lowest to highest), comparisons = <> != < > <= >=,
// [NOT] LIKE with % (any run) and _ (one character), IS [NOT] NULL,
// [NOT] IN (list), parentheses, the functions Upper, Lower and Trim, quoted
// texts ('it''s'), numbers, TRUE, FALSE and NULL. Field names are not case
// sensitive and may be written [in brackets].
//
// A comparison with NULL is unknown, and an unknown condition lets no row
// through, as in SQL.
class FilterExpression {
public:
    FilterExpression() = default;

    // Parses the text; a blank text gives the empty expression, which every
    // row passes. On a syntax error the result is empty and `error` says what
    // is wrong and where.
    static FilterExpression parse(const QString &text, QString *error);

    bool isEmpty() const { return !root_; }
    const QString &text() const { return text_; }

    // Resolves the field names against a table's fields. False (with the name
    // in `error`) when a field does not exist.
    bool bind(const QList<FieldDef> &fields, QString *error);

    // Whether a row (values in field order) passes. Texts are compared
    // ignoring case when `caseInsensitive` is set.
    bool matches(const QList<QVariant> &row, bool caseInsensitive = false) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    QString text_;
    QStringList fieldNames_;   // referenced names, by reference number
    std::vector<int> columns_; // bound column of each reference
    std::vector<int> kinds_;   // FieldKind of each reference
};

} // namespace tcerj
