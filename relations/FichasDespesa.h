#pragma once

#include "relations/TabelaEdicao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace tcerj {

// The send date (DT_INSERIR) of the expenditure allocations (DESDIS), which
// decides the month whose DOTACAO file reports each one: the grid of
// "Acertar Envio Dotação Orçam.", without a screen.
class FichasDespesa {
public:
    FichasDespesa();

    // The budgetary allocations (EXTRA = 'N'), one row per allocation.
    bool abre(const QSqlDatabase &database, QString *erro = nullptr);

    TabelaEdicao &tabela() { return tabela_; }

    // A date as the user types it ("dd/mm/yyyy"): the date, or an invalid
    // QDate when the text is not a date of the calendar. "" and the empty
    // mask ("  /  /    ", "00/00/0000") are no date either.
    static QDate leData(const QString &texto);
    // Message for a typed date that is not one.
    static QString mensagemDataInvalida(const QString &texto);

    // A date typed in the grid's DT_INSERIR cell: an empty text clears it;
    // a text that is not a date is refused with mensagemDataInvalida() and
    // changes nothing. True when the cell took the value.
    bool digitaData(int linha, const QString &texto);

    // The DT_INSERIR cell is painted red when the allocation has no date.
    bool semData(int linha) const;

    // "Alterar Todas": `texto` is the date box. Not a date: "Data Inválida!"
    // (warning), nothing changes, false. Otherwise asks whether to give every
    // listed allocation that date; on "Sim" the rows take it (saved by
    // "&Salvar", all in one transaction). True when the rows changed.
    bool alteraTodas(const QString &texto);

    // "&Salvar": "Informações Salvas Com Sucesso!" (see salvaTabela).
    bool salva(const QSqlDatabase &database);
    // "&Voltar": the rows go back to what the database holds.
    void descarta() { tabela_.descartaAlteracoes(); }

private:
    // An empty date box or cell: blanks, slashes and zeros only.
    static bool dataVazia(const QString &texto);

    TabelaEdicao tabela_;
};

} // namespace tcerj
