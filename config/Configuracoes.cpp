/*
 * Lists the known KELM.INI keys and resolves a key's value in a fixed order: a non-empty
 * environment variable named by the key, then the trimmed value from the file, then the key's
 * default.
 */
#include "config/Configuracoes.h"

#include "config/Configuration.h"
#include "config/IniFile.h"

namespace tcerj::configuracao {

const std::vector<const Chave *> &chaves()
{
    static const std::vector<const Chave *> todas = {
        &ano,
        &servidor,
        &servidorTabdef,
        &soServidor,
        &caminhoBaseDados,
        &diretorioServidor,
        &caminhoBaseDadosTabdef,
        &diretorioServidorTabdef,
        &bibliotecaCliente,
        &tempoConexao,
        &usuarioBanco,
        &senhaBanco,
        &terminalServices,
        &blocoNotas,
        &zerarConcilia,
        &migraResponsaveis,
    };
    return todas;
}

QString valor(const IniFile &arquivo, const Chave &chave)
{
    // An unset or empty variable falls through to the file, so the environment cannot force an
    // empty value.
    if (!chave.ambiente.isEmpty()) {
        const QString doAmbiente = VariavelAmbiente(chave.ambiente);
        if (!doAmbiente.isEmpty())
            return doAmbiente;
    }
    // A value that is blank after trimming counts as absent, so the default is used.
    const QString lido = arquivo.value(chave.secao, chave.nome).trimmed();
    return lido.isEmpty() ? chave.padrao : lido;
}

QString le(const Chave &chave)
{
    // A new IniFile is built on each call from the path arquivoKelm gives, so a folder set by
    // --config is honoured.
    return valor(IniFile(arquivoKelm()), chave);
}

} // namespace tcerj::configuracao
