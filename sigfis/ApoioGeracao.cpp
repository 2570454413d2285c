#include "sigfis/ApoioGeracao.h"

#include "config/Configuration.h"
#include "config/Database.h"
#include "sigfis/Catalogo.h"
#include "util/Texto.h"

#include <QDir>
#include <QFileInfo>

namespace tcerj::sigfis {

std::optional<DadosCliente> LeDadosCliente(const QSqlDatabase &db)
{
    db::Query q(db);
    if (!q.first(QStringLiteral("SELECT CLNT1, ENDERE, CGC, MEXER FROM CADCLI")))
        return std::nullopt;
    DadosCliente d;
    d.nome = q.text(0).trimmed();
    d.endereco = q.text(1).trimmed();
    d.cgc = q.text(2).trimmed();
    d.exercicio = q.text(3).trimmed();
    return d;
}

QString ListaArquivosGerados(const QString &caminhoArquivos)
{
    QStringList linhas;
    linhas << QStringLiteral("====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  "
                             "========================================")
           << QStringLiteral("=> Local da Geração: ") + caminhoArquivos
           << QString(98, QLatin1Char('=')) << QString();
    const QDir pasta(caminhoArquivos);
    const QFileInfoList arquivos = pasta.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : arquivos) {
        if (f.suffix().toLower() != QLatin1String("txt"))
            continue;
        linhas << EspacosEsquerda(f.fileName(), 20) + QLatin1Char('|') +
                      DESCRICAO_ARQUIVO(f.fileName())
               << QString(98, QLatin1Char('-'));
    }
    return linhas.join(QLatin1Char('\n'));
}

QString TextoContaErros(int total)
{
    return QString::number(total) + (total > 1 ? QStringLiteral(" Erros Encontrados.")
                                               : QStringLiteral(" Erro Encontrado."));
}

bool ModoDesenvolvimento(bool abreDesenv, const QString &pastaPrograma)
{
    if (abreDesenv)
        return true;
    const QString marca = QStringLiteral("tce_debug.config");
    return QFileInfo::exists(QDir(pastaPrograma).filePath(marca)) ||
           QFileInfo::exists(QStringLiteral("C:/KASTRELO/KELM_8/") + marca);
}

QString EditorDeTextos()
{
    return leKelm(secaoZivov, QStringLiteral("BLOCO_NOTAS"));
}

QString MensagemSemEditor()
{
    return QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                          "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção \r"
                          "\"Caminho do Editor de Textos\".");
}

} // namespace tcerj::sigfis
