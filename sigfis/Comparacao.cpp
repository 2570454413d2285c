/*
 * Compares two folders of SIGFIS files, layout by layout, and reports how many records are equal,
 * new, removed or changed. Comparacao::executa lists the known files of each folder, then for each
 * layout present in either one runs a ComparadorArquivo. That comparator indexes the earlier copy
 * by hashes of key and content, streams the newer copy against the index, groups the leftover
 * records by key hash (or all together without a key), pairs them, and reads each pair back by its
 * file position to list the fields that differ. Results gather in ComparacaoArquivo objects, which
 * tabela, detalhes, conclusao and json turn into text, each detail list capped at
 * Comparacao::limiteDetalhes.
 */
#include "sigfis/Comparacao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Layout.h"
#include "util/Cp1252.h"
#include "util/Texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

namespace tcerj::sigfis {

// Looks up the key field names listed for this layout's file in ChavesArquivos by exact file name.
// An empty list makes the file compare without a key.
QStringList ChaveDoLayout(const Layout &layout)
{
    for (const ChaveArquivo &c : ChavesArquivos())
        if (c.arquivo == layout.arquivo)
            return c.campos;
    return {};
}

// The name a report shows for a field. A source "@CPF" on a derived field whose second source is
// "DV" gives "CPF+DV"; constant and blank fields get fixed labels.
QString NomeCampo(const Campo &campo)
{
    if (campo.regra == Regra::Constante)
        return QStringLiteral("(constante)");
    if (campo.regra == Regra::Branco)
        return QStringLiteral("(brancos)");
    QString nome = campo.fonte;
    if (nome.startsWith(QLatin1Char('@')))
        nome.remove(0, 1);
    if (campo.deriva && !campo.segunda.isEmpty())
        nome += QLatin1Char('+') + campo.segunda;
    return nome;
}

// The first field that receives a value, is not derived, and whose shown name equals the key name;
// nullptr when none matches.
const Campo *CampoDaChave(const Layout &layout, const QString &nome)
{
    for (const Campo &c : layout.campos)
        if (RecebeValor(c) && !c.deriva && NomeCampo(c) == nome)
            return &c;
    return nullptr;
}

namespace {

// Fields the layout fills with blanks on the right: the court reads them
// without their trailing blanks, so "ABC" and "ABC   " are the same value.
// Right-aligned numbers, zero-filled amounts and constants are compared as
// they stand.
bool completadoComBrancos(Regra regra)
{
    // The rules listed here lose their trailing blanks before comparison; every other rule is
    // compared byte for byte, trailing blanks included.
    switch (regra) {
    case Regra::Texto:
    case Regra::TextoSemQuebras:
    case Regra::TextoLivre:
    case Regra::Digitos:
    case Regra::ValorOuZero:
    case Regra::Data:
    case Regra::Branco:
        return true;
    default:
        return false;
    }
}

QByteArrayView semBrancosAoFim(QByteArrayView v)
{
    // Only the space byte counts as a blank: "AB  " gives "AB", an all-blank field gives an empty
    // view, and tabs stay.
    qsizetype n = v.size();
    while (n > 0 && v[n - 1] == ' ')
        --n;
    return v.first(n);
}

// A record read from a file, blanks added up to the layout's length when the
// line is shorter (a program that cut the blanks at the end of its lines
// wrote the same record).
struct Registro {
    QByteArray original; // as the line holds it, without CR LF
    QByteArray bytes;    // at least the layout's length
};

void completa(Registro &r, const Layout &layout)
{
    // A shorter line is padded with spaces, e.g. a 95-byte line under a 100-byte layout gains 5
    // blanks; a longer line is kept whole so alem can see its excess.
    r.bytes = r.original;
    if (r.bytes.size() < layout.comprimento)
        r.bytes.append(layout.comprimento - r.bytes.size(), ' ');
}

// What the court reads in a field of a record.
QByteArrayView valor(const QByteArray &bytes, const Campo &c)
{
    // Positions are 1-based: posicao 5 with largura 3 reads zero-based bytes 4 to 6. The slice
    // relies on the record being padded by completa to the layout's length first.
    const QByteArrayView v = QByteArrayView(bytes).sliced(c.posicao - 1, c.largura);
    return completadoComBrancos(c.regra) ? semBrancosAoFim(v) : v;
}

// Whatever stands past the layout's length, blanks at the end aside.
QByteArrayView alem(const QByteArray &bytes, const Layout &layout)
{
    // Empty when the record is not longer than the layout; trailing spaces are dropped so a line
    // padded past the length matches one that is not.
    if (bytes.size() <= layout.comprimento)
        return {};
    return semBrancosAoFim(QByteArrayView(bytes).sliced(layout.comprimento));
}

QString texto(QByteArrayView v)
{
    // Report text is decoded from CP1252, the encoding the files are read in.
    return fromCp1252(v.toByteArray());
}

// One record of the earlier copy in the index, or one of the newer copy that
// found no identical record there. 40 bytes whatever the record's length:
// this is what a file's comparison keeps per record.
struct Entrada {
    // Records are matched on these 64-bit values alone during streaming; the bytes are read again
    // from posicao only when a pair must be checked or listed.
    quint64 chave = 0;    // of the key's values; of the whole record without a key
    quint64 conteudo = 0; // of the whole record, as the court reads it
    qint64 posicao = 0;   // in the file, of the line's first byte
    // Counted over every line read, empty ones included, so it matches the line number an editor
    // shows.
    qint64 linha = 0;
    // In the first entry of a run of equal (chave, conteudo): how many of
    // the run the newer copy matched (the first ones).
    quint32 usados = 0;
    quint32 reservado = 0;
};

// Only the two hashes take part, so equal_range over the sorted index finds every copy of an
// identical record whatever its position or line.
bool menor(const Entrada &a, const Entrada &b)
{
    return std::tie(a.chave, a.conteudo) < std::tie(b.chave, b.conteudo);
}

// Separate seeds keep the content hash, the key hash and the keyless hash of the same bytes apart.
constexpr size_t sementeConteudo = 0x5349474649534131ull;
constexpr size_t sementeChave = 0x4348415645534947ull;
constexpr size_t sementeSemChave = 0x434f4e5445554432ull;

// Reads a file a record at a time; a line longer than
// Comparacao::limiteLinha is kept to that length (its rest read and dropped).
class Leitor {
public:
    explicit Leitor(const QString &caminho) : f_(caminho) {}
    bool abre() { return f_.open(QIODevice::ReadOnly); }
    QFile &arquivo() { return f_; }

