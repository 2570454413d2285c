#include "sigfis/LogErros.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace tcerj::sigfis {

bool SalvaLogErros(const QString &arquivo, const std::vector<LinhaErro> &erros, QString *erro)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    QXmlStreamWriter x(&f);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("DATAPACKET"));
    x.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    x.writeStartElement(QStringLiteral("METADATA"));
    x.writeStartElement(QStringLiteral("FIELDS"));
    auto campo = [&](const char *nome, const char *tipo, int largura, const char *subtipo = nullptr) {
        x.writeEmptyElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(nome));
        x.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(tipo));
        if (subtipo)
            x.writeAttribute(QStringLiteral("SUBTYPE"), QString::fromLatin1(subtipo));
        if (largura > 0)
            x.writeAttribute(QStringLiteral("WIDTH"), QString::number(largura));
    };
    campo("SEQ", "i4", 0);
    campo("STATUS", "string", 1);
    campo("TIPO", "string", 60);
    campo("ID", "string", 60);
    campo("ERRO", "string", 256);
    campo("SOLUCAO", "bin.hex", 0, "Text");
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("PARAMS"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("ROWDATA"));
    for (const LinhaErro &e : erros) {
        x.writeEmptyElement(QStringLiteral("ROW"));
        x.writeAttribute(QStringLiteral("SEQ"), QString::number(e.seq));
        x.writeAttribute(QStringLiteral("STATUS"), e.status);
        x.writeAttribute(QStringLiteral("TIPO"), e.tipo);
        x.writeAttribute(QStringLiteral("ID"), e.id);
        x.writeAttribute(QStringLiteral("ERRO"), e.erro);
        x.writeAttribute(QStringLiteral("SOLUCAO"), e.solucao);
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    if (!f.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}

} // namespace tcerj::sigfis
