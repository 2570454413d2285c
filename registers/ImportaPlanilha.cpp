/*
 * Turns a workbook of four sheets into the court's code lists and writes them out as XML files.
 * importaPlanilha checks that the file exists, reads it through lePastaTrabalho and turns each
 * kind of read failure into its own message. It then calls converteListas, which checks that every
 * sheet is present and wide enough before it fills the revenue, expenditure, fund-source and chart
 * packets row by row through poeCampo, and then derives the chart's working copy. Progress goes
 * out through the optional callbacks of AcompanhamentoImportacao, and Percentual turns row counts
 * into a percentage. Only after every list is built are the six files written under temporary
 * names and installed together.
 */
#include "registers/ImportaPlanilha.h"

#include "util/Gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <vector>

namespace tcerj {

namespace {

// Added to the end of every failure message of the import, so each one says the import was
// cancelled.
const QString kCancelada = QStringLiteral(" Importação Cancelada!!!");

// Keeps only the ASCII digits '0' to '9', so "1.2-3" gives "123" and an input without digits gives
// an empty string.
QString soDigitos(const QString &t)
{
    QString d;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            d += c;
    }
    return d;
}

// One expected sheet: its position in the workbook, the list name used in messages, the fewest
// columns it must have, and the status texts shown at its start and end.
struct Folha {
    int numero; // 1-based
    const char *lista;
    int colunas; // columns it needs
    const char *inicio;
    const char *fim;
};

// converteListas reads the sheets in this order, and it also uses numero - 1 as the index into its
// destinos array, so each numero must match the entry's position.
const Folha kFolhas[] = {
    {1, "Especificação da Receita", 4, "Inicio da ESPECIFICAÇÃO DA RECEITA",
     "Fim da ESPECIFICAÇÃO DA RECEITA"},
    {2, "Especificação da Despesa", 4, "Inicio da ESPECIFICAÇÃO DA DESPESAS",
     "Fim da ESPECIFICAÇÃO DA DESPESAS "},
    {3, "Fonte de Recurso", 3, "Inicio do FONTE DE RECURSO", "Fim do FONTE DE RECURSO "},
    {4, "Plano de Contas", 8, "Inicio do PLANO DE CONTAS", "Fim do PLANO DE CONTAS"},
};

// Names a sheet for messages, e.g. "planilha 3 (Fonte de Recurso)", with the sheet's own name
// added in quotes when p is given and the sheet has a name.
QString nomeFolha(const Folha &f, const Planilha *p)
{
    QString n = QStringLiteral("planilha %1 (%2").arg(f.numero).arg(QString::fromUtf8(f.lista));
    if (p && !p->nome.isEmpty())
        n += QStringLiteral(", \"%1\"").arg(p->nome);
    return n + u')';
}

// Puts a cell into a field as the field takes it: texts cut to their width,
// whole numbers from a number or a text of digits.
bool poeCampo(DataPacket &d, int linha, const QString &campo, const QVariant &celula,
              const Folha &f, const Planilha &p, int linhaPlanilha, int coluna, QString *erro)
{
    const int c = d.fieldIndex(campo);
    const FieldDef &def = d.field(c);
    QVariant v;
    if (def.kind() == FieldKind::Text) {
        const QString t = textoCelula(celula);
        // Empty text becomes a null value, and a width of 0 or less means no cut. A 10-wide field
        // keeps only the first 10 characters.
        v = t.isEmpty() ? QVariant() : QVariant(def.width > 0 ? t.left(def.width) : t);
    } else {
        // For fields that are not text, a string cell is trimmed so that " 2013 " reaches the
        // field as "2013". Number cells and cells of other types go in unchanged, and setValue
        // decides whether it accepts them.
        v = celula.typeId() == QMetaType::QString ? QVariant(celula.toString().trimmed()) : celula;
    }
    // If setValue refuses the value, the message gives the 1-based sheet row and column so the
    // user can find the cell. erro is written without a null check, so callers must pass one.
    if (!d.setValue(linha, c, v)) {
        *erro = QStringLiteral("A %1, linha %2, coluna %3, tem o valor \"%4\", que não serve para "
                               "o campo %5.")
                    .arg(nomeFolha(f, &p))
                    .arg(linhaPlanilha)
                    .arg(coluna)
                    .arg(textoCelula(celula), campo) +
                kCancelada;
        return false;
    }
    return true;
}

// The overall progress of building the lists: every data row of the sheets
// and every row of the working copy of the chart is a step.
class Percentual {
public:
    // total_ is the step count computed by converteListas, and a total of 0 always reports 0.
    Percentual(const AcompanhamentoImportacao &acomp, qint64 total)
        : aviso_(acomp.percentual), total_(total)
    {}
    // A new sheet begins: the bar shows where it stands.
    void etapa() { avisa(true); }
    void avanca(qint64 passos = 1)
    {
        // Clamped to total_ so that extra steps never go past the total.
        feitos_ = std::min(total_, feitos_ + passos);
        avisa(false);
    }
    // The rows of a sheet not walked (after its blank first cell) are done.
    void ate(qint64 feitos)
    {
        // max keeps progress from going back. Jumping to a sheet's end count covers the rows left
        // unread after a blank first cell, but it never undoes rows already counted.
        feitos_ = std::min(total_, std::max(feitos_, feitos));
        avisa(false);
    }
    // This is the only place that sends 100, because avisa caps its value at 99.
    void fim()
    {
        if (aviso_)
            aviso_(100);
    }

private:
    void avisa(bool sempre)
    {
        if (!aviso_)
            return;
        // 100 only once everything is done.
        const int p = total_ > 0 ? int(std::min<qint64>(99, feitos_ * 100 / total_)) : 0;
        // A report goes out only when the whole percentage rises. For example, 250 of 1000 steps
        // gives 25, and a 10,000-row sheet causes about 100 calls. etapa forces a report even when
        // the value is unchanged.
        if (sempre || p > ultimo_) {
            ultimo_ = p;
            aviso_(p);
        }
    }

