/*
 * Reads a .xls, .xlsx or .ods workbook into a PastaTrabalho of sheets whose rows hold QVariant
 * cells, refusing files that pass fixed size limits. lePastaTrabalho checks the file size and its
 * first bytes, then sends compound files to leXls and zip packages to leXlsx or leOds through a
 * Pacote. leXls first scans the declared dimensions with ArquivoComposto so that FreeXL never
 * opens an oversized workbook. All readers share one Leitura that tallies kept cells and
 * decompressed bytes and remembers the first limit passed, and they store every cell through poe,
 * where the cell limits are applied. On any failure the sheets are cleared and falha and detalhe
 * say why, and a passed limit always surfaces as GrandeDemais.
 */
#include "registers/PastaTrabalho.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tcerj {

namespace {

using namespace limitesPasta;

// What the reading of one workbook has taken so far, and the limit it went
// past (then the reading stops and the workbook is refused).
struct Leitura {
    // Each new row counts as one cell, and each slot added to a row counts as one, including the
    // gaps before the target column.
    qint64 celulas = 0;       // cells kept, empty ones within a row included
    qint64 descompactado = 0; // bytes of package parts read
    // The message of the first limit passed; empty while every limit still holds.
    QString excesso;

    // Keeps only the first reason and returns false, so callers can write `return ler.excede(...)`
    // to stop the reading.
    bool excede(const QString &motivo)
    {
        if (excesso.isEmpty())
            excesso = motivo;
        return false;
    }
};

// Groups digits as the Brazilian locale does, so 1048576 prints as "1.048.576".
QString milhar(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// The single place where cells are stored. Invalid values, negative coordinates and empty text are
// skipped and return true without counting. Text longer than kMaxTexto and a row or column past
// its limit end the reading through excede.
bool poe(Leitura &ler, Planilha &p, qint64 linha, qint64 coluna, const QVariant &valor)
{
    if (!valor.isValid() || linha < 0 || coluna < 0)
        return true;
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString();
        if (texto.isEmpty())
            return true;
        if (texto.size() > kMaxTexto)
            return ler.excede(QStringLiteral("a planilha \"%1\" tem uma célula com mais de %2 "
                                             "caracteres")
                                  .arg(p.nome, milhar(kMaxTexto)));
    }
    if (linha >= kMaxLinhas)
        return ler.excede(QStringLiteral("a planilha \"%1\" tem dados além da linha %2")
                              .arg(p.nome, milhar(kMaxLinhas)));
    if (coluna >= kMaxColunas)
        return ler.excede(QStringLiteral("a planilha \"%1\" tem dados além da coluna %2")
                              .arg(p.nome, milhar(kMaxColunas)));
    // For example, the first cell at row 2, column 3 of an empty sheet adds 3 rows and 4 slots: 7
    // cells are counted, and rows 0 and 1 stay empty vectors.
    qint64 novas = 0;
    if (qint64(p.linhas.size()) <= linha)
        novas += linha + 1 - qint64(p.linhas.size());
    const qint64 largura =
        linha < qint64(p.linhas.size()) ? qint64(p.linhas[size_t(linha)].size()) : 0;
    if (largura <= coluna)
        novas += coluna + 1 - largura;
    // The total is checked before anything is resized, so a refused cell allocates nothing.
    if (ler.celulas + novas > kMaxCelulas)
        return ler.excede(
            QStringLiteral("a pasta de trabalho passa de %1 células").arg(milhar(kMaxCelulas)));
    ler.celulas += novas;
    if (qint64(p.linhas.size()) <= linha)
        p.linhas.resize(size_t(linha) + 1);
    auto &l = p.linhas[size_t(linha)];
    if (qint64(l.size()) <= coluna)
        l.resize(size_t(coluna) + 1);
    l[size_t(coluna)] = valor;
    return true;
}

// Takes the number of sheets already held, so a workbook may hold at most kMaxPlanilhas sheets.
bool excessoPlanilhas(Leitura &ler, size_t planilhas)
{
    if (planilhas < size_t(kMaxPlanilhas))
        return true;
    return ler.excede(
        QStringLiteral("a pasta de trabalho passa de %1 planilhas").arg(milhar(kMaxPlanilhas)));
}

// --- .xls -------------------------------------------------------------------

QString textoFreexl(int codigo)
{
    // Turns a FreeXL error code into the message shown; any other code is reported as a damaged
    // structure with its number.
    switch (codigo) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("texto em codificação não reconhecida");
    default:
        return QStringLiteral("estrutura do arquivo inválida (código %1)").arg(codigo);
    }
}

// The declared dimensions of every sheet within the limits. FreeXL sets
// aside room for every declared cell as soon as it opens a workbook (even
// for its information only), so the DIMENSION records are read here first,
// from the workbook stream of the compound file. What this reading cannot
// make out is left to FreeXL, which refuses a damaged file.
class ArquivoComposto {
public:
    // Holds the whole file's bytes; fluxo then reads every structure from this buffer.
    explicit ArquivoComposto(QByteArray dados) : d_(std::move(dados)) {}

