/*
 * Tests for the SIGFIS generation run (Geracao), which checks the run's inputs, writes one
 * fixed-width text file per chosen entry into a month folder, and records errors in a log. The
 * fixture opens a session on the 2013 sample installation, makes an output folder and fills an
 * EntradaGeracao that passes every check. Its PastasGeracao points at the installation's folders,
 * and each test changes only what it needs. Files are read back with ler and registros.
 * ArquivoDeTeste adds one entry to the LinhasArquivos table, so a test can choose that file's
 * statement and layout and pass the table to a run with setTabela. Tests also observe runs through
 * ObservadorGeracao to cancel, count progress or start a second run partway through.
 */
#include "sigfis/Geracao.h"
#include "config/Sessao.h"
#include "sigfis/LogGeracao.h"
#include "support/FixtureDatabase.h"
#include "support/QtPrint.h"

#include "datapacket/DataPacket.h"
#include "sigfis/Layout.h"

#include <algorithm>
#include <optional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tcerj;
using namespace tcerj::sigfis;
using Kind = MessageSink::Kind;

namespace {

// The literals hold accented text in UTF-8, so they are converted as UTF-8 rather than Latin-1.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Returns an empty array when the file cannot be opened, so a missing file never equals expected
// contents.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records are split on '\n', so each keeps the '\r' of its "\r\n"; the empty piece after the last
// newline is dropped. For example, "a\r\nb\r\n" gives {"a\r", "b\r"}.
QList<QByteArray> registros(const QString &arquivo)
{
    QList<QByteArray> r = ler(arquivo).split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// A sample installation of 2013 with its session open, and run inputs that
// pass every check.
class GeracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok()) << inst.errorString().toStdString();
        QString erro;
        ASSERT_TRUE(sessao.abre(&erro)) << erro.toStdString();
        saida = inst.folder() + u("saida/");
        QDir().mkpath(saida);
        // Month 3 makes runs write into the "MENSAL (03 - Março)" folder that mensal() names.
        entrada.mes = 3;
        entrada.empresa = u("1");
        entrada.nomeEmpresa = u("PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA");
        entrada.unidadeGestora = u("1701");
        entrada.nome = u("ANTÔNIO CARLOS DE OLIVEIRA");
        // Its check digits are valid; the same number ending in 24 is rejected in the input test.
        entrada.cpf = u("529.982.247-25");
        entrada.dataMandato = u("01/01/2013");
        entrada.pasta = saida;
        pastas.dados = inst.dataFolder();
        pastas.tabdef = inst.tabdefFolder();
        pastas.programa = inst.folder();
    }

    // Replaces the whole set of chosen files, so only the names given are generated.
    void escolhe(std::initializer_list<const char *> arquivos)
    {
        QSet<QString> s;
        for (const char *a : arquivos)
            s.insert(QString::fromLatin1(a));
        entrada.escolhidos = s;
    }

    bool executa(const QString &sql) { return sessao.executa(sql); }

    QString mensal() const { return saida + u("MENSAL (03 - Março)/"); }

    // inst is declared before sessao, so the sample installation exists when SetUp opens the
    // session.
    test::TestInstallation inst{{QStringLiteral("sample-2013.sql")}};
    RecordingMessages mensagens;
    ScopedMessages escopo{&mensagens};
    Sessao sessao;
    EntradaGeracao entrada;
    PastasGeracao pastas;
    QString saida;
};

} // namespace

