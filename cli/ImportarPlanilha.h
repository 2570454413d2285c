#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis importar-planilha ARQUIVO": the court's code lists from a workbook
// into the relationship files of the installation (folders "TD" and "D" of
// KELM.INI), as the importer window does. 0 when the files were written, 2
// otherwise; the window's message goes to standard output on success and to
// standard error on failure.
const Comando &comandoImportarPlanilha();

} // namespace tcerj::cli