    // The bytes of the stream `nome` ("Workbook", "Book"); empty when there
    // is none or the structure cannot be followed.
    QByteArray fluxo(const QList<QString> &nomes)
    {
        // A compound-file header takes 512 bytes; anything shorter yields no stream.
        if (d_.size() < 512)
            return {};
        // The header's sector shift must give 512- or 4096-byte sectors, and its mini sector shift
        // must give 64-byte mini sectors, which cadeia later assumes.
        const int deslocamento = u16(0x1E);
        const int deslocamentoMini = u16(0x20);
        if ((deslocamento != 9 && deslocamento != 12) || deslocamentoMini != 6)
            return {};
        // fat_ is filled from this sector size, so fluxo is meant to be called once per object.
        setor_ = 1 << deslocamento;
        // The allocation table, from the 109 entries of the header and the
        // chain of its extension sectors.
        std::vector<quint32> setoresFat;
        for (int i = 0; i < 109; ++i)
            setoresFat.push_back(u32(0x4C + 4 * i));
        // Each extension sector holds sector numbers, and its last four bytes link to the next
        // one. Bounding the steps by the file's sector count ends a chain that loops.
        quint32 difat = u32(0x44);
        for (qint64 passos = 0; difat < 0xFFFFFFFA && passos < setores(); ++passos) {
            const qint64 base = inicioSetor(difat);
            if (base < 0)
                return {};
            for (int i = 0; i < setor_ / 4 - 1; ++i)
                setoresFat.push_back(u32(base + 4 * i));
            difat = u32(base + setor_ - 4);
        }
        for (const quint32 s : setoresFat) {
            // Values from 0xFFFFFFFA up are reserved markers, not sector numbers.
            if (s >= 0xFFFFFFFA)
                continue;
            const qint64 base = inicioSetor(s);
            if (base < 0)
                return {};
            for (int i = 0; i < setor_ / 4; ++i)
                fat_.push_back(u32(base + 4 * i));
        }
        // The directory chain starts at the sector named at header offset 0x30 and is read to its
        // end.
        const QByteArray diretorio = cadeia(fat_, u32(0x30), -1, setor_, nullptr);
        QByteArray mini;
        bool temMini = false;
        // Directory entries are 128 bytes each. A trailing partial entry is ignored.
        for (qsizetype e = 0; e + 128 <= diretorio.size(); e += 128) {
            const auto entrada = [&](int o) { return quint32(le32(diretorio, e + o)); };
            // Byte 66 holds the entry type (5 for the root storage, 2 for a stream), and the two
            // bytes at 64 give the name length in bytes, including the terminating null.
            const int tipo = quint8(diretorio.at(e + 66));
            const int bytesNome = int(le32(diretorio, e + 64) & 0xFFFF);
            const quint32 inicio = entrada(116);
            const qint64 tamanho = entrada(120);
            if (tipo == 5) { // the root: the mini stream
                mini = cadeia(fat_, inicio, tamanho, setor_, nullptr);
                temMini = true;
                continue;
            }
            if (tipo != 2 || bytesNome < 2 || bytesNome > 64)
                continue;
            const QString nome = QString::fromUtf16(
                reinterpret_cast<const char16_t *>(diretorio.constData() + e), bytesNome / 2 - 1);
            if (!nomes.contains(nome))
                continue;
            // Streams at least as large as the header's cutoff (offset 0x38) live in regular
            // sectors; smaller ones live in the root's mini stream.
            if (tamanho >= qint64(u32(0x38)))
                return cadeia(fat_, inicio, tamanho, setor_, nullptr);
            if (!temMini) {
                // The root comes first; a mini stream named before it is
                // not followed.
                return {};
            }
            std::vector<quint32> miniFat;
            // The mini allocation table is a regular chain starting at the sector named at header
            // offset 0x3C.
            const QByteArray tabela = cadeia(fat_, u32(0x3C), -1, setor_, nullptr);
            for (qsizetype i = 0; i + 4 <= tabela.size(); i += 4)
                miniFat.push_back(quint32(le32(tabela, i)));
            return cadeia(miniFat, inicio, tamanho, 64, &mini);
        }
        return {};
    }

private:
    static qint64 le32(const QByteArray &b, qsizetype o)
    {
        // An out-of-range read yields 0xFFFFFFFF, a reserved marker, so any chain or loop reaching
        // past the buffer stops instead of indexing further.
        if (o < 0 || o + 4 > b.size())
            return 0xFFFFFFFF;
        const auto *p = reinterpret_cast<const uchar *>(b.constData() + o);
        return qint64(p[0]) | qint64(p[1]) << 8 | qint64(p[2]) << 16 | qint64(p[3]) << 24;
    }
    // Unchecked read; it is only used on header offsets after fluxo has ensured 512 bytes.
    int u16(qsizetype o) const
    {
        const auto *p = reinterpret_cast<const uchar *>(d_.constData() + o);
        return p[0] | p[1] << 8;
    }
    quint32 u32(qint64 o) const { return quint32(le32(d_, o)); }
    qint64 setores() const { return d_.size() / setor_; }
    // Sector 0 begins after the 512-byte header, so sector s starts at (s + 1) * setor_. A sector
    // not wholly inside the file gives -1.
    qint64 inicioSetor(quint32 s) const
    {
        const qint64 base = (qint64(s) + 1) * setor_;
        return base + setor_ <= d_.size() ? base : -1;
    }
    // The sectors of a chain joined (`tamanho` bytes of them, or all when
    // -1), from the file or, for the mini stream, from `origem`. A chain
    // that loops or leaves the file ends there.
    QByteArray cadeia(const std::vector<quint32> &tabela, quint32 s, qint64 tamanho, int setor,
                      const QByteArray *origem) const
    {
        QByteArray r;
        const QByteArray &fonte = origem ? *origem : d_;
        // Bounding steps by the number of sectors in the source, plus one, ends a chain that
        // loops.
        const qint64 limite = fonte.size() / setor + 1;
        for (qint64 passos = 0; s < 0xFFFFFFFA && passos < limite; ++passos) {
            // Mini sectors are numbered from the start of the mini stream, with no header to skip.
            const qint64 base = origem ? qint64(s) * setor : (qint64(s) + 1) * setor;
            // A sector past the source or a number outside the table ends the chain with what has
            // been gathered so far.
            if (base < 0 || base + setor > fonte.size() || s >= tabela.size())
                break;
            r.append(fonte.constData() + base, setor);
            if (tamanho >= 0 && r.size() >= tamanho)
                break;
            s = tabela[s];
        }
        // The last sector is usually only partly used, so the result is cut to the declared size.
        if (tamanho >= 0 && r.size() > tamanho)
            r.truncate(tamanho);
        return r;
    }

