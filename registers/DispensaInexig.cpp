/*
 * Keeps the dispensation and inexigibility register in three tables: DISPINEX, plus its PARTDISP
 * items and CERTDISP certificates, joined by CODIGO. verificaDispensa turns the window's typed
 * text (DispensaDigitada) into a DispensaInexig and stops at the first bad field. gravaDispensa
 * then writes the header and replaces its children in one transaction, and carregaDispensa and
 * listaDispensas read them back. Amounts travel as decimal text both ways, through
 * decimalDigitado, decimalExibido and the VARCHAR casts in the SQL, so values stay exact. The
 * fixed lists supply the choices whose two-digit codes are stored.
 */
#include "registers/DispensaInexig.h"

#include "config/Database.h"
#include "util/Documentos.h"
#include "util/Texto.h"

#include <QRegularExpression>

namespace tcerj {

namespace {

// Shorthand for the UTF-8 literals used throughout, many of which hold accented messages.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The register's tables, as the DISPENSA file and the window read them.
const char *const kTabelas[][2] = {
    {"DISPINEX",
     "CREATE TABLE DISPINEX (CODIGO INTEGER NOT NULL, NUMDISP VARCHAR(16) NOT NULL,"
     " MODALIDADE VARCHAR(2), TIPO_FUNDAM VARCHAR(35), NUM_FUNDAM VARCHAR(12),"
     " NUM_COMISSAO VARCHAR(12), DT_INICIO DATE, OBJETO VARCHAR(255), BALSE_LEGAL VARCHAR(35),"
     " VALOR NUMERIC(15,2), DT_PUBL DATE, VEIC_PUBL VARCHAR(120), NUMCONV INTEGER,"
     " CPF_RESP VARCHAR(14), NOME_RESP VARCHAR(100), CARGO_RESP VARCHAR(120),"
     " DESCR_RESP VARCHAR(120), CANCELADO VARCHAR(1), MOT_CANC VARCHAR(255),"
     " DT_PUBL_CANC DATE, DT_RETIF DATE, EMPRESA INTEGER,"
     " CONSTRAINT PK_DISPINEX PRIMARY KEY (CODIGO))"},
    {"PARTDISP", "CREATE TABLE PARTDISP (CODIGO INTEGER NOT NULL, ITEM INTEGER NOT NULL,"
                 " CODIF INTEGER NOT NULL, CADPRO VARCHAR(20) NOT NULL, QUANT NUMERIC(15,4),"
                 " VALOR_TOTAL NUMERIC(15,2))"},
    {"CERTDISP",
     "CREATE TABLE CERTDISP (CODIGO INTEGER NOT NULL, CODIF INTEGER NOT NULL,"
     " NCERT VARCHAR(60) NOT NULL, TIPO VARCHAR(30) NOT NULL, DT_CERT DATE, DT_VALI DATE,"
     " ESPECIF VARCHAR(255))"},
};

// Success of the lookup comes back in the return value and the answer in *existe, so a failed
// query is not mistaken for a missing table. *existe is left as it was on failure. The name is
// compared as given, and the names in kTabelas are upper-case.
bool tabelaExiste(const QSqlDatabase &database, const QString &tabela, bool *existe, QString *erro)
{
    db::Query q(database);
    if (!q.first(u("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {tabela})) {
        if (erro)
            *erro = q.errorString();
        return false;
    }
    *existe = q.value(0).toInt() > 0;
    return true;
}

// Lets callers pass a null erro when they do not want the message.
void poeErro(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

// An invalid date becomes a typed null, so the column receives SQL NULL instead of a value.
QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Empty text becomes NULL, and longer text is cut to the column width: a 20-character NUMDISP
// keeps its first 16.
QVariant texto(const QString &t, int largura)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.left(largura));
}

// An unset number becomes a typed null int, so NUMCONV and EMPRESA can be stored as NULL.
QVariant inteiro(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

// Amounts go to the database as text, which it converts to the column's
// exact decimal (a double would round them on the way).
QVariant decimal(const QString &d)
{
    // Empty text is stored as NULL, like the other helpers.
    return d.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d);
}

// Reads a nullable integer column, keeping NULL apart from a stored zero.
std::optional<int> inteiroOpcional(const db::Query &q, const QString &coluna)
{
    if (q.isNull(coluna))
        return std::nullopt;
    return q.value(coluna).toInt();
}

// Runs `passos` in one transaction: committed when they succeed, rolled
// back otherwise.
template <typename F> bool emTransacao(const QSqlDatabase &database, QString *erro, F passos)
{
    // Any failed step, including begin and commit, rolls back and hands the reason written into
    // motivo to *erro. The steps receive &motivo, so they must fill it whenever they return false.
    db::Transaction transacao(database);
    QString motivo;
    if (!transacao.begin(&motivo) || !passos(&motivo) || !transacao.commit(&motivo)) {
        transacao.rollback();
        poeErro(erro, motivo);
        return false;
    }
    return true;
}

// Unlike the other helpers, erro must not be null because it is written on every failure. The
// callers here pass the transaction's motivo.
bool executa(const QSqlDatabase &database, const QString &sql, const QVariantList &valores,
             QString *erro)
{
    db::Query q(database);
    if (q.exec(sql, valores))
        return true;
    *erro = q.errorString();
    return false;
}

// Greedy Roman numerals built only from X, IX, V, IV and I, enough for the incisos 1 to 27 used
// below. For 24 it takes X, X, then IV, giving XXIV; 0 or less gives an empty string.
QString romano(int n)
{
    static const std::pair<int, const char *> valores[] = {
        {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString r;
    for (const auto &[v, s] : valores)
        while (n >= v) {
            r += QLatin1String(s);
            n -= v;
        }
    return r;
}

// Accepts surrounding spaces but rejects zero, negatives and non-numbers such as "3a". *valor
// changes only on success.
bool inteiroPositivo(const QString &t, int *valor)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return false;
    *valor = v;
    return true;
}

} // namespace

bool garanteTabelasDispensa(const QSqlDatabase &database, QString *erro)
{
    // Checks each table in order and creates only the missing ones. It stops at the first failure,
    // and tables created earlier in the same call remain.
    for (const auto &t : kTabelas) {
        const QString nome = QString::fromLatin1(t[0]);
        bool existe = false;
        if (!tabelaExiste(database, nome, &existe, erro))
            return false;
        if (existe)
            continue;
        db::Query q(database);
        if (!q.exec(QString::fromLatin1(t[1]))) {
            // Another session may have created it meanwhile.
            QString outro;
            // The recheck writes its own error elsewhere, so the CREATE statement's error is the
            // one reported.
            if (tabelaExiste(database, nome, &existe, &outro) && existe)
                continue;
            poeErro(erro, q.errorString());
            return false;
        }
    }
    return true;
}

QStringList modalidadesDispensa()
{
    // Each entry starts with the two-digit code that verificaDispensa stores in MODALIDADE; index
    // 1 stores "06".
    return {u("05 - Dispensa"), u("06 - Inexigibilidade")};
}

QStringList tiposFundamento()
{
    // The whole entry, cut to 35 characters, is stored in TIPO_FUNDAM, and itemDoCodigo finds it
    // again by its first two characters.
    return {u("01 - DECRETO"),  u("02 - EDITAL"),    u("03 - LEI"),
            u("04 - PORTARIA"), u("05 - RESOLUÇÃO"), u("09 - OUTROS")};
}

// Builds the legal bases in a fixed order; the list index is what DispensaDigitada::baseLegal
// selects. The stored text is the entry's first 35 characters, so code 01 stores "01 -
// DISPENSAVEL, ART. 24, INCISO I".
QStringList basesLegais()
{
    const QString tab = u("\t");
    const QString lei = u(", LEI 8.666/93");
    QStringList r;
    const auto codigo = [](int n) {
        // Zero-padded two-digit code: 7 gives "07 - ".
        return QStringLiteral("%1 - ").arg(n, 2, 10, QLatin1Char('0'));
    };
    for (int n = 1; n <= 24; ++n)
        r << codigo(n) + u("DISPENSAVEL, ART. 24, INCISO ") + romano(n) + lei +
                 (n == 1 ? QString() : tab);
    r << u("26 - DISPENSAVEL, ART. 17, PARAGRAFO 2º, LEI 8.666/93") + tab
      << u("27 - DISPENSAVEL, ART. 17, PARAGRAFO 4º, LEI 8.666/93") + tab
      << u("28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93") + tab;
    for (int n = 1; n <= 3; ++n)
        r << codigo(28 + n) + u("INEXIGIVEL, ART. 25, INCISO ") + romano(n) + lei + tab;
    r << u("32 - DISPENSADO") + tab + u("2000") + tab
      << u("33 - CONCORRENCIA, ART.22, INCISO I, LEI 8.666/93") + tab
      << u("34 - TOMADA PREÇOS, ART.22 INCISO II, LEI 8.666/93") + tab
      << u("35 - CONVITE, ART. 22 INCISO III LEI 8.666/93") + tab
      << u("36 - ART.42 PARAGRAFO 5º, LEI 8.666/93") + tab
      << u("37 - ART.116 PARAGAFO 1º LEI 8.666/93") << u("38 - PREGÃO - LEI 10520 de 17.07.2002");
    // Codes 39 to 41, that is 14 + n for n from 25 to 27: n = 25 gives "39 - " and inciso XXV.
    for (int n = 25; n <= 27; ++n)
        r << codigo(14 + n) + u("DISPENSAVEL, ART. 24, INCISO ") + romano(n) + lei;
    r << u("42 - DACAO EM PAGAMENTO, ARTIGO 14, LEI 5666/05") + tab;
    return r;
}

QStringList tiposCertidao()
{
    return {u("01 - INSS"),
            u("02 - Fazenda Federal"),
            u("03 - Fazenda Estadual"),
            u("04 - Fazenda Municipal"),
            u("05 - FGTS"),
            u("99 - Outras")};
}

// Compares only the first two characters, so a stored "05" and a full "05 - Dispensa" both find
// index 0 of modalidadesDispensa(). Text shorter than two characters, or a code not in the list,
// gives -1.
int itemDoCodigo(const QStringList &lista, const QString &armazenado)
{
    const QString codigo = armazenado.left(2);
    if (codigo.size() < 2)
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).left(2) == codigo)
            return i;
    return -1;
}

// Turns typed text into decimal text with a point, the form the database casts from. Blank input
// gives an empty string (no value), while unreadable text gives nullopt.
std::optional<QString> decimalDigitado(const QString &textoDigitado)
{
    QString t = textoDigitado.trimmed();
    if (t.isEmpty())
        return QString();
    static const QRegularExpression brasileiro(
        QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression ponto(QStringLiteral("^-?\\d+\\.\\d+$"));
    // Brazilian form: "1.234,56" drops the thousands points and swaps the comma, giving "1234.56".
    // "1.234" matches here as thousands and gives "1234".
    if (brasileiro.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    }
    // Otherwise a single point with digits on both sides is taken as the decimal point, so "12.5"
    // stays "12.5". A comma-free "1.234" never reaches this test.
    if (ponto.match(t).hasMatch())
        return t;
    return std::nullopt;
}

// Formats stored decimal text the Brazilian way with at least casas decimals. With casas 2,
// "1234.5" gives "1.234,50" and "0.1200" gives "0,12"; extra nonzero digits stay, so "1234.567"
// gives "1.234,567".
QString decimalExibido(const QString &decimal, int casas)
{
    if (decimal.isEmpty())
        return QString();
    QString t = decimal.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    QString inteira = t.section(QLatin1Char('.'), 0, 0);
    QString fracao = t.section(QLatin1Char('.'), 1);
    // Trailing zeros are dropped only down to casas, and padding then restores any that are
    // missing, so the scale the database returns does not show.
    while (fracao.size() > casas && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    fracao = fracao.leftJustified(casas, QLatin1Char('0'));
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    // A point goes every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    QString r = inteira;
    // With casas 0 and no significant decimals the comma is left out: "5.00" gives "5".
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    return negativo ? QLatin1Char('-') + r : r;
}

// Separates three outcomes. Only slashes and spaces, as an empty masked box holds, give a null
// QDate meaning no date. A valid dd/MM/yyyy date is returned. Anything else, such as "31/02/2024",
// gives nullopt.
std::optional<QDate> dataDigitada(const QString &textoDigitado)
{
    const QString t = textoDigitado.trimmed();
    QString resto = t;
    resto.remove(QLatin1Char('/'));
    if (resto.trimmed().isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Checks the fields in a fixed order and returns at the first problem, whose field tells the
// caller where it lies. r.dispensa is fully filled only when problema is unset. Each list choice
// is an index, so it is checked against the size of its list.
VerificacaoDispensa verificaDispensa(const DispensaDigitada &d)
{
    VerificacaoDispensa r;
    // Records the problem and returns a copy of r, so each check returns in one line. linha stays
    // -1 except for grid rows.
    const auto falha = [&r](CampoDispensa campo, const QString &mensagem, int linha = -1) {
        r.problema = ProblemaDispensa{campo, mensagem, linha};
        return r;
    };
    using C = CampoDispensa;
    DispensaInexig &x = r.dispensa;

    const QString numero = d.numdisp.trimmed();
    // A lone slash counts as an empty number.
    if (numero.isEmpty() || numero == QLatin1String("/"))
        return falha(C::Numero, u("Campo Número da Dispensa/Inexigibilidade Inválido!"));
    if (d.modalidade < 0 || d.modalidade >= modalidadesDispensa().size())
        return falha(C::Modalidade, u("Campo Modalidade Inválido!"));
    if (d.tipoFundam < 0 || d.tipoFundam >= tiposFundamento().size())
        return falha(C::TipoFundamento, u("Campo Tipo de Fundamento Inválido!"));
    if (d.baseLegal < 0 || d.baseLegal >= basesLegais().size())
        return falha(C::BaseLegal, u("Campo Base Legal Inválido!"));
    if (d.objeto.trimmed().isEmpty())
        return falha(C::Objeto, u("Campo Objeto Inválido!"));
    if (d.valor.trimmed().isEmpty())
        return falha(C::Valor, u("Campo Valor Previsto Inválido!"));
    const auto valor = decimalDigitado(d.valor);
    if (!valor)
        return falha(C::Valor,
                     u("Campo Valor Previsto Inválido! Informe um número, como 1.234,56."));
    // The sign is checked on the converted text, so "-1.000,00" is refused as negative rather than
    // as unreadable.
    if (valor->startsWith(QLatin1Char('-')))
        return falha(C::Valor, u("Campo Valor Previsto não pode ser negativo!"));
    const auto inicio = dataDigitada(d.dtInicio);
    // The dispensation date is required: an empty box (null date) fails just like an unreadable
    // one, unlike the optional dates below.
    if (!inicio || inicio->isNull())
        return falha(C::DataDispensa, u("Campo Data Dispensa Inválida!"));

    // The optional dates share one loop. An empty box stores a null date, and only an unreadable
    // one fails.
    const struct {
        const QString &texto;
        C campo;
        const char *mensagem;
        QDate *destino;
    } datas[] = {
        {d.dtPubl, C::DataPublicacao, "Campo Data Public. Inválida!", &x.dtPubl},
        {d.dtRetif, C::DataRatificacao, "Campo Dt.Ratif.Ord. Inválida!", &x.dtRetif},
        {d.dtPublCanc, C::DataPublicacaoCancelamento,
         "Campo Data Public. do Cancelamento Inválida!", &x.dtPublCanc},
    };
    for (const auto &dt : datas) {
        const auto v = dataDigitada(dt.texto);
        if (!v)
            return falha(dt.campo, u(dt.mensagem));
        *dt.destino = *v;
    }
    // The CPF is checked only when it holds digits, so a blank or punctuation-only box passes.
    if (!SoNumeros(d.cpfResp).isEmpty() && !DocumentoValido(d.cpfResp))
        return falha(C::CpfResponsavel, u("Campo CPF Responsável Inválido!"));
    if (!d.numconv.trimmed().isEmpty()) {
        int conv = 0;
        if (!inteiroPositivo(d.numconv, &conv))
            return falha(C::Convenio, u("Campo Convênio Inválido!"));
        x.numconv = conv;
    }
    if (!d.empresa)
        return falha(C::Entidade, u("Campo Entidade Inválido!"));

    // Grid rows are checked top to bottom. linha is zero-based in the problem, while the message
    // counts from 1, so the third row reads "linha 3".
    for (size_t i = 0; i < d.itens.size(); ++i) {
        const ItemDigitado &it = d.itens[i];
        const int linha = int(i);
        const QString onde = QStringLiteral("Itens/Participantes, linha %1: ").arg(linha + 1);
        ItemDispensa item;
        if (!inteiroPositivo(it.item, &item.item))
            return falha(C::Itens, onde + u("Campo Item Inválido!"), linha);
        if (!inteiroPositivo(it.codif, &item.codif))
            return falha(C::Itens, onde + u("Campo Cód.Fornec. Inválido!"), linha);
        item.cadpro = it.cadpro.trimmed();
        if (item.cadpro.isEmpty())
            return falha(C::Itens, onde + u("Campo Cód.Produto Inválido!"), linha);
        // A blank quantity or total passes as empty text, which gravaDispensa stores as NULL.
        const auto quant = decimalDigitado(it.quant);
        if (!quant)
            return falha(C::Itens, onde + u("Campo Quantidade Inválido!"), linha);
        if (quant->startsWith(QLatin1Char('-')))
            return falha(C::Itens, onde + u("Campo Quantidade não pode ser negativo!"), linha);
        const auto total = decimalDigitado(it.valorTotal);
        if (!total)
            return falha(C::Itens, onde + u("Campo Valor Total(R$) Inválido!"), linha);
        if (total->startsWith(QLatin1Char('-')))
            return falha(C::Itens, onde + u("Campo Valor Total(R$) não pode ser negativo!"), linha);
        item.quant = *quant;
        item.valorTotal = *total;
        x.itens.push_back(item);
    }
    for (size_t i = 0; i < d.certidoes.size(); ++i) {
        const CertidaoDigitada &c = d.certidoes[i];
        const int linha = int(i);
        const QString onde = QStringLiteral("Certidões, linha %1: ").arg(linha + 1);
        CertidaoDispensa cert;
        if (!inteiroPositivo(c.codif, &cert.codif))
            return falha(C::Certidoes, onde + u("Campo Cód.Fornec. Inválido!"), linha);
        cert.ncert = c.ncert.trimmed();
        if (cert.ncert.isEmpty())
            return falha(C::Certidoes, onde + u("Campo Certidão Inválido!"), linha);
        cert.tipo = c.tipo.trimmed();
        if (cert.tipo.isEmpty())
            return falha(C::Certidoes, onde + u("Campo Tipo Inválido!"), linha);
        const auto emissao = dataDigitada(c.dtCert);
        if (!emissao)
            return falha(C::Certidoes, onde + u("Campo Data Certidão Inválida!"), linha);
        const auto validade = dataDigitada(c.dtVali);
        if (!validade)
            return falha(C::Certidoes, onde + u("Campo Data Validade Inválida!"), linha);
        cert.dtCert = *emissao;
        cert.dtVali = *validade;
        cert.especif = c.especif;
        x.certidoes.push_back(cert);
    }

    // Header fields are copied only after every check has passed, with the items and certificates
    // already collected above.
    x.numdisp = d.numdisp;
    // MODALIDADE keeps just the code, "05" or "06". The fundament and legal basis keep up to 35
    // characters, their column widths.
    x.modalidade = modalidadesDispensa().at(d.modalidade).left(2);
    x.tipoFundam = tiposFundamento().at(d.tipoFundam).left(35);
    x.balseLegal = basesLegais().at(d.baseLegal).left(35);
    x.numFundam = d.numFundam;
    x.numComissao = d.numComissao;
    x.dtInicio = *inicio;
    x.objeto = d.objeto;
    x.valor = *valor;
    x.veicPubl = d.veicPubl;
    x.cpfResp = d.cpfResp.trimmed();
    x.nomeResp = d.nomeResp;
    x.cargoResp = d.cargoResp;
    x.descrResp = d.descrResp;
    x.cancelado = d.cancelado;
    x.motCanc = d.motCanc;
    x.empresa = d.empresa;
    return r;
}

namespace {

// VALOR is read as text through a VARCHAR cast, so daLinha gets the exact decimal rather than a
// double.
const char *const kColunasDispinex =
    "CODIGO, NUMDISP, MODALIDADE, TIPO_FUNDAM, NUM_FUNDAM, NUM_COMISSAO, DT_INICIO, OBJETO, "
    "BALSE_LEGAL, CAST(VALOR AS VARCHAR(32)) AS VALOR, DT_PUBL, VEIC_PUBL, NUMCONV, CPF_RESP, "
    "NOME_RESP, CARGO_RESP, DESCR_RESP, CANCELADO, MOT_CANC, DT_PUBL_CANC, DT_RETIF, EMPRESA";

// Builds the header from one DISPINEX row. Nullable integers stay unset on NULL, and cancelado is
// true only for "S", matching the "S"/"N" gravaDispensa writes.
DispensaInexig daLinha(const db::Query &q)
{
    DispensaInexig d;
    d.codigo = q.value(u("CODIGO")).toInt();
    d.numdisp = q.text(u("NUMDISP"));
    d.modalidade = q.text(u("MODALIDADE"));
    d.tipoFundam = q.text(u("TIPO_FUNDAM"));
    d.numFundam = q.text(u("NUM_FUNDAM"));
    d.numComissao = q.text(u("NUM_COMISSAO"));
    d.dtInicio = q.value(u("DT_INICIO")).toDate();
    d.objeto = q.text(u("OBJETO"));
    d.balseLegal = q.text(u("BALSE_LEGAL"));
    d.valor = q.text(u("VALOR"));
    d.dtPubl = q.value(u("DT_PUBL")).toDate();
    d.veicPubl = q.text(u("VEIC_PUBL"));
    d.numconv = inteiroOpcional(q, u("NUMCONV"));
    d.cpfResp = q.text(u("CPF_RESP"));
    d.nomeResp = q.text(u("NOME_RESP"));
    d.cargoResp = q.text(u("CARGO_RESP"));
    d.descrResp = q.text(u("DESCR_RESP"));
    d.cancelado = q.text(u("CANCELADO")) == QLatin1String("S");
    d.motCanc = q.text(u("MOT_CANC"));
    d.dtPublCanc = q.value(u("DT_PUBL_CANC")).toDate();
    d.dtRetif = q.value(u("DT_RETIF")).toDate();
    d.empresa = inteiroOpcional(q, u("EMPRESA"));
    return d;
}

} // namespace

bool listaDispensas(const QSqlDatabase &database, std::vector<DispensaInexig> *lista, QString *erro)
{
    // The list is emptied first, so a failed query returns it empty.
    lista->clear();
    db::Query q(database);
    if (!q.exec(
            u("SELECT %1 FROM DISPINEX ORDER BY CODIGO").arg(QLatin1String(kColunasDispinex)))) {
        poeErro(erro, q.errorString());
        return false;
    }
    while (q.next())
        lista->push_back(daLinha(q));
    return true;
}

// Returns nullopt in both cases, but erro is written only when a query fails, not when no row has
// that code.
std::optional<DispensaInexig> carregaDispensa(const QSqlDatabase &database, int codigo,
                                              QString *erro)
{
    db::Query q(database);
    if (!q.exec(u("SELECT %1 FROM DISPINEX WHERE CODIGO = ?").arg(QLatin1String(kColunasDispinex)),
                {codigo})) {
        poeErro(erro, q.errorString());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    DispensaInexig d = daLinha(q);
    db::Query itens(database);
    // Item amounts are read as text, like VALOR. Items come ordered by ITEM then CODIF, and
    // certificates by CODIF, TIPO, NCERT.
    if (!itens.exec(u("SELECT ITEM, CODIF, CADPRO, CAST(QUANT AS VARCHAR(32)) AS QUANT, "
                      "CAST(VALOR_TOTAL AS VARCHAR(32)) AS VALOR_TOTAL FROM PARTDISP WHERE "
                      "CODIGO = ? ORDER BY ITEM, CODIF"),
                    {codigo})) {
        poeErro(erro, itens.errorString());
        return std::nullopt;
    }
    while (itens.next())
        d.itens.push_back({itens.value(u("ITEM")).toInt(), itens.value(u("CODIF")).toInt(),
                           itens.text(u("CADPRO")), itens.text(u("QUANT")),
                           itens.text(u("VALOR_TOTAL"))});
    db::Query certidoes(database);
    if (!certidoes.exec(u("SELECT CODIF, NCERT, TIPO, DT_CERT, DT_VALI, ESPECIF FROM CERTDISP "
                          "WHERE CODIGO = ? ORDER BY CODIF, TIPO, NCERT"),
                        {codigo})) {
        poeErro(erro, certidoes.errorString());
        return std::nullopt;
    }
    while (certidoes.next())
        d.certidoes.push_back({certidoes.value(u("CODIF")).toInt(), certidoes.text(u("NCERT")),
                               certidoes.text(u("TIPO")), certidoes.value(u("DT_CERT")).toDate(),
                               certidoes.value(u("DT_VALI")).toDate(),
                               certidoes.text(u("ESPECIF"))});
    return d;
}

// Inserts (novo) or updates the header and rewrites its items and certificates inside one
// transaction. d.codigo receives the code only after everything commits, so a failed insert leaves
// d unchanged.
bool gravaDispensa(const QSqlDatabase &database, DispensaInexig &d, bool novo, QString *erro)
{
    int codigo = d.codigo;
    const bool ok = emTransacao(database, erro, [&](QString *motivo) {
        if (novo) {
            db::Query q(database);
            // The new code is the highest existing one plus 1, or 1 for an empty table, read in
            // the same transaction as the insert.
            if (!q.first(u("SELECT COALESCE(MAX(CODIGO), 0) FROM DISPINEX"))) {
                *motivo = q.errorString();
                return false;
            }
            codigo = q.value(0).toInt() + 1;
        }
        // One value list serves both statements. CODIGO is last because the INSERT names it last
        // and the UPDATE uses it in WHERE. Each text is cut to its column width, for example
        // NUMDISP to 16.
        const QVariantList valores = {texto(d.numdisp, 16),
                                      texto(d.modalidade, 2),
                                      texto(d.tipoFundam, 35),
                                      texto(d.numFundam, 12),
                                      texto(d.numComissao, 12),
                                      data(d.dtInicio),
                                      texto(d.objeto, 255),
                                      texto(d.balseLegal, 35),
                                      decimal(d.valor),
                                      data(d.dtPubl),
                                      texto(d.veicPubl, 120),
                                      inteiro(d.numconv),
                                      texto(d.cpfResp, 14),
                                      texto(d.nomeResp, 100),
                                      texto(d.cargoResp, 120),
                                      texto(d.descrResp, 120),
                                      d.cancelado ? u("S") : u("N"),
                                      texto(d.motCanc, 255),
                                      data(d.dtPublCanc),
                                      data(d.dtRetif),
                                      inteiro(d.empresa),
                                      codigo};
        const QString sql =
            novo ? u("INSERT INTO DISPINEX (NUMDISP, MODALIDADE, TIPO_FUNDAM, NUM_FUNDAM, "
                     "NUM_COMISSAO, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, "
                     "NUMCONV, CPF_RESP, NOME_RESP, CARGO_RESP, DESCR_RESP, CANCELADO, MOT_CANC, "
                     "DT_PUBL_CANC, DT_RETIF, EMPRESA, CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "CAST(? AS VARCHAR(32)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 : u("UPDATE DISPINEX SET NUMDISP = ?, MODALIDADE = ?, TIPO_FUNDAM = ?, "
                     "NUM_FUNDAM = ?, NUM_COMISSAO = ?, DT_INICIO = ?, OBJETO = ?, BALSE_LEGAL = "
                     "?, VALOR = CAST(? AS VARCHAR(32)), DT_PUBL = ?, VEIC_PUBL = ?, NUMCONV = ?, "
                     "CPF_RESP = ?, NOME_RESP = ?, CARGO_RESP = ?, DESCR_RESP = ?, CANCELADO = ?, "
                     "MOT_CANC = ?, DT_PUBL_CANC = ?, DT_RETIF = ?, EMPRESA = ? WHERE CODIGO = ?");
        {
            db::Query q(database);
            if (!q.exec(sql, valores)) {
                *motivo = q.errorString();
                return false;
            }
            // An update that touches no row means the record is gone, so the transaction is rolled
            // back with that message.
            if (!novo && q.sqlQuery().numRowsAffected() == 0) {
                *motivo = u("O registro %1 não existe mais.").arg(codigo);
                return false;
            }
        }
        // On update the children are deleted and inserted again from d, so rows removed from d
        // disappear from the tables.
        if (!novo &&
            (!executa(database, u("DELETE FROM PARTDISP WHERE CODIGO = ?"), {codigo}, motivo) ||
             !executa(database, u("DELETE FROM CERTDISP WHERE CODIGO = ?"), {codigo}, motivo)))
            return false;
        // Amounts are sent as text and cast in SQL, like VALOR; a blank amount becomes NULL.
        for (const ItemDispensa &i : d.itens)
            if (!executa(
                    database,
                    u("INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) "
                      "VALUES (?, ?, ?, ?, CAST(? AS VARCHAR(32)), CAST(? AS VARCHAR(32)))"),
                    {codigo, i.item, i.codif, i.cadpro, decimal(i.quant), decimal(i.valorTotal)},
                    motivo))
                return false;
        // Certificate number and type are cut to their 60- and 30-character columns.
        for (const CertidaoDispensa &c : d.certidoes)
            if (!executa(database,
                         u("INSERT INTO CERTDISP (CODIGO, CODIF, NCERT, TIPO, DT_CERT, DT_VALI, "
                           "ESPECIF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {codigo, c.codif, c.ncert.left(60), c.tipo.left(30), data(c.dtCert),
                          data(c.dtVali), texto(c.especif, 255)},
                         motivo))
                return false;
        return true;
    });
    if (ok)
        d.codigo = codigo;
    return ok;
}

// Deletes the children before the header in one transaction, so a failure at any step leaves all
// three tables as they were.
bool excluiDispensa(const QSqlDatabase &database, int codigo, QString *erro)
{
    return emTransacao(database, erro, [&](QString *motivo) {
        return executa(database, u("DELETE FROM PARTDISP WHERE CODIGO = ?"), {codigo}, motivo) &&
               executa(database, u("DELETE FROM CERTDISP WHERE CODIGO = ?"), {codigo}, motivo) &&
               executa(database, u("DELETE FROM DISPINEX WHERE CODIGO = ?"), {codigo}, motivo);
    });
}

// Column titles in the order pesquisaCadastro fills each row: code, then name or description, then
// the third column.
QStringList colunasPesquisa(CadastroPesquisa cadastro)
{
    switch (cadastro) {
    case CadastroPesquisa::Fornecedores:
        return {u("Código"), u("Nome"), u("CPF/CNPJ")};
    case CadastroPesquisa::Produtos:
        return {u("Código"), u("Descrição"), u("Unidade")};
    case CadastroPesquisa::Convenios:
        return {u("Código"), u("Nome"), u("Núm.Convênio")};
    }
    // Reached only for a value outside the enumerators listed.
    return {};
}

// Fills linhas with three texts per row for the chosen register. The %1 in each statement takes
// either nothing or the WHERE clause, which therefore sits before ORDER BY.
bool pesquisaCadastro(const QSqlDatabase &database, CadastroPesquisa cadastro,
                      const QString &textoPesquisa, std::vector<QStringList> *linhas, QString *erro)
{
    linhas->clear();
    // Table, code, name, third column, order; the name is searched upper-cased.
    const char *sql = nullptr;
    switch (cadastro) {
    case CadastroPesquisa::Fornecedores:
        sql = "SELECT CODIF, NOME, INSMF FROM DESFOR%1 ORDER BY NOME";
        break;
    case CadastroPesquisa::Produtos:
        sql = "SELECT CADPRO, DISC1, UNID1 FROM CADEST%1 ORDER BY DISC1";
        break;
    case CadastroPesquisa::Convenios:
        sql = "SELECT CONVENIO, NOME, NUMCONV FROM CADCONV%1 ORDER BY CONVENIO";
        break;
    }
    const char *filtro = nullptr;
    switch (cadastro) {
    case CadastroPesquisa::Fornecedores:
        filtro = " WHERE (CAST(CODIF AS VARCHAR(20)) LIKE ?) OR (INSMF LIKE ?) OR "
                 "(UPPER(NOME) LIKE ?)";
        break;
    case CadastroPesquisa::Produtos:
        filtro = " WHERE (CADPRO LIKE ?) OR (UNID1 LIKE ?) OR (UPPER(DISC1) LIKE ?)";
        break;
    case CadastroPesquisa::Convenios:
        filtro = " WHERE (CAST(CONVENIO AS VARCHAR(20)) LIKE ?) OR (NUMCONV LIKE ?) OR "
                 "(UPPER(NOME) LIKE ?)";
        break;
    }
    const QString t = textoPesquisa;
    QVariantList valores;
    QString comando = QString::fromLatin1(sql);
    // Blank search text lists the whole register with no parameters.
    if (t.trimmed().isEmpty()) {
        comando = comando.arg(QString());
    } else {
        comando = comando.arg(QString::fromLatin1(filtro));
        // The code and third column are matched with the text as typed, and the name upper-cased
        // against UPPER(...): "silva" gives "%silva%", "%silva%", "%SILVA%". Numeric codes are
        // cast to VARCHAR so that LIKE can apply.
        const QString like = QLatin1Char('%') + t + QLatin1Char('%');
        valores = {like, like, QLatin1Char('%') + t.toUpper() + QLatin1Char('%')};
    }
    db::Query q(database);
    if (!q.exec(comando, valores)) {
        poeErro(erro, q.errorString());
        return false;
    }
    while (q.next())
        linhas->push_back({q.text(0), q.text(1), q.text(2)});
    return true;
}

// A code that is not a positive integer is rejected without a query; otherwise the answer is what
// first() reports for the CADCONV lookup.
bool convenioExiste(const QSqlDatabase &database, const QString &codigo)
{
    int c = 0;
    if (!inteiroPositivo(codigo, &c))
        return false;
    db::Query q(database);
    return q.first(u("SELECT CONVENIO FROM CADCONV WHERE CONVENIO = ?"), {c});
}

// Pairs of TABEMPRESA code and name, ordered by name. The list is emptied first, so a failed query
// leaves it empty.
bool listaEntidadesDispensa(const QSqlDatabase &database,
                            std::vector<std::pair<int, QString>> *lista, QString *erro)
{
    lista->clear();
    db::Query q(database);
    if (!q.exec(u("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME"))) {
        poeErro(erro, q.errorString());
        return false;
    }
    while (q.next())
        lista->emplace_back(q.value(0).toInt(), q.text(1));
    return true;
}

} // namespace tcerj
