#pragma once

#include "config/ArquivosInstalacao.h"
#include "datapacket/DataPacket.h"

#include <QList>
#include <QString>

// The local relationship files: their names, their fields, the seeding of the
// exercise's chart at start-up and the signature check of the annexes. The
// names are in config/ArquivosInstalacao.h.
namespace tcerj {

// Fields of each file, for creating it empty or checking what was loaded.
QList<FieldDef> camposPlanoContas();   // PLANO_CONTAS_RJ.XML and its template
QList<FieldDef> camposEspecificacao(); // ESP_RECEITA_RJ_2013.XML, ESP_DESPESA_RJ_2013.XML
QList<FieldDef> camposFonteRecurso();  // FONTE_RECURSO_RJ_2013.XML
QList<FieldDef> camposConfigPlano();   // CONFIG_PLANO_CONTAS_RJ_2013.XML
QList<FieldDef> camposPlanoPadrao();   // PLANO_PADRAO_RJ.XML and the relationship export file
QList<FieldDef> camposAssinatura();    // ASSINATURA_RELATORIO.XML
QList<FieldDef> camposLogErros();      // LOG_ERROS.XML (CORRIGIR is computed, not stored)

// The CORRIGIR column of the error log: the first 250 characters of SOLUCAO.
QString CorrigirLogErros(const QString &solucao);

// Path of `nome` in `pasta`. Where file names are case sensitive, an existing
// file whose name differs only in case (the installer's "Plano_Contas...")
// is found too; otherwise the path with `nome` as given.
QString ArquivoNaPasta(const QString &pasta, const QString &nome);

// Creates the file with the fields and no rows. False with `erro` on failure.
bool CriaArquivoVazio(const QString &arquivo, const QList<FieldDef> &campos, QString *erro);

// Where CARREGA_XML loads each kind from: the file, its folder code and the
// filter applied after loading. False for an unknown kind.
struct OrigemXML {
    QString arquivo;
    QString pasta; // "TD" or "D"
    QString filtro;
};
bool OrigemCarregaXML(const QString &tipo, OrigemXML *origem);

// Start-up seeding of the exercise's chart: when <pastaD>/PLANO_CONTAS_RJ.XML
// is missing it becomes a copy of <pastaTD>/PLANO_CONTAS_RJ_2013.XML. The
// template is checked to be a readable datapacket first and the copy is
// written atomically, so a failure leaves no file behind.
struct ResultadoSemeadura {
    bool ok = false;
    bool criado = false; // the file did not exist and was created
    QString erro;
};
ResultadoSemeadura SemeiaPlanoContas(const QString &pastaD, const QString &pastaTD);

// The entity number as the signature file keeps it: the digits of `codEmp`,
// zero-padded on the left to four and cut to their last four, written
// without leading zeros («0012» -> "12", "" -> "0").
QString NumeroEntidade(const QString &codEmp);

// Before an annex prints: opens the signature file `arquivo` into
// `assinaturas` (creating it empty when missing) and filters it to the
// entity's row, a filter that stays for the report. When the entity has no
// row, asks (through tcerj::messages()) whether to define the signatures now.
//   imprimir = true: print as it is (row found, or the user answered No);
//   imprimir = false: the caller opens the signature window.
// ok = false (with erro) when the file cannot be read or created; the file
// is then left untouched.
struct ResultadoAssinatura {
    bool ok = false;
    bool imprimir = false;
    QString erro;
};
ResultadoAssinatura VerificaAssinatura(DataPacket &assinaturas, const QString &arquivo,
                                       const QString &codEmp);

} // namespace tcerj
