/*
 * Reads and saves the text editor path kept under configuracao::blocoNotas. gravaCaminhoNotas
 * writes it to arquivoKelm() through IniFile only after problemaCaminhoNotas finds nothing wrong,
 * so a missing path, a folder or a file that cannot be executed is never saved.
 */
#include "registers/CaminhoNotas.h"

#include "config/Configuracoes.h"
#include "config/Configuration.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace tcerj {

QString leCaminhoNotas()
{
    return configuracao::le(configuracao::blocoNotas);
}

QString problemaCaminhoNotas(const QString &caminho)
{
    // A blank path means no editor and is accepted, so it passes with no message.
    if (caminho.trimmed().isEmpty())
        return QString();
    const QFileInfo f(caminho);
    const QString nome = QDir::toNativeSeparators(caminho);
    // The tests run in order (exists, is a file, is executable), so each message names the first
    // test that fails.
    if (!f.exists())
        return QStringLiteral("O Caminho do Editor \"%1\" não existe.").arg(nome);
    if (!f.isFile())
        return QStringLiteral("O Caminho do Editor \"%1\" é uma pasta; escolha o programa do "
                              "editor de textos.")
            .arg(nome);
    if (!f.isExecutable())
        return QStringLiteral("O Caminho do Editor \"%1\" não é um programa (arquivo "
                              "executável); escolha o programa do editor de textos.")
            .arg(nome);
    return QString();
}

bool gravaCaminhoNotas(const QString &caminho, QString *erro)
{
    // When the path is refused, *erro gets the same message problemaCaminhoNotas would show, and
    // the INI file is not touched.
    if (const QString problema = problemaCaminhoNotas(caminho); !problema.isEmpty()) {
        if (erro)
            *erro = problema;
        return false;
    }
    return IniFile::write(arquivoKelm(), configuracao::blocoNotas.secao,
                          configuracao::blocoNotas.nome, caminho, erro);
}

QString mensagemParametroSalvo()
{
    return QStringLiteral("Parâmetro Salvo Com Sucesso!");
}

} // namespace tcerj