    // The next record (empty lines are no records); false at the end.
    bool proximo(QByteArray &r, qint64 &posicao, qint64 &linha)
    {
        // posicao is taken before the line is read so le can seek back to it later. Empty lines,
        // and lines holding only CR, are skipped but still counted. False means end of file or a
        // read error; callers check arquivo().error() to tell them apart.
        for (;;) {
            if (f_.atEnd())
                return false;
            posicao = f_.pos();
            ++linha_;
            if (!leLinha(r))
                return false;
            if (!r.isEmpty()) {
                linha = linha_;
                return true;
            }
        }
    }

    // The record at `posicao`.
    bool le(qint64 posicao, QByteArray &r) { return f_.seek(posicao) && leLinha(r); }

private:
    bool leLinha(QByteArray &r)
    {
        // A line longer than the limit arrives without its '\n' while the file has more data; the
        // branch below then reads and drops the rest of that line.
        r = f_.readLine(Comparacao::limiteLinha + 1);
        // An empty result alone is not a failure, only an empty result together with a device
        // error.
        if (r.isEmpty() && f_.error() != QFileDevice::NoError)
            return false;
        if (r.endsWith('\n')) {
            r.chop(1);
        } else if (!f_.atEnd()) {
            char bloco[16 * 1024];
            for (;;) {
                const qint64 n = f_.readLine(bloco, sizeof bloco);
                // The rest is consumed in 16 KiB pieces until a piece ends in '\n', or the read
                // returns nothing at end of file or on error.
                if (n <= 0 || bloco[n - 1] == '\n')
                    break;
            }
        }
        // CR is removed after LF, so CRLF and LF files compare alike.
        if (r.endsWith('\r'))
            r.chop(1);
        return true;
    }

    QFile f_;
    qint64 linha_ = 0;
};

// A file's comparison.
class ComparadorArquivo {
public:
    // The key names are resolved to fields once; their order in r_.chave gives the order of the
    // key's parts in hashes and key texts.
    ComparadorArquivo(const Layout &layout, ComparacaoArquivo &resultado)
        : layout_(layout), r_(resultado)
    {
        for (const QString &nome : r_.chave)
            chave_.push_back(CampoDaChave(layout_, nome));
    }

    // False with `erro` when a file cannot be read.
    bool executa(const QString &caminhoAntes, const QString &caminhoDepois, QString &erro);

private:
    void assina(const QByteArray &bytes, Entrada &e) const;
    QString textoChave(const QByteArray &bytes) const;
    std::vector<CampoAlterado> diferencas(const Registro &a, const Registro &d) const;
    // Pairs the records of `a` and `d` by the longest run of equal fields
    // from the record's start, the longest first.
    std::vector<std::pair<size_t, size_t>> pareia(const std::vector<Registro> &a,
                                                  const std::vector<Registro> &d) const;
    bool le(Leitor &leitor, const Entrada &e, Registro &r, QString &erro) const;

