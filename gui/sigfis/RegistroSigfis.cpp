/*
 * Registers the SIGFIS generator window under the name "TfrmGeraArquivoTXT". Any lookup left empty
 * in the given set is filled with the entity or destination search window.
 */
#include "gui/sigfis/RegistroSigfis.h"

#include "gui/WindowRegistry.h"
#include "gui/relations/Pesquisas.h"

namespace tcerj {

void registerSigfisWindows(WindowRegistry &registry, sigfis::PesquisasGeracao pesquisas)
{
    if (!pesquisas.empresa)
        pesquisas.empresa = [](QWidget *parent, const QString &atual) {
            return TFrmPesquisaEmpresa::escolhe(parent, atual);
        };
    if (!pesquisas.destino)
        pesquisas.destino = [](QWidget *parent, const QString &codEntidade, const QString &atual) {
            return TFrmPesquisaDestino::escolhe(parent, codEntidade, atual);
        };
    // The completed lookups are captured by value, so every window opened from the registry gets
    // the same set.
    registry.add(QStringLiteral("TfrmGeraArquivoTXT"), [pesquisas](QWidget *parent) -> QWidget * {
        sigfis::OpcoesGeraArquivoTXT opcoes;
        opcoes.pesquisas = pesquisas;
        return new sigfis::TfrmGeraArquivoTXT(opcoes, parent);
    });
}

} // namespace tcerj
