#include "gui/sigfis/RegistroSigfis.h"

#include "gui/WindowRegistry.h"
#include "gui/relations/Pesquisas.h"

namespace tcerj {

void registerSigfisWindows(WindowRegistry &registry, sigfis::PesquisasGeracao pesquisas)
{
    if (!pesquisas.empresa)
        pesquisas.empresa = [](QWidget *parent) { return TFrmPesquisaEmpresa::escolhe(parent); };
    if (!pesquisas.destino)
        pesquisas.destino = [](QWidget *parent, const QString &codEntidade) {
            return TFrmPesquisaDestino::escolhe(parent, codEntidade);
        };
    registry.add(QStringLiteral("TfrmGeraArquivoTXT"), [pesquisas](QWidget *parent) -> QWidget * {
        sigfis::OpcoesGeraArquivoTXT opcoes;
        opcoes.pesquisas = pesquisas;
        return new sigfis::TfrmGeraArquivoTXT(opcoes, parent);
    });
}

} // namespace tcerj
