/*
 * Pairs each local fund source in FONCODIGO with a TCE code in FONCODIGOTCE, edited in a
 * TabelaEdicao. Typed codes are checked against a ListaTCE. abre stores the exercise and folder
 * before loading, so recarregaLista can reload the list later with the same values. Every check
 * reduces the typed code with SoNumeros before looking it up in the list.
 */
#include "relations/FontesRecurso.h"

#include "util/Texto.h"

namespace tcerj {

RelacionamentoFontes::RelacionamentoFontes()
    : tabela_(QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGO"),
              {{QStringLiteral("FONCODIGO"), QStringLiteral("Código"), false, Qt::AlignCenter},
               {QStringLiteral("FONCODIGODESC"), QStringLiteral("Descrição")},
               {QStringLiteral("FONCODIGOTCE"), QStringLiteral("Código do TCE"), true,
                Qt::AlignCenter}})
{
    // The column holds four characters; a longer text is refused rather than cut.
    tabela_.setRegra(QStringLiteral("FONCODIGOTCE"),
                     [](const QVariant &digitado) -> std::optional<QVariant> {
                         const QString t = digitado.toString().trimmed();
                         if (t.size() > 4)
                             return std::nullopt;
                         // Kept trimmed; an empty text is stored as an empty QVariant, which
                         // clears the code.
                         return t.isEmpty() ? QVariant() : QVariant(t);
                     });
}

bool RelacionamentoFontes::abre(const QSqlDatabase &database, const QString &exercicio,
                                const QString &pastaTD, QString *erro)
{
    exercicio_ = exercicio;
    pastaTD_ = pastaTD;
    // The result of loading the list is not used: only the table load decides the return value.
    recarregaLista();
    return tabela_.carrega(database, QStringLiteral("select * from FONCODIGO order by FONCODIGO"),
                           {}, erro);
}

void RelacionamentoFontes::recarregaLista()
{
    lista_.carrega(arquivoLista(), exercicio_, pastaTD_);
}

bool RelacionamentoFontes::codigoFaltando(int linha) const
{
    const QString codigo = tabela_.texto(linha, QStringLiteral("FONCODIGOTCE"));
    if (codigo.isEmpty())
        return true;
    // When no list is present, only an empty code is flagged.
    return lista_.existe() && lista_.linhaDoCodigo(SoNumeros(codigo)) < 0;
}

bool RelacionamentoFontes::codigoInexistente(int linha) const
{
    const QString codigo = tabela_.texto(linha, QStringLiteral("FONCODIGOTCE"));
    // Unlike codigoFaltando, an empty code is not flagged here.
    return !codigo.isEmpty() && lista_.existe() && lista_.linhaDoCodigo(SoNumeros(codigo)) < 0;
}

QString RelacionamentoFontes::descricaoTce(int linha) const
{
    const QString descricao =
        lista_.descricao(SoNumeros(tabela_.texto(linha, QStringLiteral("FONCODIGOTCE"))));
    // The 17 spaces are added only when the list has a description for the code.
    return descricao.isEmpty() ? QString() : QString(17, u' ') + descricao;
}

bool RelacionamentoFontes::defineCodigo(int linha, const QString &codigo)
{
    // Goes through the rule, so a code of more than four characters returns false and changes
    // nothing.
    return tabela_.altera(linha, QStringLiteral("FONCODIGOTCE"), codigo);
}

bool RelacionamentoFontes::salva(const QSqlDatabase &database)
{
    return salvaTabela(tabela_, database, QStringLiteral("Alteração Salva Com Sucesso!"));
}

} // namespace tcerj
