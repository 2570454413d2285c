/*
 * Works out what the annex menu and every annex share: the month period, the entity and the
 * place-and-date line, together with the menu lists of months and entities. It also reads the
 * entity header data, the logo and the signature record of one entity, and copies a model document
 * into the data folder before opening it. The signature steps run in order: LeAssinaturasEntidade
 * filters the file, CopiaRegioes turns the first row's flags into the regions, and LeAssinaturas
 * then reads the names under those flags.
 */
#include "annexes/Anexos.h"

#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "util/Datas.h"
#include "util/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tcerj::anexos {

using namespace Qt::StringLiterals;

ValoresAnexo CalculaValores(int exercicio, int mes, const EscolhaEntidade &entidade,
                            const Cliente &cliente)
{
    ValoresAnexo v;
    // An out-of-range month or exercise gives no period, and the default Periodo is used instead.
    v.periodo = Periodo::doMes(exercicio, mes).value_or(Periodo{});
    v.entidade = entidade;
    // The line is derived from the period just set, using its last day.
    v.localEData = LinhaLocalEData(cliente, v.fimMes());
    return v;
}

EscolhaEntidade entidadeDoCodigo(int codigo)
{
    return codigo == 0 ? EscolhaEntidade::consolidado() : EscolhaEntidade::uma(codigo);
}

QString LinhaLocalEData(const Cliente &cliente, const QDate &data)
{
    // The long month name as Brazilian date settings write it: lower case.
    const QString mes = QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0'));
    return cliente.cidade + QLatin1Char('/') + cliente.estado + QStringLiteral(", ") +
           QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ") +
           NomeMes(mes).toLower() + QStringLiteral(" de ") + QString::number(data.year()) +
           QLatin1Char('.');
}

QStringList itensMes()
{
    QStringList itens;
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        // For m = 3 this is "03 - " followed by NomeMes("03").
        itens << mm + QStringLiteral(" - ") + NomeMes(mm);
    }
    return itens;
}

QStringList itensEntidade(const QSqlDatabase &db, QString *erro)
{
    // The consolidated item comes first, so it is code 0 and the first entry of the list.
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    const std::optional<std::vector<Entidade>> entidades = leEntidades(db, erro);
    // If the read fails only the consolidated item is left, and the reason is whatever leEntidades
    // put in `*erro`.
    for (const Entidade &e : entidades.value_or(std::vector<Entidade>{})) {
        // Codes are padded to two digits, while three-digit codes print whole.
        itens << QStringLiteral("%1").arg(e.codigo, 2, 10, QLatin1Char('0')) +
                     QStringLiteral(" - ") + e.nome;
    }
    return itens;
}

int codEmpDoItem(const QString &item)
{
    // Text before the first " - ". A non-number converts to 0, the consolidated code, so "12 - X"
    // gives 12 and "X" gives 0.
    return item.section(QStringLiteral(" - "), 0, 0).trimmed().toInt();
}

CabecalhoEntidade DadosEntidade(const QSqlDatabase &db, int entidade, const Cliente &cliente)
{
    CabecalhoEntidade e;
    const std::optional<Entidade> lida = leEntidade(db, entidade);
    // The entity's own data is used only when the record exists and has its own name; otherwise
    // the client's name and address are used and the CNPJ stays empty.
    if (lida && lida->nomeProprio) {
        e.nome = lida->nome;
        e.endereco = lida->endereco;
        e.cnpj = lida->cnpj;
    } else {
        e.nome = cliente.nome;
        e.endereco = cliente.endereco;
    }
    e.cidade = cliente.cidade;
    return e;
}

QString Retorna_Entidade(const QString &campo, const CabecalhoEntidade &entidade)
{
    // Trimmed and upper-cased, so " cnpj" selects the CNPJ too.
    const QString c = campo.trimmed().toUpper();
    if (c == QLatin1String("NOME"))
        return entidade.nome;
    if (c == QLatin1String("ENDERECO"))
        return entidade.endereco;
    if (c == QLatin1String("CIDADE"))
        return entidade.cidade;
    if (c == QLatin1String("CNPJ"))
        return entidade.cnpj;
    return QString();
}

QByteArray LeLogo(const QSqlDatabase &db)
{
    db::Query q(db);
    // Only the first row is read; no row or a failed query gives an empty array.
    if (q.first(QStringLiteral("SELECT LOGO FROM LOGO")))
        return q.value(0).toByteArray();
    return QByteArray();
}