    QByteArray d_;
    int setor_ = 512;
    std::vector<quint32> fat_;
};

// Scans the DIMENSION records before FreeXL opens the file. An unreadable file or stream passes
// here, leaving FreeXL to report it.
bool dimensoesXls(Leitura &ler, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray livro =
        ArquivoComposto(f.readAll()).fluxo({QStringLiteral("Workbook"), QStringLiteral("Book")});
    // The records one after another: type, length, data. DIMENSION (0x0200)
    // holds the first row, the row past the last, the first column and the
    // column past the last (rows of 32 bits in BIFF8, 16 before).
    qint64 declaradas = 0;
    int planilha = 0;
    const auto *p = reinterpret_cast<const uchar *>(livro.constData());
    // A record whose length runs past the stream ends the scan.
    for (qsizetype o = 0; o + 4 <= livro.size();) {
        const int tipo = p[o] | p[o + 1] << 8;
        const int tamanho = p[o + 2] | p[o + 3] << 8;
        if (o + 4 + tamanho > livro.size())
            break;
        const uchar *dados = p + o + 4;
        if (tipo == 0x0200 && (tamanho == 14 || tamanho == 10)) {
            ++planilha;
            // BIFF8 stores the row past the last in bytes 4 to 7; older records store it in bytes
            // 2 and 3. The column past the last follows at byte 10 or byte 6. Products are summed
            // over sheets, so for example 65536 rows by 256 columns declares 16,777,216 cells.
            const qint64 linhas =
                tamanho == 14
                    ? qint64(dados[4] | dados[5] << 8 | dados[6] << 16) | qint64(dados[7]) << 24
                    : qint64(dados[2] | dados[3] << 8);
            const int c = tamanho == 14 ? 10 : 6;
            const qint64 colunas = dados[c] | dados[c + 1] << 8;
            declaradas += linhas * colunas;
            if (linhas > qint64(kMaxLinhasXls) || colunas > kMaxColunas ||
                declaradas > kMaxCelulasXls)
                return ler.excede(
                    QStringLiteral("a planilha %1 declara %2 linhas e %3 colunas (o limite é de "
                                   "%4 linhas e %5 colunas, %6 células ao todo)")
                        .arg(planilha)
                        .arg(milhar(linhas), milhar(colunas), milhar(kMaxLinhasXls),
                             milhar(kMaxColunas), milhar(kMaxCelulasXls)));
        }
        o += 4 + tamanho;
    }
    return true;
}

