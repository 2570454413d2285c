#pragma once

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "registers/PastaTrabalho.h"

#include <QString>
#include <QStringList>
#include <functional>

// The importer of the court's code lists: a workbook of four sheets
// (revenue items, expenditure items, fund sources, TCE
// chart of accounts) becomes the local relationship files, with a fresh
// working copy of the chart for the chart relationship window.
namespace tcerj {

// Fund source of a chart row (column 6): its digits; exactly four give two
// codes of two digits and no taxes; otherwise the first two digits (if any)
// are the second code and any digit means taxes.
struct FonteDoPlano {
    QString fonCodigo1;
    QString fonCodigo2;
    bool impostos = false;
};
FonteDoPlano fonteDoPlano(const QString &coluna);

// The lists made from a workbook, not yet written.
struct ListasTce {
    DataPacket receita;     // sheet 1
    DataPacket despesa;     // sheet 2
    DataPacket fonte;       // sheet 3
    DataPacket plano;       // sheet 4
    DataPacket configPlano; // working copy of the chart
};

// What the window shows while importing; every member may be empty.
struct AcompanhamentoImportacao {
    std::function<void(const QString &texto)> etapa;      // the status label
    std::function<void(int valor, int maximo)> progresso; // the progress bar
    std::function<void(const QString &texto)> linha;      // the status bar
    // How far the lists are built, 0 to 100: at the start of each sheet and
    // whenever another hundredth of the rows is done; 100 once at the end.
    std::function<void(int percentual)> percentual;
};

// Builds the lists from the sheets. A missing sheet, a sheet with fewer
// columns than it needs or a value a field cannot take is refused with a
// message that names the sheet and the row.
bool converteListas(const PastaTrabalho &pasta, ListasTce *listas, QString *erro,
                    const AcompanhamentoImportacao &acomp = {});

struct ResultadoImportacao {
    bool ok = false;
    QString mensagem;     // what the user is told
    QStringList gravados; // files written
};

// The whole import of `arquivo`: read every sheet, build every list, and
// only then write the files, each complete (synced to the disk) under a
// temporary name beside its target before any replaces its old one; then
// all are renamed into place, and a rename that fails puts back the ones
// already renamed:
//   <pastaSaida>ESP_RECEITA_RJ_2013.XML, ESP_DESPESA_RJ_2013.XML,
//   FONTE_RECURSO_RJ_2013.XML, PLANO_CONTAS_RJ.XML,
//   CONFIG_PLANO_CONTAS_RJ_2013.XML, and <pastaDados>PLANO_CONTAS_RJ.XML.
// On any failure no file is changed.
ResultadoImportacao importaPlanilha(const QString &arquivo, const QString &pastaSaida,
                                    const QString &pastaDados,
                                    const AcompanhamentoImportacao &acomp = {});

// Messages of the import.
QString mensagemArquivoNaoLocalizado();
QString mensagemSucessoImportacao();

} // namespace tcerj
