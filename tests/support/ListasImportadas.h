#pragma once

#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The scenario of the tests of what an import of the court's lists changes:
// lists of the installation before the import that the fixture workbook
// (tests/fixtures/workbooks/listas-tce.*) adds to and removes from, and
// relationships in the database that point at codes kept, removed, and never
// there.
namespace tcerj::test {

// The lists before the import (2013 unless said): revenue items 11120200
// and 11130500; expenditure items 31900000 and 31901101; fund sources 00,
// 01 and 03; the TCE chart 1.1.1.1.1.01.00 and 1.1.1.1.1.19.00, and
// 1.0.0.0.0.00.00 of 2012.
inline void gravaListasAntesDaImportacao(const QString &pastaTabelas, const QString &pastaDados)
{
    const auto grava = [](const QList<FieldDef> &campos, const QStringList &codigos,
                          const QString &arquivo) {
        DataPacket d(campos);
        for (const QString &c : codigos) {
            const QStringList partes = c.split(u' ');
            const int r = d.appendRow();
            d.setValue(r, QStringLiteral("ANO"),
                       partes.size() > 1 ? partes[0] : QStringLiteral("2013"));
            d.setValue(r, QStringLiteral("CODIGO"), partes.last());
            d.setValue(r, QStringLiteral("DESCRICAO"), QStringLiteral("ITEM ") + partes.last());
        }
        ASSERT_TRUE(d.saveToFile(arquivo)) << arquivo.toStdString();
    };
    grava(camposEspecificacao(), {QStringLiteral("11120200"), QStringLiteral("11130500")},
          pastaTabelas + arquivos::especificacaoReceita);
    grava(camposEspecificacao(), {QStringLiteral("31900000"), QStringLiteral("31901101")},
          pastaTabelas + arquivos::especificacaoDespesa);
    grava(camposFonteRecurso(), {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("03")},
          pastaTabelas + arquivos::fonteRecurso);
    grava(camposPlanoContas(),
          {QStringLiteral("1.1.1.1.1.01.00"), QStringLiteral("1.1.1.1.1.19.00"),
           QStringLiteral("2012 1.0.0.0.0.00.00")},
          pastaDados + arquivos::planoContas);
}

// The relationships of the sample database (every sample file loaded): in
// each kind one code kept by the import, one it removes and (for the chart
// and the fund sources) one that was never in the lists. Pointing at codes
// the lists lack: chart 1 before, 2 after; fund sources 1 and 2; revenue
// items 0 and 1.
inline void preparaRelacionamentos(const QSqlDatabase &database)
{
    const char *comandos[] = {
        "UPDATE CONPLA_TCE SET CODIGO_TCE = NULL",
        "UPDATE CONPLA_TCE SET CODIGO_TCE = '1.1.1.1.1.01.00' WHERE BALCO = '111110100'",
        "UPDATE CONPLA_TCE SET CODIGO_TCE = '1.1.1.1.1.19.00' WHERE BALCO = '111111900'",
        "UPDATE CONPLA_TCE SET CODIGO_TCE = '9.9.9.9.9.99.99' WHERE BALCO = '211110100'",
        "UPDATE FONCODIGO SET FONCODIGOTCE = NULL",
        "UPDATE FONCODIGO SET FONCODIGOTCE = '00' WHERE FONCODIGO = '00'",
        "UPDATE FONCODIGO SET FONCODIGOTCE = '03' WHERE FONCODIGO = '01'",
        "UPDATE FONCODIGO SET FONCODIGOTCE = '77' WHERE FONCODIGO = '02'",
        "UPDATE RECDIS SET COD_TCE = NULL",
        "UPDATE RECDIS SET COD_TCE = '1112.02.00' WHERE FICHA = 2",
        "UPDATE RECDIS SET COD_TCE = '11130500' WHERE FICHA = 3",
    };
    for (const char *sql : comandos) {
        db::Query q(database);
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql)))
            << sql << ": " << q.errorString().toStdString();
    }
}

// What the import of the fixture workbook over that scenario changes.
inline QStringList resumoDaImportacao()
{
    return {
        QStringLiteral("Especificação da Receita: 2 código(s) incluído(s), 1 excluído(s)"),
        QStringLiteral("  incluídos: 11120201, 17210102"),
        QStringLiteral("  excluídos: 11130500"),
        QStringLiteral("Especificação da Despesa: 2 código(s) incluído(s), 1 excluído(s)"),
        QStringLiteral("  incluídos: 31901100, 33903000"),
        QStringLiteral("  excluídos: 31901101"),
        QStringLiteral("Fonte de Recurso: 2 código(s) incluído(s), 1 excluído(s)"),
        QStringLiteral("  incluídos: 02, 07"),
        QStringLiteral("  excluídos: 03"),
        QStringLiteral("Plano de Contas do TCE: 4 código(s) incluído(s), 2 excluído(s)"),
        QStringLiteral("  incluídos: 1.0.0.0.0.00.00, 1.1.1.1.1.02.00, 2.1.1.1.1.01.00, "
                       "2.1.8.8.1.01.00"),
        QStringLiteral("  excluídos: 2012 1.0.0.0.0.00.00, 1.1.1.1.1.19.00"),
        QStringLiteral("Relacionamentos com código que não existe nas listas:"),
        QStringLiteral("  Plano de Contas: 2 (antes da importação: 1)"),
        QStringLiteral("  Fontes de Recursos: 2 (antes da importação: 1)"),
        QStringLiteral("  Receitas Orçamentárias: 1 (antes da importação: 0)"),
    };
}

} // namespace tcerj::test