// dimensoesXls runs first, so a forged declaration is refused before freexl_open sets aside room
// for it.
bool leXls(Leitura &ler, const QString &arquivo, PastaTrabalho *pasta, FalhaPasta *falha,
           QString *detalhe)
{
    const void *h = nullptr;
    const QByteArray nome = QFile::encodeName(arquivo);
    if (!dimensoesXls(ler, arquivo))
        return false;
    int rc = freexl_open(nome.constData(), &h);
    // The handle is closed on every return path that follows.
    std::unique_ptr<const void, int (*)(const void *)> fecha(h, freexl_close);
    if (rc != FREEXL_OK) {
        // An encrypted Office Open XML package is a compound file too, with
        // an "EncryptedPackage" stream instead of a workbook.
        QFile f(arquivo);
        // Only the first 4 MiB are searched for the UTF-16 name of the encrypted stream.
        const QByteArray tudo =
            f.open(QIODevice::ReadOnly) ? f.read(4 * 1024 * 1024) : QByteArray();
        const QByteArray marca = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e", 31);
        if (tudo.contains(marca)) {
            *falha = FalhaPasta::ProtegidoPorSenha;
            *detalhe = QStringLiteral("o arquivo está protegido por senha");
        } else {
            *falha = FalhaPasta::Danificado;
            *detalhe = textoFreexl(rc);
        }
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        *falha = FalhaPasta::ProtegidoPorSenha;
        *detalhe = QStringLiteral("o arquivo está protegido por senha");
        return false;
    }
    unsigned int folhas = 0;
    if ((rc = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &folhas)) != FREEXL_OK) {
        *falha = FalhaPasta::Danificado;
        *detalhe = textoFreexl(rc);
        return false;
    }
    // Passing the count minus one makes the check refuse only more than kMaxPlanilhas sheets,
    // matching the other readers, which pass the count already held.
    if (!excessoPlanilhas(ler, folhas > 0 ? folhas - 1 : 0))
        return false;
    qint64 declaradas = 0; // cells of the sheets' declared dimensions
    for (unsigned short i = 0; i < folhas; ++i) {
        Planilha p;
        const char *n = nullptr;
        if (freexl_get_worksheet_name(h, i, &n) == FREEXL_OK && n)
            p.nome = QString::fromUtf8(n);
        unsigned int linhas = 0;
        unsigned short colunas = 0;
        if ((rc = freexl_select_active_worksheet(h, i)) != FREEXL_OK ||
            (rc = freexl_worksheet_dimensions(h, &linhas, &colunas)) != FREEXL_OK) {
            *falha = FalhaPasta::Danificado;
            *detalhe = QStringLiteral("planilha %1: %2").arg(i + 1).arg(textoFreexl(rc));
            return false;
        }
        // Dimensions past what the format holds are forged: each would be a
        // cell to ask for.
        declaradas += qint64(linhas) * colunas;
        if (linhas > kMaxLinhasXls || colunas > kMaxColunas || declaradas > kMaxCelulasXls) {
            ler.excede(QStringLiteral("a planilha %1 declara %2 linhas e %3 colunas (o limite é "
                                      "de %4 linhas e %5 colunas, %6 células ao todo)")
                           .arg(i + 1)
                           .arg(milhar(linhas), milhar(colunas), milhar(kMaxLinhasXls),
                                milhar(kMaxColunas), milhar(kMaxCelulasXls)));
            return false;
        }
        for (unsigned int r = 0; r < linhas; ++r) {
            for (unsigned short c = 0; c < colunas; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(h, r, c, &v)) != FREEXL_OK) {
                    *falha = FalhaPasta::Danificado;
                    *detalhe = QStringLiteral("planilha %1, linha %2: %3")
                                   .arg(i + 1)
                                   .arg(r + 1)
                                   .arg(textoFreexl(rc));
                    return false;
                }
                QVariant valor;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    // Integers are stored as doubles, so textoCelula treats every number from
                    // every format the same way.
                    valor = double(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    valor = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // FreeXL returns dates and times as text, and they are kept as that text.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    valor = QString::fromUtf8(v.value.text_value);
                    break;
                // Blank and other cell kinds leave the value invalid, and poe skips it without
                // counting.
                default:
                    break;
                }
                // A refusal from poe ends the reading; lePastaTrabalho then reports ler.excesso.
                if (!poe(ler, p, r, c, valor))
                    return false;
            }
        }
        pasta->planilhas.push_back(std::move(p));
    }
    return true;
}

// --- zip packages -----------------------------------------------------------

class Pacote {
public:
    // When the package fails to open, the handle stays null and erro() holds libzip's message for
    // the error code.
    Pacote(const QString &arquivo, Leitura &ler) : ler_(ler)
    {
        int erro = 0;
        zip_ = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
        if (!zip_) {
            zip_error_t e;
            zip_error_init_with_code(&e, erro);
            erro_ = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
        }
    }
    ~Pacote()
    {
        // Discarding closes a read-only archive without writing anything.
        if (zip_)
            zip_discard(zip_);
    }
    // The object owns the archive handle, so copies are not allowed.
    Pacote(const Pacote &) = delete;
    Pacote &operator=(const Pacote &) = delete;

