#pragma once

#include <QString>

namespace tcerj::sigfis {

struct PastasGeracao;

// What a run needs, checked before its first file is touched: the
// relationship files the generators consult read whole (not only found),
// the output folder and the folder of the error log writable. The message
// of the first problem, or the empty text.
QString VerificaAntesDeGerar(const PastasGeracao &pastas, const QString &pastaMensal);

// Whether a file can be written at `arquivo` (an existing file is kept as it
// is): the empty text, or why not.
QString VerificaArquivoGravavel(const QString &arquivo);

// Whether files can be created in `pasta`: the empty text, or why not.
QString VerificaPastaGravavel(const QString &pasta);

} // namespace tcerj::sigfis
