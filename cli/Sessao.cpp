#include "cli/Sessao.h"

#include "config/Sessao.h"

namespace tcerj::cli {

bool abreSessao(Sessao &sessao, QTextStream &err)
{
    QString erro;
    if (sessao.abre(&erro))
        return true;
    // A failed check has been told by the session already.
    if (!terminacaoSolicitada())
        err << linhaDeMensagem(erro.isEmpty()
                                   ? QStringLiteral("Não foi possível abrir a base de dados.")
                                   : erro)
            << "\n";
    return false;
}

QString linhaDeMensagem(QString texto)
{
    texto.replace(QStringLiteral("\r"), QStringLiteral("\n"));
    return texto;
}

} // namespace tcerj::cli