    bool aberto() const { return zip_ != nullptr; }
    QString erro() const { return erro_; }
    bool tem(const QString &nome) const
    {
        // Looks the name up exactly, with no flags.
        return zip_name_locate(zip_, nome.toUtf8().constData(), 0) >= 0;
    }
    // The part's bytes; false (with erro()) when it is missing or unreadable.
    bool le(const QString &nome, QByteArray *dados)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        const QByteArray n = nome.toUtf8();
        if (zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            erro_ = QStringLiteral("parte \"%1\" ausente").arg(nome);
            return false;
        }
        // The size the package declares is all that is ever read of a part
        // (a part that inflates past it is cut, and then its XML fails).
        if (st.size > quint64(kMaxParte) || ler_.descompactado + qint64(st.size) > kMaxPacote) {
            ler_.excede(
                QStringLiteral("a parte \"%1\" do pacote descompactada passa de %2 MB")
                    .arg(nome, milhar((st.size > quint64(kMaxParte) ? kMaxParte : kMaxPacote) /
                                      (1024 * 1024))));
            erro_ = ler_.excesso;
            return false;
        }
        // The declared size is counted before the read, so a part that fails to read still counts.
        ler_.descompactado += qint64(st.size);
        zip_file_t *f = zip_fopen(zip_, n.constData(), 0);
        if (!f) {
            erro_ =
                QStringLiteral("parte \"%1\": %2").arg(nome, QString::fromUtf8(zip_strerror(zip_)));
            return false;
        }
        dados->resize(qsizetype(st.size));
        const zip_int64_t lidos = zip_fread(f, dados->data(), st.size);
        // A read shorter than the declared size counts as a failure.
        const bool ok = lidos == zip_int64_t(st.size);
        if (!ok)
            erro_ = QStringLiteral("parte \"%1\": %2")
                        .arg(nome, QString::fromUtf8(zip_file_strerror(f)));
        zip_fclose(f);
        return ok;
    }

private:
    Leitura &ler_;
    zip_t *zip_ = nullptr;
    QString erro_;
};

QString erroXml(const QXmlStreamReader &x, const QString &parte)
{
    return QStringLiteral("XML inválido em \"%1\" (linha %2): %3")
        .arg(parte)
        .arg(x.lineNumber())
        .arg(x.errorString());
}

// "B12" -> row 11, column 1.
bool referencia(QStringView ref, int *linha, int *coluna)
{
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384) // XFD, the last column of the format
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    *linha = r - 1;
    *coluna = c - 1;
    return true;
}

// --- .xlsx ------------------------------------------------------------------

