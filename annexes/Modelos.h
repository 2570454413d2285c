#pragma once

#include "annexes/RelatorioAnexo.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

// The printed models of the annex menu. Each model is a function of the
// shared context and of its own inputs (what its window asks) that gives the
// report or the message that stops it; the catalogue at the end lets
// `sigfis anexo` and the menu find a model by its name.
namespace tcerj::anexos {

// --- Model 2: advances granted ------------------------------------------------
inline const QString tituloModelo2 = QStringLiteral("DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS");
// One group per entity name, each on a new page; no rows: a page with the
// engine's no-data message.
ResultadoAnexo Modelo2(const ContextoAnexo &contexto);

// --- Model 5: unpaid commitments ------------------------------------------------
inline const QString tituloModelo5 = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR");
struct EntradaModelo5 {
    bool processados = true;      // "SIM" / "NÃO"
    bool filtraExercicio = false; // "Fazer Filtro por Exercicio"
    QString ano;                  // the year box (the exercise by default)
};
// "Informe um Ano de Exercicio antes de Prosseguir!" / "... Válido ..." for
// a year box without digits or with a year AnoValido rejects.
ResultadoAnexo Modelo5(const ContextoAnexo &contexto, const EntradaModelo5 &entrada);
// What leaving the year box does to the typed text ("13" -> "2013").
QString NormalizaAno(const QString &texto);

// --- Model 6: bank reconciliation ---------------------------------------------------
inline const QString tituloModelo6 = QStringLiteral("CONCILIAÇÃO BANCÁRIA");
inline const QString semContas = QStringLiteral("Nenhuma Conta Encontrada para Essa Entidade!");
struct EntradaModelo6 {
    int entidade = 0;   // the report entity (CODEMP, or the chosen account's)
    QString conta;      // the chosen account
    bool todas = false; // "Imprimir Todas as Contas Bancárias"
    QDate data;         // reconciliation date D
};
ResultadoAnexo Modelo6(const ContextoAnexo &contexto, const EntradaModelo6 &entrada);

// The four lists and the balances of one account (cents).
struct ConciliacaoConta {
    std::vector<report::Row> listas[4];
    qint64 totais[4] = {0, 0, 0, 0}; // DEBIT of lists 1 and 3, CREDI of 2 and 4
    qint64 saldoExtrato = 0;         // V3
    qint64 saldoContabil = 0;        // V1
    qint64 somar() const { return totais[1] + totais[2]; }    // V2
    qint64 subtrair() const { return totais[0] + totais[3]; } // V4
    qint64 subTotal() const { return somar() - subtrair(); }  // V5
};
// `data`: D; `fimMes`: DataFimMes; `ano`: the exercise.
bool LeConciliacao(const QSqlDatabase &db, const QString &conta, const QDate &data,
                   const QDate &fimMes, int ano, ConciliacaoConta *saida, QString *erro);

// --- catalogue -------------------------------------------------------------------

// An option of `sigfis anexo` for one model: "--nome VALOR" or a flag.
struct OpcaoModelo {
    QString nome;
    QString valor; // name of the value in the help ("AAAA"); empty for a flag
    QString ajuda;
};

struct ModeloImpresso {
    QString codigo; // as in the menu list ("2", "5", "6", later "11", "IX", ...)
    QList<OpcaoModelo> opcoes;
    // Builds the report from the context and the options given (name ->
    // value; a flag maps to "1").
    std::function<ResultadoAnexo(const ContextoAnexo &, const QMap<QString, QString> &)> gera;
};

// The models printed by this system, in list order.
const std::vector<ModeloImpresso> &modelosImpressos();
const ModeloImpresso *modeloImpresso(const QString &codigo);

} // namespace tcerj::anexos
