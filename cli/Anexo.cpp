#include "cli/Anexo.h"

#include "annexes/Modelos.h"
#include "cli/Comando.h"
#include "cli/Sessao.h"
#include "cli/SigfisCli.h"
#include "config/Configuration.h"
#include "config/Database.h"
#include "config/RelationshipFiles.h"
#include "config/Sessao.h"
#include "util/report/ReportPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace tcerj::cli {

using namespace tcerj::anexos;

namespace {

// The database session of the annexes: the connection, the client record
// and the folder of the signature file, opened once for every model.
struct SessaoAnexos {
    Sessao tdm;
    QSqlDatabase db;
    Cliente cliente;
    int exercicio = 0;
    QString pastaD;
};

bool abreSessaoAnexos(SessaoAnexos &s, int codEmp, QTextStream &err)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << QStringLiteral("O anexo não pode ser gerado neste ambiente.\n");
        return false;
    }
    if (!abreSessao(s.tdm, err))
        return false;
    QString erro;
    s.db = s.tdm.conexao();
    if (codEmp != 0 && !tcerj::leEntidade(s.db, codEmp)) {
        err << QStringLiteral("Entidade não encontrada: %1\n").arg(codEmp);
        return false;
    }
    const std::optional<Cliente> cliente = leCliente(s.db, &erro);
    if (!cliente) {
        err << erro << "\n";
        return false;
    }
    s.cliente = *cliente;
    s.exercicio = s.tdm.exercicio() > 0 ? s.tdm.exercicio() : cliente->exercicio;
    s.pastaD = Caminho(QStringLiteral("D"), &erro);
    return true;
}

// The context of the menu for the month and entity, with the signatures of
// `entidadeAssinaturas` as the menu finds them: the tool never asks, so an
// entity without them prints without blocks, and no file is created.
std::optional<ContextoAnexo> contextoDe(const SessaoAnexos &s, int mes, int codEmp,
                                        int entidadeAssinaturas, QString *erro)
{
    DataPacket assinaturas;
    if (!LeAssinaturasEntidade(s.pastaD + arquivos::assinaturas, entidadeAssinaturas, &assinaturas,
                               erro))
        return std::nullopt;
    ValoresAnexo valores = CalculaValores(s.exercicio, mes, entidadeDoCodigo(codEmp), s.cliente);
    CopiaRegioes(assinaturas, valores);
    return PreparaContexto(s.db, valores, assinaturas, erro);
}

// What printing one model gave.
struct Impressao {
    int status = Success;
    int paginas = 0;
    bool vazio = false; // nothing matched: the blank form was printed
    QString mensagem;   // why it stopped
    QStringList avisos; // printed, but worth a look (Model 21 that does not add up)
};

// Prints `modelo` for the month into `arquivo`. Each entity of `entidades`
// gets its pages (the reports follow one another in the file); a month
// without data prints the model's blank form.
Impressao imprime(const ModeloAnexo &modelo, const SessaoAnexos &s, int mes,
                  const QList<int> &entidades, const QMap<QString, QString> &opcoes,
                  const QString &arquivo)
{
    Impressao saida;
    const auto falhou = [&saida](const QString &mensagem) {
        saida.status = Stopped;
        saida.mensagem = mensagem;
        return saida;
    };
    // Each report is laid out page by page into the file as it is written:
    // no page is kept, however long the month.
    report::EscritaPdf pdf;
    bool aberto = false;
    bool algumComDados = false;
    // The report of another entity than the menu's (Model 6 of an account)
    // is signed by that entity's signatures.
    std::optional<int> doRelatorio;
    if (modelo.entidadeDoRelatorio)
        doRelatorio = modelo.entidadeDoRelatorio(s.db, opcoes);
    for (const int codEmp : entidades) {
        QString erro;
        const std::optional<ContextoAnexo> contexto =
            contextoDe(s, mes, codEmp, doRelatorio.value_or(codEmp), &erro);
        if (!contexto)
            return falhou(erro);
        ResultadoAnexo resultado = modelo.gera(*contexto, opcoes);
        if (!resultado.relatorio)
            return falhou(resultado.mensagem);
        saida.avisos += resultado.avisos;
        report::Report &r = *resultado.relatorio;
        if (r.rows.empty())
            r.noData = report::NoData::Form;
        else
            algumComDados = true;
        if (!aberto && !pdf.abre(arquivo, r.name))
            return falhou(pdf.erro());
        aberto = true;
        if (!pdf.acrescenta(r))
            return falhou(pdf.erro());
    }
    saida.vazio = !algumComDados;
    if (!aberto || !pdf.conclui())
        return falhou(pdf.erro());
    saida.paginas = pdf.paginas();
    saida.status = Success;
    return saida;
}

