#include "sigfis/Verificacao.h"

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"
#include "sigfis/Arquivos.h"
#include "sigfis/Catalogo.h"
#include "sigfis/Entrada.h"
#include "sigfis/Layout.h"
#include "util/Cp1252.h"
#include "util/Documentos.h"
#include "util/Texto.h"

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
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tcerj::sigfis {

namespace {

// One file of the folder, read.
struct Lido {
    QString nome; // as it stands in the folder
    const Layout *layout = nullptr;
    // Per list of key fields (joined by '|'), the line and key of each record
    // that has one, in line order: only what the references between files
    // read, never the records themselves (a large month holds a million of
    // them), and nothing for a line that is not a record.
    std::map<std::string, std::vector<std::pair<int, QString>>> chaves;
};

// A file a reference may find its record in, and the fields that hold the
// key there, in the order of the referring file's.
struct Destino {
    const char *arquivo;
    std::vector<const char *> chaves;
};

// A reference between files: every record of `origem` names, by the fields
// `chaves`, a record of one of `destinos` with the same values. The
// destinations of the months before the folder's count too.
struct Referencia {
    const char *origem;
    std::vector<const char *> chaves;
    std::vector<Destino> destinos;
    const char *esperado;
};

const std::vector<Referencia> &referencias()
{
    static const char *const empenho =
        "empenho existente em EMPENHO.TXT do mês ou dos meses anteriores ou em RESTOSAP.TXT";
    static const char *const licitacao = "licitação existente em LICITACA.TXT do mês ou dos meses "
                                         "anteriores ou dispensa em DISPENSA.TXT";
    // PAGEMP and RETENCAO carry the commitment's year; LIQEMP and NOTAFISCAL
    // only the year of their own movement, so they name the commitment by
    // its number alone.
    static const std::vector<Destino> empenhoEAno{{"EMPENHO.TXT", {"NEMPG", "ANO"}},
                                                  {"RESTOSAP.TXT", {"NEMPG", "ANO"}}};
    static const std::vector<Destino> empenhoPeloNumero{{"EMPENHO.TXT", {"NEMPG"}},
                                                        {"RESTOSAP.TXT", {"NEMPG"}}};
    static const std::vector<Destino> licitacoes{{"LICITACA.TXT", {"NUMLIC"}},
                                                 {"DISPENSA.TXT", {"NUMDISP"}}};
    static const std::vector<Referencia> r{
        {"LIQEMP.TXT", {"NEMPG"}, empenhoPeloNumero, empenho},
        {"PAGEMP.TXT", {"NEMPG", "ANO"}, empenhoEAno, empenho},
        {"RETENCAO.TXT", {"NEMPG", "EXERCICIO"}, empenhoEAno, empenho},
        {"NOTAFISCAL.TXT", {"NEMPG"}, empenhoPeloNumero, empenho},
        {"MOVCONTA.TXT",
         {"@CONTACONTABIL"},
         {{"CONTACONT.TXT", {"@CONTACONTABIL"}}},
         "conta existente em CONTACONT.TXT do mês ou dos meses anteriores"},
        {"ITEMLIC.TXT", {"NUMLIC"}, licitacoes, licitacao},
        {"COTACAO.TXT", {"NUMLIC"}, licitacoes, licitacao},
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

// A month folder's name: "MENSAL (03 - Março)" as this program names it, or
// "MENSAL-03-2013" (any prefix, the month, "-", the year).
const QRegularExpression &pastaDoPrograma()
{
    static const QRegularExpression r(QStringLiteral("^MENSAL \\((\\d{2}) - .*\\)$"));
    return r;
}
const QRegularExpression &pastaNumerada()
{
    static const QRegularExpression r(QStringLiteral("^(.*)(\\d{2})-(\\d{4})$"));
    return r;
}

// The folders of the months before `mes` beside the folder, named as it is;
// none when its name is neither form.
QStringList pastasAnteriores(const QString &pasta, int mes)
{
    const QFileInfo info(QDir::cleanPath(pasta));
    const QString nome = info.fileName();
    const QString pai = info.absolutePath() + QLatin1Char('/');
    const QRegularExpressionMatch p = pastaDoPrograma().match(nome);
    const QRegularExpressionMatch n = pastaNumerada().match(nome);
    if (!p.hasMatch() && !n.hasMatch())
        return {};
    QStringList pastas;
    for (int anterior = 1; anterior < mes; ++anterior)
        pastas << (p.hasMatch() ? PastaMensal(pai, anterior)
                                : pai + QStringLiteral("%1%2-%3")
                                            .arg(n.captured(1))
                                            .arg(anterior, 2, 10, QLatin1Char('0'))
                                            .arg(n.captured(3)));
    return pastas;
}

// The file of that name (any letter case) in each folder that has it.
QStringList arquivosNasPastas(const QStringList &pastas, const QString &nome)
{
    QStringList arquivos;
    for (const QString &pasta : pastas) {
        const QDir dir(pasta);
        for (const QString &a : dir.entryList(QDir::Files | QDir::NoSymLinks))
            if (a.compare(nome, Qt::CaseInsensitive) == 0)
                arquivos << dir.filePath(a);
    }
    return arquivos;
}

// The court's expenditure items (their first 8 digits) of the exercise `ano`
// (any, when 0) from the list in the definition-tables folder. False with
// `erro` when the list cannot be read.
bool carregaNaturezas(const QString &pasta, int ano, QSet<QString> &naturezas, QString &erro)
{
    const QString nome = arquivos::especificacaoDespesa;
    DataPacket lista;
    if (!lista.loadFromFile(ArquivoNaPasta(pasta, nome))) {
        erro = QStringLiteral("%1: %2").arg(nome, lista.errorString());
        return false;
    }
    const QString exercicio = QString::number(ano);
    for (int i = 0; i < lista.rowCount(); ++i)
        if (ano == 0 || lista.text(i, QStringLiteral("ANO")).trimmed() == exercicio)
            naturezas.insert(SoNumeros(lista.text(i, QStringLiteral("CODIGO"))).left(8));
    return true;
}

// What the court's table for a field is, for a finding.
QString nomeTabela(Dominio d)
{
    switch (d) {
    case Dominio::BaseLegal:
        return QStringLiteral("fundamento legal da tabela do TCE-RJ (24I a 24XXVII, 25, 25I a "
                              "25III, 141)");
    case Dominio::ModalidadeLicitacao:
        return QStringLiteral("modalidade da tabela do TCE-RJ (1, 2, 5, 6, 10, 12, 14 ou 15)");
    case Dominio::ModalidadeDispensa:
        return QStringLiteral("modalidade 5 (dispensa) ou 6 (inexigibilidade)");
    case Dominio::NaturezaDespesa:
        return QStringLiteral("natureza de despesa da lista do TCE-RJ (%1)")
            .arg(arquivos::especificacaoDespesa);
    default:
        return QString();
    }
}

// The month and year a folder's records report.
struct Referencial {
    int mes = 0;
    int ano = 0;                              // 0: not known
    const QSet<QString> *naturezas = nullptr; // none: items not checked
};

// What is wrong with a field's value by its rule; empty when nothing.
// Sets `tipo`.
QString confereCampo(const Campo &c, const QString &v, const Referencial &ref, Achado::Tipo &tipo)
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
    case Regra::Data: {
        tipo = Achado::DataInvalida;
        if (soEspacos(s))
            break;
        const QDate data =
            soDigitos(s) ? QDate::fromString(v, QStringLiteral("ddMMyyyy")) : QDate();
        if (!data.isValid())
            return QStringLiteral("data ddmmaaaa válida ou espaços");
        if (c.dominio == Dominio::DataDoMes && ref.mes >= 1 &&
            (data.month() != ref.mes || (ref.ano > 0 && data.year() != ref.ano))) {
            tipo = Achado::ForaDoMes;
            return ref.ano > 0
                       ? QStringLiteral("data de %1/%2")
                             .arg(ref.mes, 2, 10, QLatin1Char('0'))
                             .arg(ref.ano)
                       : QStringLiteral("data do mês %1").arg(ref.mes, 2, 10, QLatin1Char('0'));
        }
        break;
    }
    default:
        break;
    }
    if (campoCompetencia(c) && !soEspacos(s)) {
        tipo = Achado::DataInvalida;
        const int m = s.mid(4).toInt();
        if (!soDigitos(s) || m < 1 || m > 12)
            return QStringLiteral("competência aaaamm");
        if (ref.mes >= 1 && competenciaDoMes(c) && m != ref.mes)
            return QStringLiteral("competência aaaamm do mês %1")
                .arg(ref.mes, 2, 10, QLatin1Char('0'));
    }
    if (c.dominio != Dominio::Livre && c.dominio != Dominio::DataDoMes) {
        tipo = Achado::Codigo;
        const QString codigo = v.trimmed();
        const bool confere =
            c.dominio == Dominio::NaturezaDespesa
                ? (!ref.naturezas || codigo.isEmpty() || ref.naturezas->contains(codigo))
                : CodigoDoTribunal(c.dominio, codigo);
        if (!confere)
            return nomeTabela(c.dominio);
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
    if (omitidos > 0)
        return QStringLiteral("%1: mais %2 achado(s) de %3 não listado(s) (os primeiros %4 "
                              "estão acima); esperado: %5")
            .arg(arquivo)
            .arg(omitidos)
            .arg(Verificacao::nomeTipo(tipo))
            .arg(Verificacao::limiteAchados)
            .arg(esperado);
    QString onde = linha > 0 ? QStringLiteral("%1 linha %2").arg(arquivo).arg(linha) : arquivo;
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
    case Achado::ForaDoMes:
        return QStringLiteral("data fora do mês");
    case Achado::Codigo:
        return QStringLiteral("código fora da tabela");
    case Achado::Documento:
        return QStringLiteral("CPF/CNPJ inválido");
    case Achado::Referencia:
        return QStringLiteral("referência inexistente");
    case Achado::NaoComum:
        return QStringLiteral("não é um arquivo comum");
    }
    return QString();
}

Verificacao::Verificacao(QString pasta, int mes, int ano)
    : pasta_(std::move(pasta)), mes_(mes), ano_(ano)
{
    const QString nome = QFileInfo(QDir::cleanPath(pasta_)).fileName();
    const QRegularExpressionMatch p = pastaDoPrograma().match(nome);
    const QRegularExpressionMatch n = pastaNumerada().match(nome);
    if (mes_ == 0 && (p.hasMatch() || n.hasMatch())) {
        const int m = p.hasMatch() ? p.captured(1).toInt() : n.captured(2).toInt();
        mes_ = m >= 1 && m <= 12 ? m : 0;
    }
    if (ano_ == 0 && n.hasMatch())
        ano_ = n.captured(3).toInt();
}

namespace {

// A record's key for a reference, by the fields of the file's layout.
void guardaChaves(Lido &lido, int linha, const QByteArray &r,
                  const std::map<std::string, std::vector<const char *>> &chavesDoArquivo)
{
    for (const auto &[nomeChaves, campos] : chavesDoArquivo) {
        QString k = chave(*lido.layout, r, campos);
        if (!k.isEmpty())
            lido.chaves[nomeChaves].emplace_back(linha, std::move(k));
    }
}

// One line of a file, read without ever holding more than
// Verificacao::limiteLinha bytes of it: a file of binary garbage may have no
// line end at all.
struct Linha {
    QByteArray bytes;       // the line without its LF (and without its CR)
    qint64 comprimento = 0; // of the whole line, CR and LF aside
    bool comFim = false;    // ended by LF
    bool comCr = false;     // CR before the LF
    bool longa = false;     // longer than the limit: `bytes` holds its start only
};

bool leLinha(QFile &f, Linha &l)
{
    if (f.atEnd())
        return false;
    l.bytes = f.readLine(Verificacao::limiteLinha + 1);
    l.longa = false;
    l.comFim = l.bytes.endsWith('\n');
    if (l.comFim) {
        l.bytes.chop(1);
    } else if (!f.atEnd()) {
        // The rest of a line longer than the limit: counted, not kept.
        l.longa = true;
        qint64 resto = 0;
        char bloco[64 * 1024];
        while (!f.atEnd()) {
            const qint64 n = f.readLine(bloco, sizeof bloco);
            if (n <= 0)
                break;
            if (bloco[n - 1] == '\n') {
                resto += n - 1;
                l.comFim = true;
                break;
            }
            resto += n;
        }
        l.comprimento = l.bytes.size() + resto;
        l.comCr = false;
        return true;
    }
    l.comCr = l.bytes.endsWith('\r');
    if (l.comCr)
        l.bytes.chop(1);
    l.comprimento = l.bytes.size();
    return true;
}

// The keys of every record of a file of an earlier month, by `campos`.
void chavesAnteriores(const QString &caminho, const Layout &layout,
                      const std::vector<const char *> &campos, QSet<QString> &existentes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() > Verificacao::limiteArquivo)
        return;
    Linha l;
    while (leLinha(f, l)) {
        if (l.comprimento != layout.comprimento)
            continue;
        const QString k = chave(layout, l.bytes, campos);
        if (!k.isEmpty())
            existentes.insert(k);
    }
}

// One SIGFIS file of the folder read and checked by itself: its findings
// (each kind listed up to the limit and counted beyond it) and the keys the
// references between files read; `erro` when it cannot be read.
struct ArquivoLido {
    QString erro;
    std::vector<Achado> achados;
    QHash<QString, qint64> contagem;
    Lido lido;

    void registra(Achado achado)
    {
        const qint64 n =
            ++contagem[achado.arquivo + QLatin1Char('|') + Verificacao::nomeTipo(achado.tipo)];
        if (n <= Verificacao::limiteAchados)
            achados.push_back(std::move(achado));
    }
};

ArquivoLido leArquivo(const QString &caminho, const QString &nome, const Layout &layout,
                      const Referencial &referencial)
{
    ArquivoLido r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro =
            QStringLiteral("Não foi possível ler \"%1\": %2").arg(f.fileName(), f.errorString());
        return r;
    }
    if (f.size() > Verificacao::limiteArquivo) {
        r.erro = QStringLiteral("O arquivo \"%1\" tem %2 bytes, mais que o limite de %3 bytes "
                                "de um arquivo do SIGFIS: não foi verificado.")
                     .arg(f.fileName())
                     .arg(f.size())
                     .arg(Verificacao::limiteArquivo);
        return r;
    }
    r.lido = Lido{nome, &layout, {}};
    // The key fields the references read from this file.
    std::map<std::string, std::vector<const char *>> chavesDoArquivo;
    for (const Referencia &ref : referencias()) {
        if (layout.arquivo == QLatin1String(ref.origem))
            chavesDoArquivo.emplace(juntaChaves(ref.chaves), ref.chaves);
        for (const Destino &d : ref.destinos)
            if (layout.arquivo == QLatin1String(d.arquivo))
                chavesDoArquivo.emplace(juntaChaves(d.chaves), d.chaves);
    }
    // A line at a time: a large month's files are hundreds of megabytes.
    Linha l;
    for (int linha = 1; leLinha(f, l); ++linha) {
        const QByteArray &b = l.bytes;
        if (l.longa) {
            r.registra({Achado::Comprimento, nome, linha, 0, 0, QString(),
                        QString::number(l.comprimento),
                        QStringLiteral("%1 posições").arg(layout.comprimento)});
            continue;
        }
        if (l.comFim && !l.comCr)
            r.registra({Achado::FimDeLinha, nome, linha, 0, 0, QString(), QString(),
                        QStringLiteral("CR LF no fim do registro (só LF)")});
        if (b.size() == layout.comprimento)
            guardaChaves(r.lido, linha, b, chavesDoArquivo);
        bool caractereRuim = false;
        for (qsizetype p = 0; p < b.size(); ++p) {
            const auto c = static_cast<unsigned char>(b.at(p));
            if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
                c == 0x9D) {
                const Campo *campo = nullptr;
                for (const Campo &k : layout.campos)
                    if (p + 1 >= k.posicao && p + 1 < k.posicao + k.largura)
                        campo = &k;
                Achado a{
                    Achado::Caractere,
                    nome,
                    linha,
                    0,
                    0,
                    QString(),
                    QStringLiteral("0x%1").arg(c, 2, 16, QLatin1Char('0')).toUpper(),
                    QStringLiteral("caractere imprimível do Windows-1252 (byte %1)").arg(p + 1)};
                if (campo) {
                    a.posicao = campo->posicao;
                    a.largura = campo->largura;
                    a.campo = nomeCampo(*campo);
                }
                r.registra(std::move(a));
                caractereRuim = true;
            }
        }
        if (b.size() != layout.comprimento) {
            r.registra({Achado::Comprimento, nome, linha, 0, 0, QString(),
                        QString::number(b.size()),
                        QStringLiteral("%1 posições").arg(layout.comprimento)});
            continue; // fields would not stand where the layout puts them
        }
        if (caractereRuim)
            continue;
        const QString texto = fromCp1252(b);
        for (const Campo &c : layout.campos) {
            const QString v = texto.mid(c.posicao - 1, c.largura);
            Achado::Tipo tipo;
            const QString esperado = confereCampo(c, v, referencial, tipo);
            if (!esperado.isEmpty())
                r.registra({tipo, nome, linha, c.posicao, c.largura, nomeCampo(c), v, esperado});
        }
    }
    return r;
}

} // namespace

