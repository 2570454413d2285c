#pragma once

namespace tcerj::cli {

class Comando;

// "sigfis gerar [opções]": one generation run on the configured installation
// (or one for every entity of the database).
const Comando &comandoGerar();

} // namespace tcerj::cli
