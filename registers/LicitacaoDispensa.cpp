/*
 * Reads the homologated dispensa and inexigibilidade processes of CADLIC, filters them in memory
 * and stores a process's TCE article/inciso. listaProcessosDispensa builds ProcessoDispensa values
 * from a single query. passaFiltro tests each value against the window's filter fields.
 * gravaIncisoTce accepts only an item of the legal-bases list that the dispensa register also
 * uses, and updates one row inside a transaction.
 */
#include "registers/LicitacaoDispensa.h"

#include "config/Database.h"
#include "registers/DispensaInexig.h"

namespace tcerj {

QString ProcessoDispensa::mes() const
{
    // Two-digit month, so March gives "03" to compare with the filter. An invalid date gives an
    // empty month, which fails any month filter.
    return datae.isValid() ? datae.toString(QStringLiteral("MM")) : QString();
}

bool listaProcessosDispensa(const QSqlDatabase &database, std::vector<ProcessoDispensa> *lista,
                            QString *erro)
{
    // Cleared first, so a failed query leaves the list empty.
    lista->clear();
    db::Query q(database);
    // Only rows with COMP 3 and modality DIS1 or INE9 whose DATAE year is at most CADCLI's MEXER
    // are read. So MODALIDADE is always 'DISPENSA' or 'INEXIGIBILIDADE', and the rows are sorted
    // by it (column 7).
    const QString sql = QString::fromUtf8(
        "SELECT A.PROCLIC, A.NUMLIC, A.NUMPRO, A.ANO AS ANOLIC, A.DISCR, A.INCISO_TCE, CASE "
        "WHEN A.MODLIC = 'PP01' THEN 'PREGÃO PRESENCIAL' WHEN A.MODLIC = 'PE01' THEN 'PREGÃO "
        "ELETRÔNICO' WHEN A.MODLIC = 'CON4' THEN 'MAT / SERV - CONCORRENCIA' WHEN A.MODLIC = "
        "'DI01' THEN 'DISPENSA' WHEN A.MODLIC = 'DIS1' THEN 'DISPENSA' WHEN A.MODLIC = 'CCO2' "
        "THEN 'MAT / SERV - CONVITE' WHEN A.MODLIC = 'TOM3' THEN 'MAT / SERV - TOMADA' WHEN "
        "A.MODLIC = 'DI02' THEN 'OBRA DISPENSA' WHEN A.MODLIC = 'CCO5' THEN 'OBRA CONVITE' WHEN "
        "A.MODLIC = 'TOM6' THEN 'OBRA TOMADA' WHEN A.MODLIC = 'CON7' THEN 'OBRA CONCORRENCIA' "
        "WHEN A.MODLIC = 'IN01' THEN 'INEXIGIBILIDADE' WHEN A.MODLIC = 'INE9' THEN "
        "'INEXIGIBILIDADE' WHEN A.MODLIC = 'LEIL' THEN 'LEILÃO' END AS MODALIDADE, A.DATAE, "
        "A.EMPRESA, CASE WHEN A.COMP = 3 THEN 'Homologada' ELSE 'Em Andamento' END AS COMP "
        "FROM CADLIC A WHERE A.COMP = '3' AND A.MODLIC IN ('DIS1', 'INE9') AND EXTRACT(YEAR "
        "FROM A.DATAE) <= (SELECT MEXER FROM CADCLI) ORDER BY 7, A.NUMPRO, A.ANO, A.NUMLIC");
    if (!q.exec(sql)) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    while (q.next()) {
        ProcessoDispensa p;
        p.proclic = q.text(QStringLiteral("PROCLIC"));
        p.numlic = q.value(QStringLiteral("NUMLIC")).toInt();
        p.numpro = q.text(QStringLiteral("NUMPRO"));
        p.anolic = q.text(QStringLiteral("ANOLIC"));
        p.discr = q.text(QStringLiteral("DISCR"));
        p.incisoTce = q.text(QStringLiteral("INCISO_TCE"));
        p.modalidade = q.text(QStringLiteral("MODALIDADE")).trimmed();
        p.datae = q.value(QStringLiteral("DATAE")).toDate();
        p.empresa = q.value(QStringLiteral("EMPRESA")).toInt();
        p.comp = q.text(QStringLiteral("COMP")).trimmed();
        lista->push_back(p);
    }
    return true;
}

bool passaFiltro(const ProcessoDispensa &p, const FiltroProcessosDispensa &f)
{
    const QString num = f.numLicit.trimmed();
    // A blank number or a lone "/" applies no filter. Otherwise PROCLIC must start with the text
    // as typed, so "0012" matches "0012/13".
    if (!num.isEmpty() && num != QLatin1String("/") && !p.proclic.startsWith(f.numLicit))
        return false;
    if (!f.modalidade.isEmpty() && p.modalidade != f.modalidade)
        return false;
    if (!f.mes.isEmpty() && p.mes() != f.mes)
        return false;
    // Unlike the number filter, this one needs an exact match with the untrimmed text.
    if (!f.numModalidade.trimmed().isEmpty() && p.numpro != f.numModalidade)
        return false;
    return true;
}

QStringList incisosDispensa()
{
    return basesLegais();
}

bool gravaIncisoTce(const QSqlDatabase &database, int numlic, const QString &inciso, QString *erro)
{
    // An empty inciso is allowed and clears the field. Any other text must be exactly one item of
    // the list.
    if (!inciso.isEmpty() && !incisosDispensa().contains(inciso)) {
        if (erro)
            *erro = QString::fromUtf8("Artigo/Inciso inválido: escolha um item da lista.");
        return false;
    }
    db::Transaction transacao(database);
    QString motivo;
    if (!transacao.begin(&motivo)) {
        if (erro)
            *erro = motivo;
        return false;
    }
    db::Query q(database);
    // A cleared inciso is stored as a typed null string, and others are cut to 70 characters.
    const QVariant valor =
        inciso.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(inciso.left(70));
    if (!q.exec(QStringLiteral("UPDATE CADLIC SET INCISO_TCE = ? WHERE NUMLIC = ?"),
                {valor, numlic}))
        motivo = q.errorString();
    else if (q.sqlQuery().numRowsAffected() == 0)
        motivo = QString::fromUtf8("O processo %1 não existe mais.").arg(numlic);
    // A failed update, a missing row or a failed commit all roll back and report motivo.
    if (!motivo.isEmpty() || !transacao.commit(&motivo)) {
        transacao.rollback();
        if (erro)
            *erro = motivo;
        return false;
    }
    return true;
}

} // namespace tcerj