// Each case breaks one input of a passing entry. The run must stop with EntradaInvalida, name the
// field through problemaEntrada, and show a single message titled "Atenção". The "nome" case also
// clears the CPF yet expects Nome, so the name is checked before the CPF.
TEST_F(GeracaoTest, InputChecksInOrderWithTheirMessages)
{
    const QString falta = u("\"!\rFaça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", "
                            "antes de Continuar!");
    struct Caso {
        const char *nome;
        std::function<void(EntradaGeracao &, PastasGeracao &)> muda;
        CampoEntrada campo;
        Kind tipo;
        QString mensagem;
    };
    // An empty folder, set as tabdef or data folder to make the parameter files missing.
    const QString vazio = inst.folder() + u("vazio/");
    QDir().mkpath(vazio);
    const std::vector<Caso> casos = {
        {"mes", [](auto &e, auto &) { e.mes = 0; }, CampoEntrada::Mes, Kind::Information,
         u("Escolha o Mês de Referência!")},
        {"nome",
         [](auto &e, auto &) {
             e.nome.clear();
             e.cpf.clear();
         },
         CampoEntrada::Nome, Kind::Information,
         u("O Campo Nome do Responsável não pode Ficar em Branco!")},
        {"cpf", [](auto &e, auto &) { e.cpf.clear(); }, CampoEntrada::Cpf, Kind::Information,
         u("O Campo CPF do Responsável não pode Ficar em Branco!")},
        {"cpf com dígitos errados", [](auto &e, auto &) { e.cpf = u("529.982.247-24"); },
         CampoEntrada::Cpf, Kind::Information,
         u("O CPF do Responsável \"529.982.247-24\" não é um CPF válido!")},
        {"cpf que não é número", [](auto &e, auto &) { e.cpf = u("1 OR 1=1"); }, CampoEntrada::Cpf,
         Kind::Information, u("O CPF do Responsável \"1 OR 1=1\" não é um CPF válido!")},
        {"mandato que não é data", [](auto &e, auto &) { e.dataMandato = u("31/02/2013"); },
         CampoEntrada::Mandato, Kind::Information,
         u("A Data de Início do Mandato \"31/02/2013\" não é uma data válida!")},
        {"pasta em branco", [](auto &e, auto &) { e.pasta = u("   "); }, CampoEntrada::Pasta,
         Kind::Warning, u("Informe o caminho onde os arquivos seräo gerados!")},
        {"pasta inexistente", [](auto &e, auto &) { e.pasta = u("/nao/existe/"); },
         CampoEntrada::Pasta, Kind::Warning, u("Local onde o Arquivo será gerado Inexistente!")},
        {"entidade", [](auto &e, auto &) { e.empresa.clear(); }, CampoEntrada::Empresa,
         Kind::Information, u("Escolha uma Entidade Contábil!")},
        {"entidade que não é número", [](auto &e, auto &) { e.empresa = u("1 OR 1=1"); },
         CampoEntrada::Empresa, Kind::Information, u("Escolha uma Entidade Contábil!")},
        {"entidade que não existe", [](auto &e, auto &) { e.empresa = u("99"); },
         CampoEntrada::Empresa, Kind::Information, u("A Entidade Contábil \"99\" não existe!")},
        {"destino", [](auto &e, auto &) { e.empresa = u("2"); }, CampoEntrada::Destino,
         Kind::Information, u("Escolha uma Unidade de Destino!")},
        {"unidade", [](auto &e, auto &) { e.unidadeGestora.clear(); }, CampoEntrada::Unidade,
         Kind::Warning,
         u("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
           "Gestora\"\rEstão "
           "Corretos e de Acordo Com os Códigos do S I G F I S!\r\rPara isso Utilize o Menu:\r   > "
           "Relacionamento\r   >> Entidades Contábeis (KELM - SIGFIS)")},
        {"unidade que não é número", [](auto &e, auto &) { e.unidadeGestora = u("abc"); },
         CampoEntrada::Unidade, Kind::Warning,
         u("A Unidade Gestora \"abc\" deve ter somente dígitos!")},
        {"nenhum arquivo", [](auto &e, auto &) { e.escolhidos = QSet<QString>(); },
         CampoEntrada::Arquivos, Kind::Information, u("Escolha ao menos um arquivo para gerar!")},
        {"fonte", [&](auto &, auto &p) { p.tabdef = vazio; }, CampoEntrada::Nenhum,
         Kind::Information,
         u("Não Foi Localizado o Arquivo de Parâmetros \"FONTE DE RECURSO") + falta},
        {"despesa",
         [&](auto &, auto &p) {
             p.tabdef = vazio;
             // Only the fonte file is copied, so the fonte check passes and the despesa file is
             // the one reported missing.
             QFile::copy(inst.tabdefFolder() + u("FONTE_RECURSO_RJ_2013.XML"),
                         vazio + u("FONTE_RECURSO_RJ_2013.XML"));
         },
         CampoEntrada::Nenhum, Kind::Information,
         u("Não Foi Localizado o Arquivo de Parâmetros \"ESPECIFICAÇÃO DA DESPESA") + falta},
        {"receita",
         [&](auto &, auto &p) {
             // vazio is shared by the cases and keeps the fonte file copied before, so adding the
             // despesa file moves the failure on to the receita file.
             p.tabdef = vazio;
             QFile::copy(inst.tabdefFolder() + u("ESP_DESPESA_RJ_2013.XML"),
                         vazio + u("ESP_DESPESA_RJ_2013.XML"));
         },
         CampoEntrada::Nenhum, Kind::Information,
         u("Não Foi Localizado o Arquivo de Parâmetros \"ESPECIFICAÇÃO DA RECEITA") + falta},
        {"plano", [&](auto &, auto &p) { p.dados = vazio; }, CampoEntrada::Nenhum,
         Kind::Information,
         u("Não Foi Localizado o Arquivo de Parâmetros \"ELENCO DE CONTA CONTÁBIL\"!\rNecessário "
           "Importa-lo ou "
           "digita-lo manualmente, antes de Continuar!")},
    };
    // Each case works on copies, so every case starts from the passing entry and folders.
    for (const Caso &c : casos) {
        EntradaGeracao e = entrada;
        PastasGeracao p = pastas;
        c.muda(e, p);
        mensagens.clear();
        Geracao g(sessao.conexao(), e, p, sessao.textoExercicio());
        EXPECT_EQ(g.executa(), Geracao::Resultado::EntradaInvalida) << c.nome;
        ASSERT_TRUE(g.problemaEntrada()) << c.nome;
        EXPECT_EQ(g.problemaEntrada()->campo, c.campo) << c.nome;
        ASSERT_EQ(mensagens.entries().size(), 1u) << c.nome;
        EXPECT_EQ(mensagens.entries()[0].kind, c.tipo) << c.nome;
        EXPECT_EQ(mensagens.entries()[0].title, u("Atenção")) << c.nome;
        EXPECT_EQ(mensagens.entries()[0].text, c.mensagem) << c.nome;
    }
    // Entity 1 needs no destination unit, also typed "01"; an empty mandate
    // date is allowed.
    EXPECT_FALSE(VerificaEntrada(entrada, pastas, sessao.conexao()));
    EntradaGeracao zeroUm = entrada;
    // " 01" is accepted as entity 1, which needs no destination unit. An empty mandate date is
    // accepted too.
    zeroUm.empresa = u(" 01");
    zeroUm.dataMandato.clear();
    EXPECT_FALSE(VerificaEntrada(zeroUm, pastas, sessao.conexao()));
    EXPECT_EQ(ResolveEntrada(zeroUm, pastas, 2013, sessao.conexao()).valores.empresa, 1);
}

