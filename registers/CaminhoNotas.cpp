#include "registers/CaminhoNotas.h"

#include "config/Configuration.h"
#include "config/IniFile.h"

namespace tcerj {

QString leCaminhoNotas()
{
    return leKelm(secaoZivov, QStringLiteral("BLOCO_NOTAS"));
}

bool gravaCaminhoNotas(const QString &caminho, QString *erro)
{
    return IniFile::write(arquivoKelm(), secaoZivov, QStringLiteral("BLOCO_NOTAS"), caminho, erro);
}

QString mensagemParametroSalvo()
{
    return QStringLiteral("Parâmetro Salvo Com Sucesso!");
}

} // namespace tcerj