bool leXlsx(Leitura &ler, Pacote &zip, PastaTrabalho *pasta, QString *detalhe)
{
    // Sheets in workbook order, with the part each one is kept in.
    QByteArray dados;
    // Maps each relationship Id to its part path. A Target is relative to "xl/" unless it starts
    // with "/".
    if (!zip.le(QStringLiteral("xl/_rels/workbook.xml.rels"), &dados)) {
        *detalhe = zip.erro();
        return false;
    }
    QHash<QString, QString> alvos;
    {
        QXmlStreamReader x(dados);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
                QString alvo = x.attributes().value(QLatin1String("Target")).toString();
                alvo = alvo.startsWith(u'/') ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
                alvos.insert(x.attributes().value(QLatin1String("Id")).toString(), alvo);
            }
        }
        if (x.hasError()) {
            *detalhe = erroXml(x, QStringLiteral("xl/_rels/workbook.xml.rels"));
            return false;
        }
    }
    if (!zip.le(QStringLiteral("xl/workbook.xml"), &dados)) {
        *detalhe = zip.erro();
        return false;
    }
    std::vector<std::pair<QString, QString>> folhas; // name, part
    {
        QXmlStreamReader x(dados);
        while (!x.atEnd()) {
            x.readNext();
            // The sheet's id attribute is matched by local name. An unknown id maps to an empty
            // path, which later fails as a missing part.
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute &a : x.attributes()) {
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                }
                // Checked before appending, so the count passed is the number of sheets already
                // listed.
                if (!excessoPlanilhas(ler, folhas.size())) {
                    *detalhe = ler.excesso;
                    return false;
                }
                folhas.emplace_back(x.attributes().value(QLatin1String("name")).toString(),
                                    alvos.value(id));
            }
        }
        if (x.hasError()) {
            *detalhe = erroXml(x, QStringLiteral("xl/workbook.xml"));
            return false;
        }
    }
    // Shared strings: the text of every <t> of an <si>, phonetic runs aside.
    QStringList compartilhados;
    if (zip.tem(QStringLiteral("xl/sharedStrings.xml"))) {
        if (!zip.le(QStringLiteral("xl/sharedStrings.xml"), &dados)) {
            *detalhe = zip.erro();
            return false;
        }
        QXmlStreamReader x(dados);
        QString atual;
        // Depth of open <rPh> elements; text inside them is left out of the string.
        int fonetico = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("si"))
                    atual.clear();
                else if (x.name() == QLatin1String("rPh"))
                    ++fonetico;
                else if (x.name() == QLatin1String("t") && !fonetico)
                    atual += x.readElementText();
                if (atual.size() > kMaxTexto) {
                    *detalhe = QStringLiteral("um texto da pasta de trabalho passa de %1 "
                                              "caracteres")
                                   .arg(milhar(kMaxTexto));
                    ler.excede(*detalhe);
                    return false;
                }
            } else if (x.isEndElement()) {
                // The number of shared texts is capped by the same figure as cells.
                if (x.name() == QLatin1String("si") && compartilhados.size() >= kMaxCelulas) {
                    *detalhe = QStringLiteral("a pasta de trabalho passa de %1 textos")
                                   .arg(milhar(kMaxCelulas));
                    ler.excede(*detalhe);
                    return false;
                }
                if (x.name() == QLatin1String("si"))
                    compartilhados << atual;
                else if (x.name() == QLatin1String("rPh"))
                    --fonetico;
            }
        }
        if (x.hasError()) {
            *detalhe = erroXml(x, QStringLiteral("xl/sharedStrings.xml"));
            return false;
        }
    }
    for (const auto &[nome, parte] : folhas) {
        Planilha p;
        p.nome = nome;
        if (!zip.le(parte, &dados)) {
            *detalhe = zip.erro();
            return false;
        }
        QXmlStreamReader x(dados);
        // Starting at -1 makes a first <row> without "r" row 0; later rows without "r" follow the
        // previous one.
        qint64 linha = -1, proximaColuna = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("row")) {
                bool ok = false;
                const qint64 r = x.attributes().value(QLatin1String("r")).toLongLong(&ok);
                linha = ok ? r - 1 : linha + 1;
                proximaColuna = 0;
            } else if (x.name() == QLatin1String("c")) {
                // A cell without "r" takes the current row and the column after the previous cell.
                // Clamping keeps huge values within int so that poe refuses them by limit. A cell
                // before any <row> gets row -1, which poe skips.
                int l = int(std::min<qint64>(linha, kMaxLinhas)),
                    c = int(std::min<qint64>(proximaColuna, kMaxColunas));
                const auto ref = x.attributes().value(QLatin1String("r"));
                if (!ref.isEmpty() && !referencia(ref, &l, &c)) {
                    *detalhe = QStringLiteral("célula \"%1\" inválida na planilha \"%2\"")
                                   .arg(ref.toString(), nome);
                    return false;
                }
                proximaColuna = c + 1;
                const QString tipo = x.attributes().value(QLatin1String("t")).toString();
                QString valor;
                bool temValor = false;
                // Reads the cell's children up to its end tag, taking <v> or the <t> text of an
                // inline <is>.
                while (x.readNextStartElement()) {
                    if (x.name() == QLatin1String("v")) {
                        valor = x.readElementText();
                        temValor = true;
                    } else if (x.name() == QLatin1String("is")) {
                        while (x.readNextStartElement()) {
                            if (x.name() == QLatin1String("t"))
                                valor += x.readElementText();
                            else
                                x.skipCurrentElement();
                        }
                        temValor = true;
                    } else {
                        x.skipCurrentElement();
                    }
                }
                // A cell with no value, for example one with only a style, is skipped but still
                // advances proximaColuna.
                if (!temValor)
                    continue;
                QVariant v;
                // A shared-string cell holds an index into compartilhados; an index that is not a
                // number or is out of range refuses the workbook.
                if (tipo == QLatin1String("s")) {
                    bool ok = false;
                    const int i = valor.toInt(&ok);
                    if (!ok || i < 0 || i >= compartilhados.size()) {
                        *detalhe = QStringLiteral("texto compartilhado %1 inexistente na "
                                                  "planilha \"%2\"")
                                       .arg(valor, nome);
                        return false;
                    }
                    v = compartilhados.at(i);
                } else if (tipo == QLatin1String("str") || tipo == QLatin1String("inlineStr") ||
                           tipo == QLatin1String("e")) {
                    v = valor;
                } else if (tipo == QLatin1String("b")) {
                    v = valor.trimmed() == QLatin1String("1");
                } else {
                    bool ok = false;
                    const double d = valor.toDouble(&ok);
                    // An untyped or numeric cell whose text is not a number is kept as text.
                    v = ok ? QVariant(d) : QVariant(valor);
                }
                if (!poe(ler, p, l, c, v)) {
                    *detalhe = ler.excesso;
                    return false;
                }
            }
        }
        if (x.hasError()) {
            *detalhe = erroXml(x, parte);
            return false;
        }
        pasta->planilhas.push_back(std::move(p));
    }
    return true;
}

// --- .ods -------------------------------------------------------------------

