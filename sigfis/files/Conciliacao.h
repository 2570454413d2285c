#pragma once

#include "sigfis/ContextoArquivo.h"

#include <QDate>
#include <QString>

// The bank reconciliation files: CONCILIA (the items that keep the book
// balance of each bank account from the bank's at the end of the month) and
// REGULARIZA (items of earlier months settled in the month, each linked to
// the item it settles). Both are written from tables of the system's own,
// CONCILIACAO_RJ and REGULARIZACAO_RJ, which each file first rebuilds from
// the book entries (ORDCAI) and the bank statement
// (PROCEDURE_ORDCAIBANCO_RJ) in one transaction.
namespace tcerj::sigfis {

struct Layout;

const Layout &LayoutConcilia();
const Layout &LayoutRegulariza();

QString SqlConcilia();
QString SqlRegulariza();
PassoArquivo PassoConcilia(ContextoArquivo &c);
PassoArquivo PassoRegulariza(ContextoArquivo &c);

// The rebuilds: the reference month, or every month of the exercise while
// the table is empty. A write the database refuses rolls the whole rebuild
// back (the table stays as it was), tells the user and records the error
// for the file, which is then written from what the table holds.
void ATUALIZA_CONCILIACAO(ContextoArquivo &c);
void ATUALIZA_REGULARIZACAO(ContextoArquivo &c);

inline const QString mensagemErroConciliacao =
    QStringLiteral("Erro ao Gravar os Dados da Conciliação. Contate o Suporte!");

// A movement of a bank account as the rebuilds read it: a book entry
// (lado "1") or a bank statement entry (lado "2"). For a bank entry `data`
// is the bank's date and `segundaData` the date it was booked; for a book
// entry, the posting date and the date the bank cleared it. An invalid date
// is no date.
struct DatasMovimento {
    QString lado;
    QDate data;
    QDate segundaData;
    bool temLancamento = true; // a bank entry without NLANC is never an item
};

// Whether the movement was still open at the end of the month S..E (an
// item of CONCILIA).
bool ItemEmAberto(const DatasMovimento &m, const QDate &inicio, const QDate &fim, int exercicio);
// Whether it is an item of an earlier month settled within S..E (a line of
// REGULARIZA).
bool ItemRegularizado(const DatasMovimento &m, const QDate &inicio, const QDate &fim,
                      int exercicio);

// Item type "1".."5" of a movement (debit and credit in cents).
QString TIPO_CONCILIACAO(const QString &lado, const QString &descricao, qint64 debito,
                         qint64 credito);

} // namespace tcerj::sigfis