    const Layout &layout_;
    ComparacaoArquivo &r_;
    std::vector<const Campo *> chave_;
};

// Both hashes chain over every field as the court reads it (trailing blanks off where the rule
// pads), then the part past the layout's length, so they depend on field order and values. Without
// a key the second chain stands in as the key hash.
void ComparadorArquivo::assina(const QByteArray &original, Entrada &e) const
{
    Registro r{original, {}};
    completa(r, layout_);
    size_t conteudo = sementeConteudo;
    size_t outro = sementeSemChave;
    for (const Campo &c : layout_.campos) {
        const QByteArrayView v = valor(r.bytes, c);
        conteudo = qHash(v, conteudo);
        outro = qHash(v, outro);
    }
    const QByteArrayView resto = alem(r.bytes, layout_);
    conteudo = qHash(resto, conteudo);
    outro = qHash(resto, outro);
    e.conteudo = conteudo;
    if (chave_.empty()) {
        e.chave = outro;
        return;
    }
    size_t chave = sementeChave;
    for (const Campo *c : chave_)
        chave = qHash(valor(r.bytes, *c), chave);
    e.chave = chave;
}

// Key values, trimmed at both ends, joined with '|': key fields "001 " and " 7" give "001|7".
// Without key fields the result is empty.
QString ComparadorArquivo::textoChave(const QByteArray &bytes) const
{
    QStringList partes;
    for (const Campo *c : chave_)
        partes << texto(valor(bytes, *c)).trimmed();
    return partes.join(QLatin1Char('|'));
}

// Each field whose read values differ is reported with its position, width, name and both texts.
// The excess past the layout's length is reported as a field at comprimento+1, as wide as the
// longer excess: with length 100 and "XY" beyond in one record only, position 101, width 2.
std::vector<CampoAlterado> ComparadorArquivo::diferencas(const Registro &a, const Registro &d) const
{
    std::vector<CampoAlterado> campos;
    for (const Campo &c : layout_.campos) {
        const QByteArrayView va = valor(a.bytes, c);
        const QByteArrayView vd = valor(d.bytes, c);
        if (va != vd)
            campos.push_back({c.posicao, c.largura, NomeCampo(c), texto(va), texto(vd)});
    }
    const QByteArrayView ra = alem(a.bytes, layout_);
    const QByteArrayView rd = alem(d.bytes, layout_);
    if (ra != rd)
        campos.push_back({layout_.comprimento + 1, int(std::max(ra.size(), rd.size())),
                          QStringLiteral("(além do registro)"), texto(ra), texto(rd)});
    return campos;
}

// Both sides are merged and sorted by field values in layout order, so records with a longer
// common start stand closer. comum holds each item's common start with the next item. For n from
// the field count down to 1, runs whose neighbours share at least n fields pair earlier and newer
// records in sorted order. Example with fields A,B: before (1,x),(2,y), after (1,z),(2,y) sort to
// a1x,d1z,a2y,d2y with comum 1,0,2,0; n=2 pairs the (2,y) records, and n=1 pairs (1,x) with (1,z).
// Records sharing not even the first field stay unpaired.
std::vector<std::pair<size_t, size_t>>
ComparadorArquivo::pareia(const std::vector<Registro> &a, const std::vector<Registro> &d) const
{
    struct Item {
        bool depois;
        size_t indice;
        const QByteArray *bytes;
    };
    std::vector<Item> itens;
    itens.reserve(a.size() + d.size());
    for (size_t i = 0; i < a.size(); ++i)
        itens.push_back({false, i, &a[i].bytes});
    for (size_t i = 0; i < d.size(); ++i)
        itens.push_back({true, i, &d[i].bytes});
    const auto &campos = layout_.campos;
    // Equal fields from the start.
    const auto prefixo = [&](const Item &x, const Item &y) {
        int n = 0;
        for (const Campo &c : campos) {
            if (valor(*x.bytes, c) != valor(*y.bytes, c))
                break;
            ++n;
        }
        return n;
    };
    // In field order, records with a longer common start stand closer; the
    // common start of two records is the shortest between neighbours from
    // one to the other.
    std::sort(itens.begin(), itens.end(), [&](const Item &x, const Item &y) {
        for (const Campo &c : campos) {
            const QByteArrayView vx = valor(*x.bytes, c);
            const QByteArrayView vy = valor(*y.bytes, c);
            if (vx != vy)
                return vx < vy;
        }
        // On equal values the earlier side sorts first (false before true), then by index, which
        // keeps pairing in file order.
        return std::tie(x.depois, x.indice) < std::tie(y.depois, y.indice);
    });
    std::vector<size_t> vivos(itens.size());
    std::vector<int> comum(itens.size(), 0); // with the next living item
    for (size_t i = 0; i < itens.size(); ++i) {
        vivos[i] = i;
        if (i + 1 < itens.size())
            comum[i] = prefixo(itens[i], itens[i + 1]);
    }
    std::vector<bool> pareado(itens.size(), false);
    std::vector<std::pair<size_t, size_t>> pares;
    // From the longest common start down to one field: the records that
    // share that many fields stand in runs; each run pairs its earlier and
    // newer records in order.
    for (int n = int(campos.size()); n >= 1 && vivos.size() > 1; --n) {
        size_t inicio = 0;
        bool houve = false;
        for (size_t i = 0; i < vivos.size(); ++i) {
            // The run goes on while the item shares at least n fields with the next living one;
            // the last living item always closes a run.
            if (i + 1 < vivos.size() && comum[vivos[i]] >= n)
                continue;
            std::vector<size_t> antes;
            std::vector<size_t> depois;
            for (size_t j = inicio; j <= i; ++j)
                (itens[vivos[j]].depois ? depois : antes).push_back(vivos[j]);
            // With 3 earlier and 1 newer in a run, only the first earlier pairs; the other two
            // stay living for shorter prefixes.
            for (size_t k = 0; k < std::min(antes.size(), depois.size()); ++k) {
                pares.emplace_back(itens[antes[k]].indice, itens[depois[k]].indice);
                pareado[antes[k]] = pareado[depois[k]] = true;
                houve = true;
            }
            inicio = i + 1;
        }
        // Nothing paired at this n leaves vivos and comum as they were.
        if (!houve)
            continue;
        // The paired leave; a neighbour's common start with the next living
        // item is the shortest along the way.
        std::vector<size_t> restantes;
        for (const size_t v : vivos) {
            if (!pareado[v]) {
                restantes.push_back(v);
            } else if (!restantes.empty()) {
                // A paired item between two survivors carries its common start over, so the
                // survivor's comum stays the minimum along the way to the next survivor.
                comum[restantes.back()] = std::min(comum[restantes.back()], comum[v]);
            }
        }
        vivos = std::move(restantes);
    }
    return pares;
}

// Reads a record back from its stored position and pads it; a failed seek or read fills erro with
// the file name and Qt's error text.
bool ComparadorArquivo::le(Leitor &leitor, const Entrada &e, Registro &r, QString &erro) const
{
    if (!leitor.le(e.posicao, r.original)) {
        erro = QStringLiteral("Não foi possível ler \"%1\": %2")
                   .arg(leitor.arquivo().fileName(), leitor.arquivo().errorString());
        return false;
    }
    completa(r, layout_);
    return true;
}

// Phases: index the earlier copy, stream the newer copy against it, gather the earlier copy's
// unmatched entries, group and pair the leftovers, then read each pair to list changed fields and
// list the new and removed records.
bool ComparadorArquivo::executa(const QString &caminhoAntes, const QString &caminhoDepois,
                                QString &erro)
{
    Leitor antes(caminhoAntes);
    Leitor depois(caminhoDepois);
    const auto falhou = [&erro](Leitor &l) {
        erro = QStringLiteral("Não foi possível ler \"%1\": %2")
                   .arg(l.arquivo().fileName(), l.arquivo().errorString());
        return false;
    };
    // The earlier copy, indexed: per record its key, its content and where
    // it stands; the records themselves stay in the file.
    std::vector<Entrada> indice;
    QByteArray bytes;
    // An empty path means the file is absent from that folder: the index stays empty and every
    // newer record ends as new.
    if (!caminhoAntes.isEmpty()) {
        if (!antes.abre())
            return falhou(antes);
        Entrada e;
        // e is reused for every record; its usados stays 0 because only the entries in the index
        // are counted up.
        while (antes.proximo(bytes, e.posicao, e.linha)) {
            assina(bytes, e);
            indice.push_back(e);
        }
        // proximo returns false both at the end and on a read error, so the device error decides
        // which one stopped it.
        if (antes.arquivo().error() != QFileDevice::NoError)
            return falhou(antes);
        // Sorting makes identical records adjacent, a requirement of equal_range below; the first
        // entry of each run carries its usados count.
        std::sort(indice.begin(), indice.end(), menor);
    }
    r_.antes = qint64(indice.size());

    // The newer copy, streamed: a record identical to one of the index
    // (same key, same content) costs nothing more; the others are kept as
    // entries to be paired.
    std::vector<Entrada> restoDepois;
    if (!caminhoDepois.isEmpty()) {
        if (!depois.abre())
            return falhou(depois);
        Entrada e;
        while (depois.proximo(bytes, e.posicao, e.linha)) {
            ++r_.depois;
            assina(bytes, e);
            const auto [de, ate] = std::equal_range(indice.begin(), indice.end(), e, menor);
            // A newer record matches only while copies are left: with a record 3 times before and
            // 4 times after, 3 count as equal and the 4th goes on to be paired.
            if (de != ate && de->usados < quint32(ate - de)) {
                ++de->usados;
                ++r_.iguais;
            } else {
                restoDepois.push_back(e);
            }
        }
        if (depois.arquivo().error() != QFileDevice::NoError)
            return falhou(depois);
    }

    // The records of the earlier copy no identical record matched.
    std::vector<const Entrada *> restoAntes;
    // Walks each run of equal entries; the ones past its usados count are left over. A run of 3
    // with usados 1 leaves its 2nd and 3rd entries.
    for (size_t i = 0; i < indice.size();) {
        size_t fim = i + 1;
        while (fim < indice.size() && !menor(indice[i], indice[fim]))
            ++fim;
        for (size_t j = i + indice[i].usados; j < fim; ++j)
            restoAntes.push_back(&indice[j]);
        i = fim;
    }

    std::vector<std::pair<const Entrada *, const Entrada *>> pares;
    std::vector<const Entrada *> soAntes;
    std::vector<const Entrada *> soDepois;
    // A group of records of each side that share a key (every record left,
    // without a key): one and one are that record changed; more are paired
    // by their common start.
    const auto agrupa = [&](const std::vector<const Entrada *> &ga,
                            const std::vector<const Entrada *> &gd) {
        // With one side empty, every record of the group is new or removed.
        if (ga.empty() || gd.empty()) {
            soAntes.insert(soAntes.end(), ga.begin(), ga.end());
            soDepois.insert(soDepois.end(), gd.begin(), gd.end());
            return true;
        }
        // With a key, one record on each side is taken as that record changed without reading it;
        // a keyless pair goes through pareia instead and needs at least one equal leading field.
        if (ga.size() == 1 && gd.size() == 1 && !chave_.empty()) {
            pares.emplace_back(ga.front(), gd.front());
            return true;
        }
        // The whole group is read into memory: every record sharing a key hash, or all leftovers
        // when there is no key.
        std::vector<Registro> ra(ga.size());
        std::vector<Registro> rd(gd.size());
        for (size_t i = 0; i < ga.size(); ++i)
            if (!le(antes, *ga[i], ra[i], erro))
                return false;
        for (size_t i = 0; i < gd.size(); ++i)
            if (!le(depois, *gd[i], rd[i], erro))
                return false;
        std::vector<bool> usadoA(ga.size(), false);
        std::vector<bool> usadoD(gd.size(), false);
        for (const auto &[i, j] : pareia(ra, rd)) {
            pares.emplace_back(ga[i], gd[j]);
            usadoA[i] = usadoD[j] = true;
        }
        for (size_t i = 0; i < ga.size(); ++i)
            if (!usadoA[i])
                soAntes.push_back(ga[i]);
        for (size_t j = 0; j < gd.size(); ++j)
            if (!usadoD[j])
                soDepois.push_back(gd[j]);
        return true;
    };
    // Pointers into restoDepois and into indice stay valid because neither vector changes after
    // this point.
    std::vector<const Entrada *> restoD;
    restoD.reserve(restoDepois.size());
    for (const Entrada &e : restoDepois)
        restoD.push_back(&e);
    if (chave_.empty()) {
        if (!agrupa(restoAntes, restoD))
            return false;
    } else {
        // Sorting by key hash then line makes each key a contiguous block in line order, so
        // pareia's ties follow the files' order.
        const auto porChave = [](const Entrada *x, const Entrada *y) {
            return std::tie(x->chave, x->linha) < std::tie(y->chave, y->linha);
        };
        std::sort(restoAntes.begin(), restoAntes.end(), porChave);
        std::sort(restoD.begin(), restoD.end(), porChave);
        size_t i = 0;
        size_t j = 0;
        // Merges both sorted lists, taking each time the smallest key hash present on either side
        // and every entry of both sides that holds it.
        while (i < restoAntes.size() || j < restoD.size()) {
            const quint64 k = j >= restoD.size() ? restoAntes[i]->chave
                              : i >= restoAntes.size()
                                  ? restoD[j]->chave
                                  : std::min(restoAntes[i]->chave, restoD[j]->chave);
            std::vector<const Entrada *> ga;
            std::vector<const Entrada *> gd;
            while (i < restoAntes.size() && restoAntes[i]->chave == k)
                ga.push_back(restoAntes[i++]);
            while (j < restoD.size() && restoD[j]->chave == k)
                gd.push_back(restoD[j++]);
            if (!agrupa(ga, gd))
                return false;
        }
    }

    // The pairs, in the newer copy's order: the fields that differ.
    std::sort(pares.begin(), pares.end(),
              [](const auto &x, const auto &y) { return x.second->linha < y.second->linha; });
    Registro ra;
    Registro rd;
    for (const auto &[a, d] : pares) {
        // Both records are read again from disk; only their positions were kept.
        if (!le(antes, *a, ra, erro) || !le(depois, *d, rd, erro))
            return false;
        // Two keys that only hashed alike are two records.
        if (!chave_.empty() && textoChave(ra.bytes) != textoChave(rd.bytes)) {
            soAntes.push_back(a);
            soDepois.push_back(d);
            continue;
        }
        std::vector<CampoAlterado> campos = diferencas(ra, rd);
        // A pair whose fields and excess all read alike counts as equal.
        if (campos.empty()) {
            ++r_.iguais;
            continue;
        }
        ++r_.alterados;
        // Only the listing is capped; alterados still counts every changed pair.
        if (r_.listaAlterados.size() < size_t(Comparacao::limiteDetalhes))
            r_.listaAlterados.push_back({a->linha, d->linha, textoChave(ra.bytes),
                                         fromCp1252(ra.original), fromCp1252(rd.original),
                                         std::move(campos)});
    }
    const auto porLinha = [](const Entrada *x, const Entrada *y) { return x->linha < y->linha; };
    // Lists entries in line order, reading each back, and stops at the detail limit while the
    // counts keep the full number.
    const auto lista = [&](std::vector<const Entrada *> &entradas, Leitor &leitor,
                           std::vector<RegistroUnico> &destino) {
        std::sort(entradas.begin(), entradas.end(), porLinha);
        Registro r;
        for (const Entrada *e : entradas) {
            if (destino.size() >= size_t(Comparacao::limiteDetalhes))
                break;
            if (!le(leitor, *e, r, erro))
                return false;
            destino.push_back({e->linha, textoChave(r.bytes), fromCp1252(r.original)});
        }
        return true;
    };
    // Counted after the key-collision splits above, which add to both lists.
    r_.removidos = qint64(soAntes.size());
    r_.novos = qint64(soDepois.size());
    return lista(soAntes, antes, r_.listaRemovidos) && lista(soDepois, depois, r_.listaNovos);
}

// The SIGFIS files of a folder: upper-case layout name -> name in the folder.
// False with `erro` when the folder cannot be read.
bool arquivosDaPasta(const QString &pasta, std::map<QString, QString> &arquivos, QString &erro)
{
    // The path must name a readable directory; failures give a message naming the folder.
    const QDir dir(pasta);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        erro = QStringLiteral("A pasta \"%1\" não existe.").arg(pasta);
        return false;
    }
    if (!QFileInfo(pasta).isReadable()) {
        erro = QStringLiteral("A pasta \"%1\" não pode ser lida.").arg(pasta);
        return false;
    }
    // QDir::System lists special files too, so one under a SIGFIS name is refused below instead of
    // silently skipped. Names that busca does not recognise, or that have no layout, are ignored.
    for (const QString &nome : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const ArquivoSigfis *a = Arquivos().busca(nome);
        if (!a || !a->layout)
            continue;
        // A link or a device under a file's name is not read: a link would
        // compare a file of another folder, a device may never end.
        if (const QFileInfo info(dir.filePath(nome)); info.isSymLink() || !info.isFile()) {
            erro = QStringLiteral("\"%1\" não é um arquivo comum (link simbólico ou arquivo "
                                  "especial): não foi comparado.")
                       .arg(dir.filePath(nome));
            return false;
        }
        // A file over Comparacao::limiteArquivo stops the whole comparison rather than being
        // skipped.
        if (const qint64 tamanho = QFileInfo(dir.filePath(nome)).size();
            tamanho > Comparacao::limiteArquivo) {
            erro = QStringLiteral("O arquivo \"%1\" tem %2 bytes, mais que o limite de %3 bytes "
                                  "de um arquivo do SIGFIS: não foi comparado.")
                       .arg(dir.filePath(nome))
                       .arg(tamanho)
                       .arg(Comparacao::limiteArquivo);
            return false;
        }
        // emplace keeps the first name per layout, so with the listing sorted by name, the name
        // sorting first wins when two names map to the same layout.
        arquivos.emplace(a->layout().arquivo, nome);
    }
    // A folder without any recognised file is an error, not an empty comparison.
    if (arquivos.empty()) {
        erro = QStringLiteral("A pasta \"%1\" não tem arquivos do SIGFIS.").arg(pasta);
        return false;
    }
    return true;
}

} // namespace

