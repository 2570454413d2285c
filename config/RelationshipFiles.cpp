/*
 * Describes the local XML relationship files and the start-up work around them. The campos*
 * functions return the field lists a DataPacket is built or checked with. ArquivoNaPasta resolves
 * a file name within a folder. SemeiaPlanoContas copies the chart template into the data folder
 * when the chart is missing. VerificaAssinatura loads or creates the signature file, filters it to
 * one entity and asks the user when no row matches; NumeroEntidade produces the value that filter
 * compares COD_EMPRESA with.
 */
#include "config/RelationshipFiles.h"

#include "util/Gravacao.h"
#include "util/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcerj {

QList<FieldDef> camposPlanoContas()
{
    return {FieldDef::text(QStringLiteral("ANO"), 4),
            FieldDef::text(QStringLiteral("CODIGO"), 30),
            FieldDef::text(QStringLiteral("DESCRICAO"), 255),
            FieldDef::integer(QStringLiteral("SEQ")),
            FieldDef::integer(QStringLiteral("ATRIB")),
            FieldDef::text(QStringLiteral("FONCODIGO1"), 5),
            FieldDef::text(QStringLiteral("FONCODIGO2"), 5),
            FieldDef::text(QStringLiteral("DESCRCONTA"), 255),
            FieldDef::text(QStringLiteral("TIPO"), 1),
            FieldDef::boolean(QStringLiteral("IMPOSTOS"))};
}

QList<FieldDef> camposEspecificacao()
{
    return {FieldDef::text(QStringLiteral("ANO"), 4), FieldDef::text(QStringLiteral("CODIGO"), 30),
            FieldDef::text(QStringLiteral("DESCRICAO"), 255),
            FieldDef::text(QStringLiteral("TIPO"), 1)};
}

QList<FieldDef> camposFonteRecurso()
{
    // The importer writes descriptions of up to 255 characters; the width
    // is metadata only, so the wider one loses nothing.
    return {FieldDef::text(QStringLiteral("ANO"), 4), FieldDef::text(QStringLiteral("CODIGO"), 30),
            FieldDef::text(QStringLiteral("DESCRICAO"), 255)};
}

QList<FieldDef> camposConfigPlano()
{
    return {FieldDef::text(QStringLiteral("BALCO"), 30),
            FieldDef::text(QStringLiteral("TITCO"), 120),
            FieldDef::text(QStringLiteral("CODIGO_TCE"), 255),
            FieldDef::text(QStringLiteral("TIPO"), 1), FieldDef::boolean(QStringLiteral("ERRO"))};
}

QList<FieldDef> camposPlanoPadrao()
{
    return {FieldDef::text(QStringLiteral("BALCO"), 20),
            FieldDef::text(QStringLiteral("SIGFIS"), 30),
            FieldDef::text(QStringLiteral("SEQTCE"), 10)};
}

QList<FieldDef> camposAssinatura()
{
    QList<FieldDef> campos{FieldDef::text(QStringLiteral("COD_EMPRESA"), 6)};
    // One group of four columns per signature position, in the order left, centre, right.
    for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString l = QLatin1String(lado);
        campos << FieldDef::boolean(QStringLiteral("FAZ_") + l)
               << FieldDef::text(QStringLiteral("NOME_") + l, 200)
               << FieldDef::text(QStringLiteral("CARGO_") + l, 200)
               << FieldDef::text(QStringLiteral("CPF_") + l, 20);
    }
    // The three TIPO_ columns come after all three groups rather than inside them, so the list
    // holds 1 + 12 + 3 = 16 fields.
    for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"})
        campos << FieldDef::integer(QStringLiteral("TIPO_") + QLatin1String(lado));
    return campos;
}

QList<FieldDef> camposLogErros()
{
    return {FieldDef::integer(QStringLiteral("SEQ")),
            FieldDef::fixedText(QStringLiteral("STATUS"), 1),
            FieldDef::fixedText(QStringLiteral("TIPO"), 60),
            FieldDef::fixedText(QStringLiteral("ID"), 60),
            FieldDef::fixedText(QStringLiteral("ERRO"), 256),
            FieldDef::memo(QStringLiteral("SOLUCAO"))};
}

QString CorrigirLogErros(const QString &solucao)
{
    // Strings of 250 characters or fewer come back unchanged; a 300-character solution keeps its
    // first 250.
    return solucao.left(250);
}