bool LeAssinaturasEntidade(const QString &arquivo, int entidade, DataPacket *assinaturas,
                           QString *erro)
{
    if (!QFileInfo::exists(arquivo)) {
        // The fields are set but there are no rows, so CopiaRegioes later sets every region to
        // false. The file is not created.
        assinaturas->setFields(camposAssinatura());
        return true;
    }
    if (!assinaturas->loadFromFile(arquivo) ||
        !assinaturas->setFilter(
            QStringLiteral(" COD_EMPRESA = '%1'").arg(NumeroEntidade(QString::number(entidade))),
            true)) {
        if (erro)
            *erro = assinaturas->errorString();
        return false;
    }
    return true;
}

void CopiaRegioes(const DataPacket &assinaturas, ValoresAnexo &valores)
{
    // The rows counted are those left after the entity filter.
    const bool tem = assinaturas.rowCount() > 0;
    valores.RegiaoESQ = tem && assinaturas.value(0, QStringLiteral("FAZ_ESQUERDA")).toBool();
    valores.RegiaoCEN = tem && assinaturas.value(0, QStringLiteral("FAZ_CENTRO")).toBool();
    valores.RegiaoDIR = tem && assinaturas.value(0, QStringLiteral("FAZ_DIREITA")).toBool();
}

Assinaturas LeAssinaturas(const DataPacket &assinaturas, const ValoresAnexo &valores,
                          const QString &legendaEsquerda, const QString &legendaCentro,
                          const QString &legendaDireita)
{
    const bool tem = assinaturas.rowCount() > 0;
    // `shown` comes from the regions in `valores`, not from the packet, so CopiaRegioes must run
    // first for the flags to follow the file.
    auto bloco = [&](const QString &lado, bool mostra, const QString &legenda) {
        report::Signature s;
        s.shown = mostra;
        s.caption = legenda;
        if (tem) {
            s.name = assinaturas.text(0, QStringLiteral("NOME_") + lado).trimmed();
            s.post = assinaturas.text(0, QStringLiteral("CARGO_") + lado).trimmed();
            s.cpf = assinaturas.text(0, QStringLiteral("CPF_") + lado).trimmed();
        }
        return s;
    };
    Assinaturas a;
    a.esquerda = bloco(QStringLiteral("ESQUERDA"), valores.RegiaoESQ, legendaEsquerda);
    a.centro = bloco(QStringLiteral("CENTRO"), valores.RegiaoCEN, legendaCentro);
    a.direita = bloco(QStringLiteral("DIREITA"), valores.RegiaoDIR, legendaDireita);
    return a;
}

std::optional<FalhaDocumento> abreDocumentoModelo(const QString &arquivo, const QString &pastaTD,
                                                  const QString &pastaD, const AbreDocumento &abre)
{
    const QString mestre = QDir(pastaTD).filePath(QStringLiteral("rj/") + arquivo);
    // A missing master is reported as information (the first field), not as a warning.
    if (!QFileInfo::exists(mestre)) {
        return FalhaDocumento{
            true,
            QStringLiteral("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"KELM - "
                           "Auxiliares (Tabdef)\"!"),
            QStringLiteral("ATENÇÃO")};
    }
    const QString pastaCopia = QDir(pastaD).filePath(QStringLiteral("rj"));
    const QString copia = QDir(pastaCopia).filePath(arquivo);
    // An existing copy is opened as it is, never copied over.
    if (!QFileInfo::exists(copia)) {
        // Written whole under a temporary name: a failed copy leaves nothing
        // that would later pass for the user's document.
        const QString falha = QDir().mkpath(pastaCopia)
                                  ? copiaArquivo(mestre, copia)
                                  : QStringLiteral("Não foi possível criar a pasta \"%1\".")
                                        .arg(QDir::toNativeSeparators(pastaCopia));
        if (!falha.isEmpty()) {
            FalhaDocumento f;
            f.texto =
                QStringLiteral("Não foi possível copiar o modelo \"%1\" para "
                               "\"%2\".")
                    .arg(QDir::toNativeSeparators(mestre), QDir::toNativeSeparators(pastaCopia)) +
                QStringLiteral("\r") + falha;
            return f;
        }
    }
    QString motivo;
    // An empty function counts as a failure. Without a reason the user is told to open the file
    // with their own text editor.
    if (!abre || !abre(copia, &motivo)) {
        FalhaDocumento f;
        f.texto = motivo.isEmpty()
                      ? QStringLiteral("Não foi possível abrir o documento \"%1\". Abra-o com o "
                                       "seu editor de textos.")
                            .arg(QDir::toNativeSeparators(copia))
                      : QStringLiteral("Não foi possível abrir \"%1\": %2")
                            .arg(QDir::toNativeSeparators(copia), motivo);
        return f;
    }
    // No value means the document was opened.
    return std::nullopt;
}

} // namespace tcerj::anexos
