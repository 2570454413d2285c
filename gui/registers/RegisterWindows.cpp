/*
 * Registers each window of the registers and utilities under its class name. Each factory builds a
 * new window with the parent it receives. Four names (TFrmPesFornec, TFrmPesprod, TFrmPesConv,
 * TFrmPesCert) build lookups; the first three share TFrmPesquisaCadastro and differ only in the
 * CadastroPesquisa kind they pass.
 */
#include "gui/registers/RegisterWindows.h"

#include "gui/WindowRegistry.h"
#include "gui/registers/TFrmCadResponsaveis.h"
#include "gui/registers/TFrmDispensaInexig.h"
#include "gui/registers/TFrmLicitacaoDispensa.h"
#include "gui/registers/TfrmCaminhoNotas.h"
#include "gui/registers/TfrmImportaXLS.h"

namespace tcerj {

void registerRegisterWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TFrmCadResponsaveis"),
                 [](QWidget *parent) { return new TFrmCadResponsaveis(parent); });
    registry.add(QStringLiteral("TfrmImportaXLS"),
                 [](QWidget *parent) { return new TfrmImportaXLS(parent); });
    registry.add(QStringLiteral("TfrmCaminhoNotas"),
                 [](QWidget *parent) { return new TfrmCaminhoNotas(parent); });
    registry.add(QStringLiteral("TFrmDispensaInexig"),
                 [](QWidget *parent) { return new TFrmDispensaInexig(parent); });
    registry.add(QStringLiteral("TFrmLicitacaoDispensa"),
                 [](QWidget *parent) { return new TFrmLicitacaoDispensa(parent); });
    // The lookups of the purchase register.
    registry.add(QStringLiteral("TFrmPesFornec"), [](QWidget *parent) {
        // The registered name alone chooses which register this shared lookup searches.
        return new TFrmPesquisaCadastro(CadastroPesquisa::Fornecedores, parent);
    });
    registry.add(QStringLiteral("TFrmPesprod"), [](QWidget *parent) {
        return new TFrmPesquisaCadastro(CadastroPesquisa::Produtos, parent);
    });
    registry.add(QStringLiteral("TFrmPesConv"), [](QWidget *parent) {
        return new TFrmPesquisaCadastro(CadastroPesquisa::Convenios, parent);
    });
    registry.add(QStringLiteral("TFrmPesCert"),
                 [](QWidget *parent) { return new TFrmPesCert(parent); });
}

} // namespace tcerj
