/*
 * Each GERA_ function passes one fixed file name, spelt exactly as written, to
 * Geracao::GeraArquivoSemDados. None of them reads the database or takes other input.
 */
#include "sigfis/files/SemDados.h"

#include "sigfis/Geracao.h"

namespace tcerj::sigfis {

// The name is all these functions supply. What is shown and written for it is decided inside
// GeraArquivoSemDados.
void GERA_CARGO(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Cargo.txt"));
}
void GERA_DOCDIVER(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("DocDiver.txt"));
}
void GERA_MAOOBRA(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("MaoObra.txt"));
}
void GERA_CERTCONT(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("CertCont.txt"));
}
void GERA_CERTADITIVO(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("CertAditivo.txt"));
}
void GERA_DIVFUNDA(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("DivFunda.txt"));
}
void GERA_MOVDIVID(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("MovDivid.txt"));
}
void GERA_BOLSA(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Bolsa.txt"));
}
void GERA_CONCURSO(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Concurso.txt"));
}
void GERA_AREA(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Area.txt"));
}
void GERA_RESCONC(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("ResConc.txt"));
}
void GERA_PESSOAL(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Pessoal.txt"));
}
void GERA_BENEFPEN(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("BenefPen.txt"));
}
void GERA_PROVAPO(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("ProvApo.txt"));
}
void GERA_CONTRATAMDO(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Contratamdo.txt"));
}
void GERA_TERMOPARC(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Termoparc.txt"));
}
void GERA_TERMOCONT(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("TermoCont.txt"));
}
void GERA_PRORROGPARC(Geracao &g)
{
    g.GeraArquivoSemDados(QStringLiteral("Prorrogparc.txt"));
}

} // namespace tcerj::sigfis
