// The keys the comparison of two copies of a month matches records by: per
// file, the fields of its layout that tell one record from the others. They
// sit with the layouts because they name their fields; a test checks that
// every name is a field of its file's layout.
#include "sigfis/Comparacao.h"

namespace tcerj::sigfis {

const std::vector<ChaveArquivo> &ChavesArquivos()
{
    // Files without a natural key (a commitment liquidated, paid or withheld
    // twice in the month gives two records with nothing else to tell them
    // apart) are left out: LIQEMP, PAGEMP, RETENCAO, NOTAFISCAL, FOLHAPGT,
    // DIARIA, BILHETE, PROCESSO, APREVREC.
    // clang-format off
    static const std::vector<ChaveArquivo> chaves{
        {"CONTACONT.TXT", {"UG", "CONTACONTABIL", "CONTACORRENTE"}},
        {"MOVCONTA.TXT", {"UG", "CONTACONTABIL", "TP_MOVCONTABIL", "CONTACORRENTE"}},
        {"PROGRAMAPPA.TXT", {"UG", "COD_PROG"}},
        {"INDPROG.TXT", {"UG", "COD_PROG", "NUM_SEQ"}},
        {"ORGAO.TXT", {"UG", "ORGAO"}},
        {"UNIDORCA.TXT", {"UG", "ORGAO", "CD_UNIDADEORCAMENTARIA"}},
        {"PROGRAMA.TXT", {"UG", "PROGRAMA"}},
        {"PROJATV.TXT", {"UG", "TIPOATIV", "PROJATIV"}},
        {"ESPREC.TXT", {"UG", "CD_ITEMRECEITAGESTOR"}},
        {"ESPDESP.TXT", {"UG", "CATEC"}},
        {"FONTE.TXT", {"UG", "FONCODIGO"}},
        {"PREVREC.TXT", {"UG", "CD_ITEMRECEITA"}},
        {"DOTACAO.TXT", {"UG", "ORGAO", "CD_UNIDADEORCAMENTARIA", "PROJATIV", "CATEC",
                         "FONCODIGO"}},
        {"LICITACA.TXT", {"UG", "NUMLIC"}},
        {"CONVLICT.TXT", {"UG", "NUMLIC", "INSMF"}},
        {"PUBLIC.TXT", {"UG", "NUMLIC", "SEQUENCIA"}},
        {"ITEMLIC.TXT", {"UG", "NUMLIC", "ITEM"}},
        {"PARTLIC.TXT", {"UG", "NUMLIC", "INSMF"}},
        {"CPARTLIC.TXT", {"UG", "NUMLIC", "INSMF", "CODCERT", "NUMCERT"}},
        {"COTACAO.TXT", {"UG", "NUMLIC", "INSMF", "ITEM"}},
        {"DISPENSA.TXT", {"UG", "NUMDISP"}},
        {"ALTORC.TXT", {"UG", "DECRETO", "TIPOALTERACAO", "CD_UNIDADEORCAMENTARIA", "PROJATIV",
                        "CATEC", "FONCODIGO"}},
        {"RECLANC.TXT", {"UG", "TIPO", "CD_ITEMRECEITA"}},
        {"CONCILIA.TXT", {"UNIDADE", "CONTA_CONTABIL", "SEQUENCIAL"}},
        {"REGULARIZA.TXT", {"UG", "CONTA_CONTABIL", "SEQUENCIAL"}},
        {"EMPENHO.TXT", {"UG", "CD_UNIDADEORCAMENTARIA", "NEMPG", "ANO"}},
        {"ESTOREMP.TXT", {"UG", "CD_UNIDADEORCAMENTARIA", "NEMPG", "ANO", "NUMEST"}},
        {"CONTRATO.TXT", {"UG", "CODIGO"}},
        {"ADCONT.TXT", {"UG", "CONTRATO", "TERMO"}},
        {"CONVENIO.TXT", {"UG", "NUMCONV"}},
        {"PARTCONV.TXT", {"UG", "NUMCONV", "INSMF"}},
        {"ADCONV.TXT", {"UG", "CONVENIO", "TERMO"}},
        {"RESTOSAP.TXT", {"UG", "ANO", "NEMPG", "UNIDADE"}},
        {"FISCAL.TXT", {"UG", "CODIGO"}},
    };
    // clang-format on
    return chaves;
}

} // namespace tcerj::sigfis
