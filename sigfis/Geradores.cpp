#include "sigfis/Geradores.h"

#include "sigfis/files/Alteracoes.h"
#include "sigfis/files/Contas.h"
#include "sigfis/files/Contratos.h"
#include "sigfis/files/Convenios.h"
#include "sigfis/files/Empenho.h"
#include "sigfis/files/Folha.h"
#include "sigfis/files/Itens.h"
#include "sigfis/files/Licitacao.h"
#include "sigfis/files/Orcamento.h"
#include "sigfis/files/Pagamentos.h"
#include "sigfis/files/Participantes.h"
#include "sigfis/files/Previsao.h"
#include "sigfis/files/Processo.h"
#include "sigfis/files/Restos.h"
#include "sigfis/files/SemDados.h"

namespace tcerj::sigfis {

const std::vector<Gerador> &Geradores()
{
    // The lambda runs once, when the function-local static is first reached; C++ makes that first
    // run thread-safe, so concurrent first calls still build a single vector. Every caller gets a
    // reference to it that stays valid for the rest of the program.
    static const std::vector<Gerador> todos = [] {
        std::vector<Gerador> r;
        // Names are stored as plain C strings so the array below stays a static table; the QString
        // copies are made only while the vector is built.
        struct Item {
            const char *arquivo;
            FuncaoGeradora gera;
        };
        // The position of an entry here is its position in the returned vector. A null function
        // marks a file with no generator, and the entry is kept anyway, so the table lists every
        // file name.
        static const Item itens[] = {
            {"Cargo.txt", GERA_CARGO},
            {"ContaCont.txt", GERA_CONTACONT},
            {"Programappa.txt", GERA_PROGRAMAPPA},
            {"IndProg.txt", GERA_INDPROG},
            {"Orgao.txt", GERA_ORGAO},
            {"UnidOrca.txt", GERA_UNIDORCA},
            {"Programa.txt", GERA_PROGRAMA},
            {"ProjAtv.txt", GERA_PROJATV},
            {"EspRec.txt", GERA_ESPREC},
            {"EspDesp.txt", GERA_ESPDESP},
            {"Fonte.txt", GERA_FONTE},
            {"PrevRec.txt", GERA_PREVREC},
            {"Dotacao.txt", GERA_DOTACAO},
            {"Licitaca.txt", GERA_LICITACA},
            {"ConvLict.txt", GERA_CONVLICT},
            {"PubLic.txt", GERA_PUBLIC},
            {"ItemLic.txt", GERA_ITEMLIC},
            {"PartLic.txt", GERA_PARTLIC},
            {"CpartLic.txt", GERA_CPARTLIC},
            {"Cotacao.txt", GERA_COTACAO},
            {"Dispensa.TXT", nullptr},
            {"AltOrc.txt", GERA_ALTORC},
            {"RecLanc.txt", GERA_RECLANC},
            {"APrevRec.txt", GERA_APREVREC},
            {"MovConta.txt", GERA_MOVCONTA},
            {"Concilia.txt", nullptr},
            {"Empenho.txt", GERA_EMPENHO},
            {"EstorEmp.txt", GERA_ESTOREMP},
            {"LiqEmp.txt", GERA_LIQEMP},
            {"PagEmp.txt", GERA_PAGEMP},
            {"Retencao.txt", GERA_RETENCAO},
            {"NotaFiscal.txt", GERA_NOTAFISCAL},
            {"FolhaPgt.txt", GERA_FOLHAPGT},
            {"Diaria.txt", GERA_DIARIA},
            {"DocDiver.txt", GERA_DOCDIVER},
            {"Bilhete.txt", GERA_BILHETE},
            {"Processo.txt", GERA_PROCESSO},
            {"Contrato.txt", GERA_CONTRATO},
            {"MaoObra.txt", GERA_MAOOBRA},
            {"AdCont.txt", GERA_ADCONT},
            {"CertCont.txt", GERA_CERTCONT},
            {"CertAditivo.txt", GERA_CERTADITIVO},
            {"DivFunda.txt", GERA_DIVFUNDA},
            {"MovDivid.txt", GERA_MOVDIVID},
            {"Convenio.txt", GERA_CONVENIO},
            {"PartConv.txt", GERA_PARTCONV},
            {"AdConv.txt", GERA_ADCONV},
            {"Bolsa.txt", GERA_BOLSA},
            {"Concurso.txt", GERA_CONCURSO},
            {"Area.txt", GERA_AREA},
            {"ResConc.txt", GERA_RESCONC},
            {"Pessoal.txt", GERA_PESSOAL},
            {"BenefPen.txt", GERA_BENEFPEN},
            {"ProvApo.txt", GERA_PROVAPO},
            {"Fiscal.txt", GERA_FISCAL},
            {"Obra.txt", nullptr},
            {"ObraFis.txt", nullptr},
            {"ObraMed.txt", nullptr},
            {"ObraContrato.txt", nullptr},
            {"Contratamdo.txt", GERA_CONTRATAMDO},
            {"Regulariza.txt", nullptr},
            {"Termoparc.txt", GERA_TERMOPARC},
            {"TermoCont.txt", GERA_TERMOCONT},
            {"Prorrogparc.txt", GERA_PRORROGPARC},
            {"Restosap.txt", GERA_RESTOSAP},
        };
        // Each name is read as Latin-1; all of them are ASCII, so each name keeps its spelling and
        // case exactly, "Dispensa.TXT" included.
        for (const Item &i : itens)
            r.push_back({QString::fromLatin1(i.arquivo), i.gera});
        return r;
    }();
    return todos;
}

// Builds a new vector on each call from the addresses of the objects the Layout functions return;
// the vector owns none of them. Its order differs from the generators' order, and some generators,
// Cargo for one, have no layout in it.
std::vector<const Layout *> TodosLayouts()
{
    return {&LayoutOrgao(),       &LayoutUnidorca(), &LayoutPrograma(),  &LayoutProjatv(),
            &LayoutProgramappa(), &LayoutIndprog(),  &LayoutContaCont(), &LayoutMovConta(),
            &LayoutEmpenho(),     &LayoutEstorEmp(), &LayoutEspRec(),    &LayoutEspDesp(),
            &LayoutFonte(),       &LayoutLicitaca(), &LayoutPublic(),    &LayoutItemLic(),
            &LayoutCotacao(),     &LayoutLiqEmp(),   &LayoutPagEmp(),    &LayoutRetencao(),
            &LayoutNotaFiscal(),  &LayoutFolhaPgt(), &LayoutDiaria(),    &LayoutBilhete(),
            &LayoutPrevRec(),     &LayoutDotacao(),  &LayoutAPrevRec(),  &LayoutContrato(),
            &LayoutAdCont(),      &LayoutConvLict(), &LayoutPartLic(),   &LayoutCpartLic(),
            &LayoutConvenio(),    &LayoutPartConv(), &LayoutAdConv(),    &LayoutAltOrc(),
            &LayoutRecLanc(),     &LayoutRestosAP(), &LayoutProcesso(),  &LayoutFiscal()};
}

} // namespace tcerj::sigfis
