#include "sigfis/LogErros.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"

namespace tcerj::sigfis {

bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    DataPacket log(camposLogErros());
    for (const LinhaErro &e : erros) {
        if (log.appendRow({{QStringLiteral("SEQ"), e.seq},
                           {QStringLiteral("STATUS"), e.status},
                           {QStringLiteral("TIPO"), e.tipo},
                           {QStringLiteral("ID"), e.id},
                           {QStringLiteral("ERRO"), e.erro},
                           {QStringLiteral("SOLUCAO"), e.solucao}}) < 0) {
            if (erro)
                *erro = log.errorString();
            return false;
        }
    }
    if (!log.saveToFile(arquivo)) {
        if (erro)
            *erro = log.errorString();
        return false;
    }
    return true;
}

} // namespace tcerj::sigfis
