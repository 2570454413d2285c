#pragma once

namespace tcerj::sigfis {

class Geracao;

// Files the accounting database has no data for: each shows its status row
// (when it can be chosen) and leaves no file.
void GERA_CARGO(Geracao &g);
void GERA_DOCDIVER(Geracao &g);
void GERA_MAOOBRA(Geracao &g);
void GERA_CERTCONT(Geracao &g);
void GERA_CERTADITIVO(Geracao &g);
void GERA_DIVFUNDA(Geracao &g);
void GERA_MOVDIVID(Geracao &g);
void GERA_BOLSA(Geracao &g);
void GERA_CONCURSO(Geracao &g);
void GERA_AREA(Geracao &g);
void GERA_RESCONC(Geracao &g);
void GERA_PESSOAL(Geracao &g);
void GERA_BENEFPEN(Geracao &g);
void GERA_PROVAPO(Geracao &g);
void GERA_CONTRATAMDO(Geracao &g);
void GERA_TERMOPARC(Geracao &g);
void GERA_TERMOCONT(Geracao &g);
void GERA_PRORROGPARC(Geracao &g);

} // namespace tcerj::sigfis
