#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The purchases module's dispensations and inexigibilities (CADLIC,
// modalities "DIS1" and "INE9", homologated, up to the open exercise) and
// the legal basis chosen for each (CADLIC.INCISO_TCE), which the DISPENSA
// file converts when no commitment of the process carries one.
namespace tcerj {

struct ProcessoDispensa {
    int numlic = 0;
    QString proclic;
    QString numpro;
    QString anolic;
    QString discr;
    QString incisoTce;
    QString modalidade; // "DISPENSA", "INEXIGIBILIDADE"
    QString comp;       // "Homologada"
    QDate datae;
    int empresa = 0;

    // Month of the edital date, "01".."12"; empty without a date.
    QString mes() const;
};

// The processes listed, by modality, process number and year.
bool listaProcessosDispensa(const QSqlDatabase &database, std::vector<ProcessoDispensa> *lista,
                            QString *erro = nullptr);

// The search bar of the window: each criterion not empty narrows the list.
struct FiltroProcessosDispensa {
    QString numLicit;      // "Num.Licit." as typed (mask "999999/99"): process starts with it
    QString modalidade;    // "DISPENSA", "INEXIGIBILIDADE" or empty
    QString mes;           // "01".."12" or empty
    QString numModalidade; // "Num.Modalidade": the process number (NUMPRO)
};
bool passaFiltro(const ProcessoDispensa &p, const FiltroProcessosDispensa &f);

// The choices of "Artigo/Inciso": the register's legal-basis list.
QStringList incisosDispensa();

// Stores the chosen legal basis of a process (cut to 70 characters; an
// empty text clears it) in one transaction. A text that is not an item of
// the list is refused with a message and nothing is written.
bool gravaIncisoTce(const QSqlDatabase &database, int numlic, const QString &inciso,
                    QString *erro = nullptr);

} // namespace tcerj
