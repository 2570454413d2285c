#include "sigfis/Arquivos.h"

#include "sigfis/Layout.h"
#include "sigfis/files/Alteracoes.h"
#include "sigfis/files/Conciliacao.h"
#include "sigfis/files/Contas.h"
#include "sigfis/files/Contratos.h"
#include "sigfis/files/Convenios.h"
#include "sigfis/files/Dispensa.h"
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
#include "util/Texto.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tcerj::sigfis {

namespace {

using C = ContextoArquivo;

const char *const folha = " (FOLHA PAGTO)";

} // namespace

std::vector<ArquivoSigfis> LinhasArquivos()
{
    // clang-format off
    return {
        {.nome = "Cargo.txt", .descricao = "01. Cadastro/Cargos  (Folha Pagto)",
         .escolha = QStringLiteral("CARGO.TXT") + folha, .posicaoEscolha = 9},
        {.nome = "ContaCont.txt", .descricao = "02. Cadastro/Plano de Contas",
         .escolha = "CONTACONT.TXT", .posicaoEscolha = 14, .layout = LayoutContaCont,
         .instrucao = SqlContaCont, .parametros = ParametrosContaCont, .passo = PassoContaCont},
        {.nome = "Programappa.txt", .descricao = "01. PPA/Programa",
         .escolha = "PROGRAMAPPA.TXT", .posicaoEscolha = 52, .layout = LayoutProgramappa,
         .instrucao = [](C &) { return SqlProgramappa(); }},
        {.nome = "IndProg.txt", .descricao = "02. PPA/Programa/Indicadores",
         .escolha = "INDPROG.TXT", .posicaoEscolha = 34, .layout = LayoutIndprog,
         .instrucao = [](C &) { return SqlIndprog(); }},
        {.nome = "Orgao.txt", .descricao = "01. Orçamento/Órgão",
         .escolha = "ORGAO.TXT", .posicaoEscolha = 45, .layout = LayoutOrgao,
         .instrucao = [](C &) { return SqlOrgao(); }, .parametros = porEmpresa},
        {.nome = "UnidOrca.txt", .descricao = "02. Orçamento/Unidade Orçamentária",
         .escolha = "UNIDORCA.TXT", .posicaoEscolha = 64, .layout = LayoutUnidorca,
         .instrucao = [](C &) { return SqlUnidorca(); }, .parametros = porEmpresa},
        {.nome = "Programa.txt", .descricao = "03. Orçamento/Programa",
         .escolha = "PROGRAMA.TXT", .posicaoEscolha = 53, .layout = LayoutPrograma,
         .instrucao = [](C &) { return SqlPrograma(); }, .parametros = porEmpresaDuasVezes},
        {.nome = "ProjAtv.txt", .descricao = "04. Orçamento/Projeto-Atividade",
         .escolha = "PROJATV.TXT", .posicaoEscolha = 54, .layout = LayoutProjatv,
         .instrucao = [](C &) { return SqlProjatv(); }, .parametros = porEmpresaDuasVezes},
        {.nome = "EspRec.txt", .descricao = "05. Orçamento/Itens de Receita",
         .escolha = "ESPREC.TXT", .posicaoEscolha = 28, .layout = LayoutEspRec,
         .instrucao = [](C &) { return SqlEspRec(); }, .parametros = porEmpresa,
         .passo = PassoEspRec},
        {.nome = "EspDesp.txt", .descricao = "06. Orçamento/Itens de Despesa",
         .escolha = "ESPDESP.TXT", .posicaoEscolha = 27, .layout = LayoutEspDesp,
         .instrucao = [](C &) { return SqlEspDesp(); }, .parametros = porEmpresa,
         .passo = PassoEspDesp},
        {.nome = "Fonte.txt", .descricao = "07. Orçamento/Fonte Recurso",
         .escolha = "FONTE.TXT", .posicaoEscolha = 32, .layout = LayoutFonte,
         .instrucao = [](C &) { return QStringLiteral("SELECT * FROM FONCODIGO"); },
         .passo = PassoFonte},
        {.nome = "PrevRec.txt", .descricao = "08. Orçamento/Previsão Receita",
         .escolha = "PREVREC.TXT", .posicaoEscolha = 50, .layout = LayoutPrevRec,
         .instrucao = [](C &) { return SqlPrevRec(); }, .parametros = porEmpresaDuasVezes,
         .passo = PassoPrevRec},
        {.nome = "Dotacao.txt", .descricao = "09. Orçamento/Dotação Orçamentária",
         .escolha = "DOTACAO.TXT", .posicaoEscolha = 25, .layout = LayoutDotacao,
         .instrucao = SqlDotacao, .parametros = ParametrosDotacao},
        {.nome = "Licitaca.txt", .descricao = "01. Informes/Licitações",
         .escolha = "LICITACA.TXT", .posicaoEscolha = 35, .layout = LayoutLicitaca,
         .instrucao = [](C &c) { return SqlLicitaca(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo, .passo = PassoLicitaca},
        {.nome = "ConvLict.txt", .descricao = "02. Informes/Licitações/Convidados",
         .escolha = "CONVLICT.TXT", .posicaoEscolha = 18, .layout = LayoutConvLict,
         .instrucao = [](C &c) { return SqlConvLict(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo, .passo = PassoConvLict},
        {.nome = "PubLic.txt", .descricao = "03. Informes/Licitações/Publicações",
         .escolha = "PUBLIC.TXT", .posicaoEscolha = 57, .layout = LayoutPublic,
         .instrucao = [](C &c) { return SqlPublic(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo, .passo = PassoPublic},
        {.nome = "ItemLic.txt", .descricao = "04. Informes/Licitações/Itens",
         .escolha = "ITEMLIC.TXT", .posicaoEscolha = 33, .layout = LayoutItemLic,
         .instrucao = [](C &c) { return SqlItemLic(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodoDuasVezes},
        {.nome = "PartLic.txt", .descricao = "05. Informes/Licitações/Participantes",
         .escolha = "PARTLIC.TXT", .posicaoEscolha = 48, .layout = LayoutPartLic,
         .instrucao = [](C &c) { return SqlPartLic(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo, .passo = PassoPartLic},
        {.nome = "CpartLic.txt", .descricao = "06. Informes/Licitações/Participantes/Certidões",
         .escolha = "CPARTLIC.TXT", .posicaoEscolha = 20, .layout = LayoutCpartLic,
         .instrucao = [](C &c) { return SqlCpartLic(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo},
        {.nome = "Cotacao.txt", .descricao = "07. Informes/Licitações/Cotações",
         .escolha = "COTACAO.TXT", .posicaoEscolha = 19, .layout = LayoutCotacao,
         .instrucao = [](C &c) { return SqlCotacao(c.valores().filtraDestino()); },
         .parametros = porDestinoPeriodo, .passo = PassoCotacao},
        {.nome = "Dispensa.TXT", .descricao = "08. Informes/Dispensas-Inexigibilidades",
         .escolha = "DISPENSA.TXT", .posicaoEscolha = 22, .layout = LayoutDispensa,
         .instrucao = [](C &c) { return SqlDispensa(c); }, .parametros = ParametrosDispensa,
         .passo = PassoDispensa},
        {.nome = "AltOrc.txt", .descricao = "09. Informes/exec. orçamentária/Alteração Orçamentária",
         .escolha = "ALTORC.TXT", .posicaoEscolha = 4, .layout = LayoutAltOrc,
         .instrucao = [](C &) { return SqlAltOrc(); }, .parametros = porPeriodo,
         .passo = PassoAltOrc},
        {.nome = "RecLanc.txt", .descricao = "10. Informes/exec. orçamentária/Receita Arrecadada",
         .escolha = "RECLANC.TXT", .posicaoEscolha = 58, .layout = LayoutRecLanc,
         .instrucao = [](C &) { return SqlRecLanc(); }, .parametros = ParametrosRecLanc,
         .passo = PassoRecLanc},
        {.nome = "APrevRec.txt",
         .descricao = "11. Informes/exec. orçamentária/Atualizar Prev. Receita",
         .escolha = "APREVREC.TXT", .posicaoEscolha = 5, .layout = LayoutAPrevRec,
         .instrucao = [](C &) { return SqlAPrevRec(); }, .parametros = porPeriodo,
         .passo = PassoAPrevRec},
        {.nome = "MovConta.txt", .descricao = "12. Informes/Movimento Contábil",
         .escolha = "MOVCONTA.TXT", .posicaoEscolha = 38, .layout = LayoutMovConta,
         .instrucao = SqlMovConta, .parametros = ParametrosMovConta, .passo = PassoMovConta},
        {.nome = "Concilia.txt", .descricao = "13. Informes/Conciliação Bancária",
         .escolha = "CONCILIA.TXT", .posicaoEscolha = 12, .layout = LayoutConcilia,
         .atualiza = ATUALIZA_CONCILIACAO, .instrucao = [](C &) { return SqlConcilia(); },
         .parametros = porPeriodo, .passo = PassoConcilia},
        {.nome = "Empenho.txt", .descricao = "14. Informes/exec. orçamentária/Empenhos",
         .escolha = "EMPENHO.TXT", .posicaoEscolha = 26, .layout = LayoutEmpenho,
         .instrucao = [](C &) { return SqlEmpenho(FiltroCredor(false)); },
         .parametros = porPeriodo, .passo = PassoEmpenho},
        {.nome = "EstorEmp.txt", .descricao = "15. Informes/exec. orçamentária/Empenhos/Estornos",
         .escolha = "ESTOREMP.TXT", .posicaoEscolha = 29, .layout = LayoutEstorEmp,
         .instrucao = [](C &) { return SqlEstorEmp(FiltroCredor(false)); },
         .parametros = porPeriodo, .passo = PassoEstorEmp},
        {.nome = "LiqEmp.txt", .descricao = "16. Informes/exec. orçamentária/Empenhos/Liquidações",
         .escolha = "LIQEMP.TXT", .posicaoEscolha = 36, .layout = LayoutLiqEmp,
         .instrucao = [](C &) { return SqlLiqEmp(FiltroCredor(false)); },
         .parametros = porPeriodo},
        {.nome = "PagEmp.txt", .descricao = "17. Informes/exec. orçamentária/Empenhos/Pagamentos",
         .escolha = "PAGEMP.TXT", .posicaoEscolha = 46, .layout = LayoutPagEmp,
         .instrucao = [](C &) { return SqlPagEmp(); }, .parametros = porPeriodo,
         .passo = PassoPagEmp},
        {.nome = "Retencao.txt",
         .descricao = "18. Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções",
         .escolha = "RETENCAO.TXT", .posicaoEscolha = 62, .layout = LayoutRetencao,
         .instrucao = [](C &) { return SqlRetencao(); }, .parametros = porPeriodo,
         .passo = PassoRetencao},
        {.nome = "NotaFiscal.txt",
         .descricao = "19. Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais",
         .escolha = "NOTAFISCAL.TXT", .posicaoEscolha = 40, .layout = LayoutNotaFiscal,
         .instrucao = [](C &) { return SqlNotaFiscal(FiltroCredorNota(false)); },
         .parametros = ParametrosNotaFiscal, .passo = PassoNotaFiscal},
        {.nome = "FolhaPgt.txt",
         .descricao = "20. Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento",
         .escolha = "FOLHAPGT.TXT", .posicaoEscolha = 31, .layout = LayoutFolhaPgt,
         .instrucao = [](C &) { return SqlFolhaPgt(FiltroCredorFolha(false)); },
         .parametros = porPeriodo},
        {.nome = "Diaria.txt",
         .descricao = "21. Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias",
         .escolha = "DIARIA.TXT", .posicaoEscolha = 21, .layout = LayoutDiaria,
         .instrucao = SqlDiariaDoCliente, .parametros = porPeriodo},
        {.nome = "DocDiver.txt",
         .descricao = "22. Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos",
         .escolha = "DOCDIVER.TXT", .posicaoEscolha = 24},
        {.nome = "Bilhete.txt", .descricao = "47. Informes Mensais/Empenho/Pagamento",
         .escolha = "BILHETE.TXT", .posicaoEscolha = 7, .layout = LayoutBilhete,
         .instrucao = [](C &) { return SqlBilhete(FiltroCredorBilhete(false)); },
         .parametros = porPeriodo},
        {.nome = "Processo.txt",
         .descricao = "48. Informes Mensais/Empenho/Pagamento/Processo Pagamento",
         .escolha = "PROCESSO.TXT", .posicaoEscolha = 51, .layout = LayoutProcesso,
         .instrucao = [](C &) { return SqlProcesso(); }, .parametros = porPeriodo},
        {.nome = "Contrato.txt", .descricao = "23. Informes/Contratos",
         .escolha = "CONTRATO.TXT", .posicaoEscolha = 16, .layout = LayoutContrato,
         .instrucao = [](C &) { return SqlContrato(); }, .parametros = porPeriodo},
        {.nome = "MaoObra.txt", .descricao = "24. Informes/Mão de Obra",
         .escolha = QStringLiteral("MAOOBRA.TXT") + folha, .posicaoEscolha = 37},
        {.nome = "AdCont.txt", .descricao = "25. Informes/Contratos/Aditivos",
         .escolha = "ADCONT.TXT", .posicaoEscolha = 2, .layout = LayoutAdCont,
         .instrucao = [](C &) { return SqlAdCont(); }, .parametros = porPeriodo},
        {.nome = "CertCont.txt", .descricao = "99. Informes Mensais/Contratos/Certidoes",
         .escolha = "CERTCONT.TXT", .posicaoEscolha = 11},
        {.nome = "CertAditivo.txt",
         .descricao = "99. Informes Mensais/Contratos/Certidões de Aditivo de Contrato",
         .escolha = "CERTADITIVO.TXT", .posicaoEscolha = 10},
        {.nome = "DivFunda.txt", .descricao = "26. Informes/Inscrição Dívida Fundada",
         .escolha = "DIVFUNDA.TXT", .posicaoEscolha = 23},
        {.nome = "MovDivid.txt", .descricao = "27. Informes/Movimentação Dívida Fundada",
         .escolha = "MOVDIVID.TXT", .posicaoEscolha = 39},
        {.nome = "Convenio.txt", .descricao = "28. Informes/Convênios",
         .escolha = "CONVENIO.TXT", .posicaoEscolha = 17, .layout = LayoutConvenio,
         .instrucao = [](C &) { return SqlConvenio(); }, .parametros = porPeriodo},
        {.nome = "PartConv.txt", .descricao = "29. Informes/Convênios/Participantes",
         .escolha = "PARTCONV.TXT", .posicaoEscolha = 47, .layout = LayoutPartConv,
         .instrucao = [](C &) { return SqlPartConv(); }, .parametros = porPeriodo},
        {.nome = "AdConv.txt", .descricao = "30. Informes/Convênios/Aditivos",
         .escolha = "ADCONV.TXT", .posicaoEscolha = 3, .layout = LayoutAdConv,
         .instrucao = [](C &) { return SqlAdConv(); }, .parametros = porPeriodo,
         .passo = PassoAdConv},
        {.nome = "Bolsa.txt", .descricao = "31. Informes/Bolsa-Estágio",
         .escolha = QStringLiteral("BOLSA.TXT") + folha, .posicaoEscolha = 8},
        {.nome = "Concurso.txt", .descricao = "32. Informes/Concursos",
         .escolha = QStringLiteral("CONCURSO.TXT") + folha, .posicaoEscolha = 13},
        {.nome = "Area.txt", .descricao = "33. Informes/Concursos/Especialidades",
         .escolha = QStringLiteral("AREA.TXT") + folha, .posicaoEscolha = 1},
        {.nome = "ResConc.txt", .descricao = "34. Informes/Concursos/Especialidades/Resultados",
         .escolha = QStringLiteral("RESCONC.TXT") + folha, .posicaoEscolha = 60},
        {.nome = "Pessoal.txt", .descricao = "35. Informes/Atos de Pessoal",
         .escolha = QStringLiteral("PESSOAL.TXT") + folha, .posicaoEscolha = 49},
        {.nome = "BenefPen.txt", .descricao = "36. Atos de Pessaol/Beneficiários Pensão",
         .escolha = QStringLiteral("BENEFPEN.TXT") + folha, .posicaoEscolha = 6},
        {.nome = "ProvApo.txt", .descricao = "37. Atos de Pessaol/Proventos Aposentadoria",
         .escolha = QStringLiteral("PROVAPO.TXT") + folha, .posicaoEscolha = 56},
        {.nome = "Fiscal.txt", .descricao = "38. Informes/Fiscais de Obra",
         .escolha = "FISCAL.TXT", .posicaoEscolha = 30, .layout = LayoutFiscal,
         .instrucao = [](C &) { return SqlFiscal(); }},
        {.nome = "Obra.txt", .descricao = "39. Informes/Obras",
         .escolha = "OBRA.TXT (VETADO)", .posicaoEscolha = 44, .pendente = true},
        {.nome = "ObraFis.txt", .descricao = "40. Informes/Obras/Fiscais",
         .escolha = "OBRAFIS.TXT (VETADO)", .posicaoEscolha = 42, .pendente = true},
        {.nome = "ObraMed.txt", .descricao = "41. Informes/medição de obras",
         .escolha = "OBRAMED.TXT (VETADO)", .posicaoEscolha = 43, .pendente = true},
        {.nome = "ObraContrato.txt", .descricao = "49. Informes/Mensais/Obra Contrato",
         .escolha = "OBRACONTRATO.TXT (VETADO)", .posicaoEscolha = 41, .pendente = true},
        {.nome = "Contratamdo.txt", .descricao = "42. Informes/contratação de mão de obra",
         .escolha = "CONTRATAMDO.TXT", .posicaoEscolha = 15},
        {.nome = "Regulariza.txt",
         .descricao = "43. Informes/regularização de conciliação bancária",
         .escolha = "REGULARIZA.TXT", .posicaoEscolha = 59, .layout = LayoutRegulariza,
         .atualiza = ATUALIZA_REGULARIZACAO, .instrucao = [](C &) { return SqlRegulariza(); },
         .parametros = porPeriodo, .passo = PassoRegulariza},
        {.nome = "Termoparc.txt", .descricao = "44. Informes/Termo de Parceria",
         .escolha = "TERMOPARC.TXT", .posicaoEscolha = 63},
        {.nome = "TermoCont.txt",
         .descricao = "99. Informes Mensais/Contratos/Termo de Cessão de Direito"},
        {.nome = "Prorrogparc.txt", .descricao = "45. Informes/Prorrogação de Termo de Parceria",
         .escolha = "PRORROGPARC.TXT", .posicaoEscolha = 55},
        // The court asks for this file from the 2009 exercise on.
        {.nome = "Restosap.txt",
         .descricao = "46. Informes/Restos a Pagar/Pagamentos/Cancelamentos",
         .escolha = "RESTOSAP.TXT", .posicaoEscolha = 61, .layout = LayoutRestosAP,
         .instrucao = [](C &) { return SqlRestos(); }, .parametros = ParametrosRestos,
         .passo = PassoRestos, .desdeExercicio = 2009},
    };
    // clang-format on
}

TabelaArquivos::TabelaArquivos(std::vector<ArquivoSigfis> linhas) : linhas_(std::move(linhas))
{
    std::map<int, QString> escolha;
    for (const ArquivoSigfis &a : linhas_) {
        ordem_ << a.nome;
        if (a.escolha.isEmpty())
            continue;
        if (a.posicaoEscolha < 1 || !escolha.emplace(a.posicaoEscolha, a.escolha).second)
            throw std::logic_error("posição de escolha repetida ou ausente: " +
                                   a.escolha.toStdString());
    }
    for (const auto &[posicao, entrada] : escolha)
        escolha_ << entrada;
}

const ArquivoSigfis *TabelaArquivos::busca(const QString &nome) const
{
    const QString chave = Maiusculas(nome);
    for (const ArquivoSigfis &a : linhas_)
        if (Maiusculas(a.nome) == chave)
            return &a;
    return nullptr;
}

QString TabelaArquivos::descricao(const QString &nome) const
{
    const ArquivoSigfis *a = busca(nome);
    return a ? a->descricao : QString();
}

std::vector<const Layout *> TabelaArquivos::layouts() const
{
    std::vector<const Layout *> r;
    for (const ArquivoSigfis &a : linhas_)
        if (a.layout)
            r.push_back(&a.layout());
    return r;
}

const TabelaArquivos &Arquivos()
{
    static const TabelaArquivos tabela(LinhasArquivos());
    return tabela;
}

std::vector<const Layout *> TodosLayouts()
{
    return Arquivos().layouts();
}

Parametros porEmpresa(const ValoresExecucao &v)
{
    return {v.empresa};
}

Parametros porEmpresaDuasVezes(const ValoresExecucao &v)
{
    return {v.empresa, v.empresa};
}

Parametros porPeriodo(const ValoresExecucao &v)
{
    return {v.empresa, v.periodo.inicio, v.periodo.fim};
}

Parametros porDestinoPeriodo(const ValoresExecucao &v)
{
    Parametros p{v.empresa};
    if (v.filtraDestino())
        p << v.destino;
    p << v.periodo.inicio << v.periodo.fim;
    return p;
}

Parametros porDestinoPeriodoDuasVezes(const ValoresExecucao &v)
{
    return porDestinoPeriodo(v) + porDestinoPeriodo(v);
}

} // namespace tcerj::sigfis