TEST_F(GeracaoTest, ANewFileIsOneRowOfTheTableAndALayout)
{
    // Record length 54 is 4 + 50: fields start at positions 1 and 5. The @UG field is filled with
    // the run's unit 1701, as the check on the written file shows.
    static const Layout novo{
        u("NOVO.TXT"), 54, {{1, 4, Regra::Numero, u("@UG")}, {5, 50, Regra::Texto, u("NOME")}}};
    std::vector<ArquivoSigfis> linhas = LinhasArquivos();
    linhas.push_back({.nome = u("Novo.txt"),
                      .descricao = u("50. Informes/Novo"),
                      .escolha = u("NOVO.TXT"),
                      .posicaoEscolha = 65,
                      .layout = []() -> const Layout & { return novo; },
                      .instrucao =
                          [](ContextoArquivo &) {
                              return u("SELECT NOME FROM TABORGAO WHERE ORGAO = '01' ORDER BY 1");
                          }});
    // The table takes each file's description, choice list, run order and layout from its rows, so
    // the added row shows up in all of them.
    const TabelaArquivos tabela(linhas);
    EXPECT_EQ(tabela.descricao(u("NOVO.TXT")), u("50. Informes/Novo"));
    EXPECT_EQ(tabela.escolha().last(), u("NOVO.TXT"));
    EXPECT_EQ(tabela.ordem().last(), u("Novo.txt"));
    const std::vector<const Layout *> layouts = tabela.layouts();
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), &novo), layouts.end());
    // VerificaLayout returns an empty string for every layout in the table, the new one included.
    for (const Layout *l : layouts)
        EXPECT_EQ(VerificaLayout(*l), QString()) << l->arquivo.toStdString();

    // And a run writes it.
    escolhe({"NOVO.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    // Replaces the run's table, so the added file can be chosen.
    g.setTabela(tabela);
    ASSERT_EQ(g.executa(), Geracao::Resultado::Sucesso) << g.erroFatal().toStdString();
    ASSERT_EQ(g.linhasStatus().size(), 1u);
    EXPECT_EQ(g.linhasStatus()[0].descricao, u("50. Informes/Novo"));
    QFile f(mensal() + u("Novo.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("1701")) << conteudo.constData();
    EXPECT_TRUE(conteudo.endsWith("\r\n"));
}

// One file declared for the test: its statement and layout. The table's
// rows hold plain functions, so they read the one declared last.
class ArquivoDeTeste {
public:
    ArquivoDeTeste(const QString &sql, Layout layout) : sql_(sql), layout_(std::move(layout))
    {
        // The table's rows take plain functions, which cannot capture, so they reach this object
        // through the static pointer. Only the most recently constructed instance is seen.
        atual_ = this;
        std::vector<ArquivoSigfis> linhas = LinhasArquivos();
        linhas.push_back({.nome = QStringLiteral("Novo.txt"),
                          .descricao = QStringLiteral("50. Informes/Novo"),
                          .escolha = QStringLiteral("NOVO.TXT"),
                          .posicaoEscolha = 65,
                          .layout = []() -> const Layout & { return atual_->layout_; },
                          .instrucao = [](ContextoArquivo &) { return atual_->sql_; }});
        // Built once the row list has the added entry.
        tabela_.emplace(linhas);
    }
    // Cleared so a row called after this object is gone finds no object instead of a destroyed
    // one.
    ~ArquivoDeTeste() { atual_ = nullptr; }
    const TabelaArquivos &tabela() const { return *tabela_; }

private:
    static inline ArquivoDeTeste *atual_ = nullptr;
    QString sql_;
    Layout layout_;
    std::optional<TabelaArquivos> tabela_;
};

TEST_F(GeracaoTest, AmountsAndQuantitiesAreWrittenFromTheExactDecimal)
{
    // Eleven shares of 9 999 999 999 999,99: the sum has more digits than a
    // double holds. A quantity of 2,675 and a unit price of 1,0050 are
    // 2,67499... and 1,00499... as doubles, and round down.
    ASSERT_TRUE(executa(u("CREATE TABLE PARCELAS (VALOR NUMERIC(15,2), QTD NUMERIC(15,3), "
                          "PRECO NUMERIC(15,4))")));
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(executa(u("INSERT INTO PARCELAS VALUES (9999999999999.99, 2.675, 1.0050)")));
    ArquivoDeTeste arquivo(u("SELECT SUM(VALOR) AS VALOR, MAX(QTD) AS QTD, MAX(PRECO) AS PRECO, "
                             "-MAX(QTD) AS NEGATIVO, COUNT(*) AS N FROM PARCELAS"),
                           {u("NOVO.TXT"),
                            54,
                            {{1, 16, Regra::Valor, u("VALOR")},
                             {17, 10, Regra::Valor, u("QTD")},
                             {27, 10, Regra::Valor, u("PRECO")},
                             {37, 10, Regra::Valor, u("NEGATIVO")},
                             {47, 8, Regra::Numero, u("N")}}});
    escolhe({"NOVO.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setTabela(arquivo.tabela());
    ASSERT_EQ(g.executa(), Geracao::Resultado::Sucesso) << g.erroFatal().toStdString();
    // Regra::Valor writes two decimals with no separator, rounded from the exact value. Quantity
    // 2,675 gives 268 and price 1,0050 gives 101, each padded to 10. The negative gets a leading
    // '-' and 9 digits. Regra::Numero right-aligns the count 11 in 8 positions.
    EXPECT_EQ(ler(mensal() + u("Novo.txt")).toStdString(), "0999999999999989"
                                                           "0000000268"
                                                           "0000000101"
                                                           "-000000268"
                                                           "      11\r\n");
}

TEST_F(GeracaoTest, ARowTheEngineFailsToHandOverStopsTheFileAndKeepsTheOldOne)
{
    // The third row divides by zero while it is fetched: the rows stop
    // coming, which must not read as the end of the data.
    ASSERT_TRUE(executa(u("CREATE TABLE LINHAS (N INTEGER)")));
    // Five rows; row N = 3 makes 10 / (N - 3) divide by zero.
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(executa(u("INSERT INTO LINHAS VALUES (%1)").arg(n)));
    ArquivoDeTeste arquivo(
        u("SELECT N, 10 / (N - 3) AS X FROM LINHAS ORDER BY N"),
        {u("NOVO.TXT"), 14, {{1, 4, Regra::Numero, u("N")}, {5, 10, Regra::Numero, u("X")}}});
    // An older complete file is written first, to show the failed run leaves it as it was.
    QDir().mkpath(mensal());
    {
        QFile antigo(mensal() + u("Novo.txt"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("o arquivo completo do mes anterior\r\n");
    }
    escolhe({"NOVO.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setTabela(arquivo.tabela());
    // The failed fetch makes the whole run Falha, and the error joins the file name with the
    // engine's text.
    EXPECT_EQ(g.executa(), Geracao::Resultado::Falha);
    EXPECT_TRUE(g.erroFatal().startsWith(
        u("Falha ao ler os dados de Novo.txt na Base de Dados: o arquivo não foi gravado e o "
          "anterior foi mantido.")))
        << g.erroFatal().toStdString();
    EXPECT_TRUE(g.erroFatal().contains(u("divide by zero"), Qt::CaseInsensitive))
        << g.erroFatal().toStdString();
    EXPECT_EQ(ler(mensal() + u("Novo.txt")), QByteArray("o arquivo completo do mes anterior\r\n"));
    // Only the older file remains in the folder, so no partial or temporary file is left behind.
    EXPECT_EQ(QDir(mensal()).entryList(QDir::Files), QStringList{u("Novo.txt")});
    for (const LinhaStatus &l : g.linhasStatus())
        EXPECT_NE(l.status, StatusGerado) << l.arquivo.toStdString();
}

// All six budget-structure files are generated for entity 1 and checked record by record: length,
// padding, cut fields and amounts.
TEST_F(GeracaoTest, BudgetStructureFiles)
{
    escolhe({"ORGAO.TXT", "UNIDORCA.TXT", "PROGRAMA.TXT", "PROJATV.TXT", "PROGRAMAPPA.TXT",
             "INDPROG.TXT"});
    // Edge rows: a project of type 5 with a 300-character name, a programme
    // code of five digits.
    ASSERT_TRUE(
        executa(u("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2777', '%1', '5')")
                    .arg(QString(300, QLatin1Char('x')))));
    // A budget line whose programme code has five digits and whose project is the type-5 row
    // above.
    ASSERT_TRUE(executa(
        u("INSERT INTO DESORC (CODIGO, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, "
          "PROGRAMA, PROJATIV, DOTAC) VALUES (90, 1, '02', '01', '0201', '04', '122', '12345', "
          "'2777', 10.5)")));
    ASSERT_TRUE(
        executa(u("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('12345', 'PROGRAMA LONGO')")));

    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    ASSERT_EQ(g.executa(), Geracao::Resultado::Sucesso)
        << mensagens.texts().join(u("|")).toStdString();
    EXPECT_EQ(mensagens.texts().last(),
              u("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") + mensal());

    const auto orgao = registros(mensal() + u("Orgao.txt"));
    ASSERT_EQ(orgao.size(), 3); // every organ of power 02
    for (const QByteArray &r : orgao) {
        EXPECT_TRUE(r.endsWith('\r'));
        // Each record holds 89 characters plus the '\r' that registros keeps.
        EXPECT_EQ(r.size(), 89 + 1);
    }
    auto orgaoEsperado = [](const char *nome) {
        // The organ code and name are padded together to 53 characters between a fixed prefix and
        // a fixed suffix.
        return QByteArray("201317010") + QByteArray(nome).leftJustified(50 + 3, ' ') +
               "000000529982247251010120131\r";
    };
    EXPECT_TRUE(orgao.contains(orgaoEsperado("202SECRETARIA MUNICIPAL DE ADMINISTRACAO SEMAD")));
    EXPECT_TRUE(orgao.contains(orgaoEsperado("205SECRETARIA DE SAUDE FUNDO DAGUA")));

    const auto unid = registros(mensal() + u("UnidOrca.txt"));
    ASSERT_EQ(unid.size(), 2);
    EXPECT_EQ(unid[0].size(), 72 + 1);

    const auto prog = registros(mensal() + u("Programa.txt"));
    for (const QByteArray &r : prog)
        EXPECT_EQ(r.size(), 200 + 1);
    // Amounts of programme 12's records, 16 positions from offset 184, sorted because record order
    // is not checked.
    QList<QByteArray> programa12;
    for (const QByteArray &r : prog)
        if (r.startsWith("  12"))
            programa12 << r.mid(184, 16);
    std::sort(programa12.begin(), programa12.end());
    EXPECT_EQ(programa12, (QList<QByteArray>{"0000000000100000", "0000000000150000"}));
    bool longo = false;
    for (const QByteArray &r : prog)
        longo |= r.startsWith("123400PROGRAMA LONGO");
    EXPECT_TRUE(longo) << prog.join("|").constData(); // five digits keep their first four

    const auto projatv = registros(mensal() + u("ProjAtv.txt"));
    bool tipo5 = false, tipo4 = false;
    for (const QByteArray &r : projatv) {
        EXPECT_EQ(r.size(), 644 + 1);
        // The project code sits at offset 9; the character before it differs between the type-5
        // row and row 0001.
        if (r.mid(9, 4) == "2777") {
            tipo5 = true;
            EXPECT_EQ(r.at(8), ' ');
            // The 300-character lower-case name comes out upper-cased and cut to 255 positions.
            EXPECT_EQ(r.mid(13, 255), QByteArray(255, 'X')); // cut to the field
        }
        if (r.mid(9, 4) == "0001") {
            tipo4 = true;
            EXPECT_EQ(r.at(8), '3');
        }
    }
    EXPECT_TRUE(tipo5);
    EXPECT_TRUE(tipo4);

    const auto ppa = registros(mensal() + u("Programappa.txt"));
    ASSERT_EQ(ppa.size(), 3);
    for (const QByteArray &r : ppa) {
        EXPECT_EQ(r.size(), 208 + 1);
        if (r.startsWith("0004")) {
            EXPECT_EQ(r.mid(64, 120).trimmed(),
                      "MODERNIZAR A GESTAOE REDUZIR CUSTOS DA MAQUINA PUBLICA.");
        }
        if (r.startsWith("0010")) { // NULL yearly amount counts as zero
            EXPECT_EQ(r.mid(184, 16), "0000000870000000");
        }
    }

    const auto ind = registros(mensal() + u("IndProg.txt"));
    ASSERT_EQ(ind.size(), 3);
    for (const QByteArray &r : ind)
        EXPECT_EQ(r.size(), 174 + 1);
    EXPECT_TRUE(ind.contains(QByteArray("    2117010004PROCESSOS DIGITALIZADOS (%)") +
                             QByteArray(93, ' ') + "00000000000010000000000000007550" +
                             "20102013\r"));

    // Six status rows, all generated and completed. They follow the run order, not the order given
    // to escolhe.
    ASSERT_EQ(g.linhasStatus().size(), 6u);
    for (const LinhaStatus &l : g.linhasStatus()) {
        EXPECT_EQ(l.status, StatusGerado);
        EXPECT_TRUE(l.concluida);
    }
    EXPECT_EQ(g.linhasStatus()[0].arquivo, u("Programappa.txt")); // run order
    EXPECT_EQ(g.linhasStatus()[0].registros, 3);
}

// Entity 4 has no budget lines, so both chosen files have no data.
TEST_F(GeracaoTest, AnEntityWithoutBudgetLinesLeavesNoFile)
{
    ASSERT_TRUE(executa(
        u("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (4, 'AUTARQUIA', '1704')")));
    ASSERT_TRUE(executa(u("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'SEDE', 4)")));
    escolhe({"ORGAO.TXT", "UNIDORCA.TXT"});
    entrada.empresa = u("4");
    entrada.destino = u("01");
    QDir().mkpath(mensal());
    // An older Orgao.txt, to show a file with no data also removes the previous one.
    QFile velho(mensal() + u("Orgao.txt"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("old\r\n");
    velho.close();

    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::Sucesso);
    ASSERT_EQ(g.linhasStatus().size(), 2u);
    for (const LinhaStatus &l : g.linhasStatus())
        EXPECT_EQ(l.status, StatusSemDados);
    EXPECT_TRUE(QDir(mensal()).entryList(QDir::Files).isEmpty()); // the older file went too
}

TEST_F(GeracaoTest, AMonthWithoutJournalEntriesStopsTheRun)
{
    // A commitment in April with no journal entries for that month.
    ASSERT_TRUE(
        executa(u("INSERT INTO DESPES (NEMPG, FICHA, DATAE) VALUES (1, 101, '2013-04-10')")));
    entrada.mes = 4;
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::ComErros);
    // The journal check fails before any file starts. The run ends ComErros with a single error
    // row (sequence 0) and an empty month folder.
    EXPECT_TRUE(g.precondicaoFalhou());
    EXPECT_TRUE(g.linhasStatus().empty());
    ASSERT_EQ(g.erros().size(), 1u);
    EXPECT_EQ(g.erros()[0].seq, 0);
    EXPECT_EQ(g.erros()[0].tipo, u("DIARIO RAZÃO"));
    EXPECT_EQ(g.erros()[0].id, u("VAZIO"));
    EXPECT_EQ(g.erros()[0].erro, u("Não há lançamentos no Diário na UG \"1 - PREFEITURA MUNICIPAL "
                                   "DE SANTA AURORA DA SERRA\"!"));
    EXPECT_EQ(mensagens.entries()[0].kind, Kind::Warning);
    EXPECT_TRUE(
        mensagens.texts()[0].startsWith(u("Não há lançamentos no Diário na UG \"1 - PREFEITURA")));
    EXPECT_EQ(mensagens.texts().last(),
              u("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_TRUE(QDir(saida + u("MENSAL (04 - Abril)/")).entryList(QDir::Files).isEmpty());

    // The error log file holds the row.
    DataPacket log;
    // The error is also written to LOG_ERROS.XML in the program folder.
    ASSERT_TRUE(log.loadFromFile(inst.folder() + u("LOG_ERROS.XML")));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text(0, u("TIPO")), u("DIARIO RAZÃO"));
}

TEST_F(GeracaoTest, AMonthWithoutAnyMovementGoesOn)
{
    escolhe({"ORGAO.TXT"});
    // May has no movement at all, and the run goes on without errors.
    entrada.mes = 5;
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::Sucesso);
    EXPECT_TRUE(g.erros().empty());
}

TEST_F(GeracaoTest, AChartWithoutTceCodesStopsTheRun)
{
    // Clearing every TCE code makes the chart check fail before any file is written.
    ASSERT_TRUE(executa(u("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL")));
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::ComErros);
    EXPECT_TRUE(g.linhasStatus().empty());
    ASSERT_EQ(g.erros().size(), 1u);
    EXPECT_EQ(g.erros()[0].tipo, u("PLANO DE CONTAS"));
    EXPECT_EQ(g.erros()[0].erro, u("Plano de Contas sem Parametrização."));
    EXPECT_EQ(mensagens.texts()[0], u("Plano de Contas não Parametrizado!"));
    EXPECT_TRUE(QDir(mensal()).entryList(QDir::Files).isEmpty());
}

TEST_F(GeracaoTest, OnlyFilledFilesAreListedWhenAsked)
{
    escolhe({"DOCDIVER.TXT"});
    // With somentePreenchidos, a file without data gets no status row; without it, the file is
    // listed as StatusSemDados.
    entrada.somentePreenchidos = true;
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::Sucesso);
    EXPECT_TRUE(g.linhasStatus().empty());
    EXPECT_TRUE(mensagens.texts().last().startsWith(u("Operação Concluida com Sucesso!")));

    entrada.somentePreenchidos = false;
    Geracao g2(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g2.executa(), Geracao::Resultado::Sucesso);
    ASSERT_EQ(g2.linhasStatus().size(), 1u);
    EXPECT_EQ(g2.linhasStatus()[0].status, StatusSemDados);
}

TEST_F(GeracaoTest, CancelTakesEffectBetweenFiles)
{
    struct Cancela : ObservadorGeracao {
        Geracao *g = nullptr;
        QStringList mensagens;
        // Cancels as soon as the first file finishes. The run returns Cancelada after completing
        // that file, and the observer gets only the cancel message.
        void arquivoConcluido(const LinhaStatus &) override { g->cancela(); }
        void mensagem(MessageSink::Kind, const QString &t) override { mensagens << t; }
    } observador;
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    observador.g = &g;
    g.setObservador(&observador);
    EXPECT_EQ(g.executa(), Geracao::Resultado::Cancelada);
    ASSERT_EQ(g.linhasStatus().size(), 1u); // the file being written was completed
    EXPECT_EQ(g.linhasStatus()[0].status, StatusGerado);
    EXPECT_TRUE(QFile::exists(mensal() + g.linhasStatus()[0].arquivo));
    EXPECT_EQ(observador.mensagens, QStringList{u("Operação Cancelada!!")});
}

TEST(LogGeracaoTest, SameErrorIsRecordedOncePerFile)
{
    // Two records count as one when the file names and the error texts match ignoring case and the
    // sequence and id are equal. The differing hint "Outra" does not count.
    LogGeracao log;
    log.registraErro(u("Empenho.txt"), 5, u("12"), u("CPF inválido"), u("Corrija"));
    log.registraErro(u("Empenho.txt"), 5, u("12"), u("cpf INVÁLIDO"), u("Outra"));
    log.registraErro(u("EMPENHO.TXT"), 5, u("12"), u("CPF inválido"), u("Corrija"));
    log.registraErro(u("EMPENHO.TXT"), 5, u("13"), u("CPF inválido"), u("Corrija"));
    log.registraErro(u("Liqemp.txt"), 5, u("12"), u("CPF inválido"), u("Corrija"));
    // Calls two and three repeat the first; id 13 and file Liqemp.txt make the other two.
    EXPECT_EQ(log.erros().size(), 3u);
    EXPECT_EQ(log.contaErrosTotal(), 3);
    // Each file is listed once, spelled as first recorded.
    EXPECT_EQ(log.arquivosComErro(), (QStringList{u("Empenho.txt"), u("Liqemp.txt")}));
    EXPECT_TRUE(log.houveErro());
}

TEST_F(GeracaoTest, FilesThatCanNeverBeChosenShowNoRow)
{
    // Payroll files and the one without an entry only advance the overall bar.
    int geral = 0;
    struct Conta : ObservadorGeracao {
        int *geral;
        void progressoGeral(int atual, int) override { *geral = atual; }
        void mensagem(MessageSink::Kind, const QString &) override {}
    } observador;
    observador.geral = &geral;
    // Of these three choices only CertCont.txt gets a status row; the other two only move the
    // overall progress, which ends at 65.
    escolhe({"CARGO.TXT", "TERMOCONT.TXT", "CERTCONT.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setObservador(&observador);
    EXPECT_EQ(g.executa(), Geracao::Resultado::Sucesso);
    ASSERT_EQ(g.linhasStatus().size(), 1u);
    EXPECT_EQ(g.linhasStatus()[0].arquivo, u("CertCont.txt"));
    EXPECT_EQ(geral, 65);
}

TEST_F(GeracaoTest, ADatabaseErrorEndsTheRun)
{
    // Dropping TABUNIDADE makes the second file's statement fail.
    ASSERT_TRUE(executa(u("DROP TABLE TABUNIDADE")));
    escolhe({"ORGAO.TXT", "UNIDORCA.TXT", "PROGRAMA.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    EXPECT_EQ(g.executa(), Geracao::Resultado::Falha);
    EXPECT_TRUE(g.erroFatal().contains(u("TABUNIDADE"))) << g.erroFatal().toStdString();
    EXPECT_EQ(mensagens.entries().back().kind, Kind::Error);
    // ORGAO was written; nothing of UNIDORCA is left, and PROGRAMA never started.
    EXPECT_EQ(QDir(mensal()).entryList(QDir::Files), QStringList{u("Orgao.txt")});
    // Two status rows: ORGAO, and the failed UNIDORCA; PROGRAMA never gets a row.
    EXPECT_EQ(g.linhasStatus().size(), 2u);
}

TEST_F(GeracaoTest, ARecordOfAnotherLengthStopsItsFileAsAFailure)
{
    // Fields of 4 positions in a record of 6: the file is not written (the
    // older one stays), its row says so, and the run ends with data errors.
    ArquivoDeTeste arquivo(
        u("SELECT NOME FROM TABORGAO WHERE ORGAO = '01'"),
        {u("NOVO.TXT"), 6, {{1, 4, Regra::Numero, u("@UG")}, {5, 0, Regra::Texto, u("NOME")}}});
    QDir().mkpath(mensal());
    {
        QFile antigo(mensal() + u("Novo.txt"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("o arquivo anterior\r\n");
    }
    escolhe({"NOVO.TXT", "ORGAO.TXT"});
    Geracao g(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    g.setTabela(arquivo.tabela());
    // The length error is a data error, not a fatal one: the run ends ComErros and the other
    // chosen file is still written.
    EXPECT_EQ(g.executa(), Geracao::Resultado::ComErros) << g.erroFatal().toStdString();
    EXPECT_EQ(ler(mensal() + u("Novo.txt")), QByteArray("o arquivo anterior\r\n"));
    EXPECT_TRUE(QFile::exists(mensal() + u("Orgao.txt"))); // the other files go on
    const auto novo = std::find_if(g.linhasStatus().begin(), g.linhasStatus().end(),
                                   [](const LinhaStatus &l) { return l.arquivo == u("Novo.txt"); });
    ASSERT_NE(novo, g.linhasStatus().end());
    EXPECT_EQ(novo->status, StatusArquivo::NaoGerado);
    const auto erro = std::find_if(g.erros().begin(), g.erros().end(),
                                   [](const LinhaErro &e) { return e.tipo == u("Novo.txt"); });
    ASSERT_NE(erro, g.erros().end());
    // The error row is filed under the file name, with the record number as its id and the field
    // named in the text.
    EXPECT_TRUE(erro->id.startsWith(u("Registro 1"))) << erro->id.toStdString();
    EXPECT_TRUE(erro->erro.contains(u("campo NOME"))) << erro->erro.toStdString();
}

TEST_F(GeracaoTest, OverlappingRunsKeepEachOthersErrorRows)
{
    // Run B (April) happens while run A (March) is under way; each records
    // one error row (a record of another length). Both rows are in the log.
    ArquivoDeTeste arquivo(
        u("SELECT NOME FROM TABORGAO WHERE ORGAO = '01'"),
        {u("NOVO.TXT"), 6, {{1, 4, Regra::Numero, u("@UG")}, {5, 0, Regra::Texto, u("NOME")}}});
    escolhe({"NOVO.TXT"});
    struct Outra : ObservadorGeracao {
        std::function<void()> roda;
        // Run B starts from inside run A's file start, so both runs use the log at the same time.
        void arquivoIniciado(const LinhaStatus &) override
        {
            // std::exchange clears the callback before calling it, so run B is started only once.
            if (roda)
                std::exchange(roda, nullptr)();
        }
    } observador;
    Geracao::Resultado resultadoB{};
    observador.roda = [&] {
        EntradaGeracao abril = entrada;
        abril.mes = 4;
        Geracao b(sessao.conexao(), abril, pastas, sessao.textoExercicio());
        b.setTabela(arquivo.tabela());
        resultadoB = b.executa();
    };
    Geracao a(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    a.setTabela(arquivo.tabela());
    a.setObservador(&observador);
    EXPECT_EQ(a.executa(), Geracao::Resultado::ComErros) << a.erroFatal().toStdString();
    EXPECT_EQ(resultadoB, Geracao::Resultado::ComErros);
    DataPacket log;
    ASSERT_TRUE(log.loadFromFile(inst.folder() + u("LOG_ERROS.XML")));
    // Each run records one error row, and neither run's row is lost from the shared log.
    EXPECT_EQ(log.rowCount(), 2);

    // A run alone starts the log afresh.
    Geracao c(sessao.conexao(), entrada, pastas, sessao.textoExercicio());
    c.setTabela(arquivo.tabela());
    // A run on its own starts the log afresh, so only its own row remains.
    c.executa();
    ASSERT_TRUE(log.loadFromFile(inst.folder() + u("LOG_ERROS.XML")));
    EXPECT_EQ(log.rowCount(), 1);
    // No file named LOG_ERROS.XML.* is left in the program folder, hidden files included.
    EXPECT_TRUE(QDir(inst.folder())
                    .entryList({u("LOG_ERROS.XML.*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}
