#pragma once

#include "annexes/RelatorioAnexo.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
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
    int entidade = 0;   // the report entity (the menu's, or the chosen account's)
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
// `data`: D; `fimMes`: the last day of the month; `ano`: the exercise.
bool LeConciliacao(const QSqlDatabase &db, const QString &conta, const QDate &data,
                   const QDate &fimMes, int ano, ConciliacaoConta *saida, QString *erro);

// --- fixed assets: what Models 11, 12, 17 and 18 share ------------------------------
// "BENS PATRIMONIAIS - " + title in the page header, and the entity the rows
// belong to: the menu's when one was chosen, else the row's own (`campo`).
void cabecalhoPatrimonio(report::Report &r, const ContextoAnexo &contexto, const QString &titulo,
                         const QString &campoEntidade, double largura);

// --- Model 11: fixed assets inventory -------------------------------------------
struct EntradaModelo11 {
    bool exercicioAtual = false; // 31/12 of the exercise; else of the year before
    int ordem = 0;               // item of "Ordenar por:"
    bool novaPaginaOrgao = true; // "Iniciar Nova Página por Órgão/Unidade"
    bool separaMoveis = false;   // "Emitir relatório separando os Bens Móveis dos Imóveis"
    bool separaColunas = false;  // "Layout com separação das colunas?"
    bool depreciacao = false;    // "Depreciações entra no cálculo?"
};
// The items of "Ordenar por:", in order.
QStringList ordensModelo11();
// Every asset acquired up to the position date, valued by its movements up
// to that date, per organ and control unit (and per movable / immovable
// with the separation option).
ResultadoAnexo Modelo11(const ContextoAnexo &contexto, const EntradaModelo11 &entrada);

// --- Model 12: fixed assets movement statement --------------------------------------
struct EntradaModelo12 {
    bool sintetico = false;        // "Imprimir Relatório Sintético Agrupado por Plano de Contas"
    bool novaPaginaUnidade = true; // "Iniciar Nova Página por Órgão/Unidade" (analytic only)
    bool depreciacao = false;      // "Depreciações calcula no Valor de Entrada?"
};
// Per classification of the movements of the exercise: the balance before
// it, its entries (acquisitions and revaluations), its exits (write-offs)
// and the balance at its end; per organ and control unit (analytic) or over
// every unit (synthetic). Rows whose four amounts are zero are not printed.
ResultadoAnexo Modelo12(const ContextoAnexo &contexto, const EntradaModelo12 &entrada);

// --- Model 17: asset write-off term -------------------------------------------------
// The justification typed by the user, TCERJMODELO17.txt of folder "D": one
// line per memo line (Windows-1252, CR LF).
inline const QString arquivoModelo17 = QStringLiteral("TCERJMODELO17.txt");
// The lines of the file; none when it is missing.
QStringList LeJustificativaModelo17(const QString &arquivo);
// Writes the file anew with each line followed by a line end (an empty memo
// leaves an empty file). False with *erro when it cannot be written; the
// older file then stays.
bool GravaJustificativaModelo17(const QString &arquivo, const QStringList &linhas,
                                QString *erro = nullptr);
// "Tendo em vista: " + the memo lines, joined by a blank, trimmed.
QString JustificativaModelo17(const QStringList &linhas);
// The assets with a write-off dated in the reference month, each valued by
// the sum of all its write-offs, per entity and sector.
ResultadoAnexo Modelo17(const ContextoAnexo &contexto, const QStringList &justificativa);

// --- Model 18: individual asset card ------------------------------------------------
// One card per asset with its acquisitions, revaluations and write-offs of
// the exercise, or ("Somente os Baixados") with its write-offs only.
ResultadoAnexo Modelo18(const ContextoAnexo &contexto, bool somenteBaixados);

// --- Model 20: stores inventory ---------------------------------------------------
inline const QString tituloModelo20 = QStringLiteral("ARROLAMENTO DAS EXISTÊNCIAS");
// The client record's ESTOQUE_SETOR: "1" = stock kept per sector.
bool EstoquePorSetor(const QSqlDatabase &db);
// The stock of the exercise per sector (a group per sector, each on new
// pages numbered from 1) or consolidated over every sector and entity.
ResultadoAnexo Modelo20(const ContextoAnexo &contexto, bool porSetor);

