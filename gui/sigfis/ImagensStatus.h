#pragma once

#include <QIcon>

namespace tcerj::sigfis {

// The five state images of the generator window (`imgStatus`): index = file
// status code 0..3; index 4 = "Não Gerado".
QIcon ImagemStatus(int indice);
inline constexpr int ImagemNaoGerado = 4;

} // namespace tcerj::sigfis
