#pragma once

#include <QString>

// Brazilian taxpayer numbers: CPF (a person, 11 digits) and CNPJ (an
// organisation, 14 digits), both ending in two modulus-11 check digits.
// A number whose digits are all equal passes the arithmetic but is never
// issued, so it is refused as well.
namespace tcerj {

bool CPFValido(const QString &cpf);
bool CNPJValido(const QString &cnpj);
bool DocumentoValido(const QString &documento);
// `b` when the document has exactly 14 digits (a CNPJ), else `a`.
QString SeCNPJ(const QString &documento, const QString &a, const QString &b);

} // namespace tcerj
