#pragma once

#include "config/Database.h"
#include "sigfis/Entrada.h"
#include "util/Messages.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// What a generator sees of a run while it writes its file: the run's values
// (read only), lookups in the database, the error log of the file, and the
// values it derives for each record. The run itself (status rows, output
// file, timing, cancellation) stays with the engine.
namespace tcerj::sigfis {

class CicloArquivo;
class Geracao;

// An error that ends the run (database error, disk error, missing file).
class ErroGeracao : public std::runtime_error {
public:
    explicit ErroGeracao(const QString &texto)
        : std::runtime_error(texto.toStdString()), texto_(texto)
    {}
    QString texto() const { return texto_; }

private:
    QString texto_;
};

// Values bound, in order, to the "?" placeholders of a statement.
using Parametros = QVariantList;

// The values a generator derived for one row, looked up by field source
// ("@TIPOACAO", ...): a flat list that keeps its storage from one row to
// the next.
class Derivados {
public:
    // Sets the value of a source, replacing an earlier one.
    void insert(const QString &fonte, const QVariant &valor)
    {
        for (auto &item : itens_) {
            if (item.first == fonte) {
                item.second = valor;
                return;
            }
        }
        itens_.emplace_back(fonte, valor);
    }
    // The value of a source, or null when none was derived.
    const QVariant *find(const QString &fonte) const
    {
        for (const auto &item : itens_)
            if (item.first == fonte)
                return &item.second;
        return nullptr;
    }
    bool contains(const QString &fonte) const { return find(fonte) != nullptr; }
    void clear() { itens_.clear(); }

private:
    std::vector<std::pair<QString, QVariant>> itens_;
};

// Set by a per-row step among the derived values: the row gives no record
// (its checks have recorded why). A file whose rows all give none is not
// left behind empty.
inline const QString SemRegistro = QStringLiteral("@SEMREGISTRO");

// Runs for each row before its record is built: the row's checks and the
// values derived from it (emptied before each row).
using PassoLinha = std::function<void(const db::Query &linha, Derivados &derivados)>;

// A statement a file reads whole besides its main one (the month's payment
// shares, say), instead of one lookup per row: run once, before the main
// statement, each row handed to `linha`. A read-only run fetches its rows
// like the main statement's.
struct ConsultaAuxiliar {
    QString sql;
    Parametros parametros;
    std::function<void(const db::Query &linha)> linha;
};

// The per-row logic of a file: its step and the statements it reads first.
struct PassoArquivo {
    PassoLinha linha;
    std::vector<ConsultaAuxiliar> auxiliares;
};

class ContextoArquivo {
public:
    // The context of `arquivo` in the run `geracao` (a test may make one to
    // drive a lookup by itself).
    ContextoArquivo(Geracao &geracao, QString arquivo);
    // The context of `arquivo` in the cycle of its run (the engine makes one
    // per file).
    ContextoArquivo(CicloArquivo &ciclo, QString arquivo);

    const ValoresExecucao &valores() const;
    const PastasGeracao &pastas() const;
    // The file's name, as the run spells it ("ContaCont.txt").
    const QString &arquivo() const { return arquivo_; }

    // A small statement (lookups); an error ends the run.
    db::Query consulta(const QString &sql, const Parametros &parametros = {});
    // The first column of the first row of a lookup with one parameter, or
    // nothing when it finds no row; asked of the database once per statement
    // and value in a file (registers do not change while a run reads them).
    std::optional<QString> buscaMemorizada(const QString &sql, const QVariant &valor);

    // Records an error row for this file; the file is then "generated with
    // data errors".
    void erro(int seq, const QString &id, const QString &erro, const QString &solucao);
    // Records an error row that leaves the file's status as it is.
    void erroSemStatus(int seq, const QString &id, const QString &erro, const QString &solucao);

    // The run's connection, for a file that keeps a table of the system's
    // own up to date before it is written (its writes in a transaction of
    // their own).
    QSqlDatabase banco() const;
    // A read-only run: statements are read, nothing is written.
    bool somenteLeitura() const;
    // A message for the user while the file is written.
    void aviso(MessageSink::Kind tipo, const QString &texto,
               const QString &titulo = QStringLiteral("Atenção"));

private:
    CicloArquivo &c_;
    QString arquivo_;
};

} // namespace tcerj::sigfis
