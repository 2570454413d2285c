#include "annexes/Modelos.h"

#include "config/Configuration.h"
#include "config/Database.h"

#include <algorithm>

namespace tcerj::anexos {

namespace {

ResultadoAnexo geraModelo5(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo5 e;
    e.processados = !opcoes.contains(QStringLiteral("nao-processados"));
    e.filtraExercicio = opcoes.contains(QStringLiteral("exercicio"));
    e.ano =
        e.filtraExercicio ? opcoes.value(QStringLiteral("exercicio")) : contexto.valores.AnoATUAL;
    return Modelo5(contexto, e);
}

ResultadoAnexo geraModelo6(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo6 e;
    e.entidade = contexto.valores.CODEMP;
    e.todas = opcoes.contains(QStringLiteral("todas"));
    e.conta = opcoes.value(QStringLiteral("conta")).trimmed();
    // As the account lookup does: the report is the account's entity's.
    if (const std::optional<int> daConta = EntidadeDaConta(contexto.db, e.conta))
        e.entidade = *daConta;
    e.data = contexto.valores.fimMes();
    if (opcoes.contains(QStringLiteral("data"))) {
        const QString texto = opcoes.value(QStringLiteral("data")).trimmed();
        e.data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!e.data.isValid())
            return ResultadoAnexo::falha(
                QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg(texto));
    }
    return Modelo6(contexto, e);
}

ResultadoAnexo geraModelo21(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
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
        if (!LeValor(opcoes.value(opcao), &((*registro).*membro)))
            return ResultadoAnexo::falha(
                QStringLiteral("Valor inválido em --%1: \"%2\".").arg(opcao, opcoes.value(opcao)));
    }
    FechaModelo21(*registro, contexto.valores, tipo);
    ResultadoAnexo resultado = Modelo21(contexto, tipo, *registro);
    if (const QString aviso = AvisoModelo21(*registro); !aviso.isEmpty())
        resultado.avisos << aviso;
    return resultado;
}

bool flag(const QMap<QString, QString> &opcoes, const char *nome)
{
    return opcoes.contains(QLatin1String(nome));
}

ResultadoAnexo geraModelo11(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaModelo11 e;
    e.exercicioAtual = flag(opcoes, "exercicio-atual");
    e.novaPaginaOrgao = !flag(opcoes, "sem-nova-pagina");
    e.separaMoveis = flag(opcoes, "separa-moveis");
    e.separaColunas = flag(opcoes, "colunas");
    e.depreciacao = flag(opcoes, "depreciacao");
    if (opcoes.contains(QStringLiteral("ordem"))) {
        bool ok = false;
        e.ordem = opcoes.value(QStringLiteral("ordem")).toInt(&ok) - 1;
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
    const QString opcao = QLatin1String(nome);
    if (!opcoes.contains(opcao)) {
        *data = padrao;
        return true;
    }
    const QString texto = opcoes.value(opcao).trimmed();
    *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (data->isValid())
        return true;
    *mensagem = QStringLiteral("Data inválida em --%1: \"%2\" (use dd/mm/aaaa).").arg(opcao, texto);
    return false;
}

// "--tipo orcamentaria|extra|ambas": the two check boxes of the payments.
bool tipoOpcao(const QMap<QString, QString> &opcoes, bool *orcamentaria, bool *extra,
               QString *mensagem)
{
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
    if (!dataOpcao(opcoes, "inicio", contexto.valores.inicioMes(), &e.inicio, &mensagem) ||
        !dataOpcao(opcoes, "fim", contexto.valores.fimMes(), &e.fim, &mensagem) ||
        !tipoOpcao(opcoes, &e.orcamentaria, &e.extraOrcamentaria, &mensagem))
        return ResultadoAnexo::falha(mensagem);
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
    e.somenteFundeb = opcoes.contains(QStringLiteral("fundeb"));
    return PagamentosEducacao(contexto, e);
}

ResultadoAnexo geraQuadroA(const ContextoAnexo &contexto, const QMap<QString, QString> &opcoes)
{
    EntradaQuadroA e;
    QString mensagem;
    if (!dataOpcao(opcoes, "inicio", QDate(), &e.inicio, &mensagem) ||
        !dataOpcao(opcoes, "fim", QDate(), &e.fim, &mensagem))
        return ResultadoAnexo::falha(mensagem);
    e.mes = contexto.valores.mes();
    return QuadroA(contexto, e);
}

} // namespace

