#pragma once

#include <QString>
#include <QVariantList>

// The bank account lookup ("Pesquisa de contas") without a screen: the
// statement its search runs over DESCON.
namespace tcerj::anexos {

struct ConsultaContas {
    QString sql;
    QVariantList valores;
};

// Conditions, joined with " WHERE " and " AND ": the entity restriction
// (`empresa`, blank for all) and the typed account as the lookups search
// (terms split at ";", the first starting the value, the others anywhere in
// it, case-insensitive), the bank typed exactly. Every typed value is bound;
// rows in RECUR order.
ConsultaContas PesquisaContas(const QString &empresa, const QString &conta, const QString &banco);

} // namespace tcerj::anexos