// "--inicio" and "--fim" go together; without "--mes" the period's end
// gives the month. False with the message when they do not.
bool mesDoPeriodo(const Argumentos &a, const ModeloAnexo *modelo, int *mes, QTextStream &err)
{
    const bool inicio = a.tem(QStringLiteral("inicio"));
    const bool fim = a.tem(QStringLiteral("fim"));
    if (inicio && !fim) {
        err << QStringLiteral("Falta --fim: o período de --inicio precisa do último dia "
                              "(dd/mm/aaaa).\n");
        return false;
    }
    if (fim && !inicio) {
        err << QStringLiteral("Falta --inicio: o período até --fim precisa do primeiro dia "
                              "(dd/mm/aaaa).\n");
        return false;
    }
    if (a.tem(QStringLiteral("mes"))) {
        *mes = a.mes(); // checked by the parser
        return true;
    }
    if (inicio && (!modelo || temPeriodo(*modelo))) {
        const QString texto = a.valor(QStringLiteral("fim")).trimmed();
        const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) {
            err << QStringLiteral("Data inválida em --fim: \"%1\" (use dd/mm/aaaa).\n").arg(texto);
            return false;
        }
        *mes = data.month();
        return true;
    }
    err << QStringLiteral("Escolha o Mês de Referência ! (--mes 01 a 12)\n");
    return false;
}

bool leEntidade(const Argumentos &a, int *codEmp, QTextStream &err)
{
    *codEmp = 0;
    if (!a.tem(QStringLiteral("entidade")))
        return true;
    const QString texto = a.valor(QStringLiteral("entidade"));
    if (!db::isWholeNumber(texto)) {
        err << QStringLiteral("Entidade inválida: %1\n").arg(texto);
        return false;
    }
    *codEmp = texto.trimmed().toInt();
    return true;
}

// The options of `modelo` given on the line (a flag maps to "1"). An option
// whose value is one of a list ("consumo|permanente|ambos") goes only to the
// models whose list holds the value given, so "--tipo ambas" of the
// payments leaves Model 21 alone among the month's annexes.
QMap<QString, QString> opcoesDoModelo(const ModeloAnexo &modelo, const Argumentos &a,
                                      bool soAsDoModelo)
{
    QMap<QString, QString> opcoes;
    for (const OpcaoModelo &o : modelo.opcoes) {
        if (!a.tem(o.nome))
            continue;
        const QString valor = o.valor.isEmpty() ? QStringLiteral("1") : a.valor(o.nome);
        if (!soAsDoModelo && o.valor.contains(QLatin1Char('|')) &&
            !o.valor.split(QLatin1Char('|')).contains(valor.trimmed().toLower()))
            continue;
        opcoes.insert(o.nome, valor);
    }
    return opcoes;
}

// The options of the command (`base`) and every model's, each name once; the
// models' are listed with their models in the help.
std::vector<Opcao> comAsDosModelos(std::vector<Opcao> opcoes)
{
    for (const ModeloAnexo &m : tabelaModelos()) {
        for (const OpcaoModelo &o : m.opcoes) {
            const bool tem = std::any_of(opcoes.begin(), opcoes.end(),
                                         [&o](const Opcao &d) { return d.nome == o.nome; });
            if (!tem)
                opcoes.push_back({o.nome, o.valor, o.ajuda, false, {}, true});
        }
    }
    return opcoes;
}

const Opcao opcaoMes{QStringLiteral("mes"), QStringLiteral("MM"),
                     QStringLiteral("mês de referência (01 a 12); dispensado quando --inicio e\n"
                                    "--fim dão o período (o mês é o de --fim)"),
                     true};
const Opcao opcaoEntidade{QStringLiteral("entidade"), QStringLiteral("N"),
                          QStringLiteral("entidade contábil (padrão: 0, consolidado)")};

const QString saidaAnexos = QStringLiteral(
    "Saída: 0 PDF gravado (sem dados no mês: o formulário em branco, com\n"
    "\"Nenhum registro encontrado.\" na saída de erros); 2 entrada inválida ou erro.\n");

// The part of the help that lists the annex models and their options.
QString ajudaModelos()
{
    QString texto = QStringLiteral("Modelos de anexo (sigfis anexo MODELO ...):\n");
    for (const ModeloAnexo &m : tabelaModelos()) {
        if (!m.ehImpresso())
            continue;
        texto += QStringLiteral("  %1 %2\n").arg(m.codigo.leftJustified(8), m.descricao);
        for (const OpcaoModelo &o : m.opcoes) {
            const QString nome =
                QStringLiteral("--") + o.nome + (o.valor.isEmpty() ? QString() : u' ' + o.valor);
            texto += QStringLiteral("      %1 %2\n").arg(nome.leftJustified(20), o.ajuda);
        }
    }
    return texto;
}