// The text detalhes shows in each file's header, naming the key fields or describing the keyless
// matching.
QString ComparacaoArquivo::comoCasou() const
{
    if (semChave())
        return QStringLiteral("sem chave: registros iguais casados primeiro, os demais pareados "
                              "pelo maior prefixo comum de campos");
    return QStringLiteral("chave: ") + chave.join(QStringLiteral(", "));
}

Comparacao::Comparacao(QString antes, QString depois)
    : antes_(std::move(antes)), depois_(std::move(depois))
{}

bool Comparacao::executa()
{
    // Results and the error of an earlier call are cleared first.
    arquivos_.clear();
    erro_.clear();
    std::map<QString, QString> deAntes;
    std::map<QString, QString> deDepois;
    if (!arquivosDaPasta(antes_, deAntes, erro_) || !arquivosDaPasta(depois_, deDepois, erro_))
        return false;
    QSet<QString> escolhidos;
    // Chosen names are trimmed and resolved through busca; any unknown name fails the whole run,
    // and an empty choice compares every layout.
    for (const QString &nome : escolhidos_) {
        const ArquivoSigfis *a = Arquivos().busca(nome.trimmed());
        if (!a || !a->layout) {
            erro_ = QStringLiteral("Arquivo desconhecido: %1").arg(nome.trimmed());
            return false;
        }
        escolhidos.insert(a->layout().arquivo);
    }
    // Walking the table's rows makes arquivos_ follow table order, not the folders' listing order.
    for (const ArquivoSigfis &a : Arquivos().linhas()) {
        if (!a.layout)
            continue;
        const Layout &layout = a.layout();
        if (!escolhidos.isEmpty() && !escolhidos.contains(layout.arquivo))
            continue;
        const auto na = deAntes.find(layout.arquivo);
        const auto nd = deDepois.find(layout.arquivo);
        // A layout found in only one folder is still compared, against an empty path, so all its
        // records come out as new or removed.
        if (na == deAntes.end() && nd == deDepois.end())
            continue;
        ComparacaoArquivo r;
        r.arquivo = layout.arquivo;
        r.nomeAntes = na == deAntes.end() ? QString() : na->second;
        r.nomeDepois = nd == deDepois.end() ? QString() : nd->second;
        r.chave = ChaveDoLayout(layout);
        ComparadorArquivo comparador(layout, r);
        // The first file that cannot be read stops the run; results pushed before it stay in
        // arquivos_ while erro_ holds the message.
        if (!comparador.executa(
                r.nomeAntes.isEmpty() ? QString() : QDir(antes_).filePath(r.nomeAntes),
                r.nomeDepois.isEmpty() ? QString() : QDir(depois_).filePath(r.nomeDepois), erro_))
            return false;
        arquivos_.push_back(std::move(r));
    }
    return true;
}

