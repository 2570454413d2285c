#pragma once

#include <QString>

// Text as the fixed-width files write it, for building the records a test
// expects.
namespace tcerj::test {

// A string literal of the test's source (UTF-8) as text.
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// `n` blanks.
inline QString brancos(int n)
{
    return QString(n, u' ');
}

// `s` followed by blanks up to `largura` characters (never cut).
inline QString comBrancos(const char *s, int largura)
{
    return u(s).leftJustified(largura, u' ');
}

} // namespace tcerj::test
