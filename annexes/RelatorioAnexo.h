#pragma once

#include "annexes/Anexos.h"
#include "util/report/Report.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What the annex reports share: the values of the annex menu with the
// client, the entity header, the logo and the signatures read once; the
// page header with the logo and the entity; the foot with the place-and-date
// line, the signature blocks and the model's line.
namespace tcerj::anexos {

struct ContextoAnexo {
    QSqlDatabase db;
    ValoresAnexo valores;
    Cliente cliente;
    CabecalhoEntidade entidade; // Retorna_Entidade of the menu's entity
    Assinaturas assinaturas;
    QByteArray logo;
};

// Reads the client record, the entity header of valores.entidade.codigo() and the logo;
// the signature blocks come from the filtered signature file as the regions
// of `valores` say. Nothing (with *erro) when the client record cannot be read.
std::optional<ContextoAnexo> PreparaContexto(const QSqlDatabase &db, const ValoresAnexo &valores,
                                             const DataPacket &assinaturas,
                                             QString *erro = nullptr);

// What a model gives: a report, or the message that stops it (an input that
// is wrong, nothing to print).
struct ResultadoAnexo {
    std::optional<report::Report> relatorio;
    QString mensagem;
    // What the report prints that the user should look at first (the window
    // asks before it prints; the command-line tool writes each to standard
    // error and prints all the same).
    QStringList avisos = {};
    static ResultadoAnexo falha(const QString &texto) { return {std::nullopt, texto}; }
};

// The context whose place-and-date line is that of `data` (the last day of a
// typed period).
ContextoAnexo DatadoEm(const ContextoAnexo &contexto, const QDate &data);

// Usable width of a report (paper less margins), mm.
double larguraUtil(const report::Report &r);

// The top of every annex page: the logo at the left, the entity's name in
// bold, its address, CNPJ and "Exercício: " + exercise beside it, "Página X
// de Y" at the right. Items are added to `band`, whose height becomes at
// least the returned value (mm).
double cabecalhoEntidade(report::Band &band, const CabecalhoEntidade &entidade,
                         const QString &exercicio, const QByteArray &logo, double largura);

// The foot of an annex: the place-and-date line, the three signature blocks
// and "Deliberação TCE-RJ Nº 200/96 - Modelo " + model, from `y` down.
// Returns the y under the last item. Without a model, no model line.
double rodapeAssinaturas(report::Band &band, double y, const ContextoAnexo &contexto,
                         const QString &modelo, double largura);

// Amounts of the annexes: "#,0.00;(#,0.00)" of Model 5, "#,0.00;-#,0.00"...
inline const QString pictureValor = QStringLiteral("#,0.00;-#,0.00");

// Money read from the database as exact cents (NUMERIC(15,2) arrives as a
// number or as text, NULL as 0).
qint64 centavos(const QVariant &valor);
// An amount in cents as a row holds it: the report engine sums and formats
// it exactly.
inline QVariant reais(qint64 centavos)
{
    return report::centsValue(centavos);
}

} // namespace tcerj::anexos