// --- Model 21: monthly statement of the stores ------------------------------------
inline const QString tituloModelo21 = QStringLiteral("DEMONSTRATIVO MENSAL DAS OPERAÇÕES");
inline const QString semTipoModelo21 = QStringLiteral("Escolha um Tipo antes de Prosseguir!");
enum class TipoModelo21 {
    Consumo,    // "Material de Consumo (3311xx)"
    Permanente, // "Material Permanente (123xx)"
    Ambos,      // "Ambos (Consumo e Permanente) (3311xx e 123xx)"
};
// The working record of the statement, amounts in cents.
struct RegistroModelo21 {
    int empresa = 0;
    qint64 saldoAnterior = 0, compras = 0, doacoes = 0, transferencias = 0, devolucoes = 0;
    qint64 somaEntradas = 0;
    qint64 requisicaoUso = 0, baixas = 0;
    qint64 somaSaidas = 0;
    qint64 valoresEstoque = 0;
    QString valorExtenso; // the declaration
    // "Saldo das Entradas" and "Saldo das Saídas" from the amounts; the
    // stock value is what the stock figures gave, never recomputed.
    qint64 entradas() const
    {
        return saldoAnterior + compras + doacoes + transferencias + devolucoes;
    }
    qint64 saidas() const { return requisicaoUso + baixas; }
};
// The figures proposed from the stock of the month (group "3311%", "123%" or
// both added), the sums and the declaration. Nothing, with *erro, when the
// stock cannot be read.
std::optional<RegistroModelo21> PropoeModelo21(const ContextoAnexo &contexto, TipoModelo21 tipo,
                                               QString *erro = nullptr);
// What "Salvar" stores: the sums from the (edited) amounts and the
// declaration of the stock value in words.
void FechaModelo21(RegistroModelo21 &registro, const ValoresAnexo &valores, TipoModelo21 tipo);
// "06 - VALORES EM ESTOQUE" is the stock's value whatever was edited: what
// the lines (03 - 05) give beyond it, in cents (negative when they give
// less; 0 when they reach it).
qint64 DiferencaModelo21(const RegistroModelo21 &registro);
// The warning before printing a statement whose lines no longer reach the
// stock's value, naming both and the difference; empty when they reach it.
QString AvisoModelo21(const RegistroModelo21 &registro);
// "Declaro que o estoque em 31/03/2013 de Material de Consumo, importa em
// R$ 485,30 ( QUATROCENTOS E OITENTA E CINCO REAIS E TRINTA CENTAVOS )".
QString DeclaracaoModelo21(const ValoresAnexo &valores, TipoModelo21 tipo, qint64 valor);
// The statement of the record as it stands.
ResultadoAnexo Modelo21(const ContextoAnexo &contexto, TipoModelo21 tipo,
                        const RegistroModelo21 &registro);

// The working record of the statement window, MODELO21_RJ.XML of folder "D"
// (one record): Empresa, the amounts and VALOREXTENSO.
inline const QString arquivoModelo21 = QStringLiteral("MODELO21_RJ.XML");
QList<FieldDef> camposModelo21();
// Writes the record as the only row of the file (XML), replacing it whole.
// False with *erro when it cannot be written.
bool GravaModelo21(const QString &arquivo, const RegistroModelo21 &registro,
                   QString *erro = nullptr);
// The record of the file; nothing when it is missing, unreadable or empty.
std::optional<RegistroModelo21> LeModelo21(const QString &arquivo);

// --- Annex IX: payments made ------------------------------------------------------
inline const QString tituloAnexoIX = QStringLiteral("ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS");
inline const QString semDatasPagamentos =
    QStringLiteral("A Data Inicial e Final, devem ser devidamente preenchidas...");
struct EntradaAnexoIX {
    QString vinGrupo;  // "Vínculo": group (three digits; blank = any linked payment)
    QString vinCodigo; // and code (blank = any code of the group)
    QString conta;     // "Selecione a Conta:" (blank = every account)
    QDate inicio, fim; // "Data Inicial:", "Data Final:"
    bool orcamentaria = true;
    bool extraOrcamentaria = false;
};
// The payments of the period whose commitment has a link, in entity and
// commitment order; with no entity chosen each entity starts a page headed
// with its own name.
ResultadoAnexo AnexoIX(const ContextoAnexo &contexto, const EntradaAnexoIX &entrada);
// The captions of the page header.
QString filtroAnexoIX(const EntradaAnexoIX &entrada);
QString tipoDespesa(bool orcamentaria, bool extraOrcamentaria, const QString &semEscolha);

// The link lookup: groups and their codes as the tree shows them.
struct VinculoArvore {
    QString texto; // "002   EDUCAÇÃO" / "002 010   FUNDEB 60%"
    QString vinGrupo, vinCodigo;
    QList<VinculoArvore> codigos; // of a group
};
// The statement and values of the lookup for the search text and the check
// box "Mostrar somente Vinculos com ficha ou conta", then the tree of its rows.
QList<VinculoArvore> PesquisaVinculos(const QSqlDatabase &db, const QString &texto,
                                      bool somenteComFicha, QString *erro = nullptr);

