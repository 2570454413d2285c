#pragma once

#include "sigfis/Geracao.h"
#include "sigfis/JanelaGeracao.h"

#include <QTextDocument>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace tcerj::sigfis {

// The printed error log "RELATORIO DE ERROS EXPORTAÇÃO SIGFIS" (A4): on every
// page a header with the client, its address, CGC, the exercise and the page
// number with the page count; the rows grouped by TIPO and ID, each group
// under a box "Tipo:" / "ID:", each row with "Erro:" and "Solução:"; a line
// at the foot of the page. Without rows it is one page with the header only.
class RelatorioErros {
public:
    RelatorioErros(DadosCliente cliente, std::vector<LinhaErro> erros);
    ~RelatorioErros();

    static QString titulo() { return QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"); }
    // The lines of the page header, top to bottom (the page number apart).
    QStringList linhasCabecalho() const;
    // Body of the report (groups and rows), laid out by page when printed.
    QTextDocument &corpo() { return *corpo_; }

    // Paints every page on the printer; the number of pages.
    int imprime(QPrinter *printer);
    // Print preview, modal.
    void visualiza(QWidget *parent);

private:
    DadosCliente cliente_;
    std::vector<LinhaErro> erros_;
    std::unique_ptr<QTextDocument> corpo_;
};

} // namespace tcerj::sigfis
