/*
 * Turns the command-line options of `sigfis anexo` (option name to value) into each model's input
 * and runs that model's report. A caller finds a catalogue entry with modeloAnexo or indiceModelo,
 * then calls its `gera` with the shared context and the options. Each geraX reads only its own
 * options and fills the model's input struct, starting from the window's defaults or the context's
 * month and exercise. It returns ResultadoAnexo::falha with a message at the first option it
 * cannot read, and otherwise returns the model's report. The catalogue is built once on first use
 * and is then only read, so its entries and their addresses last for the whole run.
 */
#include "annexes/Modelos.h"

#include "config/Configuration.h"
#include "config/Database.h"

#include <algorithm>

namespace tcerj::anexos {

namespace {

// "nao-processados" only has to be present to switch processados off. "exercicio" both turns the
// year filter on and supplies the year. With no options the result is processed items, no filter,
// and the context's exercise text as the year. With {"exercicio": "2013"} the result is processed
// items, filter on, and ano "2013". Checking the year is left to Modelo5.
ResultadoAnexo geraModelo5(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo5 e;
    e.processados = !opcoes.contains(QStringLiteral("nao-processados"));
    e.filtraExercicio = opcoes.contains(QStringLiteral("exercicio"));
    e.ano = e.filtraExercicio ? opcoes.value(QStringLiteral("exercicio"))
                              : contexto.valores.textoExercicio();
    return Modelo5(contexto, e);
}

// Builds the reconciliation input: the entity, the chosen account, the "todas" flag and the date,
// which is the month's last day unless "data" gives another.
ResultadoAnexo geraModelo6(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo6 e;
    e.entidade = contexto.valores.entidade.codigo();
    e.todas = opcoes.contains(QStringLiteral("todas"));
    // A missing "conta" gives an empty string here, so the lookup below finds nothing and the
    // menu's entity stays.
    e.conta = opcoes.value(QStringLiteral("conta")).trimmed();
    // As the account lookup does: the report is the account's entity's.
    if (const std::optional<int> daConta = EntidadeDaConta(contexto.db, e.conta))
        e.entidade = *daConta;
    e.data = contexto.valores.fimMes();
    if (opcoes.contains(QStringLiteral("data"))) {
        const QString texto = opcoes.value(QStringLiteral("data")).trimmed();
        // Only dd/MM/yyyy is accepted, so "31/03/2013" gives 31 March 2013. A value that is empty
        // after trimming gives an invalid date and so the failure below.
        e.data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!e.data.isValid())
            return ResultadoAnexo::falha(
                QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg(texto));
    }
    return Modelo6(contexto, e);
}

// Reproduces the window's flow: the figures are proposed from the stock, the typed options
// override them, and then the record is closed and printed. A warning is attached when the edited
// lines no longer reach the stock value.
ResultadoAnexo geraModelo21(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    // Trimming and lower-casing make " Ambos " valid. A missing option reads as empty and falls
    // into the semTipoModelo21 failure.
    const QString nomeTipo = opcoes.value(QStringLiteral("tipo")).trimmed().toLower();
    TipoModelo21 tipo;
    if (nomeTipo == QLatin1String("consumo"))
        tipo = TipoModelo21::Consumo;
    else if (nomeTipo == QLatin1String("permanente"))
        tipo = TipoModelo21::Permanente;
    else if (nomeTipo == QLatin1String("ambos"))
        tipo = TipoModelo21::Ambos;
    else
        return ResultadoAnexo::falha(semTipoModelo21);
    QString erro;
    // When the stock cannot be read, the message PropoeModelo21 writes into `erro` becomes the
    // failure.
    std::optional<RegistroModelo21> registro = PropoeModelo21(contexto, tipo, &erro);
    if (!registro)
        return ResultadoAnexo::falha(erro);
    // The figures the window lets the user change, each taken as proposed
    // unless given.
    const std::pair<const char *, qint64 RegistroModelo21::*> editaveis[] = {
        {"saldo-anterior", &RegistroModelo21::saldoAnterior},
        {"compras", &RegistroModelo21::compras},
        {"doacoes", &RegistroModelo21::doacoes},
        {"transferencias", &RegistroModelo21::transferencias},
        {"devolucoes", &RegistroModelo21::devolucoes},
        {"requisicoes", &RegistroModelo21::requisicaoUso},
        {"baixas", &RegistroModelo21::baixas},
    };
    for (const auto &[nome, membro] : editaveis) {
        const QString opcao = QLatin1String(nome);
        if (!opcoes.contains(opcao))
            continue;
        // LeValor writes the cents straight into the chosen member, so "--compras 1.234,56" sets
        // compras to 123456. The first value it rejects stops the whole report.
        if (!LeValor(opcoes.value(opcao), &((*registro).*membro)))
            return ResultadoAnexo::falha(
                QStringLiteral("Valor inválido em --%1: \"%2\".").arg(opcao, opcoes.value(opcao)));
    }
    // Must come after the overrides so that the sums and the declaration are computed from the
    // edited amounts, not from the proposed ones.
    FechaModelo21(*registro, contexto.valores, tipo);
    ResultadoAnexo resultado = Modelo21(contexto, tipo, *registro);
    // The difference is only a warning: the report is still returned, carrying the text in its
    // avisos.
    if (const QString aviso = AvisoModelo21(*registro); !aviso.isEmpty())
        resultado.avisos << aviso;
    return resultado;
}

// Reads a flag by presence alone; its value is never looked at.
bool flag(const QMap<QString, QString> &opcoes, const char *nome)
{
    return opcoes.contains(QLatin1String(nome));
}

ResultadoAnexo geraModelo11(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo11 e;
    e.exercicioAtual = flag(opcoes, "exercicio-atual");
    // Opening a new page per organ is the default, so the option only turns it off.
    e.novaPaginaOrgao = !flag(opcoes, "sem-nova-pagina");
    e.separaMoveis = flag(opcoes, "separa-moveis");
    e.separaColunas = flag(opcoes, "colunas");
    e.depreciacao = flag(opcoes, "depreciacao");
    if (opcoes.contains(QStringLiteral("ordem"))) {
        bool ok = false;
        // The user counts from 1 and the input counts from 0, so "--ordem 1" selects the first
        // item of ordensModelo11().
        e.ordem = opcoes.value(QStringLiteral("ordem")).toInt(&ok) - 1;
        // This rejects text that is not a number, 0 or below, and anything past the last order.
        // The message repeats the typed text and gives the number of orders.
        if (!ok || e.ordem < 0 || e.ordem >= ordensModelo11().size())
            return ResultadoAnexo::falha(QStringLiteral("Ordem inválida: \"%1\" (de 1 a %2).")
                                             .arg(opcoes.value(QStringLiteral("ordem")))
                                             .arg(ordensModelo11().size()));
    }
    return Modelo11(contexto, e);
}

ResultadoAnexo geraModelo12(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo12 e;
    e.sintetico = flag(opcoes, "sintetico");
    e.novaPaginaUnidade = !flag(opcoes, "sem-nova-pagina");
    e.depreciacao = flag(opcoes, "depreciacao");
    return Modelo12(contexto, e);
}

// Newlines in the option become the memo's lines. Without the option, the file kept by the window
// is read from folder "D"; when that file is missing there are no lines.
ResultadoAnexo geraModelo17(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    // The justification given, else the one kept by the window.
    const QStringList linhas =
        opcoes.contains(QStringLiteral("justificativa"))
            ? opcoes.value(QStringLiteral("justificativa")).split(QLatin1Char('\n'))
            : LeJustificativaModelo17(Caminho(QStringLiteral("D")) + arquivoModelo17);
    return Modelo17(contexto, linhas);
}

// A date option "dd/mm/aaaa"; `padrao` when not given. False (with the
// message) for a date that does not parse.
bool dataOpcao(const QMap<QString, QString> &opcoes, const char *nome, const QDate &padrao,
               QDate *data, QString *mensagem)
{
    // The default is used only when the option is absent. An option that is present but empty
    // fails to parse rather than falling back to the default.
    const QString opcao = QLatin1String(nome);
    if (!opcoes.contains(opcao)) {
        *data = padrao;
        return true;
    }
    const QString texto = opcoes.value(opcao).trimmed();
    *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    // `mensagem` is written only on failure, so callers can chain several checks into one message
    // variable.
    if (data->isValid())
        return true;
    *mensagem = QStringLiteral("Data inválida em --%1: \"%2\" (use dd/mm/aaaa).").arg(opcao, texto);
    return false;
}

// "--tipo orcamentaria|extra|ambas": the two check boxes of the payments.
bool tipoOpcao(const QMap<QString, QString> &opcoes, bool *orcamentaria, bool *extra,
               QString *mensagem)
{
    // An absent "--tipo" counts as "orcamentaria". "ambas" sets both flags, and "Extra " sets only
    // extra after trimming and lower-casing. Any other word leaves both flags false and fails.
    const QString tipo =
        opcoes.value(QStringLiteral("tipo"), QStringLiteral("orcamentaria")).trimmed().toLower();
    *orcamentaria = tipo == QLatin1String("orcamentaria") || tipo == QLatin1String("ambas");
    *extra = tipo == QLatin1String("extra") || tipo == QLatin1String("ambas");
    if (*orcamentaria || *extra)
        return true;
    *mensagem = QStringLiteral("Tipo inválido: \"%1\" (orcamentaria, extra ou ambas).").arg(tipo);
    return false;
}

ResultadoAnexo geraAnexoIX(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaAnexoIX e;
    QString mensagem;
    // The `||` chain stops at the first check that fails, so only that check's message is returned
    // and the later options are not read. The period defaults to the context's month.
    if (!dataOpcao(opcoes, "inicio", contexto.valores.inicioMes(), &e.inicio, &mensagem) ||
        !dataOpcao(opcoes, "fim", contexto.valores.fimMes(), &e.fim, &mensagem) ||
        !tipoOpcao(opcoes, &e.orcamentaria, &e.extraOrcamentaria, &mensagem))
        return ResultadoAnexo::falha(mensagem);
    // Options not given read as empty strings, which the input treats as "any group", "any code"
    // and "every account".
    e.vinGrupo = opcoes.value(QStringLiteral("vinculo-grupo"));
    e.vinCodigo = opcoes.value(QStringLiteral("vinculo-codigo"));
    e.conta = opcoes.value(QStringLiteral("conta"));
    return AnexoIX(contexto, e);
}

ResultadoAnexo geraEducacao(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaPagamentosEducacao e;
    QString mensagem;
    if (!dataOpcao(opcoes, "inicio", contexto.valores.inicioMes(), &e.inicio, &mensagem) ||
        !dataOpcao(opcoes, "fim", contexto.valores.fimMes(), &e.fim, &mensagem) ||
        !tipoOpcao(opcoes, &e.orcamentaria, &e.extraOrcamentaria, &mensagem))
        return ResultadoAnexo::falha(mensagem);
    // Presence alone restricts the list to FUNDEB.
    e.somenteFundeb = opcoes.contains(QStringLiteral("fundeb"));
    return PagamentosEducacao(contexto, e);
}

ResultadoAnexo geraQuadroA(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaQuadroA e;
    QString mensagem;
    // Both defaults are null dates, so a date that is not given stays invalid. PeriodoQuadroA then
    // uses the month instead of a typed period.
    if (!dataOpcao(opcoes, "inicio", QDate(), &e.inicio, &mensagem) ||
        !dataOpcao(opcoes, "fim", QDate(), &e.fim, &mensagem))
        return ResultadoAnexo::falha(mensagem);
    // The reference month always comes from the context, so QuadroA can fall back to it when the
    // dates are not both given.
    e.mes = contexto.valores.mes();
    return QuadroA(contexto, e);
}

} // namespace

