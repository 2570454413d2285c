#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The two records every front starts from: the client (CADCLI, one row: the
// municipal body and its open exercise) and the entities (TABEMPRESA), read
// in this one place; and the entity a front works on.
namespace tcerj {

// The client record (CADCLI).
struct Cliente {
    QString nome;      // CLNT1
    QString endereco;  // ENDERE
    QString cgc;       // CGC
    QString cidade;    // CID
    QString estado;    // EST
    int exercicio = 0; // MEXER; 0 when the column holds no year

    QString textoExercicio() const
    {
        return exercicio > 0 ? QString::number(exercicio) : QString();
    }
};
// Nothing when the record cannot be read (the engine's text in *erro) or the
// table is empty (*erro empty).
std::optional<Cliente> leCliente(const QSqlDatabase &db, QString *erro = nullptr);

// A row of TABEMPRESA.
struct Entidade {
    int codigo = 0;           // EMPRESA
    QString nome;             // NOME
    QString endereco;         // ENDERECO
    QString cnpj;             // CGC
    QString codAudesp;        // CODAUDESP: the court's management unit code
    QString nomeAutoridade;   // NOME_AUTORID
    QString cpfAutoridade;    // CPF_AUTORID
    bool nomeProprio = false; // MNOME = 'T': reports head with the entity's own name
};
// The entity `codigo`. Nothing when it does not exist, and when the database
// could not be read: then *falha gets the engine's text, so that a damaged
// database is never told as a missing entity.
std::optional<Entidade> leEntidade(const QSqlDatabase &db, int codigo, QString *falha = nullptr);
// Every entity in the order of its code; nothing when the table could not be
// read (*falha).
std::optional<std::vector<Entidade>> leEntidades(const QSqlDatabase &db, QString *falha = nullptr);

// Which entity a front works on: one entity, each entity in turn (a run per
// entity), or all of them together (the consolidated figures of a report).
class EscolhaEntidade {
public:
    enum class Tipo { Uma, CadaUma, Consolidado };

    static EscolhaEntidade uma(int codigo) { return EscolhaEntidade(Tipo::Uma, codigo); }
    static EscolhaEntidade cadaUma() { return EscolhaEntidade(Tipo::CadaUma, 0); }
    static EscolhaEntidade consolidado() { return EscolhaEntidade(Tipo::Consolidado, 0); }

    // The one parser of an entity typed by the user or kept in a settings
    // file: a code (digits, surrounding blanks ignored), "todas" (each in
    // turn) or "consolidado", in any letter case. Nothing for anything else.
    static std::optional<EscolhaEntidade> doTexto(const QString &texto);

    Tipo tipo() const { return tipo_; }
    bool umaSo() const { return tipo_ == Tipo::Uma; }
    bool cadaUmaDelas() const { return tipo_ == Tipo::CadaUma; }
    bool consolidada() const { return tipo_ == Tipo::Consolidado; }
    // The code of the one entity; 0 for the other kinds.
    int codigo() const { return codigo_; }
    // As doTexto reads it back: the code, "todas" or "consolidado".
    QString texto() const;

    bool operator==(const EscolhaEntidade &) const = default;

private:
    EscolhaEntidade(Tipo tipo, int codigo) : tipo_(tipo), codigo_(codigo) {}
    Tipo tipo_;
    int codigo_;
};

} // namespace tcerj
