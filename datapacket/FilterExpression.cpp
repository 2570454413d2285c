/*
 * Parses a small SQL-like filter language into a tree of shared, immutable nodes and evaluates
 * that tree against data rows using three-valued logic, where an invalid QVariant stands for NULL.
 * Parsing first tokenizes the whole text, then runs a recursive-descent parser that records each
 * distinct referenced field name in a list and stores the name's index in its Field node. bind
 * then resolves those indexes to column positions and field kinds, and it must succeed before
 * matches is called. matches evaluates the tree against one row and accepts the row only when the
 * result is a definite true.
 */
#include "datapacket/FilterExpression.h"

#include "datapacket/DataPacket.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>
#include <cmath>

namespace tcerj {

// A single tree node. Which members matter depends on type: literal for Literal, ref for Field, op
// for Compare, negated for Like, IsNull and In, and args for every operator. A default-constructed
// node is a Literal with an invalid QVariant, which is how NULL is represented.
struct FilterExpression::Node {
    enum class Type { Literal, Field, Upper, Lower, Trim, Not, And, Or, Compare, Like, IsNull, In };
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

    Type type = Type::Literal;
    Op op = Op::Eq;
    bool negated = false;
    QVariant literal;
    // Indexes the parser's name list and, after bind, the columns and kinds vectors at the same
    // position.
    int ref = -1; // field reference number
    // Children in operand order; for In, the tested value comes first and the list items follow.
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using Node = FilterExpression::Node;
using NodePtr = std::shared_ptr<const Node>;

// pos is the offset of the token's first character in the source text and is used only for error
// positions.
struct Token {
    enum class Kind { End, Name, String, Number, Symbol };
    Kind kind = Kind::End;
    QString text; // name (as written), string value, number text or symbol
    qsizetype pos = 0;
};

// Precedence from loosest to tightest is OR, AND, NOT, then a single predicate, then an operand.
// The whole text is tokenized before parsing starts, so an error can come from either stage, and
// only the first error is reported.
class Parser {
public:
    Parser(const QString &text, QStringList *names) : src_(text), names_(names) {}

    NodePtr parse(QString *error)
    {
        if (!tokenize())
            return fail(error);
        pos_ = 0;
        NodePtr root = parseOr();
        // A complete expression followed by leftover tokens is rejected; for example "a = 1 b"
        // stops at "b".
        if (root && peek().kind != Token::Kind::End) {
            setError(QStringLiteral("símbolo inesperado \"%1\"").arg(peek().text), peek().pos);
            root.reset();
        }
        if (!root)
            return fail(error);
        return root;
    }

private:
    // The position shown to the user is 1-based, while token offsets are 0-based.
    NodePtr fail(QString *error)
    {
        if (error) {
            *error = QStringLiteral("Expressão de filtro inválida: %1 (posição %2) em \"%3\".")
                         .arg(error_)
                         .arg(errorPos_ + 1)
                         .arg(src_);
        }
        return nullptr;
    }

    void setError(const QString &message, qsizetype pos)
    {
        // Only the first error is kept, so the generic failures that outer parse levels raise on a
        // null child cannot overwrite the precise message.
        if (error_.isEmpty()) {
            error_ = message;
            errorPos_ = pos;
        }
    }