// The files of a run checked as they are written, one after another on a
// thread of their own; executa() takes what was found.
class Verificacao::Antecipada {
public:
    Antecipada(QString pasta, Referencial referencial)
        : pasta_(std::move(pasta)), referencial_(referencial), thread_([this] { trabalha(); })
    {}
    ~Antecipada()
    {
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            desiste_ = true;
            fila_.clear();
        }
        sinal_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void pronto(const QString &nome)
    {
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            if (desiste_ || encerra_)
                return;
            fila_.push_back(nome);
        }
        sinal_.notify_all();
    }

    // Waits for the files handed over; what each of them gave, by name.
    std::map<QString, ArquivoLido> termina()
    {
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            encerra_ = true;
        }
        sinal_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return std::move(lidos_);
    }

private:
    void trabalha()
    {
        const QDir dir(pasta_);
        for (;;) {
            QString nome;
            {
                std::unique_lock<std::mutex> trava(mutex_);
                sinal_.wait(trava, [this] { return desiste_ || encerra_ || !fila_.empty(); });
                if (desiste_ || fila_.empty())
                    return;
                nome = fila_.front();
                fila_.pop_front();
            }
            const ArquivoSigfis *a = Arquivos().busca(nome);
            if (!a || !a->layout || lidos_.count(nome))
                continue;
            // Only this thread touches lidos_ until termina() has joined it.
            lidos_.emplace(nome, leArquivo(dir.filePath(nome), nome, a->layout(), referencial_));
        }
    }

    QString pasta_;
    Referencial referencial_;
    std::mutex mutex_;
    std::condition_variable sinal_;
    std::deque<QString> fila_;
    bool desiste_ = false;
    bool encerra_ = false;
    std::map<QString, ArquivoLido> lidos_;
    std::thread thread_; // last: starts once everything above is in place
};

