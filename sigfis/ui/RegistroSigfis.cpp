/*
 * Registers the TXT generation form under "TfrmGeraArquivoTXT". Each creation copies the captured
 * searches into fresh options and parents the form.
 */
#include "sigfis/ui/RegistroSigfis.h"

#include "app/WindowRegistry.h"

namespace tcerj {

void registerSigfisWindows(WindowRegistry &registry, sigfis::PesquisasGeracao pesquisas)
{
    registry.add(QStringLiteral("TfrmGeraArquivoTXT"), [pesquisas](QWidget *parent) -> QWidget * {
        sigfis::OpcoesGeraArquivoTXT opcoes;
        opcoes.pesquisas = pesquisas;
        return new sigfis::TfrmGeraArquivoTXT(opcoes, parent);
    });
}

} // namespace tcerj
