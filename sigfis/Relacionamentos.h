#pragma once

#include "datapacket/DataPacket.h"

#include <QHash>
#include <QString>

namespace tcerj::sigfis {

class ContextoArquivo;

// The relationship files a generator consults while it writes one file: the
// chart of accounts relationship, the revenue and expenditure item lists
// and the fund sources. A generator creates one for its run; each
// CARREGA_XML replaces what an earlier call loaded, so a generator loads the
// kind it needs right before the lookups over it. Lookups go through the
// packet's key indexes, never a scan per record.
class Relacionamentos {
public:
    explicit Relacionamentos(ContextoArquivo &contexto);

    // Loads "ESPDES", "ESPREC", "FONTREC" (definition-tables folder) or
    // "PLANO" (the exercise's data folder, analytic accounts only: filter
    // " TIPO = '1' "). A missing or unreadable file, or an unknown kind,
    // throws ErroGeracao: the run cannot go on without it.
    void CARREGA_XML(const QString &tipo);
    QString tipoCarregado() const { return tipo_; }
    const DataPacket &dados() const { return dados_; }

    // With "PLANO" loaded: the chart relationship row of a record. Sets the
    // four values below (all emptied first). A TCE code without digits
    // records error 3 and sets the file's status to "2".
    void BUSCA_CONTA_TCE(const QString &contaLocal, const QString &codigoTCE,
                         const QString &descricao, const QString &contaBancaria,
                         const QString &fonte);
    QString ContaContabilTCE;
    QString SequenciaTCE;
    QString ContaCorrenteTCE;
    QString DescricaoCorrenteTCE;

    // With "ESPDES" or "ESPREC" loaded: the nearest revenue or expenditure item code
    // present for the exercise, zeroing digits 8 down to 3.
    QString BUSCA_ESPECIFICACAO(const QString &codigo) const;

    // The TCE fund-source code of a local fund source (FONCODIGO.FONCODIGOTCE,
    // empty when NULL), or "0" when the source is not registered.
    QString DEVOLVE_FONTE(const QString &codigo);

private:
    bool existe(const QString &codigo) const;

    ContextoArquivo &g_;
    QString exercicio_; // ANO of the rows looked up
    DataPacket dados_;
    QString tipo_;
    // Row of the loaded file found for a TCE code and fund source (-1: none);
    // emptied whenever a file is loaded.
    QHash<QString, int> linhasConta_;
};

} // namespace tcerj::sigfis
