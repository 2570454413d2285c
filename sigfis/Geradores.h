#pragma once

#include <QString>

#include <vector>

namespace tcerj::sigfis {

class Geracao;
struct Layout;

using FuncaoGeradora = void (*)(Geracao &);

struct Gerador {
    QString arquivo;     // as the generator spells it
    FuncaoGeradora gera; // null while the file's generator is not built
};

// The 65 generators in run order.
const std::vector<Gerador> &Geradores();

// Every record layout the generators declare.
std::vector<const Layout *> TodosLayouts();

} // namespace tcerj::sigfis
