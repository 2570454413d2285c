#pragma once

#include "config/ArquivosInstalacao.h"

#include <QString>

#include <vector>

namespace tcerj {
class IniFile;
}

// Every key of the installation's settings files, each declared once with its
// file, section and default: KELM.INI (the installation), TCERJPARAM.INI (what
// the generator and the start-up remember, in the exercise's data folder).
// A key that an environment variable may override names it.
namespace tcerj::configuracao {

enum class Arquivo {
    Kelm,       // KELM.INI of the configuration folder
    Parametros, // TCERJPARAM.INI of the data folder
};

struct Chave {
    Arquivo arquivo;
    QString secao;
    QString nome;
    QString padrao;   // what an absent or empty key reads as
    QString ambiente; // an environment variable that overrides the file; empty: none
};

// KELM.INI, section KELM: the installation's folders and database.
inline const Chave ano{Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Ano"), {}, {}};
inline const Chave servidor{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Servidor"), {}, {}};
inline const Chave servidorTabdef{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("ServidorTABDEF"), {}, {}};
inline const Chave soServidor{Arquivo::Kelm,
                              QStringLiteral("KELM"),
                              QStringLiteral("SO_Servidor"),
                              QStringLiteral("WINDOWS"),
                              {}};
inline const Chave caminhoBaseDados{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Caminho_Base_Dados"), {}, {}};
inline const Chave diretorioServidor{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Diretorio_Servidor"), {}, {}};
inline const Chave caminhoBaseDadosTabdef{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Caminho_Base_Dados_TABDEF"), {}, {}};
inline const Chave diretorioServidorTabdef{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Diretorio_Servidor_TABDEF"), {}, {}};
inline const Chave bibliotecaCliente{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("DLL"), {}, {}};
// Seconds a connection may wait (TCERJ_DB_TIMEOUT, when a whole number,
// comes first: see db::connectTimeoutSeconds).
inline const Chave tempoConexao{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Tempo_Conexao"), {}, {}};
inline const Chave usuarioBanco{Arquivo::Kelm, QStringLiteral("KELM"),
                                QStringLiteral("Usuario_Banco"), QStringLiteral("DOJCNQA0"),
                                QStringLiteral("TCERJ_DB_USER")};
inline const Chave senhaBanco{Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("Senha_Banco"),
                              QStringLiteral("vuko"), QStringLiteral("TCERJ_DB_PASSWORD")};
inline const Chave terminalServices{
    Arquivo::Kelm, QStringLiteral("KELM"), QStringLiteral("TERMINAL_SERVICES"), {}, {}};
// KELM.INI, section ZIVOV: the text editor the generator's lists open.
inline const Chave blocoNotas{
    Arquivo::Kelm, QStringLiteral("ZIVOV"), QStringLiteral("BLOCO_NOTAS"), {}, {}};

// TCERJPARAM.INI, section PCERJ: the one-time steps of start-up.
inline const Chave zerarConcilia{Arquivo::Parametros,
                                 QStringLiteral("PCERJ"),
                                 QStringLiteral("ZERAR_CONCILIA"),
                                 QStringLiteral("S"),
                                 {}};
inline const Chave migraResponsaveis{
    Arquivo::Parametros, QStringLiteral("PCERJ"), QStringLiteral("MIGRA_RESPONSAVEIS"), {}, {}};
// The section of the generator's remembered inputs (sigfis/Parametros).
inline const QString secaoParametros = QStringLiteral("PCERJ");

// Every key above, in the order declared.
const std::vector<const Chave *> &chaves();

// The value of a key: the environment variable when set and not empty, else
// the file's value, else the default.
QString valor(const IniFile &arquivo, const Chave &chave);
// The same from KELM.INI in use (read again at each call, so an edited file
// takes effect at once).
QString le(const Chave &chave);

} // namespace tcerj::configuracao