// An empty result list also counts as equal, as all_of holds on an empty range.
bool Comparacao::iguais() const
{
    return std::all_of(arquivos_.begin(), arquivos_.end(),
                       [](const ComparacaoArquivo &a) { return a.igual(); });
}

// A row per file with its name in a 16-wide column and six 11-wide columns in the header's order,
// then a TOTAL row summing each column.
QString Comparacao::tabela() const
{
    const auto linha = [](const QString &arquivo, const QList<qint64> &n) {
        QString l = CompletaDireita(16, arquivo);
        for (const qint64 v : n)
            l += CompletaEsquerda(11, QString::number(v));
        return l + QLatin1Char('\n');
    };
    QString t = CompletaDireita(16, QStringLiteral("Arquivo"));
    for (const char *titulo : {"Antes", "Depois", "Iguais", "Novos", "Removidos", "Alterados"})
        t += CompletaEsquerda(11, QString::fromLatin1(titulo));
    t += QLatin1Char('\n');
    QList<qint64> total(6, 0);
    for (const ComparacaoArquivo &a : arquivos_) {
        const QList<qint64> n{a.antes, a.depois, a.iguais, a.novos, a.removidos, a.alterados};
        for (qsizetype i = 0; i < n.size(); ++i)
            total[i] += n[i];
        t += linha(a.arquivo, n);
    }
    t += linha(QStringLiteral("TOTAL"), total);
    return t;
}

