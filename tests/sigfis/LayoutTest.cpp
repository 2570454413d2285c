/*
 * GoogleTest cases for the SIGFIS fixed-width record files. They cover layout checks, field
 * formatting, record assembly with derived fields, the parallel writer, the file catalog, monthly
 * periods and the output file. A Layout lists Campo entries that VerificaLayout checks for
 * position and length; FormataCampo formats one value and MontaRegistro joins a whole record.
 * EscritaParalela takes one valor() per column, fechaRegistro() per record and termina() at the
 * end. ArquivoSaida must be prepared before writing, then concluded, discarded or abandoned.
 */
#include "sigfis/Layout.h"
#include "sigfis/ArquivoSaida.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Catalogo.h"
#include "sigfis/EscritaParalela.h"
#include "sigfis/Geracao.h"
#include "util/Texto.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace tcerj;
using namespace tcerj::sigfis;

namespace {

// Converts a UTF-8 literal so accented text such as "Março" compares exactly with what the code
// under test builds.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    // An unopenable file reads as an empty array, so a missing output never equals a non-empty
    // expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Layouts, EveryDeclaredLayoutIsContiguousAndHasItsLength)
{
    // An empty string means the layout passed; the streamed file name tells which declared layout
    // failed.
    for (const Layout *l : TodosLayouts())
        EXPECT_EQ(VerificaLayout(*l), QString()) << l->arquivo.toStdString();
}

TEST(Layouts, RecordLengthOfEachFile)
{
    // The record length the court's layout gives each file.
    const std::map<QString, int> esperados = {
        {"ADCONT.TXT", 460},     {"ADCONV.TXT", 805},   {"ALTORC.TXT", 226},
        {"APREVREC.TXT", 39},    {"BILHETE.TXT", 589},  {"CONTACONT.TXT", 314},
        {"CONTRATO.TXT", 719},   {"CONVENIO.TXT", 354}, {"CONVLICT.TXT", 119},
        {"COTACAO.TXT", 115},    {"CPARTLIC.TXT", 150}, {"DIARIA.TXT", 464},
        {"DOTACAO.TXT", 72},     {"EMPENHO.TXT", 540},  {"ESPDESP.TXT", 125},
        {"ESPREC.TXT", 75},      {"ESTOREMP.TXT", 193}, {"FISCAL.TXT", 100},
        {"FOLHAPGT.TXT", 192},   {"FONTE.TXT", 96},     {"ITEMLIC.TXT", 139},
        {"LICITACA.TXT", 605},   {"LIQEMP.TXT", 66},    {"MOVCONTA.TXT", 111},
        {"NOTAFISCAL.TXT", 291}, {"PAGEMP.TXT", 309},   {"PARTCONV.TXT", 275},
        {"PARTLIC.TXT", 127},    {"PREVREC.TXT", 32},   {"PROCESSO.TXT", 215},
        {"PUBLIC.TXT", 110},     {"RECLANC.TXT", 35},   {"RESTOSAP.TXT", 73},
        {"RETENCAO.TXT", 134}};
    // Declared length per file name; a name declared twice would keep its last length.
    std::map<QString, int> declarados;
    for (const Layout *l : TodosLayouts())
        declarados[l->arquivo] = l->comprimento;
    for (const auto &[arquivo, comprimento] : esperados) {
        // ASSERT stops here because at() on the next line would throw for a missing name.
        ASSERT_TRUE(declarados.count(arquivo)) << arquivo.toStdString() << " not declared";
        EXPECT_EQ(declarados.at(arquivo), comprimento) << arquivo.toStdString();
    }
}

TEST(Layouts, VerificaLayoutFindsGapsOverlapsAndWrongLength)
{
    // In order: fields 1-2 and 4-5 leave position 3 uncovered; 1-2 and 2-3 share position 2;
    // contiguous fields give 4 positions against a length of 5; a one-character constant sits in a
    // two-wide field. Only the last layout, with constant "00" filling width 2 and a total of 4,
    // passes.
    EXPECT_FALSE(VerificaLayout({u("X"), 5, {{1, 2, Regra::Branco, {}}, {4, 2, Regra::Branco, {}}}})
                     .isEmpty());
    EXPECT_FALSE(VerificaLayout({u("X"), 3, {{1, 2, Regra::Branco, {}}, {2, 2, Regra::Branco, {}}}})
                     .isEmpty());
    EXPECT_FALSE(VerificaLayout({u("X"), 5, {{1, 2, Regra::Branco, {}}, {3, 2, Regra::Branco, {}}}})
                     .isEmpty());
    EXPECT_FALSE(VerificaLayout({u("X"), 2, {{1, 2, Regra::Constante, u("1")}}}).isEmpty());
    EXPECT_TRUE(
        VerificaLayout({u("X"), 4, {{1, 2, Regra::Branco, {}}, {3, 2, Regra::Constante, u("00")}}})
            .isEmpty());
}

TEST(Layouts, FieldRules)
{
    // Each case gives a rule, a width, the input and the exact text expected, which always has the
    // case's width.
    const struct {
        Regra regra;
        int largura;
        QVariant valor;
        const char *esperado;
    } casos[] = {
        {Regra::Texto, 10, u("d'Água-X"), "DAGUAX    "},
        {Regra::Texto, 3, u("abcdef"), "ABC"},
        {Regra::Texto, 4, QVariant(), "    "},
        {Regra::TextoSemQuebras, 12, u("linha\r\noutra"), "LINHAOUTRA  "},
        {Regra::TextoLivre, 5, u("ação"), "ação "},
        {Regra::Numero, 4, u("12"), "  12"},
        {Regra::Numero, 4, u("12345"), "1234"},
        {Regra::Numero, 1, QVariant(), " "},
        {Regra::Zeros, 4, u("12345"), "2345"},
        {Regra::Zeros, 6, 42, "000042"},
        {Regra::Digitos, 8, u("00/00/0000"), "00000000"},
        {Regra::Digitos, 11, u("529.982.247-25"), "52998224725"},
        {Regra::Valor, 16, 1234.5, "0000000000123450"},
        {Regra::Valor, 16, -0.01, "-000000000000001"},
        {Regra::Valor, 16, QVariant(), "0000000000000000"},
        {Regra::Valor, 16, u("150.00"), "0000000000015000"},
        {Regra::ValorOuZero, 16, 3000.75, "0000000000300075"},
        {Regra::ValorOuZero, 16, QVariant(), "0               "},
        {Regra::Data, 8, QDate(2013, 3, 5), "05032013"},
        {Regra::Data, 8, QVariant(), "        "},
        {Regra::Branco, 3, u("x"), "   "},
    };
    // Examples traced by the cases: Texto upper-cases, drops accents and punctuation ("d'Água-X"
    // gives "DAGUAX") and pads right. Numero right-aligns and keeps the leftmost digits on
    // overflow, while Zeros keeps the rightmost ("12345" gives "2345"). Valor writes hundredths
    // zero-padded (1234.5 gives 123450), with a leading minus for negatives. ValorOuZero writes a
    // lone "0" for null. Data writes ddMMyyyy.
    for (const auto &c : casos) {
        // Starting at position 1 makes the single field the whole record, so the result is the
        // field alone.
        const Campo campo{1, c.largura, c.regra, u("F")};
        EXPECT_EQ(FormataCampo(campo, c.valor), u(c.esperado)) << c.esperado;
    }
}

namespace {

// Takes two columns and spells a null month as "null", so the output shows whether the second
// column arrived.
QVariant anoMes(const QVariant &ano, const QVariant &mes)
{
    return ano.toString() + u("/") + (mes.isNull() ? u("null") : mes.toString());
}
QVariant inicial(const QVariant &texto, const QVariant &segunda)
{
    // Returns "?" if a second argument is ever non-null; the field using this declares no second
    // column, so the expected "m" shows it receives null.
    return segunda.isNull() ? texto.toString().left(1) : u("?");
}

// A number, a constant, a field derived from two columns and one derived
// from a single column.
const Layout derivados{u("X"),
                       16,
                       {{1, 3, Regra::Numero, u("N")},
                        {4, 1, Regra::Constante, u("|")},
                        {5, 10, Regra::TextoLivre, u("ANO"), anoMes, u("MES")},
                        {15, 2, Regra::TextoLivre, u("NOME"), inicial}}};

} // namespace

TEST(Layouts, DerivedFieldsTakeTheirColumnsInOrder)
{
    // Four values feed four columns: N, ANO and MES for the two-column derivation, then NOME.
    EXPECT_EQ(VerificaLayout(derivados), QString());
    // In layout order: N, then ANO and MES for the derived field, then NOME.
    const QVariant valores[] = {7, u("2013"), QVariant(), u("maria")};
    // Trace: 7 right-aligned in 3 gives "  7", then the constant "|". anoMes("2013", null) gives
    // "2013/null", padded to 10. inicial("maria") gives "m", padded to 2. Together they make 16
    // characters. The next check rejects a second column named on a field that has no derivation.
    EXPECT_EQ(MontaRegistro(derivados, valores), u("  7|2013/null m "));

    // A second column is read only by a derivation.
    EXPECT_FALSE(VerificaLayout({u("X"), 2, {{1, 2, Regra::TextoLivre, u("A"), nullptr, u("B")}}})
                     .isEmpty());
}

// Writes 700 records through the parallel writer and compares the bytes with MontaRegistro's
// output, each record followed by CR LF.
TEST(Layouts, WriterThreadWritesWhatMontaRegistroBuilds)
{
    // Enough records for several hand-overs, the last one partial.
    QTemporaryDir dir;
    const QString alvo = dir.filePath(u("X.txt"));
    ArquivoSaida saida;
    ASSERT_TRUE(saida.prepara(alvo));
    QByteArray esperado;
    {
        // The inner scope ends the writer before saida.conclui() runs, so the file is completed
        // only after termina() has reported success.
        EscritaParalela escrita(saida, derivados);
        for (int i = 0; i < 700; ++i) {
            // i % 3 == 0 leaves the month null to exercise the "null" path; i % 2 alternates the
            // names.
            const QVariantList valores{i, 2000 + i % 30, i % 3 ? QVariant(i % 12 + 1) : QVariant(),
                                       i % 2 ? u("ana") : u("bia")};
            for (const QVariant &v : valores)
                escrita.valor(v);
            ASSERT_TRUE(escrita.fechaRegistro());
            // toLatin1 is enough here because every record of this layout is ASCII.
            esperado += MontaRegistro(derivados, valores.constData()).toLatin1() + "\r\n";
        }
        ASSERT_TRUE(escrita.termina());
    }
    ASSERT_TRUE(saida.conclui());
    EXPECT_EQ(ler(alvo), esperado);
}

// Uses char16_t literals so control characters such as \x85 reach the field exactly as written.
TEST(Layouts, NoControlCharacterReachesAField)
{
    // Whatever the rule, a line break, a tab or another control character
    // becomes a blank (TextoSemQuebras drops CR and LF, as it always did),
    // and the field keeps its width.
    struct Caso {
        Regra regra;
        const char16_t *valor;
        const char16_t *esperado;
    };
    const Caso casos[] = {
        {Regra::Texto, u"0345\n2013", u"0345 2013   "},
        {Regra::Texto,
         u"a\tb\x01"
         u"c\x7f",
         u"A B C       "},
        {Regra::Texto, u"linha\r\nnova", u"LINHA NOVA  "},
        {Regra::TextoSemQuebras, u"linha\r\nnova\tx", u"LINHANOVA X "},
        {Regra::TextoLivre,
         u"a\r\nb\x0c"
         u"\x85"
         u"c",
         u"a  b  c     "},
        {Regra::Constante, nullptr, u"AB  CD      "},
    };
    for (const Caso &c : casos) {
        // For Constante there is no value: the constant text itself carries CR LF, and each
        // becomes a blank, giving "AB  CD      ".
        Campo campo{1, 12, c.regra, c.valor ? u("X") : QStringLiteral("AB\r\nCD      ")};
        // Traces: TextoSemQuebras removes CR and LF but blanks the tab ("LINHANOVA X ").
        // TextoLivre blanks each of CR, LF, \x0c and \x85, so "a\r\nb\x0c\x85c" gives "a  b  c"
        // plus padding to 12.
        const QString r = FormataCampo(campo, c.valor ? QString::fromUtf16(c.valor) : QVariant());
        EXPECT_EQ(r, QString::fromUtf16(c.esperado)) << int(c.regra);
    }
    // A string with no control characters comes back unchanged.
    EXPECT_EQ(TrocaControles(u("sem nada")), u("sem nada"));
}

TEST(Layouts, RecordOfAnotherLengthStopsTheFile)
{
    // The fields make 4 positions, the record should have 6: nothing of it
    // is written, and the writer says which record and field.
    const Layout curto{
        u("CURTO.TXT"), 6, {{1, 3, Regra::Numero, u("N")}, {4, 1, Regra::Texto, u("NOME")}}};
    QTemporaryDir dir;
    const QString alvo = dir.filePath(u("Curto.txt"));
    ArquivoSaida saida;
    ASSERT_TRUE(saida.prepara(alvo));
    // Feeds a null N and "maria" for NOME. The three-wide and one-wide fields total 4 positions
    // against the declared 6, so the record must be rejected.
    EscritaParalela escrita(saida, curto);
    escrita.valor(QVariant());
    escrita.valor(u("maria"));
    escrita.fechaRegistro();
    // termina() reports the failure; the details come from registroInvalido() afterwards.
    EXPECT_FALSE(escrita.termina());
    const auto invalido = escrita.registroInvalido();
    ASSERT_TRUE(invalido);
    // Records are counted from 1, so the first and only record is numero 1.
    EXPECT_EQ(invalido->numero, 1);
    EXPECT_EQ(invalido->chave, u("maria"));
    EXPECT_EQ(invalido->campo, u("NOME"));
    EXPECT_EQ(invalido->comprimento, 4);
    EXPECT_EQ(invalido->esperado, 6);
    EXPECT_TRUE(escrita.erro().contains(u("CURTO.TXT"))) << escrita.erro().toStdString();
    // After abandona() nothing exists under the target name, not even a partial file.
    saida.abandona();
    EXPECT_FALSE(QFile::exists(alvo));
}

TEST(Catalogo, DescriptionsChoicesAndOrder)
{
    // Both mixed-case names are found; an unknown name gives an empty description.
    EXPECT_EQ(DESCRICAO_ARQUIVO(u("Orgao.txt")), u("01. Orçamento/Órgão"));
    EXPECT_EQ(DESCRICAO_ARQUIVO(u("Dispensa.TXT")), u("08. Informes/Dispensas-Inexigibilidades"));
    EXPECT_EQ(DESCRICAO_ARQUIVO(u("NADA.TXT")), QString());
    EXPECT_EQ(EntradasEscolha().size(), 64);
    EXPECT_FALSE(EntradasEscolha().contains(u("TERMOCONT.TXT")));
    // Entries carrying the "(FOLHA PAGTO)" or "(VETADO)" suffix are blocked; plain names are not.
    EXPECT_TRUE(EntradaBloqueada(u("CARGO.TXT (FOLHA PAGTO)")));
    EXPECT_TRUE(EntradaBloqueada(u("OBRA.TXT (VETADO)")));
    EXPECT_FALSE(EntradaBloqueada(u("ORGAO.TXT")));
    // The generation order has 65 names against 64 choice entries, starting with Cargo.txt and
    // ending with Restosap.txt.
    ASSERT_EQ(OrdemGeracao().size(), 65);
    EXPECT_EQ(OrdemGeracao().first(), u("Cargo.txt"));
    EXPECT_EQ(OrdemGeracao().last(), u("Restosap.txt"));
    // The choice list in screen order.
    const char *const escolha[] = {
        "AREA.TXT (FOLHA PAGTO)",
        "ADCONT.TXT",
        "ADCONV.TXT",
        "ALTORC.TXT",
        "APREVREC.TXT",
        "BENEFPEN.TXT (FOLHA PAGTO)",
        "BILHETE.TXT",
        "BOLSA.TXT (FOLHA PAGTO)",
        "CARGO.TXT (FOLHA PAGTO)",
        "CERTADITIVO.TXT",
        "CERTCONT.TXT",
        "CONCILIA.TXT",
        "CONCURSO.TXT (FOLHA PAGTO)",
        "CONTACONT.TXT",
        "CONTRATAMDO.TXT",
        "CONTRATO.TXT",
        "CONVENIO.TXT",
        "CONVLICT.TXT",
        "COTACAO.TXT",
        "CPARTLIC.TXT",
        "DIARIA.TXT",
        "DISPENSA.TXT",
        "DIVFUNDA.TXT",
        "DOCDIVER.TXT",
        "DOTACAO.TXT",
        "EMPENHO.TXT",
        "ESPDESP.TXT",
        "ESPREC.TXT",
        "ESTOREMP.TXT",
        "FISCAL.TXT",
        "FOLHAPGT.TXT",
        "FONTE.TXT",
        "ITEMLIC.TXT",
        "INDPROG.TXT",
        "LICITACA.TXT",
        "LIQEMP.TXT",
        "MAOOBRA.TXT (FOLHA PAGTO)",
        "MOVCONTA.TXT",
        "MOVDIVID.TXT",
        "NOTAFISCAL.TXT",
        "OBRACONTRATO.TXT (VETADO)",
        "OBRAFIS.TXT (VETADO)",
        "OBRAMED.TXT (VETADO)",
        "OBRA.TXT (VETADO)",
        "ORGAO.TXT",
        "PAGEMP.TXT",
        "PARTCONV.TXT",
        "PARTLIC.TXT",
        "PESSOAL.TXT (FOLHA PAGTO)",
        "PREVREC.TXT",
        "PROCESSO.TXT",
        "PROGRAMAPPA.TXT",
        "PROGRAMA.TXT",
        "PROJATV.TXT",
        "PRORROGPARC.TXT",
        "PROVAPO.TXT (FOLHA PAGTO)",
        "PUBLIC.TXT",
        "RECLANC.TXT",
        "REGULARIZA.TXT",
        "RESCONC.TXT (FOLHA PAGTO)",
        "RESTOSAP.TXT",
        "RETENCAO.TXT",
        "TERMOPARC.TXT",
        "UNIDORCA.TXT",
    };
    // The size is asserted first so the index loop below cannot read past the end of either list.
    ASSERT_EQ(EntradasEscolha().size(), qsizetype(std::size(escolha)));
    for (std::size_t i = 0; i < std::size(escolha); ++i)
        EXPECT_EQ(EntradasEscolha()[qsizetype(i)], u(escolha[i]));

    EXPECT_EQ(FUNDAMENTO_LEGAL(u("01")), u("24I"));
    EXPECT_EQ(FUNDAMENTO_LEGAL(u("15")), u("24XV"));
    EXPECT_EQ(FUNDAMENTO_LEGAL(u("42")), u("141"));
    // A code with no legal reference gives an empty string.
    EXPECT_EQ(FUNDAMENTO_LEGAL(u("25")), QString());
}

TEST(Periodo, MonthItemsFoldersAndDates)
{
    EXPECT_EQ(ItemMes(3), u("03 - Março"));
    // The month folder is appended to the base with no separator added ("C:\X" becomes "C:\XMENSAL
    // (03 - Março)\"), and the trailing separator matches the base's own style.
    EXPECT_EQ(PastaMensal(u("C:\\X"), 3), u("C:\\XMENSAL (03 - Março)\\"));
    EXPECT_EQ(PastaMensal(u("C:\\SIGFIS\\"), 3), u("C:\\SIGFIS\\MENSAL (03 - Março)\\"));
    EXPECT_EQ(PastaMensal(u("/tmp/saida/"), 12), u("/tmp/saida/MENSAL (12 - Dezembro)/"));
    // doMes gives an empty result for month 13 or year 0. fim is the month's last day, so February
    // 2012 ends on the 29th.
    const auto marco = Periodo::doMes(2013, 3);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->inicio, QDate(2013, 3, 1));
    EXPECT_EQ(marco->fim, QDate(2013, 3, 31));
    EXPECT_EQ(marco->anoMes(), u("201303"));
    EXPECT_FALSE(marco->janeiro());
    EXPECT_EQ(Periodo::doMes(2013, 2)->fim, QDate(2013, 2, 28));
    EXPECT_EQ(Periodo::doMes(2012, 2)->fim, QDate(2012, 2, 29));
    EXPECT_TRUE(Periodo::doMes(2013, 1)->janeiro());
    EXPECT_FALSE(Periodo::doMes(2013, 13));
    EXPECT_FALSE(Periodo::doMes(0, 3));
}

