#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the generator window shows around a run that is not the run itself:
// the client header of the printed error log, the list of generated files,
// the error counter, developer mode and the text editor of the installation.
namespace tcerj::sigfis {

// "Lista de Arquivos Gerados": every .txt file of the folder (any letter case
// of the extension), ordered by name, with its import-sequence description.
QString ListaArquivosGerados(const QString &caminhoArquivos);
inline const QString tituloListaArquivos = QStringLiteral("Relação de Arquivos para Importar");
inline const QString cabecalhoListaArquivos =
    QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS");

// "1 Erro Encontrado.", "7 Erros Encontrados."; with warnings of the check of
// the folder, each counted apart: "32 erros nos dados, 20 avisos da
// verificação".
QString TextoContaErros(int total, int avisosVerificacao = 0);
// Status text of a file with data errors: "1 REGISTRO COM ERROS!",
// "3 REGISTROS COM ERROS!".
QString TextoRegistrosComErros(int registros);
// What the check of the folder found, for the run's closing message, naming
// the files (those this run did not write marked so); empty without findings.
QString TextoAchadosVerificacao(int avisos, const QStringList &arquivos,
                                const QStringList &gravados);

// Developer mode: the data module's flag, or a marker file "tce_debug.config"
// in the program folder or in the product's fixed folder.
bool ModoDesenvolvimento(bool abreDesenv, const QString &pastaPrograma);

// The editor chosen for generated files (KELM.INI, section ZIVOV, key
// BLOCO_NOTAS); empty when none was chosen.
QString EditorDeTextos();
// Shown when a generated file is double-clicked and no editor was chosen.
QString MensagemSemEditor();
// "Não foi possível abrir "<arquivo>": <motivo>".
QString MensagemNaoAbriu(const QString &arquivo, const QString &motivo);

} // namespace tcerj::sigfis