    std::function<void(int)> aviso_;
    qint64 total_;
    qint64 feitos_ = 0;
    // Starts at -1 so that the first report of 0 still goes out.
    int ultimo_ = -1;
};

} // namespace

// "12.34" has four digits and gives codes "12" and "34" with no taxes. "5" gives a second code of
// "5" with taxes. "123456" gives a second code of "12" with taxes. An empty column gives empty
// codes and no taxes.
FonteDoPlano fonteDoPlano(const QString &coluna)
{
    const QString d = soDigitos(coluna);
    FonteDoPlano f;
    if (d.size() == 4) {
        f.fonCodigo1 = d.left(2);
        f.fonCodigo2 = d.right(2);
        f.impostos = false;
    } else {
        f.fonCodigo2 = d.left(2);
        f.impostos = !d.isEmpty();
    }
    return f;
}

QString mensagemArquivoNaoLocalizado()
{
    return QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!");
}

QString mensagemSucessoImportacao()
{
    return QStringLiteral("Arquivos Gerados Com Sucesso!");
}

bool converteListas(const PastaTrabalho &pasta, ListasTce *listas, QString *erro,
                    const AcompanhamentoImportacao &acomp)
{
    // Indexed by Folha::numero - 1, so this order must follow kFolhas.
    DataPacket *destinos[] = {&listas->receita, &listas->despesa, &listas->fonte, &listas->plano};
    listas->receita.setFields(camposEspecificacao());
    listas->despesa.setFields(camposEspecificacao());
    listas->fonte.setFields(camposFonteRecurso());
    listas->plano.setFields(camposPlanoContas());
    listas->configPlano.setFields(camposConfigPlano());

    // Every sheet is there and wide enough before any row is read.
    for (const Folha &f : kFolhas) {
        // All four sheets are checked before any row is read, so a missing or narrow sheet fails
        // before any list gets rows.
        if (int(pasta.planilhas.size()) < f.numero) {
            *erro = QStringLiteral("A pasta de trabalho tem %1 planilha(s): a %2 não foi "
                                   "encontrada.")
                        .arg(pasta.planilhas.size())
                        .arg(nomeFolha(f, nullptr)) +
                    kCancelada;
            return false;
        }
        const Planilha &p = pasta.planilhas[size_t(f.numero - 1)];
        // A sheet with at most its header row is not held to the column count, because it has no
        // data to read.
        if (p.numeroLinhas() > 1 && p.numeroColunas() < f.colunas) {
            *erro = QStringLiteral("A %1 tem %2 coluna(s); são necessárias %3.")
                        .arg(nomeFolha(f, &p))
                        .arg(p.numeroColunas())
                        .arg(f.colunas) +
                    kCancelada;
            return false;
        }
    }

    // The data rows of the four sheets, then the chart's again for its
    // working copy.
    qint64 passos = 0;
    // Each sheet counts its rows minus the header. The chart counts twice because the working copy
    // walks it again. Sheets of 11, 6, 4 and 21 rows give 10+5+3+20+20 = 58 steps.
    for (const Folha &f : kFolhas)
        passos += std::max(0, pasta.planilhas[size_t(f.numero - 1)].numeroLinhas() - 1);
    // Index 3 is the chart sheet, the fourth entry of kFolhas.
    passos += std::max(0, pasta.planilhas[3].numeroLinhas() - 1);
    Percentual percentual(acomp, passos);
    // Running total of the data rows of the finished sheets. It is passed to ate so that a sheet
    // cut short by a blank first cell still counts in full.
    qint64 antesDaFolha = 0;

    for (const Folha &f : kFolhas) {
        const Planilha &p = pasta.planilhas[size_t(f.numero - 1)];
        DataPacket &d = *destinos[f.numero - 1];
        if (acomp.etapa)
            acomp.etapa(QString::fromUtf8(f.inicio));
        percentual.etapa();
        const int total = p.numeroLinhas();
        // Data starts at row 2; a blank first cell ends the sheet.
        for (int r = 1; r < total; ++r) {
            // Row 0 is the header. The first row whose first cell is blank ends the sheet, and any
            // filled rows below it are ignored. The status bar is sent an empty text.
            if (textoCelula(p.celula(r, 0)).trimmed().isEmpty()) {
                if (acomp.linha)
                    acomp.linha(QString());
                break;
            }
            const int i = d.appendRow();
            // coluna is 1-based as the user sees it, while celula takes a 0-based index. The
            // message gets r + 1 so that it matches the sheet's own row number.
            auto poe = [&](const QString &campo, int coluna) {
                return poeCampo(d, i, campo, p.celula(r, coluna - 1), f, p, r + 1, coluna, erro);
            };
            // && stops at the first refused field, and erro is already filled in by poeCampo.
            bool ok = poe(QStringLiteral("ANO"), 1) && poe(QStringLiteral("CODIGO"), 2) &&
                      poe(QStringLiteral("DESCRICAO"), 3);
            if (ok && (f.numero == 1 || f.numero == 2 || f.numero == 4)) {
                // The kind comes from column 4 on sheets 1 and 2 and from column 8 on the chart.
                // Only its first letter is kept, upper-cased, so "analítica" gives "A".
                const QString tipo = textoCelula(p.celula(r, f.numero == 4 ? 7 : 3));
                d.setValue(i, QStringLiteral("TIPO"),
                           tipo.isEmpty() ? QVariant() : QVariant(tipo.left(1).toUpper()));
            }
            if (ok && f.numero == 4) {
                ok = poe(QStringLiteral("SEQ"), 4) && poe(QStringLiteral("ATRIB"), 5) &&
                     poe(QStringLiteral("DESCRCONTA"), 7);
                // Column 6 of the chart holds the fund source. Empty codes are stored as null,
                // while IMPOSTOS is always set.
                const FonteDoPlano fonte = fonteDoPlano(textoCelula(p.celula(r, 5)));
                d.setValue(i, QStringLiteral("FONCODIGO1"),
                           fonte.fonCodigo1.isEmpty() ? QVariant() : QVariant(fonte.fonCodigo1));
                d.setValue(i, QStringLiteral("FONCODIGO2"),
                           fonte.fonCodigo2.isEmpty() ? QVariant() : QVariant(fonte.fonCodigo2));
                d.setValue(i, QStringLiteral("IMPOSTOS"), fonte.impostos);
            }
            // A refused value stops the whole conversion at once and returns false with erro
            // already set.
            if (!ok)
                return false;
            if (acomp.linha)
                acomp.linha(d.text(i, QStringLiteral("DESCRICAO")));
            // progresso gets the index r against the sheet's row count including the header, so
            // the last data row reaches the maximum exactly.
            if (acomp.progresso)
                acomp.progresso(r, total);
            percentual.avanca();
        }
        antesDaFolha += std::max(0, total - 1);
        percentual.ate(antesDaFolha);
        if (acomp.etapa)
            acomp.etapa(QString::fromUtf8(f.fim));
    }

    // Working copy of the chart: the code's digits, the title and the kind.
    if (acomp.etapa)
        acomp.etapa(QStringLiteral("Inicio do CONFIG PLANO DE CONTAS"));
    percentual.etapa();
    const DataPacket &plano = listas->plano;
    DataPacket &copia = listas->configPlano;
    for (int r = 0; r < plano.rowCount(); ++r) {
        const int i = copia.appendRow();
        const QString balco = soDigitos(plano.text(r, QStringLiteral("CODIGO")));
        copia.setValue(i, QStringLiteral("BALCO"), balco.isEmpty() ? QVariant() : QVariant(balco));
        const QString titco = plano.text(r, QStringLiteral("DESCRICAO")).left(120);
        copia.setValue(i, QStringLiteral("TITCO"), titco.isEmpty() ? QVariant() : QVariant(titco));
        copia.setValue(i, QStringLiteral("TIPO"), plano.value(r, QStringLiteral("TIPO")));
        if (acomp.linha)
            acomp.linha(titco);
        if (acomp.progresso)
            acomp.progresso(r + 1, plano.rowCount());
        percentual.avanca();
    }
    if (acomp.etapa)
        acomp.etapa(QStringLiteral("Fim do CONFIG PLANO DE CONTAS"));
    percentual.fim();
    return true;
}

