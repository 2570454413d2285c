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

// Why a workbook could not be read.
enum class FalhaPasta {
    Nenhuma,
    NaoEncontrado,
    ProtegidoPorSenha,
    Danificado,
    FormatoDesconhecido
};

// Reads every sheet of `arquivo`. On failure returns false with the kind of
// failure and a short explanation in Portuguese.
bool lePastaTrabalho(const QString &arquivo, PastaTrabalho *pasta, FalhaPasta *falha,
                     QString *detalhe);

// A cell as text, the way a text field takes it: numbers without a needless
// fraction ("2013", "0.5"), booleans as "True"/"False" (as a text field takes them), empty as "".
QString textoCelula(const QVariant &celula);

} // namespace tcerj
