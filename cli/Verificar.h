#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis verificar PASTA [--mes MM] [--tabelas PASTA] [--json]": checks a
// month's folder of SIGFIS files before it goes to the court. Exit 0 without
// findings, 1 with findings, 2 when the folder cannot be read.
const Comando &comandoVerificar();

} // namespace tcerj::cli
