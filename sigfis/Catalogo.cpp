#include "sigfis/Catalogo.h"

#include "util/Texto.h"

#include <QHash>

namespace tcerj::sigfis {

namespace {

struct Descricao {
    const char16_t *arquivo;
    const char16_t *texto;
};

// Import-sequence descriptions of every file.
const Descricao descricoes[] = {
    {u"CARGO.TXT", u"01. Cadastro/Cargos  (Folha Pagto)"},
    {u"CONTACONT.TXT", u"02. Cadastro/Plano de Contas"},
    {u"PROGRAMAPPA.TXT", u"01. PPA/Programa"},
    {u"INDPROG.TXT", u"02. PPA/Programa/Indicadores"},
    {u"ORGAO.TXT", u"01. Orçamento/Órgão"},
    {u"UNIDORCA.TXT", u"02. Orçamento/Unidade Orçamentária"},
    {u"PROGRAMA.TXT", u"03. Orçamento/Programa"},
    {u"PROJATV.TXT", u"04. Orçamento/Projeto-Atividade"},
    {u"ESPREC.TXT", u"05. Orçamento/Itens de Receita"},
    {u"ESPDESP.TXT", u"06. Orçamento/Itens de Despesa"},
    {u"FONTE.TXT", u"07. Orçamento/Fonte Recurso"},
    {u"PREVREC.TXT", u"08. Orçamento/Previsão Receita"},
    {u"DOTACAO.TXT", u"09. Orçamento/Dotação Orçamentária"},
    {u"LICITACA.TXT", u"01. Informes/Licitações"},
    {u"CONVLICT.TXT", u"02. Informes/Licitações/Convidados"},
    {u"PUBLIC.TXT", u"03. Informes/Licitações/Publicações"},
    {u"ITEMLIC.TXT", u"04. Informes/Licitações/Itens"},
    {u"PARTLIC.TXT", u"05. Informes/Licitações/Participantes"},
    {u"CPARTLIC.TXT", u"06. Informes/Licitações/Participantes/Certidões"},
    {u"COTACAO.TXT", u"07. Informes/Licitações/Cotações"},
    {u"DISPENSA.TXT", u"08. Informes/Dispensas-Inexigibilidades"},
    {u"ALTORC.TXT", u"09. Informes/exec. orçamentária/Alteração Orçamentária"},
    {u"RECLANC.TXT", u"10. Informes/exec. orçamentária/Receita Arrecadada"},
    {u"APREVREC.TXT", u"11. Informes/exec. orçamentária/Atualizar Prev. Receita"},
    {u"MOVCONTA.TXT", u"12. Informes/Movimento Contábil"},
    {u"CONCILIA.TXT", u"13. Informes/Conciliação Bancária"},
    {u"EMPENHO.TXT", u"14. Informes/exec. orçamentária/Empenhos"},
    {u"ESTOREMP.TXT", u"15. Informes/exec. orçamentária/Empenhos/Estornos"},
    {u"LIQEMP.TXT", u"16. Informes/exec. orçamentária/Empenhos/Liquidações"},
    {u"PAGEMP.TXT", u"17. Informes/exec. orçamentária/Empenhos/Pagamentos"},
    {u"RETENCAO.TXT", u"18. Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções"},
    {u"NOTAFISCAL.TXT", u"19. Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais"},
    {u"FOLHAPGT.TXT", u"20. Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento"},
    {u"DIARIA.TXT", u"21. Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias"},
    {u"DOCDIVER.TXT", u"22. Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos"},
    {u"BILHETE.TXT", u"47. Informes Mensais/Empenho/Pagamento"},
    {u"PROCESSO.TXT", u"48. Informes Mensais/Empenho/Pagamento/Processo Pagamento"},
    {u"CONTRATO.TXT", u"23. Informes/Contratos"},
    {u"MAOOBRA.TXT", u"24. Informes/Mão de Obra"},
    {u"ADCONT.TXT", u"25. Informes/Contratos/Aditivos"},
    {u"DIVFUNDA.TXT", u"26. Informes/Inscrição Dívida Fundada"},
    {u"MOVDIVID.TXT", u"27. Informes/Movimentação Dívida Fundada"},
    {u"CONVENIO.TXT", u"28. Informes/Convênios"},
    {u"PARTCONV.TXT", u"29. Informes/Convênios/Participantes"},
    {u"ADCONV.TXT", u"30. Informes/Convênios/Aditivos"},
    {u"BOLSA.TXT", u"31. Informes/Bolsa-Estágio"},
    {u"CONCURSO.TXT", u"32. Informes/Concursos"},
    {u"AREA.TXT", u"33. Informes/Concursos/Especialidades"},
    {u"RESCONC.TXT", u"34. Informes/Concursos/Especialidades/Resultados"},
    {u"PESSOAL.TXT", u"35. Informes/Atos de Pessoal"},
    {u"BENEFPEN.TXT", u"36. Atos de Pessaol/Beneficiários Pensão"},
    {u"PROVAPO.TXT", u"37. Atos de Pessaol/Proventos Aposentadoria"},
    {u"FISCAL.TXT", u"38. Informes/Fiscais de Obra"},
    {u"OBRA.TXT", u"39. Informes/Obras"},
    {u"OBRAFIS.TXT", u"40. Informes/Obras/Fiscais"},
    {u"OBRAMED.TXT", u"41. Informes/medição de obras"},
    {u"OBRACONTRATO.TXT", u"49. Informes/Mensais/Obra Contrato"},
    {u"CONTRATAMDO.TXT", u"42. Informes/contratação de mão de obra"},
    {u"REGULARIZA.TXT", u"43. Informes/regularização de conciliação bancária"},
    {u"TERMOPARC.TXT", u"44. Informes/Termo de Parceria"},
    {u"TERMOCONT.TXT", u"99. Informes Mensais/Contratos/Termo de Cessão de Direito"},
    {u"PRORROGPARC.TXT", u"45. Informes/Prorrogação de Termo de Parceria"},
    {u"RESTOSAP.TXT", u"46. Informes/Restos a Pagar/Pagamentos/Cancelamentos"},
    {u"CERTCONT.TXT", u"99. Informes Mensais/Contratos/Certidoes"},
    {u"CERTADITIVO.TXT", u"99. Informes Mensais/Contratos/Certidões de Aditivo de Contrato"},
};

const char16_t *const escolhas[] = {
    u"AREA.TXT (FOLHA PAGTO)",
    u"ADCONT.TXT",
    u"ADCONV.TXT",
    u"ALTORC.TXT",
    u"APREVREC.TXT",
    u"BENEFPEN.TXT (FOLHA PAGTO)",
    u"BILHETE.TXT",
    u"BOLSA.TXT (FOLHA PAGTO)",
    u"CARGO.TXT (FOLHA PAGTO)",
    u"CERTADITIVO.TXT",
    u"CERTCONT.TXT",
    u"CONCILIA.TXT",
    u"CONCURSO.TXT (FOLHA PAGTO)",
    u"CONTACONT.TXT",
    u"CONTRATAMDO.TXT",
    u"CONTRATO.TXT",
    u"CONVENIO.TXT",
    u"CONVLICT.TXT",
    u"COTACAO.TXT",
    u"CPARTLIC.TXT",
    u"DIARIA.TXT",
    u"DISPENSA.TXT",
    u"DIVFUNDA.TXT",
    u"DOCDIVER.TXT",
    u"DOTACAO.TXT",
    u"EMPENHO.TXT",
    u"ESPDESP.TXT",
    u"ESPREC.TXT",
    u"ESTOREMP.TXT",
    u"FISCAL.TXT",
    u"FOLHAPGT.TXT",
    u"FONTE.TXT",
    u"ITEMLIC.TXT",
    u"INDPROG.TXT",
    u"LICITACA.TXT",
    u"LIQEMP.TXT",
    u"MAOOBRA.TXT (FOLHA PAGTO)",
    u"MOVCONTA.TXT",
    u"MOVDIVID.TXT",
    u"NOTAFISCAL.TXT",
    u"OBRACONTRATO.TXT (VETADO)",
    u"OBRAFIS.TXT (VETADO)",
    u"OBRAMED.TXT (VETADO)",
    u"OBRA.TXT (VETADO)",
    u"ORGAO.TXT",
    u"PAGEMP.TXT",
    u"PARTCONV.TXT",
    u"PARTLIC.TXT",
    u"PESSOAL.TXT (FOLHA PAGTO)",
    u"PREVREC.TXT",
    u"PROCESSO.TXT",
    u"PROGRAMAPPA.TXT",
    u"PROGRAMA.TXT",
    u"PROJATV.TXT",
    u"PRORROGPARC.TXT",
    u"PROVAPO.TXT (FOLHA PAGTO)",
    u"PUBLIC.TXT",
    u"RECLANC.TXT",
    u"REGULARIZA.TXT",
    u"RESCONC.TXT (FOLHA PAGTO)",
    u"RESTOSAP.TXT",
    u"RETENCAO.TXT",
    u"TERMOPARC.TXT",
    u"UNIDORCA.TXT",
};

const char16_t *const ordem[] = {
    u"Cargo.txt",      u"ContaCont.txt",   u"Programappa.txt",  u"IndProg.txt",
    u"Orgao.txt",      u"UnidOrca.txt",    u"Programa.txt",     u"ProjAtv.txt",
    u"EspRec.txt",     u"EspDesp.txt",     u"Fonte.txt",        u"PrevRec.txt",
    u"Dotacao.txt",    u"Licitaca.txt",    u"ConvLict.txt",     u"PubLic.txt",
    u"ItemLic.txt",    u"PartLic.txt",     u"CpartLic.txt",     u"Cotacao.txt",
    u"Dispensa.TXT",   u"AltOrc.txt",      u"RecLanc.txt",      u"APrevRec.txt",
    u"MovConta.txt",   u"Concilia.txt",    u"Empenho.txt",      u"EstorEmp.txt",
    u"LiqEmp.txt",     u"PagEmp.txt",      u"Retencao.txt",     u"NotaFiscal.txt",
    u"FolhaPgt.txt",   u"Diaria.txt",      u"DocDiver.txt",     u"Bilhete.txt",
    u"Processo.txt",   u"Contrato.txt",    u"MaoObra.txt",      u"AdCont.txt",
    u"CertCont.txt",   u"CertAditivo.txt", u"DivFunda.txt",     u"MovDivid.txt",
    u"Convenio.txt",   u"PartConv.txt",    u"AdConv.txt",       u"Bolsa.txt",
    u"Concurso.txt",   u"Area.txt",        u"ResConc.txt",      u"Pessoal.txt",
    u"BenefPen.txt",   u"ProvApo.txt",     u"Fiscal.txt",       u"Obra.txt",
    u"ObraFis.txt",    u"ObraMed.txt",     u"ObraContrato.txt", u"Contratamdo.txt",
    u"Regulariza.txt", u"Termoparc.txt",   u"TermoCont.txt",    u"Prorrogparc.txt",
    u"Restosap.txt",
};

QStringList lista(const char16_t *const *itens, std::size_t n)
{
    QStringList r;
    for (std::size_t i = 0; i < n; ++i)
        r << QString::fromUtf16(itens[i]);
    return r;
}

} // namespace

QString DESCRICAO_ARQUIVO(const QString &arquivo)
{
    static const QHash<QString, QString> tabela = [] {
        QHash<QString, QString> t;
        for (const Descricao &d : descricoes)
            t.insert(QString::fromUtf16(d.arquivo), QString::fromUtf16(d.texto));
        return t;
    }();
    return tabela.value(Maiusculas(arquivo));
}

const QStringList &EntradasEscolha()
{
    static const QStringList r = lista(escolhas, std::size(escolhas));
    return r;
}

bool EntradaBloqueada(const QString &entrada)
{
    const QString e = Maiusculas(entrada);
    return e.endsWith(QStringLiteral("(VETADO)")) || e.endsWith(QStringLiteral("(FOLHA PAGTO)"));
}

const QStringList &OrdemGeracao()
{
    static const QStringList r = lista(ordem, std::size(ordem));
    return r;
}

QString FUNDAMENTO_LEGAL(const QString &codigo)
{
    // Code 15 continues the sequence of article 24 (XV); the table of the
    // purchases module repeats the text of code 11 there.
    static const QHash<QString, QString> tabela = {
        {QStringLiteral("01"), QStringLiteral("24I")},
        {QStringLiteral("02"), QStringLiteral("24II")},
        {QStringLiteral("03"), QStringLiteral("24III")},
        {QStringLiteral("04"), QStringLiteral("24IV")},
        {QStringLiteral("05"), QStringLiteral("24V")},
        {QStringLiteral("06"), QStringLiteral("24VI")},
        {QStringLiteral("07"), QStringLiteral("24VII")},
        {QStringLiteral("08"), QStringLiteral("24VIII")},
        {QStringLiteral("09"), QStringLiteral("24IX")},
        {QStringLiteral("10"), QStringLiteral("24X")},
        {QStringLiteral("11"), QStringLiteral("24XI")},
        {QStringLiteral("12"), QStringLiteral("24XII")},
        {QStringLiteral("13"), QStringLiteral("24XIII")},
        {QStringLiteral("14"), QStringLiteral("24XIV")},
        {QStringLiteral("15"), QStringLiteral("24XV")},
        {QStringLiteral("16"), QStringLiteral("24XVI")},
        {QStringLiteral("17"), QStringLiteral("24XVII")},
        {QStringLiteral("18"), QStringLiteral("24XVIII")},
        {QStringLiteral("19"), QStringLiteral("24XIX")},
        {QStringLiteral("20"), QStringLiteral("24XX")},
        {QStringLiteral("21"), QStringLiteral("24XXI")},
        {QStringLiteral("22"), QStringLiteral("24XXII")},
        {QStringLiteral("23"), QStringLiteral("24XXIII")},
        {QStringLiteral("24"), QStringLiteral("24XXIV")},
        {QStringLiteral("28"), QStringLiteral("25")},
        {QStringLiteral("29"), QStringLiteral("25I")},
        {QStringLiteral("30"), QStringLiteral("25II")},
        {QStringLiteral("31"), QStringLiteral("25III")},
        {QStringLiteral("39"), QStringLiteral("24XXV")},
        {QStringLiteral("40"), QStringLiteral("24XXVI")},
        {QStringLiteral("41"), QStringLiteral("24XXVII")},
        {QStringLiteral("42"), QStringLiteral("141")},
    };
    return tabela.value(Maiusculas(codigo));
}

} // namespace tcerj::sigfis
