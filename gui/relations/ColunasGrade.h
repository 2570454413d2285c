#pragma once

class QTableView;

namespace tcerj {

// The columns of a grid sized to their content (and their titles, which
// always show whole); the description column `descricao` takes the width
// that is left, and gives its width up (its text cut) down to its title's
// before the grid has to scroll sideways. Other columns are kept to
// `maximoOutras` pixels at most (their text cut beyond it). Done again when
// the grid changes width or its rows are read anew.
void colunasAoConteudo(QTableView *grade, int descricao, int maximoOutras = 260);

} // namespace tcerj