// "sigfis anexo MODELO --mes MM [--entidade N] [opções do modelo] --pdf ARQUIVO":
// one printed annex of the deliberation written to a PDF, as its preview
// shows it. A month without data prints the model's blank form.
class Anexo : public Comando {
public:
    QString nome() const override { return QStringLiteral("anexo"); }
    QString argumentos() const override { return QStringLiteral("MODELO"); }
    QString resumo() const override
    {
        return QStringLiteral("grava em PDF um anexo da Deliberação TCE-RJ Nº 200/96");
    }
    QString uso() const override
    {
        return QStringLiteral("Uso: sigfis anexo MODELO --mes MM [--entidade N] [opções do "
                              "modelo] --pdf ARQUIVO");
    }
    QString detalhes() const override { return saidaAnexos + ajudaModelos(); }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> opcoes = comAsDosModelos({
            opcaoMes,
            opcaoEntidade,
            {QStringLiteral("pdf"), QStringLiteral("ARQUIVO"), QStringLiteral("o PDF a gravar")},
        });
        return opcoes;
    }
    qsizetype maxPosicionais() const override { return 1; }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        if (a.posicionais().isEmpty()) {
            err << QStringLiteral("Informe o modelo: sigfis anexo MODELO --mes MM --pdf ARQUIVO\n")
                << ajudaModelos();
            return Stopped;
        }
        const QString codigo = a.posicionais().first();
        const ModeloAnexo *modelo = modeloAnexo(codigo);
        if (!modelo || !modelo->ehImpresso()) {
            if (modelo && modelo->ehDocumento())
                err << QStringLiteral("O %1 é um documento do editor de textos: abra-o em "
                                      "\"Impressão dos Anexos\".\n")
                           .arg(modelo->modelo);
            else if (modelo)
                err << QStringLiteral("O %1 ainda não é impresso por esta ferramenta.\n")
                           .arg(modelo->modelo);
            else
                err << QStringLiteral("Modelo desconhecido: %1\n").arg(codigo) << ajudaModelos();
            return Stopped;
        }
        // The command takes every model's options; each model only its own.
        for (const QString &dada : a.dadas()) {
            const bool doComando = dada == QLatin1String("mes") ||
                                   dada == QLatin1String("entidade") ||
                                   dada == QLatin1String("pdf");
            const bool doModelo =
                std::any_of(modelo->opcoes.begin(), modelo->opcoes.end(),
                            [&dada](const OpcaoModelo &o) { return o.nome == dada; });
            if (!doComando && !doModelo) {
                err << QStringLiteral("Opção desconhecida para o modelo %1: --%2\n")
                           .arg(modelo->codigo, dada);
                return Stopped;
            }
        }
        int mes = 0, codEmp = 0;
        if (!mesDoPeriodo(a, modelo, &mes, err) || !leEntidade(a, &codEmp, err))
            return Stopped;
        const QString arquivo = a.valor(QStringLiteral("pdf"));
        if (arquivo.trimmed().isEmpty()) {
            err << QStringLiteral("Informe o arquivo PDF a gravar: --pdf ARQUIVO\n");
            return Stopped;
        }

        SessaoAnexos sessao;
        if (!abreSessaoAnexos(sessao, codEmp, err))
            return Stopped;
        const Impressao impressao =
            imprime(*modelo, sessao, mes, {codEmp}, opcoesDoModelo(*modelo, a, true), arquivo);
        if (impressao.status != Success) {
            err << impressao.mensagem << "\n";
            return impressao.status;
        }
        // A month without data is not an error: the blank form is printed.
        if (impressao.vazio)
            err << report::noDataMessage() << "\n";
        for (const QString &aviso : impressao.avisos)
            err << QStringLiteral("Aviso: ") << aviso << "\n";
        out << QStringLiteral("Anexo: %1\n").arg(QDir::toNativeSeparators(arquivo));
        return Success;
    }
};

// "sigfis anexos --mes MM [--entidade N] --pasta DIR [opções dos modelos]":
// every printed model of the menu for the month, one PDF each, and a table
// of what was written; a model that fails does not stop the others.
class Anexos : public Comando {
public:
    QString nome() const override { return QStringLiteral("anexos"); }
    QString resumo() const override
    {
        return QStringLiteral("grava em PDF todos os modelos impressos do mês, um arquivo cada");
    }
    QString uso() const override
    {
        return QStringLiteral(
            "Uso: sigfis anexos --mes MM [--entidade N] --pasta DIR [opções dos modelos]");
    }
    QString detalhes() const override
    {
        return QStringLiteral("O modelo 6 sai com todas as contas, o 21 com os dois tipos; cada "
                              "opção\ndos modelos, abaixo, vale para os modelos que a têm.\n") +
               saidaAnexos + ajudaModelos();
    }
    const std::vector<Opcao> &opcoes() const override
    {
        static const std::vector<Opcao> opcoes = comAsDosModelos({
            opcaoMes,
            opcaoEntidade,
            {QStringLiteral("pasta"), QStringLiteral("DIR"),
             QStringLiteral("a pasta dos PDFs, um arquivo por modelo")},
        });
        return opcoes;
    }

