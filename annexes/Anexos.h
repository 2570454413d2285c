#pragma once

#include "config/Cadastros.h"
#include "datapacket/DataPacket.h"
#include "util/Periodo.h"
#include "util/report/Report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The annexes of the court's deliberation: the values the annex menu works
// out for every model (period, entity, place-and-date line, signature
// regions), the entity header of the reports and the model documents copied
// into the data folder and opened for editing.
namespace tcerj::anexos {

inline const QString tituloMenuAnexos = QStringLiteral("Anexos - Deliberação TCE-RJ Nº 200/96");

// Values the annex menu keeps and every annex reads, worked out on each
// click on a model: the month of the exercise, the entity (one, or all of
// them consolidated) and the place-and-date line; the texts the pages print
// come from them.
struct ValoresAnexo {
    Periodo periodo;
    EscolhaEntidade entidade = EscolhaEntidade::consolidado();
    QString localEData; // "SANTA AURORA DA SERRA/RJ, 31 de março de 2013."
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;

    int exercicio() const { return periodo.exercicio(); }
    int mes() const { return periodo.mes(); }
    QDate inicioMes() const { return periodo.inicio; }
    QDate fimMes() const { return periodo.fim; }
    // One entity's figures (its code in the statements), or every entity's.
    bool umaEntidade() const { return entidade.umaSo(); }
    // "2013", "03" and "31/03/2013" as the pages print them.
    QString textoExercicio() const { return QString::number(exercicio()); }
    QString textoMes() const { return QStringLiteral("%1").arg(mes(), 2, 10, QLatin1Char('0')); }
    QString fimMesBarra() const { return fimMes().toString(QStringLiteral("dd/MM/yyyy")); }
};

// The values of month `mes` (1..12) of `exercicio` for `entidade`; the last
// day of the month comes from the month and the exercise (29 in February of
// a leap year). An exercise or month out of range leaves the period invalid.
// The signature regions stay false.
ValoresAnexo CalculaValores(int exercicio, int mes, const EscolhaEntidade &entidade,
                            const Cliente &cliente);
// The entity of a code of the menu's list or of `--entidade`: 0 is the
// consolidated figures of every entity.
EscolhaEntidade entidadeDoCodigo(int codigo);
// The place-and-date line of a day: "SANTA AURORA DA SERRA/RJ, 31 de março
// de 2013."
QString LinhaLocalEData(const Cliente &cliente, const QDate &data);

// The items of the menu's lists.
QStringList itensMes(); // "01 - Janeiro" .. "12 - Dezembro"
// "00 - CONSOLIDADO", then "01 - <nome>" per row of TABEMPRESA in key order.
QStringList itensEntidade(const QSqlDatabase &db, QString *erro = nullptr);
// CODEMP of an item of the entity list: the number before " - " ("12 - X" -> 12).
int codEmpDoItem(const QString &item);

// Retorna_Entidade: name, address, city and CNPJ of an entity for the report
// headers. With MNOME "T" the entity's own name, address and CNPJ; otherwise
// the client's name and address and no CNPJ. The city is always the
// client's. `campo`: "NOME", "ENDERECO", "CIDADE" or "CNPJ" (else empty).
struct CabecalhoEntidade {
    QString nome;
    QString endereco;
    QString cidade;
    QString cnpj;
};
CabecalhoEntidade DadosEntidade(const QSqlDatabase &db, int entidade, const Cliente &cliente);
QString Retorna_Entidade(const QString &campo, const CabecalhoEntidade &entidade);

// The picture of "select * from logo" (empty when there is none).
QByteArray LeLogo(const QSqlDatabase &db);

// --- signatures ------------------------------------------------------------------

// The three blocks of the entity's signature record, already filtered on the
// entity (the data module's assinaturas after VerificaAssinatura), shown
// as the flags say and with the captions the layout gives.
struct Assinaturas {
    report::Signature esquerda, centro, direita;
};
// The signature file `arquivo` filtered on the entity, read only: a missing
// file gives no signatures (nothing is created). False with *erro when the
// file cannot be read.
bool LeAssinaturasEntidade(const QString &arquivo, int entidade, DataPacket *assinaturas,
                           QString *erro = nullptr);
// Copies FAZ_ESQUERDA, FAZ_CENTRO and FAZ_DIREITA of the first row of the
// filtered signatures into the regions (all false without a row).
void CopiaRegioes(const DataPacket &assinaturas, ValoresAnexo &valores);
Assinaturas LeAssinaturas(const DataPacket &assinaturas, const ValoresAnexo &valores,
                          const QString &legendaEsquerda = QStringLiteral("Elaborado por"),
                          const QString &legendaCentro = QStringLiteral("Conferido por"),
                          const QString &legendaDireita = QStringLiteral("Visto por"));

// --- model documents ---------------------------------------------------------------

// How a document is opened once copied; the program uses the platform's
// default application, tests record the call. False when it could not be
// opened, with *motivo saying why when known.
using AbreDocumento = std::function<bool(const QString &arquivo, QString *motivo)>;

// Why a model document was not opened: the message for the user, told as an
// information or (by default) a warning, and its title.
struct FalhaDocumento {
    bool informacao = false;
    QString texto;
    QString titulo = QStringLiteral("Atenção");
};

// The master <pastaTD>rj/<arquivo> is copied into <pastaD>rj/ unless a copy
// of that name is already there (a copy the user may have edited is never
// overwritten), then the copy is opened. A missing master gives "Arquivo Não
// encontrado, Efetue uma Atualização do Módulo: \"KELM - Auxiliares
// (Tabdef)\"!"; a copy that cannot be made is told too, and one that cannot
// be opened with the reason ("Não foi possível abrir \"...\": nenhum
// programa instalado abre este tipo de arquivo."). Nothing when the document
// was opened.
std::optional<FalhaDocumento> abreDocumentoModelo(const QString &arquivo, const QString &pastaTD,
                                                  const QString &pastaD, const AbreDocumento &abre);

} // namespace tcerj::anexos