Verificacao::~Verificacao() = default;

void Verificacao::carregaTabelas()
{
    if (tabelasCarregadas_)
        return;
    tabelasCarregadas_ = true;
    aviso_.clear();
    naturezas_.clear();
    naturezasLidas_ = false;
    if (tabelas_.isEmpty())
        return;
    QString erro;
    naturezasLidas_ = carregaNaturezas(tabelas_, ano_, naturezas_, erro);
    if (!naturezasLidas_)
        aviso_ = QStringLiteral("Naturezas de despesa não conferidas: ") + erro;
}

void Verificacao::iniciaAntecipada()
{
    antecipada_.reset();
    tabelasCarregadas_ = false;
    carregaTabelas();
    antecipada_ = std::make_unique<Antecipada>(
        pasta_, Referencial{mes_, ano_, naturezasLidas_ ? &naturezas_ : nullptr});
}

void Verificacao::arquivoPronto(const QString &nome)
{
    if (antecipada_)
        antecipada_->pronto(nome);
}

bool Verificacao::executa()
{
    // What was read ahead is taken as it stands: the run hands over only
    // files it has finished with.
    std::map<QString, ArquivoLido> antecipados;
    if (antecipada_) {
        antecipados = antecipada_->termina();
        antecipada_.reset();
    } else {
        tabelasCarregadas_ = false;
    }
    achados_.clear();
    contagem_.clear();
    erro_.clear();
    arquivosLidos_ = 0;
    const QDir dir(pasta_);
    if (pasta_.isEmpty() || !dir.exists()) {
        aviso_.clear();
        erro_ = QStringLiteral("A pasta \"%1\" não existe.").arg(pasta_);
        return false;
    }
    carregaTabelas();
    const Referencial referencial{mes_, ano_, naturezasLidas_ ? &naturezas_ : nullptr};
    // Upper-case file name -> the file read.
    std::map<QString, Lido> lidos;
    for (const QString &nome : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const ArquivoSigfis *a = Arquivos().busca(nome);
        if (!a || !a->layout)
            continue;
        // Only the folder's own regular files are read: a link (to a file
        // elsewhere, or to nothing) or a device is a finding.
        if (const QFileInfo info(dir.filePath(nome)); info.isSymLink() || !info.isFile()) {
            achados_.push_back({Achado::NaoComum, nome, 0, 0, 0, QString(),
                                info.isSymLink()
                                    ? QStringLiteral("link simbólico para %1")
                                          .arg(QDir::toNativeSeparators(info.symLinkTarget()))
                                    : QStringLiteral("arquivo especial"),
                                QStringLiteral("arquivo comum dentro da pasta; não foi lido")});
            continue;
        }
        const auto antecipado = antecipados.find(nome);
        ArquivoLido arquivo = antecipado != antecipados.end() && antecipado->second.erro.isEmpty()
                                  ? std::move(antecipado->second)
                                  : leArquivo(dir.filePath(nome), nome, a->layout(), referencial);
        if (!arquivo.erro.isEmpty()) {
            erro_ = arquivo.erro;
            return false;
        }
        for (Achado &achado : arquivo.achados)
            achados_.push_back(std::move(achado));
        for (auto c = arquivo.contagem.cbegin(); c != arquivo.contagem.cend(); ++c)
            contagem_[c.key()] += c.value();
        ++arquivosLidos_;
        lidos.emplace(a->layout().arquivo, std::move(arquivo.lido));
    }
    if (arquivosLidos_ == 0 && achados_.empty()) {
        erro_ = QStringLiteral("A pasta \"%1\" não tem arquivos do SIGFIS.").arg(pasta_);
        return false;
    }

    const QStringList anteriores = pastasAnteriores(pasta_, mes_);
    // The keys the destinations of a reference hold. The next reference to
    // the same destinations (RETENCAO after PAGEMP, COTACAO after ITEMLIC)
    // reuses them instead of reading the earlier months' files again; only
    // one set is kept, as a large month's sets are large.
    std::string destinosLidos;
    QSet<QString> existentes;
    for (const Referencia &ref : referencias()) {
        const auto origem = lidos.find(QString::fromLatin1(ref.origem));
        if (origem == lidos.end())
            continue;
        std::string destinos;
        for (const Destino &d : ref.destinos)
            destinos += std::string(d.arquivo) + ':' + juntaChaves(d.chaves) + ';';
        if (destinos != destinosLidos) {
            destinosLidos = destinos;
            existentes.clear();
            for (const Destino &d : ref.destinos) {
                const auto destino = lidos.find(QString::fromLatin1(d.arquivo));
                if (destino != lidos.end())
                    for (const auto &linhaChave : destino->second.chaves[juntaChaves(d.chaves)])
                        existentes.insert(linhaChave.second);
                const ArquivoSigfis *a = Arquivos().busca(QString::fromLatin1(d.arquivo));
                for (const QString &caminho :
                     arquivosNasPastas(anteriores, QString::fromLatin1(d.arquivo)))
                    chavesAnteriores(caminho, a->layout(), d.chaves, existentes);
            }
        }
        const Layout &layout = *origem->second.layout;
        const Campo *primeiro = campoChave(layout, QString::fromLatin1(ref.chaves.front()));
        for (const auto &[linha, k] : origem->second.chaves[juntaChaves(ref.chaves)]) {
            if (existentes.contains(k))
                continue;
            registra({Achado::Referencia, origem->second.nome, linha, primeiro->posicao,
                      primeiro->largura, nomeCampo(*primeiro), k, QString::fromUtf8(ref.esperado)});
        }
    }
    resume();
    return true;
}