QString ArquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    const QString exact = dir.filePath(nome);
    // An exact match wins, and on a file system that ignores case the file is found here without
    // the directory scan.
    if (QFileInfo::exists(exact))
        return exact;
    // Hidden and system files are listed too, so a file carrying those attributes is not missed.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    // Nothing matched: the path with `nome` as given, which callers can test for existence or
    // create.
    return exact;
}

bool CriaArquivoVazio(const QString &arquivo, const QList<FieldDef> &campos, QString *erro)
{
    DataPacket packet(campos);
    // The packet has fields and no rows, so the saved file holds only the field definitions.
    if (packet.saveToFile(arquivo))
        return true;
    if (erro)
        *erro = packet.errorString();
    return false;
}

bool OrigemCarregaXML(const QString &tipo, OrigemXML *origem)
{
    // Trimmed and upper-cased first, so " plano " selects the chart; an unknown kind returns false
    // and leaves *origem as it was.
    const QString t = tipo.trimmed().toUpper();
    if (t == u"ESPDES")
        *origem = {arquivos::especificacaoDespesa, QStringLiteral("TD"), QString()};
    else if (t == u"ESPREC")
        *origem = {arquivos::especificacaoReceita, QStringLiteral("TD"), QString()};
    else if (t == u"FONTREC")
        *origem = {arquivos::fonteRecurso, QStringLiteral("TD"), QString()};
    else if (t == u"PLANO")
        *origem = {arquivos::planoContas, QStringLiteral("D"), QStringLiteral(" TIPO = '1' ")};
    else
        return false;
    return true;
}

ResultadoSemeadura SemeiaPlanoContas(const QString &pastaD, const QString &pastaTD)
{
    ResultadoSemeadura r;
    const QString destino = ArquivoNaPasta(pastaD, arquivos::planoContas);
    // An existing chart is never overwritten: the result is ok with criado left false.
    if (QFileInfo::exists(destino)) {
        r.ok = true;
        return r;
    }
    const QString modelo = ArquivoNaPasta(pastaTD, arquivos::planoContasModelo);
    // Reading the template first turns a missing or damaged template into a
    // clear message instead of a copy nobody can open.
    DataPacket check;
    if (!check.loadFromFile(modelo)) {
        r.erro = check.errorString();
        return r;
    }
    // copiaArquivo reports a failure as non-empty text; an empty string means the copy was made.
    if (const QString falha = copiaArquivo(modelo, destino); !falha.isEmpty()) {
        r.erro = falha;
        return r;
    }
    r.ok = true;
    r.criado = true;
    return r;
}

QString NumeroEntidade(const QString &codEmp)
{
    QString digits;
    for (const QChar c : codEmp) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    // rightJustified pads but does not cut a longer string, hence right(4): "123456" keeps "3456",
    // and "A-12" becomes "0012".
    digits = digits.rightJustified(4, u'0');
    digits = digits.right(4);
    // toInt drops the leading zeros: "0012" gives "12", and "0000" from a code with no digits
    // gives "0".
    return QString::number(digits.toInt());
}

ResultadoAssinatura VerificaAssinatura(DataPacket &assinaturas, const QString &arquivo,
                                       const QString &codEmp)
{
    ResultadoAssinatura r;
    if (QFileInfo::exists(arquivo)) {
        if (!assinaturas.loadFromFile(arquivo)) {
            r.erro = assinaturas.errorString();
            return r;
        }
    } else {
        // The new file has the signature fields and no rows, so the filter below matches nothing
        // and the user is asked.
        assinaturas.setFields(camposAssinatura());
        if (!assinaturas.saveToFile(arquivo)) {
            r.erro = assinaturas.errorString();
            return r;
        }
    }
    const QString numero = NumeroEntidade(codEmp);
    // The filter compares with the number from NumeroEntidade, e.g. " COD_EMPRESA = '12'"; it
    // stays on the packet for the report.
    if (!assinaturas.setFilter(QStringLiteral(" COD_EMPRESA = '%1'").arg(numero), true)) {
        r.erro = assinaturas.errorString();
        return r;
    }
    r.ok = true;
    if (assinaturas.rowCount() > 0) {
        r.imprimir = true;
        return r;
    }
    const bool definir = messages().question(
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"") + numero +
            QStringLiteral("\" ") + QStringLiteral("\r") +
            QStringLiteral("Deseja definir as assinaturas agora?") + QStringLiteral("\r\r") +
            QStringLiteral(
                "Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."),
        false, QStringLiteral("Definir Assinaturas?"));
    // A yes answer makes imprimir false, telling the caller to open the signature window; ok is
    // true either way.
    r.imprimir = !definir;
    return r;
}

} // namespace tcerj