// The function-local static is built on the first call and returned by reference afterwards. Its
// order is the menu's list order, so an index here is the row there. Entries with `documento` and
// no `gera` are word-processor documents that this system does not print. Designated initializers
// must follow the member order of ModeloAnexo.
const std::vector<ModeloAnexo> &tabelaModelos()
{
    static const std::vector<ModeloAnexo> modelos = {
        {.modelo = QStringLiteral("MODELO 1"),
         .descricao = QStringLiteral("Relação dos Responsáveis - *doc"),
         .codigo = QStringLiteral("1"),
         .documento = QStringLiteral("Modelo.01.doc")},
        {.modelo = QStringLiteral("MODELO 2"),
         .descricao = QStringLiteral("Demonstrativos dos Adiantamentos Concedidos"),
         .codigo = QStringLiteral("2"),
         .opcoes = {},
         .arquivo = QStringLiteral("modelo-02.pdf"),
         .gera = [](const ContextoAnexo &c, const QMap<QString, QString> &) { return Modelo2(c); }},
        {.modelo = QStringLiteral("MODELO 5"),
         .descricao = QStringLiteral("Relação de Restos a Pagar"),
         .codigo = QStringLiteral("5"),
         .opcoes = {{QStringLiteral("nao-processados"), QString(),
                     QStringLiteral("lista os não processados (padrão: os processados)")},
                    {QStringLiteral("exercicio"), QStringLiteral("AAAA"),
                     QStringLiteral("só os empenhos deste exercício")}},
         .arquivo = QStringLiteral("modelo-05.pdf"),
         .gera = geraModelo5},
        {.modelo = QStringLiteral("MODELO 6"),
         .descricao = QStringLiteral("Conciliação Bancária"),
         .codigo = QStringLiteral("6"),
         .opcoes = {{QStringLiteral("conta"), QStringLiteral("CONTA"),
                     QStringLiteral("a conta bancária (a entidade passa a ser a da conta)")},
                    {QStringLiteral("todas"), QString(),
                     QStringLiteral("todas as contas da entidade")},
                    {QStringLiteral("data"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("conciliação até a data (padrão: o último dia do mês)")}},
         .arquivo = QStringLiteral("modelo-06.pdf"),
         .gera = geraModelo6,
         .entidadeDoRelatorio =
             [](const QSqlDatabase &db, const QMap<QString, QString> &o) {
                 // Uses the same account lookup as geraModelo6, so the entity named for the report
                 // matches the one the report itself uses. A missing or unknown account gives
                 // nothing, which means the menu's entity.
                 return EntidadeDaConta(db, o.value(QStringLiteral("conta")));
             }},
        {.modelo = QStringLiteral("MODELO 7"),
         .descricao =
             QStringLiteral("Termo de Verificação dos Valores Existentes na Tesouraria - *doc"),
         .codigo = QStringLiteral("7"),
         .documento = QStringLiteral("Modelo.07.doc")},
        {.modelo = QStringLiteral("MODELO 8"),
         .descricao = QStringLiteral("Relatório do Responsável pelo Setor Contábil - *doc"),
         .codigo = QStringLiteral("8"),
         .documento = QStringLiteral("Modelo.08.doc")},
        {.modelo = QStringLiteral("MODELO 9"),
         .descricao = QStringLiteral("Termo de Transferência de Responsabilidade - *doc"),
         .codigo = QStringLiteral("9"),
         .documento = QStringLiteral("Modelo.09.doc")},
        {.modelo = QStringLiteral("MODELO 10"),
         .descricao = QStringLiteral("Termo de Entrega de Bens e Valores - *doc"),
         .codigo = QStringLiteral("10"),
         .documento = QStringLiteral("Modelo.10.doc")},
        {.modelo = QStringLiteral("MODELO 11"),
         .descricao = QStringLiteral("Bens Patrimoniais (Arrolamento das Existências)"),
         .codigo = QStringLiteral("11"),
         .opcoes = {{QStringLiteral("exercicio-atual"), QString(),
                     QStringLiteral("arrolamento em 31/12 do exercício (padrão: do ano anterior)")},
                    {QStringLiteral("ordem"), QStringLiteral("N"),
                     QStringLiteral(
                         "ordenar por: 1 classificação, 2 inventário, 3 identificação, 4 "
                         "unidade, 5 quantidade, 6 valor unitário, 7 valor global, 8 "
                         "observações")},
                    {QStringLiteral("sem-nova-pagina"), QString(),
                     QStringLiteral("não inicia nova página por órgão/unidade")},
                    {QStringLiteral("separa-moveis"), QString(),
                     QStringLiteral("separa os bens móveis dos imóveis")},
                    {QStringLiteral("colunas"), QString(),
                     QStringLiteral("layout com separação das colunas")},
                    {QStringLiteral("depreciacao"), QString(),
                     QStringLiteral("as depreciações entram no cálculo")}},
         .arquivo = QStringLiteral("modelo-11.pdf"),
         .gera = geraModelo11},
        {.modelo = QStringLiteral("MODELO 12"),
         .descricao = QStringLiteral("Bens Patrimoniais (Demonstrativo da Movimentação)"),
         .codigo = QStringLiteral("12"),
         .opcoes = {{QStringLiteral("sintetico"), QString(),
                     QStringLiteral("relatório sintético (padrão: analítico por unidade/setor)")},
                    {QStringLiteral("sem-nova-pagina"), QString(),
                     QStringLiteral("não inicia nova página por órgão/unidade")},
                    {QStringLiteral("depreciacao"), QString(),
                     QStringLiteral("as depreciações entram no valor de entrada")}},
         .arquivo = QStringLiteral("modelo-12.pdf"),
         .gera = geraModelo12},
        {.modelo = QStringLiteral("MODELO 13"),
         .descricao = QStringLiteral("Termo de Conferência Anual - *doc"),
         .codigo = QStringLiteral("13"),
         .documento = QStringLiteral("Modelo.13.doc")},
        {.modelo = QStringLiteral("MODELO 14"),
         .descricao = QStringLiteral("Pronunciamento do Diregente - *doc"),
         .codigo = QStringLiteral("14"),
         .documento = QStringLiteral("Modelo.14.doc")},
        {.modelo = QStringLiteral("MODELO 15"),
         .descricao = QStringLiteral("Declaração do Responsável pelo Setor Contábil - *doc"),
         .codigo = QStringLiteral("15"),
         .documento = QStringLiteral("Modelo.15.doc")},
        {.modelo = QStringLiteral("MODELO 16"),
         .descricao = QStringLiteral("Termo de Transferência de Responsabilidade - *doc"),
         .codigo = QStringLiteral("16"),
         .documento = QStringLiteral("Modelo.16.doc")},
        {.modelo = QStringLiteral("MODELO 17"),
         .descricao = QStringLiteral("Bens Patrimoniais (Termo de Baixa Definitiva)"),
         .codigo = QStringLiteral("17"),
         .opcoes = {{QStringLiteral("justificativa"), QStringLiteral("TEXTO"),
                     QStringLiteral(
                         "o texto de \"Tendo em vista:\" (padrão: o gravado pela janela em "
                         "TCERJMODELO17.txt)")}},
         .arquivo = QStringLiteral("modelo-17.pdf"),
         .gera = geraModelo17},
        {.modelo = QStringLiteral("MODELO 18"),
         .descricao = QStringLiteral("Ficha Individual de Bens Patrimoniais - FBP"),
         .codigo = QStringLiteral("18"),
         .opcoes = {{QStringLiteral("baixados"), QString(), QStringLiteral("somente os baixados")}},
         .arquivo = QStringLiteral("modelo-18.pdf"),
         .gera = [](const ContextoAnexo &c,
                    const QMap<QString, QString> &o) { return Modelo18(c, flag(o, "baixados")); }},
        {.modelo = QStringLiteral("MODELO 19"),
         .descricao = QStringLiteral("Termo de Entrega de Bens e Valores - *doc"),
         .codigo = QStringLiteral("19"),
         .documento = QStringLiteral("Modelo.19.doc")},
        {.modelo = QStringLiteral("MODELO 20"),
         .descricao = QStringLiteral("Bens em Almoxarifado (Arrolamento das Existências)"),
         .codigo = QStringLiteral("20"),
         .opcoes = {},
         .arquivo = QStringLiteral("modelo-20.pdf"),
         .gera = [](const ContextoAnexo &c,
                    const QMap<QString, QString> &) { return Modelo20(c, EstoquePorSetor(c.db)); }},
        {.modelo = QStringLiteral("MODELO 21"),
         .descricao = QStringLiteral("Bens em Almoxarifado - Demonstrativo Mensal das Operações"),
         .codigo = QStringLiteral("21"),
         .opcoes = {{QStringLiteral("tipo"), QStringLiteral("consumo|permanente|ambos"),
                     QStringLiteral("o material do demonstrativo (obrigatório)")},
                    {QStringLiteral("saldo-anterior"), QStringLiteral("VALOR"),
                     QStringLiteral("saldo do mês anterior (padrão: o do estoque)")},
                    {QStringLiteral("compras"), QStringLiteral("VALOR"),
                     QStringLiteral("compras (padrão: as entradas do estoque)")},
                    {QStringLiteral("doacoes"), QStringLiteral("VALOR"),
                     QStringLiteral("doações (padrão: 0)")},
                    {QStringLiteral("transferencias"), QStringLiteral("VALOR"),
                     QStringLiteral("transferências (padrão: 0)")},
                    {QStringLiteral("devolucoes"), QStringLiteral("VALOR"),
                     QStringLiteral("devoluções (padrão: 0)")},
                    {QStringLiteral("requisicoes"), QStringLiteral("VALOR"),
                     QStringLiteral("requisições para uso (padrão: as saídas do estoque)")},
                    {QStringLiteral("baixas"), QStringLiteral("VALOR"),
                     QStringLiteral("baixas (padrão: 0)")}},
         .arquivo = QStringLiteral("modelo-21.pdf"),
         .gera = geraModelo21},
        {.modelo = QStringLiteral("MODELO 22"),
         .descricao = QStringLiteral("Bens em Almoxarifado - Termo de Verficação - *doc"),
         .codigo = QStringLiteral("22"),
         .documento = QStringLiteral("Modelo.22.doc")},
        {.modelo = QStringLiteral("MODELO 23"),
         .descricao = QStringLiteral("Bens em Almoxarifado - Pronunciamento do Dirigente - *doc"),
         .codigo = QStringLiteral("23"),
         .documento = QStringLiteral("Modelo.23.doc")},
        {.modelo = QStringLiteral("MODELO 24"),
         .descricao = QStringLiteral(
             "Bens em Almoxarifado - Declaração do Responsável Pelo Setor Contábil - *doc"),
         .codigo = QStringLiteral("24"),
         .documento = QStringLiteral("Modelo.24.doc")},
        {.modelo = QStringLiteral("MODELO 25"),
         .descricao = QStringLiteral(
             "Bens em Almoxarifado - Termo de Transferência de Responsabilidade - *doc"),
         .codigo = QStringLiteral("25"),
         .documento = QStringLiteral("Modelo.25.doc")},
        {.modelo = QStringLiteral("MODELO 26"),
         .descricao =
             QStringLiteral("Bens em Almoxarifado - Termo de Entrega de Bens e Valores - *doc"),
         .codigo = QStringLiteral("26"),
         .documento = QStringLiteral("Modelo.26.doc")},
        {.modelo = QStringLiteral("ANEXO IX"),
         .descricao = QStringLiteral("Relação de Pagamentos Realizados"),
         .codigo = QStringLiteral("IX"),
         .opcoes = {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("data inicial (padrão: o primeiro dia do mês)")},
                    {QStringLiteral("fim"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("data final (padrão: o último dia do mês)")},
                    {QStringLiteral("vinculo-grupo"), QStringLiteral("NNN"),
                     QStringLiteral("grupo do vínculo (padrão: todos os pagamentos com vínculo)")},
                    {QStringLiteral("vinculo-codigo"), QStringLiteral("NNN"),
                     QStringLiteral("código do vínculo dentro do grupo")},
                    {QStringLiteral("conta"), QStringLiteral("CONTA"),
                     QStringLiteral("somente os pagos pela conta bancária")},
                    {QStringLiteral("tipo"), QStringLiteral("orcamentaria|extra|ambas"),
                     QStringLiteral("a despesa listada (padrão: orcamentaria)")}},
         .arquivo = QStringLiteral("anexo-IX.pdf"),
         .gera = geraAnexoIX},
        {.modelo = QStringLiteral("Quadro"),
         .descricao = QStringLiteral("Relação de Pagamentos Realizados da Educação"),
         .codigo = QStringLiteral("EDUCACAO"),
         .opcoes = {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("data inicial (padrão: o primeiro dia do mês)")},
                    {QStringLiteral("fim"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("data final (padrão: o último dia do mês)")},
                    {QStringLiteral("fundeb"), QString(),
                     QStringLiteral("somente FUNDEB (tipos FM e FO)")},
                    {QStringLiteral("tipo"), QStringLiteral("orcamentaria|extra|ambas"),
                     QStringLiteral("a despesa listada (padrão: orcamentaria)")}},
         .arquivo = QStringLiteral("pagamentos-educacao.pdf"),
         .gera = geraEducacao},
        {.modelo = QStringLiteral("Quadro A"),
         .descricao = QStringLiteral("Consolidado"),
         .codigo = QStringLiteral("A"),
         .opcoes = {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("início do período (com --fim; padrão: o mês)")},
                    {QStringLiteral("fim"), QStringLiteral("dd/mm/aaaa"),
                     QStringLiteral("fim do período (com --inicio)")}},
         .arquivo = QStringLiteral("quadro-A.pdf"),
         .gera = geraQuadroA},
    };
    return modelos;
}