// Text of a <text:p>: spans, spaces (<text:s text:c="n"/>), tabs, line breaks.
QString textoParagrafo(QXmlStreamReader &x)
{
    QString t;
    int nivel = 1;
    while (nivel > 0 && !x.atEnd()) {
        x.readNext();
        // Past what any cell holds nothing more is kept: the cell is refused
        // by its length.
        const bool cabe = t.size() <= kMaxTexto;
        if (x.isCharacters()) {
            if (cabe)
                t += x.text();
        } else if (x.isStartElement()) {
            ++nivel;
            if (x.name() == QLatin1String("s")) {
                // A missing count reads as 0 and is clamped to one space; counts above 1000 give
                // 1000 spaces.
                const int n = x.attributes().value(QLatin1String("text:c")).toInt();
                if (cabe)
                    t += QString(std::clamp(n, 1, 1000), u' ');
            } else if (x.name() == QLatin1String("tab")) {
                if (cabe)
                    t += u'\t';
            } else if (x.name() == QLatin1String("line-break")) {
                if (cabe)
                    t += u'\n';
            } else if (x.name() == QLatin1String("annotation")) {
                // skipCurrentElement consumes the annotation's end, so the depth raised above is
                // lowered here.
                x.skipCurrentElement();
                --nivel;
            }
        } else if (x.isEndElement()) {
            --nivel;
        }
    }
    return t;
}

bool leOds(Leitura &ler, Pacote &zip, PastaTrabalho *pasta, QString *detalhe)
{
    QByteArray dados;
    // The manifest is optional: when it is missing, the content is still read.
    if (zip.le(QStringLiteral("META-INF/manifest.xml"), &dados) &&
        dados.contains("encryption-data")) {
        *detalhe = QStringLiteral("o arquivo está protegido por senha");
        return false;
    }
    if (!zip.le(QStringLiteral("content.xml"), &dados)) {
        *detalhe = zip.erro();
        return false;
    }
    QXmlStreamReader x(dados);
    Planilha *p = nullptr;
    // linha is the row index in the current sheet, and repeteLinha is how many rows the current
    // <table:table-row> stands for.
    qint64 linha = 0, coluna = 0, repeteLinha = 1;
    const auto falhou = [&] {
        *detalhe = ler.excesso;
        return false;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.qualifiedName() == QLatin1String("table:table")) {
                // Checked before appending, so the count is the number of sheets already held. p
                // is reset to the new last sheet after every append.
                if (!excessoPlanilhas(ler, pasta->planilhas.size()))
                    return falhou();
                pasta->planilhas.emplace_back();
                p = &pasta->planilhas.back();
                p->nome = x.attributes().value(QLatin1String("table:name")).toString();
                linha = 0;
            } else if (p && x.qualifiedName() == QLatin1String("table:table-row")) {
                coluna = 0;
                // A repeated empty row (the sheet's tail) adds nothing; one
                // with content is as many rows, counted against the limits.
                repeteLinha = std::clamp<qint64>(
                    x.attributes().value(QLatin1String("table:number-rows-repeated")).toLongLong(),
                    1, kMaxLinhas + 1);
            } else if (p && (x.qualifiedName() == QLatin1String("table:table-cell") ||
                             x.qualifiedName() == QLatin1String("table:covered-table-cell"))) {
                const QXmlStreamAttributes a = x.attributes();
                // A missing count becomes 1, and huge counts are capped at kMaxColunasOds.
                const qint64 repete = std::clamp<qint64>(
                    a.value(QLatin1String("table:number-columns-repeated")).toLongLong(), 1,
                    kMaxColunasOds);
                const QString tipo = a.value(QLatin1String("office:value-type")).toString();
                QStringList paragrafos;
                while (x.readNextStartElement()) {
                    if (x.qualifiedName() == QLatin1String("text:p")) {
                        // Past a cell's length nothing more is kept (the
                        // cell is refused by it).
                        QString paragrafo = textoParagrafo(x);
                        if (paragrafos.size() <= kMaxTexto)
                            paragrafos << paragrafo;
                    } else
                        x.skipCurrentElement();
                }
                QVariant v;
                if (tipo == QLatin1String("float") || tipo == QLatin1String("percentage") ||
                    tipo == QLatin1String("currency")) {
                    bool ok = false;
                    const double d = a.value(QLatin1String("office:value")).toDouble(&ok);
                    // A numeric type without a readable office:value falls back to the paragraph
                    // text.
                    v = ok ? QVariant(d) : QVariant(paragrafos.join(u'\n'));
                } else if (tipo == QLatin1String("boolean")) {
                    v = a.value(QLatin1String("office:boolean-value")) == QLatin1String("true");
                } else if (tipo == QLatin1String("date")) {
                    // Only the date part of the ISO value is kept, as text.
                    v = a.value(QLatin1String("office:date-value")).toString().left(10);
                } else if (!tipo.isEmpty() || !paragrafos.isEmpty()) {
                    v = paragrafos.join(u'\n');
                }
                if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
                    v = QVariant(); // a typed cell without text is empty, however repeated
                if (v.isValid()) {
                    // A value fills every repeated row and column, each counted by poe; for
                    // example, 3 rows by 2 columns makes 6 calls.
                    for (qint64 r = 0; r < repeteLinha; ++r) {
                        for (qint64 c = 0; c < repete; ++c)
                            if (!poe(ler, *p, linha + r, coluna + c, v))
                                return falhou();
                    }
                }
                // The column advances past empty cells too, so later cells land in their true
                // columns.
                coluna = std::min<qint64>(coluna + repete, kMaxColunasOds);
            }
        } else if (x.isEndElement()) {
            if (p && x.qualifiedName() == QLatin1String("table:table-row"))
                linha = std::min<qint64>(linha + repeteLinha, kMaxLinhas);
            else if (x.qualifiedName() == QLatin1String("table:table"))
                p = nullptr;
        }
    }
    if (x.hasError()) {
        *detalhe = erroXml(x, QStringLiteral("content.xml"));
        return false;
    }
    return true;
}

} // namespace

