#include "sigfis/Verificacao.h"

#include "sigfis/Arquivos.h"
#include "sigfis/Entrada.h"
#include "sigfis/Layout.h"
#include "sigfis/files/Comum.h"
#include "sigfis/files/Empenho.h"
#include "util/Cp1252.h"
#include "util/Documentos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace tcerj::sigfis {

namespace {

// One file of the folder, read.
struct Lido {
    QString nome; // as it stands in the folder
    const Layout *layout = nullptr;
    // Per list of key fields (joined by '|'), the key of each record in line
    // order: only what the references between files read, never the records
    // themselves (a large month holds a million of them).
    std::map<std::string, std::vector<QString>> chaves;
};

// A reference between files: every record of `origem` names, by the fields
// `chaves`, a record of one of `destinos` with the same values.
struct Referencia {
    const char *origem;
    std::vector<const char *> destinos;
    std::vector<const char *> chaves;
    const char *esperado;
};

const std::vector<Referencia> &referencias()
{
    static const std::vector<Referencia> r{
        {"LIQEMP.TXT",
         {"EMPENHO.TXT", "RESTOSAP.TXT"},
         {"NEMPG", "ANO"},
         "empenho existente em EMPENHO.TXT do mês ou dos meses anteriores ou em RESTOSAP.TXT"},
        {"PAGEMP.TXT",
         {"EMPENHO.TXT", "RESTOSAP.TXT"},
         {"NEMPG", "ANO"},
         "empenho existente em EMPENHO.TXT do mês ou dos meses anteriores ou em RESTOSAP.TXT"},
        {"RETENCAO.TXT",
         {"EMPENHO.TXT", "RESTOSAP.TXT"},
         {"NEMPG", "ANO"},
         "empenho existente em EMPENHO.TXT do mês ou dos meses anteriores ou em RESTOSAP.TXT"},
        {"NOTAFISCAL.TXT",
         {"EMPENHO.TXT", "RESTOSAP.TXT"},
         {"NEMPG", "ANO"},
         "empenho existente em EMPENHO.TXT do mês ou dos meses anteriores ou em RESTOSAP.TXT"},
        {"MOVCONTA.TXT", {"CONTACONT.TXT"}, {"@CONTACONTABIL"}, "conta existente em CONTACONT.TXT"},
        {"ITEMLIC.TXT", {"LICITACA.TXT"}, {"NUMLIC"}, "licitação existente em LICITACA.TXT"},
        {"COTACAO.TXT", {"LICITACA.TXT"}, {"NUMLIC"}, "licitação existente em LICITACA.TXT"},
    };
    return r;
}

// The field a reference reads: the first one fed by the column as it is.
const Campo *campoChave(const Layout &layout, const QString &fonte)
{
    for (const Campo &c : layout.campos)
        if (c.fonte == fonte && !c.deriva && RecebeValor(c))
            return &c;
    return nullptr;
}

// The key of a record by the fields `chaves` of its layout; empty when the
// record is too short to hold them.
QString chave(const Layout &layout, const QByteArray &r, const std::vector<const char *> &chaves)
{
    QStringList partes;
    for (const char *k : chaves) {
        const Campo *c = campoChave(layout, QString::fromLatin1(k));
        if (!c || r.size() < c->posicao - 1 + c->largura)
            return QString();
        partes << fromCp1252(r.mid(c->posicao - 1, c->largura)).trimmed();
    }
    return partes.join(QLatin1Char('|'));
}

std::string juntaChaves(const std::vector<const char *> &chaves)
{
    std::string r;
    for (const char *k : chaves)
        r += std::string(k) + '|';
    return r;
}

QString nomeCampo(const Campo &c)
{
    QString n = c.fonte;
    if (n.startsWith(QLatin1Char('@')))
        n.remove(0, 1);
    return n;
}

bool soDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool soEspacos(QStringView s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Whether a taxpayer number is what the field holds.
bool campoDocumento(const Campo &c)
{
    if (c.largura < 11 || !RecebeValor(c))
        return false;
    const QString f = c.fonte.toUpper();
    return f.contains(QLatin1String("INSMF")) || f.contains(QLatin1String("CPF")) ||
           f.contains(QLatin1String("CNPJ"));
}

// The competence of the record, yyyymm.
bool campoCompetencia(const Campo &c)
{
    return c.largura == 6 && (c.deriva == Competencia || c.fonte == QLatin1String("@ANOMES"));
}

// The competence of the record's own movement, which falls in the month the
// folder holds (not that of a commitment carried over, say).
bool competenciaDoMes(const Campo &c)
{
    return c.largura == 6 && c.deriva == Competencia;
}

// The EMPENHO.TXT of the months before the folder's in the same exercise,
// from the sibling folders: "MENSAL (02 - Fevereiro)" beside "MENSAL (03 -
// Março)" as this program names them, or "MENSAL-02-2013" beside
// "MENSAL-03-2013".
QStringList empenhosAnteriores(const QString &pasta, int mes)
{
    const QFileInfo info(QDir::cleanPath(pasta));
    const QString nome = info.fileName();
    const QString pai = info.absolutePath() + QLatin1Char('/');
    static const QRegularExpression doPrograma(QStringLiteral("^MENSAL \\((\\d{2}) - .*\\)$"));
    static const QRegularExpression numerada(QStringLiteral("^(.*)(\\d{2})-(\\d{4})$"));
    const QRegularExpressionMatch p = doPrograma.match(nome);
    const QRegularExpressionMatch n = numerada.match(nome);
    if (!p.hasMatch() && !n.hasMatch())
        return {};
    const int atual =
        mes >= 1 ? mes : (p.hasMatch() ? p : n).captured(p.hasMatch() ? 1 : 2).toInt();
    QStringList arquivos;
    for (int anterior = 1; anterior < atual; ++anterior) {
        const QDir irma(p.hasMatch() ? PastaMensal(pai, anterior)
                                     : pai + QStringLiteral("%1%2-%3")
                                                 .arg(n.captured(1))
                                                 .arg(anterior, 2, 10, QLatin1Char('0'))
                                                 .arg(n.captured(3)));
        for (const QString &a : irma.entryList(QDir::Files))
            if (a.compare(QLatin1String("EMPENHO.TXT"), Qt::CaseInsensitive) == 0)
                arquivos << irma.filePath(a);
    }
    return arquivos;
}

// What is wrong with a field's value by its rule; empty when nothing.
// Sets `tipo`.
QString confereCampo(const Campo &c, const QString &v, int mes, Achado::Tipo &tipo)
{
    const QStringView s(v);
    tipo = Achado::Numerico;
    switch (c.regra) {
    case Regra::Numero: {
        qsizetype i = 0;
        while (i < s.size() && s[i] == QLatin1Char(' '))
            ++i;
        if (!soDigitos(s.mid(i)))
            return QStringLiteral("números alinhados à direita, espaços à esquerda");
        break;
    }
    case Regra::Zeros:
        if (!soDigitos(s))
            return QStringLiteral("só números, zeros à esquerda");
        break;
    case Regra::Digitos: {
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        if (!soDigitos(s.first(n)))
            return QStringLiteral("só números, espaços à direita");
        break;
    }
    case Regra::ValorOuZero:
        if (s.first(1) == QLatin1String("0") && soEspacos(s.mid(1)))
            break;
        [[fallthrough]];
    case Regra::Valor:
        if (!(soDigitos(s) || (s.startsWith(QLatin1Char('-')) && soDigitos(s.mid(1)))))
            return QStringLiteral("valor em centavos, só números com zeros à esquerda e o "
                                  "sinal '-' na primeira posição se negativo");
        break;
    case Regra::Data:
        tipo = Achado::DataInvalida;
        if (!soEspacos(s) &&
            !(soDigitos(s) && QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid()))
            return QStringLiteral("data ddmmaaaa válida ou espaços");
        break;
    default:
        break;
    }
    if (campoCompetencia(c) && !soEspacos(s)) {
        tipo = Achado::DataInvalida;
        const int m = s.mid(4).toInt();
        if (!soDigitos(s) || m < 1 || m > 12)
            return QStringLiteral("competência aaaamm");
        if (mes >= 1 && competenciaDoMes(c) && m != mes)
            return QStringLiteral("competência aaaamm do mês %1").arg(mes, 2, 10, QLatin1Char('0'));
    }
    if (campoDocumento(c)) {
        tipo = Achado::Documento;
        const QString d = v.trimmed();
        if (!d.isEmpty() && !DocumentoValido(d))
            return QStringLiteral("CPF (11 dígitos) ou CNPJ (14 dígitos) com dígitos "
                                  "verificadores corretos");
    }
    return QString();
}

} // namespace

QString Achado::texto() const
{
    QString onde = QStringLiteral("%1 linha %2").arg(arquivo).arg(linha);
    if (posicao > 0)
        onde += QStringLiteral(", posição %1-%2 (%3)")
                    .arg(posicao)
                    .arg(posicao + largura - 1)
                    .arg(campo);
    QString t = onde + QStringLiteral(": ") + Verificacao::nomeTipo(tipo);
    if (!valor.isNull())
        t += QStringLiteral(" \"%1\"").arg(valor);
    return t + QStringLiteral("; esperado: ") + esperado;
}

QString Verificacao::nomeTipo(Achado::Tipo tipo)
{
    switch (tipo) {
    case Achado::Comprimento:
        return QStringLiteral("tamanho do registro");
    case Achado::FimDeLinha:
        return QStringLiteral("fim de linha");
    case Achado::Caractere:
        return QStringLiteral("caractere inválido");
    case Achado::Numerico:
        return QStringLiteral("campo numérico");
    case Achado::DataInvalida:
        return QStringLiteral("data inválida");
    case Achado::Documento:
        return QStringLiteral("CPF/CNPJ inválido");
    case Achado::Referencia:
        return QStringLiteral("referência inexistente");
    }
    return QString();
}

Verificacao::Verificacao(QString pasta, int mes) : pasta_(std::move(pasta)), mes_(mes) {}

bool Verificacao::executa()
{
    achados_.clear();
    erro_.clear();
    arquivosLidos_ = 0;
    const QDir dir(pasta_);
    if (pasta_.isEmpty() || !dir.exists()) {
        erro_ = QStringLiteral("A pasta \"%1\" não existe.").arg(pasta_);
        return false;
    }
    // Upper-case file name -> the file read.
    std::map<QString, Lido> lidos;
    for (const QString &nome : dir.entryList(QDir::Files, QDir::Name)) {
        const ArquivoSigfis *a = Arquivos().busca(nome);
        if (!a || !a->layout)
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) {
            erro_ = QStringLiteral("Não foi possível ler \"%1\": %2")
                        .arg(f.fileName(), f.errorString());
            return false;
        }
        Lido lido{nome, &a->layout(), {}};
        const Layout &layout = *lido.layout;
        // The key fields the references read from this file.
        std::map<std::string, std::vector<const char *>> chavesDoArquivo;
        for (const Referencia &ref : referencias()) {
            bool usa = layout.arquivo == QLatin1String(ref.origem);
            for (const char *d : ref.destinos)
                usa = usa || layout.arquivo == QLatin1String(d);
            if (usa)
                chavesDoArquivo.emplace(juntaChaves(ref.chaves), ref.chaves);
        }
        // A line at a time: a large month's files are hundreds of megabytes.
        for (int linha = 1; !f.atEnd(); ++linha) {
            QByteArray r = f.readLine();
            const bool ultima = !r.endsWith('\n'); // a last line without its end
            if (!ultima)
                r.chop(1);
            if (r.endsWith('\r'))
                r.chop(1);
            else if (!ultima)
                achados_.push_back({Achado::FimDeLinha, nome, linha, 0, 0, QString(), QString(),
                                    QStringLiteral("CR LF no fim do registro (só LF)")});
            for (const auto &[nomeChaves, campos] : chavesDoArquivo)
                lido.chaves[nomeChaves].push_back(chave(layout, r, campos));
            bool caractereRuim = false;
            for (qsizetype p = 0; p < r.size(); ++p) {
                const auto b = static_cast<unsigned char>(r.at(p));
                if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
                    b == 0x9D) {
                    const Campo *campo = nullptr;
                    for (const Campo &c : layout.campos)
                        if (p + 1 >= c.posicao && p + 1 < c.posicao + c.largura)
                            campo = &c;
                    Achado a{Achado::Caractere,
                             nome,
                             linha,
                             0,
                             0,
                             QString(),
                             QStringLiteral("0x%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(),
                             QStringLiteral("caractere imprimível do Windows-1252 (byte %1)")
                                 .arg(p + 1)};
                    if (campo) {
                        a.posicao = campo->posicao;
                        a.largura = campo->largura;
                        a.campo = nomeCampo(*campo);
                    }
                    achados_.push_back(a);
                    caractereRuim = true;
                }
            }
            if (r.size() != layout.comprimento) {
                achados_.push_back({Achado::Comprimento, nome, linha, 0, 0, QString(),
                                    QString::number(r.size()),
                                    QStringLiteral("%1 posições").arg(layout.comprimento)});
                continue; // fields would not stand where the layout puts them
            }
            if (caractereRuim)
                continue;
            const QString texto = fromCp1252(r);
            for (const Campo &c : layout.campos) {
                const QString v = texto.mid(c.posicao - 1, c.largura);
                Achado::Tipo tipo;
                const QString esperado = confereCampo(c, v, mes_, tipo);
                if (!esperado.isEmpty())
                    achados_.push_back(
                        {tipo, nome, linha, c.posicao, c.largura, nomeCampo(c), v, esperado});
            }
        }
        ++arquivosLidos_;
        lidos.emplace(layout.arquivo, std::move(lido));
    }
    if (arquivosLidos_ == 0) {
        erro_ = QStringLiteral("A pasta \"%1\" não tem arquivos do SIGFIS.").arg(pasta_);
        return false;
    }

