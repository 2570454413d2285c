#pragma once

#include "config/Database.h"
#include "sigfis/Arquivos.h"
#include "sigfis/ContextoArquivo.h"
#include "sigfis/Layout.h"
#include "util/Documentos.h"
#include "util/Texto.h"

// Small pieces the file generators share: the field derivations several
// files use and the destination-unit filter of the bidding files.
namespace tcerj::sigfis {

inline QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Derivations of layout fields (Derivacao), worked out with the record.
// "2" for a CNPJ (14 digits), "1" for anything else: {.., S("INSMF"), TipoPessoa}.
inline QVariant TipoPessoa(const QVariant &documento, const QVariant &)
{
    return SeCNPJ(textoDe(documento), QStringLiteral("1"), QStringLiteral("2"));
}

// The destination unit is bound as a value; the cast lets a code longer than
// the cost centre's column simply match nothing, where a bare parameter would
// take the column's width and fail.
inline QString filtro(bool comDestino, const char *alias)
{
    return comDestino ? QStringLiteral("  AND %1.destino = CAST(? AS VARCHAR(1000)) ")
                            .arg(QLatin1String(alias))
                      : QString();
}

} // namespace tcerj::sigfis
