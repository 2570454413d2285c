#pragma once

#include "sigfis/Geracao.h"

#include <QString>
#include <vector>

namespace tcerj::sigfis {

// Writes the error log of a run (LOG_ERROS.XML) as an XML datapacket with the
// fields SEQ, STATUS, TIPO, ID, ERRO and SOLUCAO.
bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro);

} // namespace tcerj::sigfis