    bool tokenize()
    {
        qsizetype i = 0;
        const qsizetype n = src_.size();
        while (i < n) {
            const QChar c = src_.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == u'\'' || c == u'"') {
                // Quoted text; the quote doubled stands for itself.
                const QChar quote = c;
                QString value;
                ++i;
                bool closed = false;
                while (i < n) {
                    // A doubled quote inside the text becomes one literal quote, so 'it''s' yields
                    // it's; the other quote character needs no doubling.
                    if (src_.at(i) == quote) {
                        if (i + 1 < n && src_.at(i + 1) == quote) {
                            value += quote;
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    value += src_.at(i++);
                }
                if (!closed) {
                    setError(QStringLiteral("texto sem aspas de fechamento"), t.pos);
                    return false;
                }
                t.kind = Token::Kind::String;
                t.text = value;
            } else if (c == u'[') {
                // The bracketed name is everything up to the next "]", trimmed, and may contain
                // spaces or reserved words. Its future token index (tokens_.size() before the
                // push) goes into bracketed_, so the token is never taken as a keyword or a
                // function name.
                const qsizetype close = src_.indexOf(u']', i + 1);
                if (close < 0) {
                    setError(QStringLiteral("nome de campo sem \"]\""), t.pos);
                    return false;
                }
                t.kind = Token::Kind::Name;
                t.text = src_.mid(i + 1, close - i - 1).trimmed();
                i = close + 1;
                bracketed_.insert(tokens_.size());
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && src_.at(i + 1).isDigit())) {
                qsizetype j = i;
                while (j < n && src_.at(j).isDigit())
                    ++j;
                if (j < n && src_.at(j) == u'.') {
                    ++j;
                    while (j < n && src_.at(j).isDigit())
                        ++j;
                }
                t.kind = Token::Kind::Number;
                t.text = src_.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == u'_') {
                qsizetype j = i;
                while (j < n && (src_.at(j).isLetterOrNumber() || src_.at(j) == u'_'))
                    ++j;
                t.kind = Token::Kind::Name;
                t.text = src_.mid(i, j - i);
                i = j;
            } else {
                static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("!=")};
                t.kind = Token::Kind::Symbol;
                // The two-character operators are tried first, so "<=" becomes one token instead
                // of "<" followed by "=".
                for (const QString &s : two) {
                    if (src_.mid(i, 2) == s) {
                        t.text = s;
                        break;
                    }
                }
                if (t.text.isEmpty()) {
                    if (QStringLiteral("=<>(),").contains(c)) {
                        t.text = c;
                    } else {
                        setError(QStringLiteral("caractere inesperado \"%1\"").arg(c), i);
                        return false;
                    }
                }
                // Advances by one or two characters depending on which symbol matched.
                i += t.text.size();
            }
            tokens_.push_back(t);
        }
        // The End sentinel sits at the source length. peek therefore never reads past the tokens,
        // and the pos_ + 1 lookahead after a Name token always stays in range.
        Token end;
        end.pos = n;
        tokens_.push_back(end);
        return true;
    }

