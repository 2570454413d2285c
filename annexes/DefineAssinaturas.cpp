/*
 * Edits the signature definitions of one entity, kept in a file with one row per entity key
 * COD_EMPRESA and FAZ_, NOME_, CARGO_, CPF_ and TIPO_ columns for each side. abre must run first:
 * it sets the file and the entity number that the other calls use, and loads or creates the file.
 * gravado reads one side's saved block, redefine fills a block from a chosen post, taken from the
 * entity record or from the register of responsible persons, and confirma writes all three sides
 * to a copy of the data. The copy replaces the data only after it is saved.
 */
#include "annexes/DefineAssinaturas.h"

#include "config/Cadastros.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "registers/Responsaveis.h"

#include <QFileInfo>

namespace tcerj::anexos {

namespace {

// The five posts kept in the entity record: the columns of name, post, CPF.
struct PostoEntidade {
    // `opcao` is the text offered in the list; the other three name the TABEMPRESA columns read
    // for that post.
    const char *opcao;
    const char *nome;
    const char *cargo;
    const char *cpf;
};
constexpr PostoEntidade postosEntidade[] = {
    {"AUTORIDADE", "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"},
    {"CONTADOR", "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT"},
    {"TESOUREIRO", "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"},
    {"AUTORIZADOR DE DESPESA", "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"},
    {"SECRETÁRIO DE FINANÇAS", "NOME_FINAN", "CARGO_FINAN", "CPF_FINAN"},
};
// These posts are looked up by this exact function text in the register of responsible persons.
constexpr const char *postosRegistro[] = {
    "RESPONSÁVEL PELOS BENS",       "RESP. PELOS BENS ALMOXARIFADO", "RESPONSÁVEL PELOS CHEQUES",
    "COORDENADOR GERAL PATRIMÔNIO", "COORD. GERAL ALMOXARIFADO",     "PREFEITO MUNICIPAL",
    "SECRETÁRIO DE ADMINISTRAÇÃO",
};
// Choices 1..5 are entity posts and 6..12 register posts, matching the list order.
constexpr int numeroPostosEntidade = int(std::size(postosEntidade));

} // namespace

QString sufixoLado(Lado lado)
{
    // Any value other than left or centre gives "DIREITA".
    switch (lado) {
    case Lado::Esquerda:
        return QStringLiteral("ESQUERDA");
    case Lado::Centro:
        return QStringLiteral("CENTRO");
    case Lado::Direita:
        break;
    }
    return QStringLiteral("DIREITA");
}

QStringList opcoesRedefinir()
{
    // The leading empty item makes choice 0 mean none, so a list index equals `escolha` in
    // redefine.
    QStringList opcoes{QString()};
    for (const PostoEntidade &p : postosEntidade)
        opcoes << QString::fromUtf8(p.opcao);
    for (const char *p : postosRegistro)
        opcoes << QString::fromUtf8(p);
    return opcoes;
}

QString dicaRedefinir()
{
    QStringList linhas{QStringLiteral("Os Seguintes cadastros abaixo são definidos no cadastro de "
                                      "Entidades no Contas:")};
    for (const PostoEntidade &p : postosEntidade)
        linhas << QStringLiteral("- ") + QString::fromUtf8(p.opcao);
    linhas << QStringLiteral("Os demais são definidos no cadastro de Responsáveis neste mesmo "
                             "Sistema:");
    for (const char *p : postosRegistro)
        linhas << QStringLiteral("- ") + QString::fromUtf8(p);
    return linhas.join(QLatin1Char('\n'));
}

bool DefinicaoAssinaturas::abre(const QString &arquivo, const QString &codEmp, QString *erro)
{
    arquivo_ = arquivo;
    numero_ = NumeroEntidade(codEmp);
    // An existing file is loaded. A missing one gets the fields and is saved empty, and the save's
    // result becomes `ok`.
    const bool ok = QFileInfo::exists(arquivo)
                        ? dados_.loadFromFile(arquivo)
                        : (dados_.setFields(camposAssinatura()), dados_.saveToFile(arquivo));
    if (!ok && erro)
        *erro = dados_.errorString();
    return ok;
}

QString DefinicaoAssinaturas::linhaEntidade(const QSqlDatabase &db) const
{
    // "0" is consolidated. An entity that cannot be read also gets the consolidated text.
    if (numero_ != QLatin1String("0")) {
        if (const std::optional<Entidade> e = leEntidade(db, numero_.toInt()))
            return QStringLiteral(" Empresa: ") + numero_ + QStringLiteral(" - ") + e->nome;
    }
    return QStringLiteral(" Empresa: ") + numero_ + QStringLiteral(" - Consolidado. ");
}

int DefinicaoAssinaturas::linhaEntidade_() const
{
    // The first row whose trimmed key equals the entity number; -1 when there is none or no key
    // column.
    const int coluna = dados_.fieldIndex(QStringLiteral("COD_EMPRESA"));
    for (int i = 0; i < dados_.totalRowCount() && coluna >= 0; ++i) {
        if (dados_.text(i, coluna).trimmed() == numero_)
            return i;
    }
    return -1;
}

BlocoAssinatura DefinicaoAssinaturas::gravado(Lado lado) const
{
    BlocoAssinatura b;
    const int linha = linhaEntidade_();
    if (linha < 0)
        return b;
    const QString s = sufixoLado(lado);
    const QVariant faz = dados_.value(linha, QStringLiteral("FAZ_") + s);
    // A missing FAZ value counts as shown.
    b.mostrar = !faz.isValid() || faz.toBool();
    b.nome = dados_.text(linha, QStringLiteral("NOME_") + s);
    b.cargo = dados_.text(linha, QStringLiteral("CARGO_") + s);
    b.cpf = dados_.text(linha, QStringLiteral("CPF_") + s);
    b.tipo = dados_.value(linha, QStringLiteral("TIPO_") + s).toInt();
    return b;
}

BlocoAssinatura DefinicaoAssinaturas::redefine(Lado lado, int escolha, const BlocoAssinatura &atual,
                                               const QSqlDatabase &db) const
{
    BlocoAssinatura b = atual;
    b.tipo = escolha;
    // Falls back to the saved block, but keeps the caller's shown flag and the new choice.
    auto recarrega = [&] {
        BlocoAssinatura r = gravado(lado);
        r.mostrar = atual.mostrar;
        r.tipo = escolha;
        return r;
    };
    // Choice 0 or any choice past the twelve posts keeps the saved data.
    if (escolha <= 0 || escolha > numeroPostosEntidade + int(std::size(postosRegistro)))
        return recarrega();
    if (escolha <= numeroPostosEntidade) {
        const PostoEntidade &p = postosEntidade[escolha - 1];
        db::Query q(db);
        // The consolidated entry has no record to read. The column names come from the fixed table
        // above, and only the entity number is bound.
        if (numero_ == QLatin1String("0") ||
            !q.first(QStringLiteral("SELECT %1, %2, %3 FROM TABEMPRESA WHERE EMPRESA = ?")
                         .arg(QLatin1String(p.nome), QLatin1String(p.cargo), QLatin1String(p.cpf)),
                     {numero_.toInt()}))
            return recarrega();
        b.nome = q.text(0).trimmed();
        b.cargo = q.text(1).trimmed();
        b.cpf = q.text(2).trimmed();
        return b;
    }
    // Choice 6 maps to index 0, "RESPONSÁVEL PELOS BENS".
    const auto pessoa = responsavelPorFuncao(
        db, numero_.toInt(), QString::fromUtf8(postosRegistro[escolha - numeroPostosEntidade - 1]));
    if (!pessoa)
        return recarrega();
    b.nome = pessoa->nome;
    b.cargo = pessoa->cargo;
    b.cpf = pessoa->cpf;
    return b;
}

bool DefinicaoAssinaturas::confirma(const std::array<BlocoAssinatura, 3> &blocos, QString *erro)
{
    // Works on a copy so any failure leaves `dados_` as it was. The filter is cleared so every
    // entity's row can be found.
    DataPacket novo = dados_;
    novo.clearFilter();
    int linha = -1;
    const int coluna = novo.fieldIndex(QStringLiteral("COD_EMPRESA"));
    // Without a break, the last matching row is the one kept.
    for (int i = 0; i < novo.rowCount() && coluna >= 0; ++i) {
        if (novo.text(i, coluna).trimmed() == numero_)
            linha = i;
    }
    if (linha < 0)
        linha = novo.appendRow();
    bool ok = novo.setValue(linha, QStringLiteral("COD_EMPRESA"), numero_);
    // Each side's block is found by the side's value as an index. Names and posts are stored
    // upper-cased and the CPF as typed; the first failed set stops the rest.
    for (Lado lado : lados) {
        const BlocoAssinatura &b = blocos[std::size_t(lado)];
        const QString s = sufixoLado(lado);
        ok = ok && novo.setValue(linha, QStringLiteral("FAZ_") + s, b.mostrar) &&
             novo.setValue(linha, QStringLiteral("NOME_") + s, b.nome.toUpper()) &&
             novo.setValue(linha, QStringLiteral("CARGO_") + s, b.cargo.toUpper()) &&
             novo.setValue(linha, QStringLiteral("CPF_") + s, b.cpf) &&
             novo.setValue(linha, QStringLiteral("TIPO_") + s, b.tipo);
    }
    // The whole packet is saved. Any failed set or save returns the packet's error.
    if (!ok || !novo.saveToFile(arquivo_)) {
        if (erro)
            *erro = novo.errorString();
        return false;
    }
    dados_ = std::move(novo);
    return true;
}

} // namespace tcerj::anexos