    int executa(const Argumentos &a, Saidas &saidas) const override
    {
        QTextStream &out = saidas.out;
        QTextStream &err = saidas.err;
        int mes = 0, codEmp = 0;
        if (!mesDoPeriodo(a, nullptr, &mes, err) || !leEntidade(a, &codEmp, err))
            return Stopped;
        const QString pasta = a.valor(QStringLiteral("pasta")).trimmed();
        if (pasta.isEmpty()) {
            err << QStringLiteral("Informe a pasta dos PDFs: --pasta DIR\n");
            return Stopped;
        }
        if (!QDir().mkpath(pasta)) {
            err << QStringLiteral("A pasta \"%1\" não pode ser criada.\n")
                       .arg(QDir::toNativeSeparators(pasta));
            return Stopped;
        }

        SessaoAnexos sessao;
        if (!abreSessaoAnexos(sessao, codEmp, err))
            return Stopped;

        struct Linha {
            QString modelo, paginas, arquivo, nota;
        };
        std::vector<Linha> linhas;
        int pior = Success;
        for (const ModeloAnexo &m : tabelaModelos()) {
            if (!m.ehImpresso())
                continue;
            QMap<QString, QString> opcoes = opcoesDoModelo(m, a, false);
            QList<int> entidades{codEmp};
            if (m.codigo == QLatin1String("6") && !opcoes.contains(QStringLiteral("conta"))) {
                // Every bank account: of the entity, or consolidated of each
                // entity that has accounts, one after the other.
                opcoes.insert(QStringLiteral("todas"), QStringLiteral("1"));
                if (codEmp == 0) {
                    entidades.clear();
                    db::Query q(sessao.db);
                    if (q.exec(QStringLiteral(
                            "SELECT DISTINCT EMPRESA FROM DESCON WHERE EMPRESA IS NOT NULL "
                            "ORDER BY EMPRESA"))) {
                        while (q.next())
                            entidades << q.value(0).toInt();
                    }
                    if (entidades.isEmpty())
                        entidades << 0;
                }
            }
            if (m.codigo == QLatin1String("21") && !opcoes.contains(QStringLiteral("tipo")))
                opcoes.insert(QStringLiteral("tipo"), QStringLiteral("ambos"));
            const QString arquivo = QDir(pasta).filePath(m.arquivo);
            const Impressao impressao = imprime(m, sessao, mes, entidades, opcoes, arquivo);
            Linha l{m.modelo, QString(), m.arquivo, QString()};
            if (impressao.status != Success) {
                l.arquivo = QStringLiteral("-");
                l.paginas = QStringLiteral("-");
                l.nota = impressao.mensagem;
                pior = std::max(pior, impressao.status);
            } else {
                l.paginas = QString::number(impressao.paginas);
                if (impressao.vazio)
                    l.nota = report::noDataMessage();
                for (const QString &aviso : impressao.avisos)
                    l.nota += (l.nota.isEmpty() ? QString() : QStringLiteral(" ")) +
                              QStringLiteral("Aviso: ") + aviso;
            }
            linhas.push_back(l);
        }

        int larguras[3] = {6, 7, 7};
        for (const Linha &l : linhas) {
            larguras[0] = std::max(larguras[0], int(l.modelo.size()));
            larguras[1] = std::max(larguras[1], int(l.paginas.size()));
            larguras[2] = std::max(larguras[2], int(l.arquivo.size()));
        }
        const auto escreve = [&](const Linha &l) {
            out << (l.modelo.leftJustified(larguras[0]) + QStringLiteral("  ") +
                    l.paginas.rightJustified(larguras[1]) + QStringLiteral("  ") +
                    l.arquivo.leftJustified(larguras[2]) + QStringLiteral("  ") + l.nota)
                       .trimmed()
                << "\n";
        };
        escreve({QStringLiteral("Modelo"), QStringLiteral("Páginas"), QStringLiteral("Arquivo"),
                 QStringLiteral("Observação")});
        for (const Linha &l : linhas)
            escreve(l);
        out << QStringLiteral("Pasta: %1\n").arg(QDir::toNativeSeparators(pasta));
        return pior;
    }
};

} // namespace

const Comando &comandoAnexo()
{
    static const Anexo anexo;
    return anexo;
}

const Comando &comandoAnexos()
{
    static const Anexos anexos;
    return anexos;
}

} // namespace tcerj::cli
