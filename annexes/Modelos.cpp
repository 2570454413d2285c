#include "annexes/Modelos.h"

#include "config/Database.h"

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
    if (!e.conta.isEmpty()) {
        // As the account lookup does: the report is the account's entity's.
        db::Query q(contexto.db);
        if (q.first(QStringLiteral("SELECT EMPRESA FROM DESCON WHERE CONTA = ?"), {e.conta}))
            e.entidade = q.value(0).toInt();
    }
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
         geraModelo6},
    };
    return modelos;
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