void Verificacao::registra(Achado achado)
{
    const qint64 n = ++contagem_[achado.arquivo + QLatin1Char('|') + nomeTipo(achado.tipo)];
    if (n <= limiteAchados)
        achados_.push_back(std::move(achado));
}

void Verificacao::resume()
{
    // One line per kind of finding of a file past the limit, after the
    // findings listed, in the order the files and kinds first came.
    std::vector<Achado> resumos;
    QSet<QString> vistos;
    for (const Achado &a : achados_) {
        const QString chave = a.arquivo + QLatin1Char('|') + nomeTipo(a.tipo);
        const qint64 n = contagem_.value(chave);
        if (n > limiteAchados && !vistos.contains(chave)) {
            vistos.insert(chave);
            Achado r{a.tipo, a.arquivo, 0, 0, 0, QString(), QString(), a.esperado};
            r.omitidos = n - limiteAchados;
            resumos.push_back(std::move(r));
        }
    }
    for (Achado &r : resumos)
        achados_.push_back(std::move(r));
}

qint64 Verificacao::totalAchados() const
{
    qint64 total = 0;
    for (const qint64 n : contagem_)
        total += n;
    return total;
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
        if (a.omitidos > 0)
            o.insert(QStringLiteral("omitidos"), a.omitidos);
        lista.append(o);
    }
    QJsonObject raiz{{QStringLiteral("pasta"), pasta_},
                     {QStringLiteral("arquivos"), arquivosLidos_},
                     {QStringLiteral("achados"), lista}};
    if (!aviso_.isEmpty())
        raiz.insert(QStringLiteral("aviso"), aviso_);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

QByteArray Verificacao::jsonErro(const QString &pasta, const QString &erro)
{
    const QJsonObject raiz{{QStringLiteral("pasta"), pasta}, {QStringLiteral("erro"), erro}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace tcerj::sigfis
