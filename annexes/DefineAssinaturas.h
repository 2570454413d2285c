#pragma once

#include "datapacket/DataPacket.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The definitions of the report signatures of one entity (the three blocks
// of ASSINATURA_RELATORIO.XML), without a screen: what the signature window
// loads, offers under "Redefinir para:" and saves.
namespace tcerj::anexos {

inline const QString tituloAssinaturas =
    QStringLiteral("Definições de Assinaturas para os Relatórios");

enum class Lado { Esquerda, Centro, Direita };
inline constexpr std::array<Lado, 3> lados{Lado::Esquerda, Lado::Centro, Lado::Direita};
QString sufixoLado(Lado lado); // "ESQUERDA", "CENTRO", "DIREITA"

// What one block shows: the check box, the three boxes and the position of
// "Redefinir para:" last used.
struct BlocoAssinatura {
    bool mostrar = true;
    QString nome;
    QString cargo;
    QString cpf;
    int tipo = 0;
    bool operator==(const BlocoAssinatura &) const = default;
};

// The items of "Redefinir para:": an empty first item, the five posts of the
// entity record, the seven of the responsible-persons register.
QStringList opcoesRedefinir();
// Its hint, one source per line.
QString dicaRedefinir();

class DefinicaoAssinaturas {
public:
    // Opens the signature file (created empty when missing) for entity
    // `codEmp`, written without leading zeros ("0003" -> "3"). False with
    // *erro when the file cannot be read or created.
    bool abre(const QString &arquivo, const QString &codEmp, QString *erro = nullptr);

    QString numero() const { return numero_; }
    // " Empresa: 3 - <NOME>", " Empresa: 0 - Consolidado. " (also for an
    // entity that is not registered).
    QString linhaEntidade(const QSqlDatabase &db) const;

    // The block as the entity's record has it; without a record: shown,
    // empty boxes, no choice.
    BlocoAssinatura gravado(Lado lado) const;

    // The boxes after choosing item `escolha` of "Redefinir para:" with the
    // block showing `atual`: the source's name, post and CPF; the recorded
    // block (check box kept) when the choice is empty or the source has
    // nobody; `tipo` becomes the choice.
    BlocoAssinatura redefine(Lado lado, int escolha, const BlocoAssinatura &atual,
                             const QSqlDatabase &db) const;

    // "Confirmar": stores the three blocks in the entity's record (made when
    // missing) and saves the file whole through a temporary file. False with
    // *erro when it cannot be written; the file on disk is then unchanged.
    bool confirma(const std::array<BlocoAssinatura, 3> &blocos, QString *erro = nullptr);

private:
    int linhaEntidade_() const;

    QString arquivo_;
    QString numero_;
    DataPacket dados_;
};

} // namespace tcerj::anexos