// The file is checked before reading, so a missing path gets the same message as the reader's
// NaoEncontrado.
ResultadoImportacao importaPlanilha(const QString &arquivo, const QString &pastaSaida,
                                    const QString &pastaDados,
                                    const AcompanhamentoImportacao &acomp)
{
    ResultadoImportacao res;
    if (!QFileInfo(arquivo).isFile()) {
        res.mensagem = mensagemArquivoNaoLocalizado();
        return res;
    }
    PastaTrabalho pasta;
    FalhaPasta falha = FalhaPasta::Nenhuma;
    QString detalhe;
    if (!lePastaTrabalho(arquivo, &pasta, &falha, &detalhe)) {
        const QString nome = QDir::toNativeSeparators(arquivo);
        // Each read failure names the file with native separators. Any failure not listed here is
        // reported as a damaged file, together with the reader's detail.
        switch (falha) {
        case FalhaPasta::NaoEncontrado:
            res.mensagem = mensagemArquivoNaoLocalizado();
            break;
        case FalhaPasta::ProtegidoPorSenha:
            res.mensagem = QStringLiteral("A pasta de trabalho \"%1\" está protegida por senha: "
                                          "salve-a sem senha e importe-a de novo.")
                               .arg(nome) +
                           kCancelada;
            break;
        case FalhaPasta::GrandeDemais:
            res.mensagem = QStringLiteral("A pasta de trabalho \"%1\" passa dos limites da "
                                          "importação: %2. Nenhuma lista do TCE-RJ chega a "
                                          "tanto; confira se é o arquivo certo.")
                               .arg(nome, detalhe) +
                           kCancelada;
            break;
        case FalhaPasta::FormatoDesconhecido:
            res.mensagem = QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho do Excel "
                                          "(.xls, .xlsx) nem do LibreOffice (.ods).")
                               .arg(nome) +
                           kCancelada;
            break;
        default:
            res.mensagem = QStringLiteral("O arquivo \"%1\" está danificado e não pôde ser lido "
                                          "(%2).")
                               .arg(nome, detalhe) +
                           kCancelada;
            break;
        }
        return res;
    }
    ListasTce listas;
    // On failure, res.mensagem already holds converteListas's message, and no file has been
    // touched.
    if (!converteListas(pasta, &listas, &res.mensagem, acomp))
        return res;

    // Every file is written in full under a temporary name first; the old
    // lists are replaced only once all of them are complete.
    auto pasta1 = [](const QString &p, const QString &n) { return ArquivoNaPasta(p, n); };
    // Six outputs: the chart packet is written both to pastaSaida and to pastaDados.
    const std::vector<std::pair<QString, const DataPacket *>> saidas = {
        {pasta1(pastaSaida, arquivos::especificacaoReceita), &listas.receita},
        {pasta1(pastaSaida, arquivos::especificacaoDespesa), &listas.despesa},
        {pasta1(pastaSaida, arquivos::fonteRecurso), &listas.fonte},
        {pasta1(pastaSaida, arquivos::planoContas), &listas.plano},
        {pasta1(pastaDados, arquivos::planoContas), &listas.plano},
        {pasta1(pastaSaida, arquivos::configPlanoContas), &listas.configPlano},
    };
    // Complete means written out and synced to the disk; then all take
    // their names together, and a rename that fails puts back the ones
    // already renamed.
    const QString nadaAlterado = QStringLiteral("\rNenhuma lista foi alterada.");
    // arquivos owns each ArquivoNovo until the function returns. juntos holds plain pointers to
    // the same objects, in the same order, for instalaJuntos.
    std::vector<std::unique_ptr<ArquivoNovo>> arquivos;
    std::vector<ArquivoNovo *> juntos;
    for (const auto &[caminho, lista] : saidas) {
        auto f = std::make_unique<ArquivoNovo>();
        const QByteArray xml = lista->toXml();
        // A failure to open, a short write or a failure to complete any one file stops the import
        // before any rename.
        if (!f->abre(caminho) || f->write(xml) != xml.size() || !f->completa()) {
            res.mensagem = f->erro() + nadaAlterado + kCancelada;
            return res; // the temporary files go with their ArquivoNovo
        }
        juntos.push_back(f.get());
        arquivos.push_back(std::move(f));
    }
    bool comoEra = true;
    if (const QString falha = instalaJuntos(juntos, &comoEra); !falha.isEmpty()) {
        // The "no list was changed" line is added only when instalaJuntos leaves comoEra true.
        res.mensagem = falha + (comoEra ? nadaAlterado : QString()) + kCancelada;
        return res;
    }
    // gravados lists the final target paths of all six files.
    for (const ArquivoNovo *f : juntos)
        res.gravados << f->destino();
    res.ok = true;
    res.mensagem = mensagemSucessoImportacao();
    return res;
}

} // namespace tcerj