// A blank account returns nothing without touching the database. Otherwise the trimmed account is
// bound as a parameter, and the EMPRESA of the first row found is returned.
std::optional<int> EntidadeDaConta(const QSqlDatabase &db, const QString &conta)
{
    if (conta.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(db);
    // If `first` finds no row, the account counts as unknown and nothing is returned.
    if (!q.first(QStringLiteral("SELECT EMPRESA FROM DESCON WHERE CONTA = ?"), {conta.trimmed()}))
        return std::nullopt;
    return q.value(0).toInt();
}

// A model counts as having a period exactly when its options include "inicio". In this table that
// is ANEXO IX, EDUCACAO and Quadro A; entries with no options give false.
bool temPeriodo(const ModeloAnexo &modelo)
{
    return std::any_of(modelo.opcoes.begin(), modelo.opcoes.end(),
                       [](const OpcaoModelo &o) { return o.nome == QLatin1String("inicio"); });
}

// Searches the table in order and returns the first match. The input is trimmed and compared
// without case, so " ix " finds "IX". Any other text gives -1.
int indiceModelo(const QString &codigo)
{
    const std::vector<ModeloAnexo> &tabela = tabelaModelos();
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        if (tabela[i].codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const ModeloAnexo *modeloAnexo(const QString &codigo)
{
    const int i = indiceModelo(codigo);
    // The pointer points into the static table, which is never changed, so it stays valid for the
    // rest of the program.
    return i < 0 ? nullptr : &tabelaModelos()[std::size_t(i)];
}

} // namespace tcerj::anexos
