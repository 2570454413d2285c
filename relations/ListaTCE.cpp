/*
 * Loads a code list file into a DataPacket, keeps it filtered to one exercise, and answers lookups
 * by code and searches by text over it. carrega must run first: it sets the exercise used by both
 * the ANO;CODIGO lookup in linhaDoCodigo and the filter that pesquisa builds, and it applies an
 * empty search so the list starts with every item of that exercise.
 */
#include "relations/ListaTCE.h"

#include "config/Configuration.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"

#include <QFileInfo>

namespace tcerj {

namespace {

// A text as a quoted literal of a filter expression.
QString literal(const QString &texto)
{
    QString t = texto;
    // Doubles each single quote so the text stays one literal: O'Neil becomes 'O''Neil'.
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

QString exercicioAtual()
{
    return sessaoAtual() ? sessaoAtual()->textoExercicio() : QString();
}

bool ListaTCE::carrega(const QString &arquivo, const QString &exercicio, const QString &pasta,
                       QString *erro)
{
    exercicio_ = exercicio;
    existe_ = false;
    // The packet is emptied before anything can fail, so a failed load leaves no rows from an
    // earlier file.
    dados_ = DataPacket(camposEspecificacao());
    QString erroPasta;
    const QString folder = pasta.isEmpty() ? Caminho(QStringLiteral("TD"), &erroPasta) : pasta;
    if (!erroPasta.isEmpty()) {
        if (erro)
            *erro = erroPasta;
        return false;
    }
    const QString caminho = ArquivoNaPasta(folder, arquivo);
    if (!QFileInfo::exists(caminho)) {
        if (erro)
            *erro = QStringLiteral("Arquivo XML não Encontrado");
        return false;
    }
    // Set before reading, so a file that exists but cannot be read still reports existe() true.
    existe_ = true;
    if (!dados_.loadFromFile(caminho)) {
        if (erro)
            *erro = dados_.errorString();
        dados_ = DataPacket(camposEspecificacao());
        return false;
    }
    pesquisa(QString());
    return true;
}

int ListaTCE::linhaDoCodigo(const QString &codigo) const
{
    // Without a CODIGO field the packet is empty or of another layout, and locate is not called.
    if (codigo.isEmpty() || dados_.fieldIndex(QStringLiteral("CODIGO")) < 0)
        return -1;
    return dados_.locate(QStringLiteral("ANO;CODIGO"), {exercicio_, codigo});
}

QString ListaTCE::descricao(const QString &codigo) const
{
    const int linha = linhaDoCodigo(codigo);
    return linha < 0 ? QString() : dados_.text(linha, QStringLiteral("DESCRICAO")).trimmed();
}

void ListaTCE::pesquisa(const QString &texto)
{
    // For exercicio "2013" and texto "ab" the filter is " ANO = '2013' AND ((CODIGO LIKE '%ab%')
    // OR (Upper(DESCRICAO) LIKE '%AB%'))".
    QString filtro = QStringLiteral(" ANO = ") + literal(exercicio_);
    if (!texto.isEmpty()) {
        filtro += QStringLiteral(" AND ((CODIGO LIKE ") + literal(u'%' + texto + u'%') +
                  QStringLiteral(") OR (Upper(DESCRICAO) LIKE ") +
                  literal(u'%' + texto.toUpper() + u'%') + QStringLiteral("))");
    }
    dados_.setFilter(filtro);
}

} // namespace tcerj