// Skips equal files; for each other file, a header with the matching method and the folder it
// alone is in, the changed records with the byte range of each changed field, then the new and
// removed records.
QString Comparacao::detalhes() const
{
    QString t;
    const auto aspas = [](const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    const auto comChave = [](const QString &chave) {
        return chave.isEmpty() ? QString() : QStringLiteral(", chave ") + chave;
    };
    for (const ComparacaoArquivo &a : arquivos_) {
        if (a.igual())
            continue;
        QString onde;
        if (a.nomeAntes.isEmpty())
            onde = QStringLiteral(", só na pasta DEPOIS");
        else if (a.nomeDepois.isEmpty())
            onde = QStringLiteral(", só na pasta ANTES");
        t += QStringLiteral("%1 (%2%3)\n").arg(a.arquivo, a.comoCasou(), onde);
        for (const RegistroAlterado &r : a.listaAlterados) {
            // The field range runs from posicao to posicao+largura-1: posicao 10 with largura 5
            // prints "posição 10-14".
            t += QStringLiteral("  alterado: linha %1 → linha %2%3\n")
                     .arg(r.linhaAntes)
                     .arg(r.linhaDepois)
                     .arg(comChave(r.chave));
            for (const CampoAlterado &c : r.campos)
                t += QStringLiteral("    posição %1-%2 (%3): %4 → %5\n")
                         .arg(c.posicao)
                         .arg(c.posicao + c.largura - 1)
                         .arg(c.campo, aspas(c.antes), aspas(c.depois));
        }
        for (const RegistroUnico &r : a.listaNovos)
            t += QStringLiteral("  novo: linha %1%2\n").arg(r.linha).arg(comChave(r.chave));
        for (const RegistroUnico &r : a.listaRemovidos)
            t += QStringLiteral("  removido: linha %1%2\n").arg(r.linha).arg(comChave(r.chave));
        // Written only when the count exceeds what was listed: 250 changed records with 100 listed
        // print "… mais 150".
        const auto omitidos = [&](qint64 total, size_t listados, const char *tipo) {
            if (total > qint64(listados))
                t += QStringLiteral("  … mais %1 registro(s) %2 não listado(s)\n")
                         .arg(total - qint64(listados))
                         .arg(QString::fromUtf8(tipo));
        };
        omitidos(a.alterados, a.listaAlterados.size(), "alterado(s)");
        omitidos(a.novos, a.listaNovos.size(), "novo(s)");
        omitidos(a.removidos, a.listaRemovidos.size(), "removido(s)");
    }
    return t;
}

// With any difference, sums new, removed and changed records over all files and counts the files
// that differ.
QString Comparacao::conclusao() const
{
    if (iguais())
        return QStringLiteral("%1 arquivo(s) comparado(s): nenhuma diferença")
            .arg(arquivos_.size());
    qint64 novos = 0;
    qint64 removidos = 0;
    qint64 alterados = 0;
    int diferentes = 0;
    for (const ComparacaoArquivo &a : arquivos_) {
        novos += a.novos;
        removidos += a.removidos;
        alterados += a.alterados;
        diferentes += a.igual() ? 0 : 1;
    }
    return QStringLiteral("%1 arquivo(s) comparado(s): %2 com diferenças (%3 registro(s) "
                          "novo(s), %4 removido(s), %5 alterado(s))")
        .arg(arquivos_.size())
        .arg(diferentes)
        .arg(novos)
        .arg(removidos)
        .arg(alterados);
}

// The same results in structure; nomeAntes and nomeDepois appear only when that folder held the
// file, and limiteDetalhes tells a reader that the lists may be cut.
QByteArray Comparacao::json() const
{
    QJsonArray arquivos;
    for (const ComparacaoArquivo &a : arquivos_) {
        const auto unicos = [](const std::vector<RegistroUnico> &lista) {
            QJsonArray r;
            for (const RegistroUnico &u : lista)
                r.append(QJsonObject{{QStringLiteral("linha"), u.linha},
                                     {QStringLiteral("chave"), u.chave},
                                     {QStringLiteral("registro"), u.registro}});
            return r;
        };
        QJsonArray alterados;
        for (const RegistroAlterado &r : a.listaAlterados) {
            QJsonArray campos;
            for (const CampoAlterado &c : r.campos)
                campos.append(QJsonObject{{QStringLiteral("posicao"), c.posicao},
                                          {QStringLiteral("largura"), c.largura},
                                          {QStringLiteral("campo"), c.campo},
                                          {QStringLiteral("antes"), c.antes},
                                          {QStringLiteral("depois"), c.depois}});
            alterados.append(QJsonObject{{QStringLiteral("linhaAntes"), r.linhaAntes},
                                         {QStringLiteral("linhaDepois"), r.linhaDepois},
                                         {QStringLiteral("chave"), r.chave},
                                         {QStringLiteral("campos"), campos}});
        }
        QJsonObject o{{QStringLiteral("arquivo"), a.arquivo},
                      {QStringLiteral("chave"), QJsonArray::fromStringList(a.chave)},
                      {QStringLiteral("semChave"), a.semChave()},
                      {QStringLiteral("antes"), a.antes},
                      {QStringLiteral("depois"), a.depois},
                      {QStringLiteral("iguais"), a.iguais},
                      {QStringLiteral("novos"), a.novos},
                      {QStringLiteral("removidos"), a.removidos},
                      {QStringLiteral("alterados"), a.alterados},
                      {QStringLiteral("registrosNovos"), unicos(a.listaNovos)},
                      {QStringLiteral("registrosRemovidos"), unicos(a.listaRemovidos)},
                      {QStringLiteral("registrosAlterados"), alterados}};
        if (!a.nomeAntes.isEmpty())
            o.insert(QStringLiteral("nomeAntes"), a.nomeAntes);
        if (!a.nomeDepois.isEmpty())
            o.insert(QStringLiteral("nomeDepois"), a.nomeDepois);
        arquivos.append(o);
    }
    const QJsonObject raiz{{QStringLiteral("antes"), antes_},
                           {QStringLiteral("depois"), depois_},
                           {QStringLiteral("iguais"), iguais()},
                           {QStringLiteral("limiteDetalhes"), limiteDetalhes},
                           {QStringLiteral("arquivos"), arquivos}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

// The shape written when a comparison fails: both folders and the error message, with no file
// results.
QByteArray Comparacao::jsonErro(const QString &antes, const QString &depois, const QString &erro)
{
    const QJsonObject raiz{{QStringLiteral("antes"), antes},
                           {QStringLiteral("depois"), depois},
                           {QStringLiteral("erro"), erro}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace tcerj::sigfis