const std::vector<ModeloImpresso> &modelosImpressos()
{
    static const std::vector<ModeloImpresso> modelos = {
        {QStringLiteral("2"),
         {},
         [](const ContextoAnexo &c, const QMap<QString, QString> &) { return Modelo2(c); }},
        {QStringLiteral("5"),
         {{QStringLiteral("nao-processados"), QString(),
           QStringLiteral("lista os não processados (padrão: os processados)")},
          {QStringLiteral("exercicio"), QStringLiteral("AAAA"),
           QStringLiteral("só os empenhos deste exercício")}},
         geraModelo5},
        {QStringLiteral("6"),
         {{QStringLiteral("conta"), QStringLiteral("CONTA"),
           QStringLiteral("a conta bancária (a entidade passa a ser a da conta)")},
          {QStringLiteral("todas"), QString(), QStringLiteral("todas as contas da entidade")},
          {QStringLiteral("data"), QStringLiteral("dd/mm/aaaa"),
           QStringLiteral("conciliação até a data (padrão: o último dia do mês)")}},
         geraModelo6,
         [](const QSqlDatabase &db, const QMap<QString, QString> &o) {
             return EntidadeDaConta(db, o.value(QStringLiteral("conta")));
         }},
        {QStringLiteral("11"),
         {{QStringLiteral("exercicio-atual"), QString(),
           QStringLiteral("arrolamento em 31/12 do exercício (padrão: do ano anterior)")},
          {QStringLiteral("ordem"), QStringLiteral("N"),
           QStringLiteral("ordenar por: 1 classificação, 2 inventário, 3 identificação, 4 "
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
         geraModelo11},
        {QStringLiteral("12"),
         {{QStringLiteral("sintetico"), QString(),
           QStringLiteral("relatório sintético (padrão: analítico por unidade/setor)")},
          {QStringLiteral("sem-nova-pagina"), QString(),
           QStringLiteral("não inicia nova página por órgão/unidade")},
          {QStringLiteral("depreciacao"), QString(),
           QStringLiteral("as depreciações entram no valor de entrada")}},
         geraModelo12},
        {QStringLiteral("17"),
         {{QStringLiteral("justificativa"), QStringLiteral("TEXTO"),
           QStringLiteral("o texto de \"Tendo em vista:\" (padrão: o gravado pela janela em "
                          "TCERJMODELO17.txt)")}},
         geraModelo17},
        {QStringLiteral("18"),
         {{QStringLiteral("baixados"), QString(), QStringLiteral("somente os baixados")}},
         [](const ContextoAnexo &c, const QMap<QString, QString> &o) {
             return Modelo18(c, flag(o, "baixados"));
         }},
        {QStringLiteral("20"),
         {},
         [](const ContextoAnexo &c, const QMap<QString, QString> &) {
             return Modelo20(c, EstoquePorSetor(c.db));
         }},
        {QStringLiteral("21"),
         {{QStringLiteral("tipo"), QStringLiteral("consumo|permanente|ambos"),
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
         geraModelo21},
        {QStringLiteral("IX"),
         {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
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
         geraAnexoIX},
        {QStringLiteral("EDUCACAO"),
         {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
           QStringLiteral("data inicial (padrão: o primeiro dia do mês)")},
          {QStringLiteral("fim"), QStringLiteral("dd/mm/aaaa"),
           QStringLiteral("data final (padrão: o último dia do mês)")},
          {QStringLiteral("fundeb"), QString(), QStringLiteral("somente FUNDEB (tipos FM e FO)")},
          {QStringLiteral("tipo"), QStringLiteral("orcamentaria|extra|ambas"),
           QStringLiteral("a despesa listada (padrão: orcamentaria)")}},
         geraEducacao},
        {QStringLiteral("A"),
         {{QStringLiteral("inicio"), QStringLiteral("dd/mm/aaaa"),
           QStringLiteral("início do período (com --fim; padrão: o mês)")},
          {QStringLiteral("fim"), QStringLiteral("dd/mm/aaaa"),
           QStringLiteral("fim do período (com --inicio)")}},
         geraQuadroA},
    };
    return modelos;
}

std::optional<int> EntidadeDaConta(const QSqlDatabase &db, const QString &conta)
{
    if (conta.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(db);
    if (!q.first(QStringLiteral("SELECT EMPRESA FROM DESCON WHERE CONTA = ?"), {conta.trimmed()}))
        return std::nullopt;
    return q.value(0).toInt();
}

QString arquivoModelo(const ModeloImpresso &modelo)
{
    bool numero = false;
    const int n = modelo.codigo.toInt(&numero);
    if (numero)
        return QStringLiteral("modelo-%1.pdf").arg(n, 2, 10, QLatin1Char('0'));
    if (modelo.codigo == QLatin1String("EDUCACAO"))
        return QStringLiteral("pagamentos-educacao.pdf");
    if (modelo.codigo == QLatin1String("A"))
        return QStringLiteral("quadro-A.pdf");
    return QStringLiteral("anexo-%1.pdf").arg(modelo.codigo);
}

bool temPeriodo(const ModeloImpresso &modelo)
{
    return std::any_of(modelo.opcoes.begin(), modelo.opcoes.end(),
                       [](const OpcaoModelo &o) { return o.nome == QLatin1String("inicio"); });
}

const ModeloImpresso *modeloImpresso(const QString &codigo)
{
    for (const ModeloImpresso &m : modelosImpressos()) {
        if (m.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace tcerj::anexos