TEST(ArquivoSaida, WritesWindows1252WithCrLfAndRenamesWhenComplete)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(u("Orgao.txt"));
    ArquivoSaida saida;
    ASSERT_TRUE(saida.prepara(alvo));
    ASSERT_TRUE(saida.escreveRegistro(u("AÇÃO€")));
    ASSERT_TRUE(saida.escreveRegistro(u("日x")));
    ASSERT_TRUE(saida.escreveRegistro(CompletaDireita(4, u("a\U0001F600b"))));
    // Until conclui() the data lives under another name, so the target does not exist yet.
    EXPECT_FALSE(QFile::exists(alvo)); // not under its final name while written
    ASSERT_TRUE(saida.conclui());
    // The record keeps its width: one byte per UTF-16 unit.
    EXPECT_EQ(ler(alvo), QByteArray("A\xC7\xC3O\x80\r\n?x\r\na??b\r\n"));
    // Hidden and system files are listed too, so a leftover temporary file would be caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{u("Orgao.txt")}); // no temporary file left
}

TEST(ArquivoSaida, EmptyResultLeavesNoFileEvenWhenAnOlderOneExisted)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(u("Orgao.txt"));
    {
        QFile velho(alvo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("old\r\n");
    }
    ArquivoSaida saida;
    ASSERT_TRUE(saida.prepara(alvo));
    // prepara() leaves an older file in place; only descarta() removes it, leaving the folder
    // empty.
    EXPECT_EQ(ler(alvo), QByteArray("old\r\n")); // the older file stays until the end
    EXPECT_TRUE(saida.descarta());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ArquivoSaida, UnwritableFolderIsAnError)
{
    ArquivoSaida saida;
    // A path in a folder that does not exist fails at prepara(), and erro() then carries a
    // message.
    EXPECT_FALSE(saida.prepara(u("/nonexistent-folder/x/Orgao.txt")));
    EXPECT_FALSE(saida.erro().isEmpty());
}
