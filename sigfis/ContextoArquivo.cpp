/*
 * Forwards each request of a generator to the cycle of its run, adding only the file's name where
 * the error log needs it. Both constructors end up holding a reference to the same cycle (the
 * Geracao one reaches it through geracao.ciclo_), so that cycle must outlive the context.
 */
#include "sigfis/ContextoArquivo.h"

#include "sigfis/CicloArquivo.h"
#include "sigfis/Geracao.h"
#include "sigfis/LogGeracao.h"

namespace tcerj::sigfis {

ContextoArquivo::ContextoArquivo(Geracao &geracao, QString arquivo)
    : ContextoArquivo(geracao.ciclo_, std::move(arquivo))
{}

ContextoArquivo::ContextoArquivo(CicloArquivo &ciclo, QString arquivo)
    : c_(ciclo), arquivo_(std::move(arquivo))
{}

const ValoresExecucao &ContextoArquivo::valores() const
{
    return c_.valores();
}

const PastasGeracao &ContextoArquivo::pastas() const
{
    return c_.pastas();
}

db::Query ContextoArquivo::consulta(const QString &sql, const Parametros &parametros)
{
    return c_.consulta(sql, parametros);
}

std::optional<QString> ContextoArquivo::buscaMemorizada(const QString &sql, const QVariant &valor)
{
    return c_.buscaMemorizada(sql, valor);
}

void ContextoArquivo::erro(int seq, const QString &id, const QString &erro, const QString &solucao)
{
    erroSemStatus(seq, id, erro, solucao);
    // The row is logged first, through erroSemStatus, and only then is the file marked with
    // errors; the two methods differ only in this mark.
    c_.marcaStatus(StatusComErros);
}

void ContextoArquivo::erroSemStatus(int seq, const QString &id, const QString &erro,
                                    const QString &solucao)
{
    c_.log_.registraErro(arquivo_, seq, id, erro, solucao);
}

QSqlDatabase ContextoArquivo::banco() const
{
    return c_.banco();
}

bool ContextoArquivo::somenteLeitura() const
{
    return c_.somenteLeitura();
}

void ContextoArquivo::aviso(MessageSink::Kind tipo, const QString &texto, const QString &titulo)
{
    c_.avisa(tipo, texto, titulo);
}

} // namespace tcerj::sigfis
