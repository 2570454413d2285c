#pragma once

#include "util/report/Report.h"

#include <vector>

namespace tcerj::report {

// Whom a list of problems is about: the client's name, address and CGC, the
// exercise, and the list's title.
struct CabecalhoProblemas {
    QString nome;
    QString endereco;
    QString cgc;
    QString exercicio;
    QString titulo;
};

// A value of the heading of a group of problems: its label, the label's
// width in millimetres and the row field it shows.
struct ChaveProblema {
    QString rotulo;
    double larguraRotulo;
    QString campo;
};

// A list of problems on A4, as the error log and the check of the budget
// units print it: on every page the client's heading and "Página X de Y";
// rows grouped by their TIPO and then by `campoGrupo`, each group under a
// grey strip with `chaves` side by side in equal parts; each row its "Erro:"
// (field ERRO) and "Solução:" (field SOLUCAO). The caller adds the rows.
Report relacaoDeProblemas(const CabecalhoProblemas &cabecalho, const QString &campoGrupo,
                          const std::vector<ChaveProblema> &chaves);

} // namespace tcerj::report
