#pragma once

#include "datapacket/DataPacket.h"

#include <QString>

namespace tcerj {

// One of the court's code lists of the definition-tables folder ("TD"):
// FONTE_RECURSO_RJ_2013.XML, ESP_RECEITA_RJ_2013.XML, ESP_DESPESA_RJ_2013.XML.
// Loaded whole and filtered to the exercise (" ANO = '2013'").
class ListaTCE {
public:
    // Loads `arquivo` from `pasta` (Caminho("TD") when empty) and filters it
    // to `exercicio`. False when the file is missing (existe() false) or
    // cannot be read (*erro says why); the list is then empty.
    bool carrega(const QString &arquivo, const QString &exercicio, const QString &pasta = {},
                 QString *erro = nullptr);

    bool existe() const { return existe_; }
    const QString &exercicio() const { return exercicio_; }
    DataPacket &dados() { return dados_; }
    const DataPacket &dados() const { return dados_; }

    // Row of the exercise's item whose CODIGO is exactly `codigo`; -1 when none.
    int linhaDoCodigo(const QString &codigo) const;
    // DESCRICAO of that item; empty when there is none.
    QString descricao(const QString &codigo) const;

    // The items of the exercise whose CODIGO contains `texto` or whose
    // DESCRICAO, upper-cased, contains it upper-cased. An empty text keeps
    // every item of the exercise. What is typed is compared as text, never
    // made part of the filter expression.
    void pesquisa(const QString &texto);

private:
    DataPacket dados_;
    QString exercicio_;
    bool existe_ = false;
};

// The exercise of the open session (CADCLI.MEXER); empty without a session.
QString exercicioAtual();

} // namespace tcerj
