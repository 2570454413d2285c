/*
 * Fills the window registry with factories for the relationship windows and the two lookups, each
 * under a name string. Every factory takes a parent and returns a new window made with that
 * parent, so the parent owns what it opens. Some windows need more than construction: the two item
 * lists that share TFLReceita, the destination lookup and TFLTCE. These are configured inside
 * their factory before being returned.
 */
#include "gui/relations/RelationWindows.h"

#include "gui/WindowRegistry.h"
#include "gui/relations/Pesquisas.h"
#include "gui/relations/TFFonte.h"
#include "gui/relations/TFLReceita.h"
#include "gui/relations/TFLTCE.h"
#include "gui/relations/TFM9.h"
#include "gui/relations/TFPlanoContas.h"
#include "gui/relations/TFSIGFISEntidade.h"
#include "gui/relations/TFSigfisUnidade.h"
#include "gui/relations/TFrmCadastroManualTCE.h"
#include "gui/relations/TFrmConcilia.h"
#include "gui/relations/TfrmDateDesdis.h"

namespace tcerj {

namespace {

// The item lists of "Consultas": one class, two lists.
QWidget *consultaItens(QWidget *parent, ListaItens lista)
{
    auto *w = new TFLReceita(parent);
    // The list is set first. Only the titles differ after that, and any value other than Receita
    // gets the Despesa titles.
    w->setLista(lista);
    if (lista == ListaItens::Receita) {
        w->setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
        w->setTitulo(QStringLiteral("ITENS DE RECEITA TCE - RJ"));
    } else {
        w->setWindowTitle(QStringLiteral("SIGFIS - Especificação Despesa"));
        w->setTitulo(QStringLiteral("ITENS DE DESPESA TCE - RJ"));
    }
    return w;
}

} // namespace

void registerRelationWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TFSIGFISEntidade"),
                 [](QWidget *parent) { return new TFSIGFISEntidade(parent); });
    registry.add(QStringLiteral("TFFonte"), [](QWidget *parent) { return new TFFonte(parent); });
    registry.add(QStringLiteral("TFSigfisUnidade"),
                 [](QWidget *parent) { return new TFSigfisUnidade(parent); });
    registry.add(QStringLiteral("TFM9.ReceitaOrcamentaria"),
                 [](QWidget *parent) { return new TFM9(parent); });
    registry.add(QStringLiteral("TfrmDateDesdis"),
                 [](QWidget *parent) { return new TfrmDateDesdis(parent); });
    // Two keys lead to one class; the key's suffix chooses the list passed to consultaItens.
    registry.add(QStringLiteral("TFLReceita.Despesa"),
                 [](QWidget *parent) { return consultaItens(parent, ListaItens::Despesa); });
    registry.add(QStringLiteral("TFLReceita.Receita"),
                 [](QWidget *parent) { return consultaItens(parent, ListaItens::Receita); });
    registry.add(QStringLiteral("TFPlanoContas"),
                 [](QWidget *parent) { return new TFPlanoContas(parent); });
    registry.add(QStringLiteral("TFrmCadastroManualTCE"),
                 [](QWidget *parent) { return new TFrmCadastroManualTCE(parent); });
    registry.add(QStringLiteral("TFrmConcilia"),
                 [](QWidget *parent) { return new TFrmConcilia(parent); });
    // The lookups other windows open.
    registry.add(QStringLiteral("TFrmPesquisaEmpresa"),
                 [](QWidget *parent) { return new TFrmPesquisaEmpresa(parent); });
    registry.add(QStringLiteral("TFrmPesquisaDestino"), [](QWidget *parent) {
        auto *w = new TFrmPesquisaDestino(parent);
        // When opened from the registry, the lookup lists the destinations of entity code "1";
        // escolhe sets its own code instead.
        w->CodEntidade = QStringLiteral("1");
        return w;
    });
    registry.add(QStringLiteral("TFLFonte"), [](QWidget *parent) { return new TFLFonte(parent); });
    registry.add(QStringLiteral("TFLTCE"), [](QWidget *parent) {
        auto *w = new TFLTCE(parent);
        // The title is fixed here, since the registry passes no account to the window.
        w->setTitulo(QStringLiteral("111110100 - CAIXA"));
        return w;
    });
}

} // namespace tcerj
