/*
 * Builds texts for the generation screens: the list of .txt files in a folder with their
 * descriptions, error and warning counts in singular or plural, and the messages about the text
 * editor. It also decides development mode and reads the configured editor.
 */
#include "sigfis/ApoioGeracao.h"

#include "config/Configuracoes.h"
#include "config/Configuration.h"
#include "config/Database.h"
#include "sigfis/Catalogo.h"
#include "util/Texto.h"

#include <QDir>
#include <QFileInfo>

namespace tcerj::sigfis {

QString ListaArquivosGerados(const QString &caminhoArquivos)
{
    QStringList linhas;
    linhas << QStringLiteral("====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  "
                             "========================================")
           << QStringLiteral("=> Local da Geração: ") + caminhoArquivos
           << QString(98, QLatin1Char('=')) << QString();
    const QDir pasta(caminhoArquivos);
    // Only files are listed, sorted by name ignoring case.
    const QFileInfoList arquivos = pasta.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : arquivos) {
        // The suffix test ignores case, so a file ending in .TXT is listed too.
        if (f.suffix().toLower() != QLatin1String("txt"))
            continue;
        // The name is padded to 20 characters by EspacosEsquerda, followed by its description and
        // a 98-character dashed rule.
        linhas << EspacosEsquerda(f.fileName(), 20) + QLatin1Char('|') +
                      DESCRICAO_ARQUIVO(f.fileName())
               << QString(98, QLatin1Char('-'));
    }
    return linhas.join(QLatin1Char('\n'));
}

QString TextoContaErros(int total, int avisosVerificacao)
{
    // In this form both 0 and 1 take the singular, e.g. "0 Erro Encontrado."; in the form with
    // warnings only exactly 1 is singular.
    if (avisosVerificacao <= 0)
        return QString::number(total) + (total > 1 ? QStringLiteral(" Erros Encontrados.")
                                                   : QStringLiteral(" Erro Encontrado."));
    return QString::number(total) +
           (total == 1 ? QStringLiteral(" erro nos dados, ")
                       : QStringLiteral(" erros nos dados, ")) +
           QString::number(avisosVerificacao) +
           (avisosVerificacao == 1 ? QStringLiteral(" aviso da verificação")
                                   : QStringLiteral(" avisos da verificação"));
}

QString TextoAchadosVerificacao(int avisos, const QStringList &arquivos,
                                const QStringList &gravados)
{
    if (avisos <= 0)
        return QString();
    QStringList nomes;
    // Files not written in this run are marked, matching names regardless of case.
    for (const QString &a : arquivos)
        nomes << (gravados.contains(a, Qt::CaseInsensitive)
                      ? a
                      : a + QStringLiteral(" (não gravado nesta geração)"));
    return QStringLiteral("A verificação da pasta encontrou ") + QString::number(avisos) +
           (avisos == 1 ? QStringLiteral(" aviso em: ") : QStringLiteral(" avisos em: ")) +
           nomes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString TextoRegistrosComErros(int registros)
{
    return QString::number(registros) + (registros == 1 ? QStringLiteral(" REGISTRO COM ERROS!")
                                                        : QStringLiteral(" REGISTROS COM ERROS!"));
}

bool ModoDesenvolvimento(bool abreDesenv, const QString &pastaPrograma)
{
    if (abreDesenv)
        return true;
    const QString marca = QStringLiteral("tce_debug.config");
    // Development mode is on when requested, or when the marker file exists in the program folder
    // or in a fixed folder.
    return QFileInfo::exists(QDir(pastaPrograma).filePath(marca)) ||
           QFileInfo::exists(QStringLiteral("C:/KASTRELO/KELM_8/") + marca);
}

QString EditorDeTextos()
{
    return configuracao::le(configuracao::blocoNotas);
}

QString MensagemSemEditor()
{
    return QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                          "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção \r"
                          "\"Caminho do Editor de Textos\".");
}

QString MensagemNaoAbriu(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("Não foi possível abrir \"%1\": %2")
        .arg(QDir::toNativeSeparators(arquivo), motivo);
}

} // namespace tcerj::sigfis
