#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// A spreadsheet workbook read into memory, whatever program saved it:
// Excel 97-2003 (.xls, BIFF, read with FreeXL), Office Open XML (.xlsx) and
// OpenDocument (.ods), both zip packages of XML read with libzip and
// QXmlStreamReader. The format is told by the file's content, not its name.
namespace tcerj {

// One sheet: its name and its cells by row and column (0-based). A cell is a
// QString (text), a double (number), a bool, or an invalid QVariant (empty).
struct Planilha {
    QString nome;
    std::vector<std::vector<QVariant>> linhas;

    int numeroLinhas() const { return int(linhas.size()); }
    // Columns of the widest row.
    int numeroColunas() const;
    QVariant celula(int linha, int coluna) const;
};

struct PastaTrabalho {
    std::vector<Planilha> planilhas;
};

// Limits of what a workbook may hold: far past any list of the court (the
// largest, the chart of accounts, has some thousands of rows of eight
// columns), and small enough that a damaged or hostile file cannot take
// the machine's memory or time. A workbook past one is refused.
namespace limitesPasta {
inline constexpr qint64 kMaxArquivo = 64ll * 1024 * 1024; // the workbook's file
inline constexpr qint64 kMaxParte = 64ll * 1024 * 1024;   // one part of a package, inflated
inline constexpr qint64 kMaxPacote = 256ll * 1024 * 1024; // every part read, inflated
inline constexpr int kMaxPlanilhas = 256;
inline constexpr int kMaxLinhas = 100'000;          // rows of a sheet
inline constexpr int kMaxColunas = 256;             // columns of a sheet
inline constexpr qint64 kMaxColunasOds = 16'384;    // positions an .ods row may skip
inline constexpr qint64 kMaxCelulas = 2'000'000;    // cells of the workbook
inline constexpr int kMaxTexto = 32'767;            // characters of a cell
inline constexpr unsigned kMaxLinhasXls = 65'536;   // rows the .xls format holds
inline constexpr qint64 kMaxCelulasXls = 2'000'000; // declared cells of an .xls
} // namespace limitesPasta

// Why a workbook could not be read.
enum class FalhaPasta {
    Nenhuma,
    NaoEncontrado,
    ProtegidoPorSenha,
    Danificado,
    FormatoDesconhecido,
    GrandeDemais, // past one of limitesPasta
};

// Reads every sheet of `arquivo`. On failure returns false with the kind of
// failure and a short explanation in Portuguese.
bool lePastaTrabalho(const QString &arquivo, PastaTrabalho *pasta, FalhaPasta *falha,
                     QString *detalhe);

// A cell as text, the way a text field takes it: numbers without a needless
// fraction ("2013", "0.5"), booleans as "True"/"False" (as a text field takes them), empty as "".
QString textoCelula(const QVariant &celula);

} // namespace tcerj
