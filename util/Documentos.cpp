/*
 * Checks CPF and CNPJ numbers by their two modulus-11 check digits. A string is refused first when
 * its leading 11 or 14 characters are not all ASCII digits, or are all the same digit.
 */
#include "util/Documentos.h"

#include "util/Texto.h"

namespace tcerj {

namespace {

int digito(const QString &t, int i)
{
    return t.at(i).unicode() - u'0';
}

// Characters after the first n are not looked at. DocumentoValido passes the result of SoNumeros.
bool digitosIniciais(const QString &t, int n)
{
    if (t.size() < n)
        return false;
    for (int i = 0; i < n; ++i)
        if (t.at(i).unicode() < u'0' || t.at(i).unicode() > u'9')
            return false;
    return true;
}

bool todosIguais(const QString &t, int n)
{
    for (int i = 1; i < n; ++i)
        if (t.at(i) != t.at(0))
            return false;
    return true;
}

// A remainder of 0 or 1 gives 11 or 10, and both are written as 0.
int verificador(int soma)
{
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

} // namespace

bool CPFValido(const QString &cpf)
{
    if (!digitosIniciais(cpf, 11) || todosIguais(cpf, 11))
        return false;
    // For 111.444.777-35 the first sum is 162, and 162 % 11 = 8, so r1 = 3. The second sum is 198
    // plus 2 × 3 = 204, and 204 % 11 = 6, so r2 = 5.
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += (10 - i) * digito(cpf, i);
    const int r1 = verificador(soma);
    soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += (11 - i) * digito(cpf, i);
    soma += 2 * r1;
    const int r2 = verificador(soma);
    return digito(cpf, 9) == r1 && digito(cpf, 10) == r2;
}

bool CNPJValido(const QString &cnpj)
{
    if (!digitosIniciais(cnpj, 14) || todosIguais(cnpj, 14))
        return false;
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += pesos1[i] * digito(cnpj, i);
    const int r1 = verificador(soma);
    soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += pesos2[i] * digito(cnpj, i);
    soma += pesos2[12] * r1;
    const int r2 = verificador(soma);
    return digito(cnpj, 12) == r1 && digito(cnpj, 13) == r2;
}

bool DocumentoValido(const QString &documento)
{
    const QString d = SoNumeros(documento);
    if (d.size() == 11)
        return CPFValido(d);
    if (d.size() == 14)
        return CNPJValido(d);
    return false;
}

// Only the digit count decides; the check digits are not verified here.
QString SeCNPJ(const QString &documento, const QString &a, const QString &b)
{
    return SoNumeros(documento).size() == 14 ? b : a;
}

} // namespace tcerj