// --- education payments ---------------------------------------------------------
inline const QString tituloPagamentosEducacao = QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS");
struct EntradaPagamentosEducacao {
    QDate inicio, fim;
    bool somenteFundeb = false; // "SOMENTE FUNDEB": allocation types FM and FO
    bool orcamentaria = true;
    bool extraOrcamentaria = false;
};
// The payments of the period charged to function 12, one line per
// commitment, payment date and descriptive columns, amounts summed.
ResultadoAnexo PagamentosEducacao(const ContextoAnexo &contexto,
                                  const EntradaPagamentosEducacao &entrada);
QString filtroPagamentosEducacao(const ContextoAnexo &contexto,
                                 const EntradaPagamentosEducacao &entrada);

// --- Table A: budget changes by decree --------------------------------------------
inline const QString tituloQuadroA =
    QStringLiteral("QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)");
inline const QString semPeriodoQuadroA =
    QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
struct EntradaQuadroA {
    QDate inicio, fim; // " Por Período " (both needed)
    int mes = 0;       // " Por Referência " (1..12; 0 = none)
};
// The period: the typed one when both dates are given, else the month of
// the exercise; nothing without either.
std::optional<std::pair<QDate, QDate>> PeriodoQuadroA(const ValoresAnexo &valores,
                                                      const EntradaQuadroA &entrada);
// Credit type of an allocation: "S", "E", "Ex" (empty for none).
QString TipoCredito(qint64 dotacaoCentavos, const QString &credito);
ResultadoAnexo QuadroA(const ContextoAnexo &contexto, const EntradaQuadroA &entrada);

// An amount typed as "1.234,56", "1234,56" or "1234.56" in cents; false for
// anything else (more than two decimals included).
bool LeValor(const QString &texto, qint64 *centavos);

// --- the table of the models ---------------------------------------------------------

// An option of `sigfis anexo` for one model: "--nome VALOR" or a flag.
struct OpcaoModelo {
    QString nome;
    QString valor; // name of the value in the help ("AAAA"); empty for a flag
    QString ajuda;
};

// One model of the deliberation: a row of the menu's list, and for the
// models this system prints, how the command line gives its inputs and how
// the report is made. Its window is found by the code in the desktop's own
// table (gui/annexes/JanelasModelos).
struct ModeloAnexo {
    // Builds the report from the context and the options given (name ->
    // value; a flag maps to "1"): the options fill the model's input, as its
    // window does.
    using Gera =
        std::function<ResultadoAnexo(const ContextoAnexo &, const QMap<QString, QString> &)>;
    using EntidadeDoRelatorio =
        std::function<std::optional<int>(const QSqlDatabase &, const QMap<QString, QString> &)>;

    QString modelo = {};    // first column of the list ("MODELO 2")
    QString descricao = {}; // second column
    QString codigo = {};    // the model's name on the command line ("2", "IX", ...)
    // The document of the word processor ("Modelo.01.doc") copied into the
    // data folder and opened; empty for a report.
    QString documento = {};
    // The report: its options, the PDF it is written to among the month's
    // annexes and how it is made. No `gera`: not printed by this system.
    QList<OpcaoModelo> opcoes = {};
    QString arquivo = {}; // "modelo-02.pdf", "anexo-IX.pdf", ...
    Gera gera = {};
    // The entity whose report it is when the options choose one (Model 6:
    // the account's); nothing for the menu's entity.
    EntidadeDoRelatorio entidadeDoRelatorio = {};

    bool ehDocumento() const { return !documento.isEmpty(); }
    bool ehImpresso() const { return bool(gera); }
};

// The 27 models of the menu's list, in list order (the row number is the
// model's index).
const std::vector<ModeloAnexo> &tabelaModelos();
// The model of a name on the command line ("2", "ix"); nothing for an
// unknown name.
const ModeloAnexo *modeloAnexo(const QString &codigo);
// Row of the list of a model's name ("2", "ix"); -1.
int indiceModelo(const QString &codigo);
// Whether the model is printed for a period typed with "--inicio"/"--fim".
bool temPeriodo(const ModeloAnexo &modelo);
// The entity of a bank account (DESCON.EMPRESA); nothing for an unknown one.
std::optional<int> EntidadeDaConta(const QSqlDatabase &db, const QString &conta);

} // namespace tcerj::anexos