    for (const Referencia &ref : referencias()) {
        const auto origem = lidos.find(QString::fromLatin1(ref.origem));
        if (origem == lidos.end())
            continue;
        QSet<QString> existentes;
        for (const char *d : ref.destinos) {
            const auto destino = lidos.find(QString::fromLatin1(d));
            if (destino == lidos.end())
                continue;
            for (const QString &k : destino->second.chaves[juntaChaves(ref.chaves)])
                existentes.insert(k);
        }
        if (std::find(ref.destinos.begin(), ref.destinos.end(), std::string_view("EMPENHO.TXT")) !=
            ref.destinos.end()) {
            for (const QString &caminho : empenhosAnteriores(pasta_, mes_)) {
                QFile f(caminho);
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                for (QByteArray r : f.readAll().split('\n')) {
                    if (r.endsWith('\r'))
                        r.chop(1);
                    existentes.insert(chave(LayoutEmpenho(), r, ref.chaves));
                }
            }
        }
        const Layout &layout = *origem->second.layout;
        const Campo *primeiro = campoChave(layout, QString::fromLatin1(ref.chaves.front()));
        const std::vector<QString> &chavesOrigem = origem->second.chaves[juntaChaves(ref.chaves)];
        for (size_t i = 0; i < chavesOrigem.size(); ++i) {
            const QString &k = chavesOrigem[i];
            if (k.isEmpty() || existentes.contains(k))
                continue;
            achados_.push_back({Achado::Referencia, origem->second.nome, int(i) + 1,
                                primeiro->posicao, primeiro->largura, nomeCampo(*primeiro), k,
                                QString::fromUtf8(ref.esperado)});
        }
    }
    return true;
}

QByteArray Verificacao::json() const
{
    QJsonArray lista;
    for (const Achado &a : achados_) {
        QJsonObject o{{QStringLiteral("arquivo"), a.arquivo},
                      {QStringLiteral("linha"), a.linha},
                      {QStringLiteral("tipo"), nomeTipo(a.tipo)},
                      {QStringLiteral("esperado"), a.esperado}};
        if (a.posicao > 0) {
            o.insert(QStringLiteral("posicao"), a.posicao);
            o.insert(QStringLiteral("largura"), a.largura);
            o.insert(QStringLiteral("campo"), a.campo);
        }
        if (!a.valor.isNull())
            o.insert(QStringLiteral("valor"), a.valor);
        lista.append(o);
    }
    const QJsonObject raiz{{QStringLiteral("pasta"), pasta_},
                           {QStringLiteral("arquivos"), arquivosLidos_},
                           {QStringLiteral("achados"), lista}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace tcerj::sigfis