// Rows can differ in length, so the widest row gives the count.
int Planilha::numeroColunas() const
{
    size_t n = 0;
    for (const auto &l : linhas)
        n = std::max(n, l.size());
    return int(n);
}

// Coordinates outside the stored rows, or past a row's length, give an invalid QVariant.
QVariant Planilha::celula(int linha, int coluna) const
{
    if (linha < 0 || coluna < 0 || linha >= int(linhas.size()))
        return {};
    const auto &l = linhas[size_t(linha)];
    return coluna < int(l.size()) ? l[size_t(coluna)] : QVariant();
}

// Whole doubles below 1e15 print without decimals, so 12.0 gives "12" while 0.5 gives "0.5".
// Booleans print as "True" or "False"; anything else prints through QVariant's conversion.
QString textoCelula(const QVariant &celula)
{
    switch (celula.typeId()) {
    case QMetaType::Double: {
        const double d = celula.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return celula.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return celula.toString();
    }
}

bool lePastaTrabalho(const QString &arquivo, PastaTrabalho *pasta, FalhaPasta *falha,
                     QString *detalhe)
{
    // The outputs are reset first, so a failure never leaves sheets from an earlier call.
    pasta->planilhas.clear();
    *falha = FalhaPasta::Nenhuma;
    detalhe->clear();
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) {
        *falha = FalhaPasta::NaoEncontrado;
        *detalhe = QStringLiteral("arquivo não encontrado");
        return false;
    }
    // The size is checked before any content is read.
    if (f.size() > kMaxArquivo) {
        *falha = FalhaPasta::GrandeDemais;
        *detalhe = QStringLiteral("o arquivo tem %1 MB, mais que o limite de %2 MB")
                       .arg(milhar(f.size() / (1024 * 1024)), milhar(kMaxArquivo / (1024 * 1024)));
        return false;
    }
    // Eight bytes are enough for both signatures tested below.
    const QByteArray inicio = f.read(8);
    f.close();
    Leitura ler;
    // A limit passed is told as such, whatever the reader made of it.
    const auto conclui = [&](bool ok) {
        if (!ler.excesso.isEmpty()) {
            *falha = FalhaPasta::GrandeDemais;
            *detalhe = ler.excesso;
            ok = false;
        }
        if (!ok) {
            if (*falha == FalhaPasta::Nenhuma)
                *falha = FalhaPasta::Danificado;
            pasta->planilhas.clear();
        }
        return ok;
    };
    // A file starting with the compound-file signature goes to the .xls reader; other formats must
    // start with a zip local header.
    if (inicio.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return conclui(leXls(ler, arquivo, pasta, falha, detalhe));
    // An empty file counts as damaged; any other prefix is an unknown format.
    if (!inicio.startsWith("PK\x03\x04")) {
        *falha = inicio.isEmpty() ? FalhaPasta::Danificado : FalhaPasta::FormatoDesconhecido;
        *detalhe = inicio.isEmpty() ? QStringLiteral("o arquivo está vazio")
                                    : QStringLiteral("não é uma pasta de trabalho .xls, .xlsx "
                                                     "ou .ods");
        return false;
    }
    Pacote zip(arquivo, ler);
    if (!zip.aberto()) {
        *falha = FalhaPasta::Danificado;
        *detalhe = zip.erro();
        return false;
    }
    bool ok = false;
    // The workbook part marks .xlsx, and content.xml marks .ods; a package with neither is
    // refused.
    if (zip.tem(QStringLiteral("xl/workbook.xml"))) {
        ok = leXlsx(ler, zip, pasta, detalhe);
    } else if (zip.tem(QStringLiteral("content.xml"))) {
        ok = leOds(ler, zip, pasta, detalhe);
        // Password protection in .ods is recognised from the message, and only when no limit was
        // passed.
        if (!ok && ler.excesso.isEmpty() && detalhe->contains(QStringLiteral("senha"))) {
            *falha = FalhaPasta::ProtegidoPorSenha;
            return false;
        }
    } else {
        *falha = FalhaPasta::FormatoDesconhecido;
        *detalhe = QStringLiteral("não é uma pasta de trabalho .xls, .xlsx ou .ods");
        return false;
    }
    return conclui(ok);
}

} // namespace tcerj
