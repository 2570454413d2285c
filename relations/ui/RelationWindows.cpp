/*
 * Binds window names to factories in the registry, so other code can create each of these windows
 * by name, given a parent widget.
 */
#include "relations/ui/RelationWindows.h"

#include "app/WindowRegistry.h"
#include "relations/ui/Pesquisas.h"
#include "relations/ui/TFFonte.h"
#include "relations/ui/TFSIGFISEntidade.h"

namespace tcerj {

void registerRelationWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TFSIGFISEntidade"),
                 [](QWidget *parent) { return new TFSIGFISEntidade(parent); });
    registry.add(QStringLiteral("TFFonte"), [](QWidget *parent) { return new TFFonte(parent); });
    // The lookups other windows open.
    registry.add(QStringLiteral("TFrmPesquisaEmpresa"),
                 [](QWidget *parent) { return new TFrmPesquisaEmpresa(parent); });
    registry.add(QStringLiteral("TFrmPesquisaDestino"), [](QWidget *parent) {
        auto *w = new TFrmPesquisaDestino(parent);
        // The destination lookup opens with its entity code preset to "1".
        w->CodEntidade = QStringLiteral("1");
        return w;
    });
}

} // namespace tcerj