    const Token &peek() const { return tokens_[pos_]; }
    bool isKeyword(const Token &t, const char *word) const
    {
        // The token index is recovered from the token's address, so t must refer to an element of
        // tokens_ and not to a copy. Keyword matching ignores case.
        return t.kind == Token::Kind::Name && !bracketed_.contains(&t - tokens_.data()) &&
               t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptKeyword(const char *word)
    {
        if (isKeyword(peek(), word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptSymbol(const char *symbol)
    {
        if (peek().kind == Token::Kind::Symbol && peek().text == QLatin1String(symbol)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool expectSymbol(const char *symbol)
    {
        if (acceptSymbol(symbol))
            return true;
        // Running out of tokens gets its own message, because at End the token text is empty.
        setError(peek().kind == Token::Kind::End
                     ? QStringLiteral("falta \"%1\" no fim da expressão").arg(QLatin1String(symbol))
                     : QStringLiteral("esperado \"%1\" e encontrado \"%2\"")
                           .arg(QLatin1String(symbol), peek().text),
                 peek().pos);
        return false;
    }

    static NodePtr make(Node::Type type, std::vector<NodePtr> args = {})
    {
        auto n = std::make_shared<Node>();
        n->type = type;
        n->args = std::move(args);
        return n;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        // Builds a left-leaning tree, so "a OR b OR c" becomes Or(Or(a, b), c); the AND level does
        // the same one step tighter.
        while (left && acceptKeyword("OR")) {
            NodePtr right = parseAnd();
            if (!right)
                return nullptr;
            left = make(Node::Type::Or, {left, right});
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (left && acceptKeyword("AND")) {
            NodePtr right = parseNot();
            if (!right)
                return nullptr;
            left = make(Node::Type::And, {left, right});
        }
        return left;
    }

    NodePtr parseNot()
    {
        if (acceptKeyword("NOT")) {
            // Recursion allows "NOT NOT x". NOT binds tighter than AND, so "NOT a AND b" means
            // (NOT a) AND b.
            NodePtr operand = parseNot();
            return operand ? make(Node::Type::Not, {operand}) : nullptr;
        }
        return parsePredicate();
    }

    NodePtr parsePredicate()
    {
        // A predicate accepts at most one operator after its left operand. In "a = b = c", the
        // trailing "= c" is left over and rejected by parse.
        NodePtr left = parseOperand();
        if (!left)
            return nullptr;

        static const struct {
            const char *symbol;
            Node::Op op;
        } ops[] = {{"=", Node::Op::Eq},  {"<>", Node::Op::Ne}, {"!=", Node::Op::Ne},
                   {"<=", Node::Op::Le}, {">=", Node::Op::Ge}, {"<", Node::Op::Lt},
                   {">", Node::Op::Gt}};
        for (const auto &o : ops) {
            if (acceptSymbol(o.symbol)) {
                NodePtr right = parseOperand();
                if (!right)
                    return nullptr;
                auto n = std::make_shared<Node>();
                n->type = Node::Type::Compare;
                n->op = o.op;
                n->args = {left, right};
                return n;
            }
        }
        if (acceptKeyword("IS")) {
            const bool negated = acceptKeyword("NOT");
            if (!acceptKeyword("NULL")) {
                setError(QStringLiteral("esperado NULL depois de IS"), peek().pos);
                return nullptr;
            }
            auto n = std::make_shared<Node>();
            n->type = Node::Type::IsNull;
            n->negated = negated;
            n->args = {left};
            return n;
        }
        // NOT is consumed speculatively here. When neither LIKE nor IN follows, the position is
        // restored so that the error is reported at the NOT token.
        const std::size_t save = pos_;
        const bool negated = acceptKeyword("NOT");
        if (acceptKeyword("LIKE")) {
            NodePtr pattern = parseOperand();
            if (!pattern)
                return nullptr;
            auto n = std::make_shared<Node>();
            n->type = Node::Type::Like;
            n->negated = negated;
            n->args = {left, pattern};
            return n;
        }
        if (acceptKeyword("IN")) {
            if (!expectSymbol("("))
                return nullptr;
            auto n = std::make_shared<Node>();
            n->type = Node::Type::In;
            n->negated = negated;
            n->args.push_back(left);
            // The list needs at least one item. Items are operands, so a boolean expression inside
            // the list must be parenthesised.
            do {
                NodePtr item = parseOperand();
                if (!item)
                    return nullptr;
                n->args.push_back(item);
            } while (acceptSymbol(","));
            if (!expectSymbol(")"))
                return nullptr;
            return n;
        }
        pos_ = save;
        if (negated) {
            setError(QStringLiteral("esperado LIKE ou IN depois de NOT"), peek().pos);
            return nullptr;
        }
        // A lone operand is later passed through truth, so a Bool field, a number or the text
        // "true" can serve as a whole condition.
        return left; // a bare operand: a boolean field or constant
    }

    NodePtr parseOperand()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Token::Kind::End:
            setError(QStringLiteral("expressão incompleta"), t.pos);
            return nullptr;
        case Token::Kind::String: {
            ++pos_;
            auto n = std::make_shared<Node>();
            // t stays valid after ++pos_ because tokens_ is not modified during parsing.
            n->literal = t.text;
            return n;
        }
        case Token::Kind::Number: {
            ++pos_;
            auto n = std::make_shared<Node>();
            bool ok = false;
            const qlonglong i = t.text.toLongLong(&ok);
            // "42" becomes qlonglong 42. "4.5", or a digit string too large for qlonglong, becomes
            // a double.
            n->literal = ok ? QVariant(i) : QVariant(t.text.toDouble());
            return n;
        }
        case Token::Kind::Symbol:
            // A parenthesised group returns its inner expression directly; no extra node marks the
            // grouping.
            if (acceptSymbol("(")) {
                NodePtr inner = parseOr();
                if (!inner || !expectSymbol(")"))
                    return nullptr;
                return inner;
            }
            setError(QStringLiteral("símbolo inesperado \"%1\"").arg(t.text), t.pos);
            return nullptr;
        case Token::Kind::Name:
            break;
        }

        // A bracketed name skips all the checks below, so [NULL] or [AND] refers to a field with
        // that name.
        const bool bracketed = bracketed_.contains(qsizetype(pos_));
        if (!bracketed) {
            if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
                ++pos_;
                auto n = std::make_shared<Node>();
                n->literal = isKeyword(t, "TRUE");
                return n;
            }
            if (isKeyword(t, "NULL")) {
                ++pos_;
                // A default node is a Literal holding an invalid QVariant, meaning NULL.
                return std::make_shared<Node>();
            }
            // A reserved word in operand position is an error instead of a field name.
            for (const char *word : {"AND", "OR", "NOT", "LIKE", "IS", "IN"}) {
                if (isKeyword(t, word)) {
                    setError(QStringLiteral("palavra \"%1\" fora do lugar").arg(t.text), t.pos);
                    return nullptr;
                }
            }
            // A name directly followed by "(" is a function call. Only UPPER, LOWER and TRIM are
            // known.
            if (tokens_[pos_ + 1].kind == Token::Kind::Symbol && tokens_[pos_ + 1].text == u"(") {
                Node::Type type;
                if (isKeyword(t, "UPPER"))
                    type = Node::Type::Upper;
                else if (isKeyword(t, "LOWER"))
                    type = Node::Type::Lower;
                else if (isKeyword(t, "TRIM"))
                    type = Node::Type::Trim;
                else {
                    setError(QStringLiteral("função desconhecida \"%1\"").arg(t.text), t.pos);
                    return nullptr;
                }
                // Skips both the function name and the "(". The argument is parsed as a full
                // expression.
                pos_ += 2;
                NodePtr arg = parseOr();
                if (!arg || !expectSymbol(")"))
                    return nullptr;
                return make(type, {arg});
            }
        }
        ++pos_;
        auto n = std::make_shared<Node>();
        n->type = Node::Type::Field;
        int ref = -1;
        // Names are compared without regard to case, so "Idade > 1 AND IDADE < 9" yields one
        // entry, "Idade", with ref 0. The spelling that appears first is the one kept. The list
        // never holds case-insensitive duplicates, so at most one entry can match.
        for (int i = 0; i < names_->size(); ++i) {
            if (names_->at(i).compare(t.text, Qt::CaseInsensitive) == 0)
                ref = i;
        }
        if (ref < 0) {
            ref = int(names_->size());
            names_->append(t.text);
        }
        n->ref = ref;
        return n;
    }

    QString src_;
    QStringList *names_;
    std::vector<Token> tokens_;
    QSet<qsizetype> bracketed_;
    std::size_t pos_ = 0;
    QString error_;
    qsizetype errorPos_ = 0;
};

// --- evaluation ---------------------------------------------------------------

bool isNumber(const QVariant &v)
{
    const int id = v.typeId();
    // Only Int, LongLong and Double count as numbers here; other numeric meta types fall through
    // to text handling.
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

QVariant truth(const QVariant &v)
{
    // Maps a value to three-valued logic. An invalid value stays unknown, a Bool is kept as is, a
    // number is true when nonzero, and text is true or false only when it is "true" or "false"
    // (trimmed, any case). Any other value is unknown.
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v;
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
    }
    return {};
}

bool textToNumber(const QString &s, double *out)
{
    bool ok = false;
    *out = s.trimmed().toDouble(&ok);
    return ok;
}

QDateTime textToDateTime(const QString &s)
{
    const QString t = s.trimmed();
    // Date-only formats are tried first and give midnight. Formats with a time are tried only when
    // no date-only format matches, and the result is invalid if nothing matches.
    for (const char *fmt : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char *fmt : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-ddThh:mm:ss",
                            "yyyy-MM-dd hh:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime asDateTime(const QVariant &v)
{
    // Every result is rebuilt as UTC from its own date and time fields. Values are therefore
    // compared by their written clock time, whatever time spec they carried; any other type gives
    // an invalid result.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return QDateTime(d.date(), d.time(), Qt::UTC);
    }
    case QMetaType::QString: {
        const QDateTime d = textToDateTime(v.toString());
        return d.isValid() ? QDateTime(d.date(), d.time(), Qt::UTC) : d;
    }
    default:
        return {};
    }
}

QString asText(const QVariant &v)
{
    // Provides the text form used by the text comparison fallback, LIKE and UPPER/LOWER/TRIM. For
    // example, Double 2.50 becomes "2.5" and Bool true becomes "True".
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v.toString();
    }
}

// -1, 0, 1, or 2 when the two values cannot be ordered.
int compareValues(const QVariant &a, const QVariant &b, bool ci)
{
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Rules are tried in order: Bool, then number, then date, then time, and finally text. Bool
    // true against the text "TRUE" gives 0, while Bool against "yes" gives 2 because "yes" has no
    // truth value.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
        const QVariant ta = truth(a), tb = truth(b);
        if (!ta.isValid() || !tb.isValid())
            return 2;
        return sign(int(ta.toBool()), int(tb.toBool()));
    }
    if (isNumber(a) || isNumber(b)) {
        double x = 0, y = 0;
        // The non-numeric side is parsed from its text. 10 against "9.5" gives 1, while 10 against
        // "abc" fails to parse and falls through to comparing the texts "10" and "abc".
        const bool okA = isNumber(a) ? (x = a.toDouble(), true) : textToNumber(a.toString(), &x);
        const bool okB = isNumber(b) ? (y = b.toDouble(), true) : textToNumber(b.toString(), &y);
        if (okA && okB)
            return sign(x, y);
    } else {
        const int ida = a.typeId(), idb = b.typeId();
        const bool dateA = ida == QMetaType::QDate || ida == QMetaType::QDateTime;
        const bool dateB = idb == QMetaType::QDate || idb == QMetaType::QDateTime;
        // The other side may be text that textToDateTime can read. If either conversion fails, the
        // comparison falls through to text.
        if (dateA || dateB) {
            const QDateTime x = asDateTime(a), y = asDateTime(b);
            if (x.isValid() && y.isValid())
                return sign(x, y);
        }
        if (ida == QMetaType::QTime && idb == QMetaType::QTime)
            return sign(a.toTime(), b.toTime());
    }
    // Text comparison is the final fallback for any pair not settled above, and its case
    // sensitivity follows ci.
    const int c = asText(a).compare(asText(b), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// "%" matches any run of characters, including an empty one, and "_" matches exactly one
// character; there is no escape character. For example, "abc" against "%c": "%" marks pi 0, "a"
// and then "b" fail against "c" and are each absorbed by the "%", then "c" matches, and the
// pattern is fully used, so the result is true.
bool likeMatch(QStringView s, QStringView p, bool ci)
{
    // Iterative wildcard match with backtracking to the last '%'.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == u'%') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() &&
                   (p[pi] == u'_' || p.sliced(pi, 1).compare(s.sliced(si, 1), cs) == 0)) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Trailing "%" signs match the empty rest of the text, so an empty text matches the pattern
    // "%".
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

// Holds references to the row and to the bound vectors, so it must not outlive the matches call
// that builds it.
struct Evaluator {
    const QList<QVariant> &row;
    const std::vector<int> &columns;
    const std::vector<int> &kinds;
    bool ci;

    QVariant eval(const Node &n) const
    {
        switch (n.type) {
        case Node::Type::Literal:
            return n.literal;
        case Node::Type::Field: {
            const int column = columns[n.ref];
            // A row shorter than the bound column reads as NULL.
            const QVariant v = column < row.size() ? row.at(column) : QVariant();
            if (!v.isValid())
                return v;
            // Decimal values are converted through their text to double so they compare
            // numerically. Blob and Nested values always read as NULL.
            switch (FieldKind(kinds[n.ref])) {
            case FieldKind::Decimal:
                return v.toString().toDouble();
            case FieldKind::Blob:
            case FieldKind::Nested:
                return {};
            default:
                return v;
            }
        }
        case Node::Type::Upper:
        case Node::Type::Lower:
        case Node::Type::Trim: {
            const QVariant v = eval(*n.args[0]);
            if (!v.isValid())
                return v;
            // Any non-null value goes through asText first, so UPPER(TRUE) gives "TRUE" and
            // UPPER(2.50) gives "2.5".
            const QString s = asText(v);
            if (n.type == Node::Type::Upper)
                return s.toUpper();
            if (n.type == Node::Type::Lower)
                return s.toLower();
            return s.trimmed();
        }
        case Node::Type::Not: {
            const QVariant v = truth(eval(*n.args[0]));
            return v.isValid() ? QVariant(!v.toBool()) : QVariant();
        }
        case Node::Type::And: {
            // False on either side wins even when the other side is unknown, so NULL AND FALSE is
            // false while NULL AND TRUE is NULL. The right side is skipped only when the left side
            // is already false.
            const QVariant a = truth(eval(*n.args[0]));
            if (a.isValid() && !a.toBool())
                return false;
            const QVariant b = truth(eval(*n.args[1]));
            if (b.isValid() && !b.toBool())
                return false;
            return a.isValid() && b.isValid() ? QVariant(true) : QVariant();
        }
        case Node::Type::Or: {
            // Mirrors AND: a true side wins, so NULL OR TRUE is true, while NULL OR FALSE is NULL.
            const QVariant a = truth(eval(*n.args[0]));
            if (a.isValid() && a.toBool())
                return true;
            const QVariant b = truth(eval(*n.args[1]));
            if (b.isValid() && b.toBool())
                return true;
            return a.isValid() && b.isValid() ? QVariant(false) : QVariant();
        }
        case Node::Type::Compare: {
            const QVariant a = eval(*n.args[0]), b = eval(*n.args[1]);
            // Any NULL operand, or a pair that cannot be ordered, gives NULL. "x = NULL" is
            // therefore never true; IS NULL is the way to test for it.
            if (!a.isValid() || !b.isValid())
                return {};
            const int c = compareValues(a, b, ci);
            if (c == 2)
                return {};
            switch (n.op) {
            case Node::Op::Eq:
                return c == 0;
            case Node::Op::Ne:
                return c != 0;
            case Node::Op::Lt:
                return c < 0;
            case Node::Op::Gt:
                return c > 0;
            case Node::Op::Le:
                return c <= 0;
            case Node::Op::Ge:
                return c >= 0;
            }
            return {};
        }
        case Node::Type::Like: {
            const QVariant a = eval(*n.args[0]), p = eval(*n.args[1]);
            if (!a.isValid() || !p.isValid())
                return {};
            // Comparing with negated turns the match result into NOT LIKE when negated is set.
            return likeMatch(asText(a), asText(p), ci) != n.negated;
        }
        case Node::Type::IsNull:
            // For IS NULL, negated is false, so the result is true exactly when the value is
            // invalid; IS NOT NULL reverses this.
            return eval(*n.args[0]).isValid() == n.negated;
        case Node::Type::In: {
            const QVariant a = eval(*n.args[0]);
            if (!a.isValid())
                return {};
            // Follows SQL IN rules. A match decides at once. With no match, any NULL item makes
            // the result NULL, so 3 IN (1, NULL) is NULL, while 3 NOT IN (1, 2) is true.
            bool unknown = false;
            for (std::size_t i = 1; i < n.args.size(); ++i) {
                const QVariant b = eval(*n.args[i]);
                if (!b.isValid()) {
                    unknown = true;
                    continue;
                }
                if (compareValues(a, b, ci) == 0)
                    return !n.negated;
            }
            return unknown ? QVariant() : QVariant(n.negated);
        }
        }
        return {};
    }
};

} // namespace

FilterExpression FilterExpression::parse(const QString &text, QString *error)
{
    FilterExpression result;
    if (error)
        error->clear();
    // Blank text gives an expression with no root, which matches every row. A failed parse also
    // returns one without a root, so callers can tell failure apart only through error, which is
    // cleared first.
    if (text.trimmed().isEmpty())
        return result;
    QStringList names;
    Parser parser(text, &names);
    NodePtr root = parser.parse(error);
    if (!root)
        return result;
    result.root_ = root;
    result.text_ = text;
    result.fieldNames_ = names;
    return result;
}

bool FilterExpression::bind(const QList<FieldDef> &fields, QString *error)
{
    // Every referenced name must resolve to the first field whose name matches without regard to
    // case. The first unresolved name stops binding with an error and leaves the later entries at
    // -1.
    columns_.assign(fieldNames_.size(), -1);
    kinds_.assign(fieldNames_.size(), int(FieldKind::Text));
    for (int i = 0; i < fieldNames_.size(); ++i) {
        for (int c = 0; c < fields.size(); ++c) {
            if (fields.at(c).name.compare(fieldNames_.at(i), Qt::CaseInsensitive) == 0) {
                columns_[i] = c;
                kinds_[i] = int(fields.at(c).kind());
                break;
            }
        }
        if (columns_[i] < 0) {
            if (error) {
                *error = QStringLiteral(
                             "Expressão de filtro inválida: campo \"%1\" não encontrado em \"%2\".")
                             .arg(fieldNames_.at(i), text_);
            }
            return false;
        }
    }
    return true;
}

bool FilterExpression::matches(const QList<QVariant> &row, bool caseInsensitive) const
{
    // An expression without a root accepts every row.
    if (!root_)
        return true;
    // Checks that bind has filled columns_ for the current field names.
    Q_ASSERT(columns_.size() == std::size_t(fieldNames_.size()));
    const Evaluator ev{row, columns_, kinds_, caseInsensitive};
    const QVariant v = truth(ev.eval(*root_));
    // A NULL result rejects the row just as false does.
    return v.isValid() && v.toBool();
}

} // namespace tcerj
