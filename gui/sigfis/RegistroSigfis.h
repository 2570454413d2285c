#pragma once

#include "gui/sigfis/TfrmGeraArquivoTXT.h"

namespace tcerj {

class WindowRegistry;

// The windows of the SIGFIS group of the menu ("Gerar Arquivos"); the
// generator window opens the entity and destination lookups unless others
// are given.
void registerSigfisWindows(WindowRegistry &registry, sigfis::PesquisasGeracao pesquisas = {});

} // namespace tcerj
