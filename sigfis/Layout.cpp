/*
 * Turns column values into fixed-width text records. Each Campo carries a rule that formats one
 * value to the field's width. MontaRegistro joins a layout's fields in order, taking values from a
 * flat array and noting the first field that came out at the wrong width. VerificaLayout checks
 * that a layout's declared positions, widths and derivations agree, and reports the first mismatch
 * as a message.
 */
#include "sigfis/Layout.h"

#include "util/Datas.h"
#include "util/Texto.h"

#include <QDate>
#include <QDateTime>

namespace tcerj::sigfis {

namespace {

double numero(const QVariant &v)
{
    if (v.isNull())
        return 0.0; // a NULL amount is written as zero
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok)
        d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? d : 0.0;
}

// An amount with two decimals as FormataValor writes it. The database hands
// amounts over as exact decimal text; a value worked out by a generator may
// be a whole number or (never for money) a binary double.
QString valorExato(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("0,00"); // a NULL amount is written as zero
    // Whole numbers get ",00" appended directly, so 1500 becomes "1500,00" without passing through
    // a double.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormataValor(2, numero(v));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong()) + QStringLiteral(",00");
    default:
        break;
    }
    // Text and database decimals go through FormataDecimal; when it returns empty, the value is
    // parsed as a number and formatted from that.
    const QString exato = FormataDecimal(2, v.toString());
    return exato.isEmpty() ? FormataValor(2, numero(v)) : exato;
}

// Takes a date-time, a date, or text in "dd/MM/yyyy"; any other text gives an invalid QDate, which
// DataTXT receives as is.
QDate data(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
}

QString formataPelaRegra(const Campo &campo, const QVariant &valor)
{
    const int w = campo.largura;
    // Every rule pads its result on the right to the field width; MontaRegistro then checks each
    // field's real length, so a rule that yields too much text is caught there.
    switch (campo.regra) {
    case Regra::Texto:
        return CompletaDireita(w, LimpaTexto(textoDe(valor)));
    case Regra::TextoSemQuebras:
        return CompletaDireita(w, LimpaTexto(TiraQuebras(textoDe(valor))));
    case Regra::TextoLivre:
        return CompletaDireita(w, textoDe(valor));
    case Regra::Numero:
        return CompletaDireita(w, NumeroEsquerda(textoDe(valor), w));
    case Regra::Zeros:
        return CompletaDireita(w, ZerosEsquerda(textoDe(valor), w));
    case Regra::Digitos:
        return CompletaDireita(w, SoNumeros(textoDe(valor)));
    // With ValorOuZero a NULL becomes "0" padded to the width; a NULL under Valor goes on to
    // valorExato and becomes "0,00" before ValorZeros.
    case Regra::ValorOuZero:
        if (valor.isNull())
            return CompletaDireita(w, QStringLiteral("0"));
        [[fallthrough]];
    case Regra::Valor:
        return CompletaDireita(w, ValorZeros(valorExato(valor), w));
    case Regra::Data:
        return CompletaDireita(w, DataTXT(data(valor)));
    // The field's fonte is written itself, and VerificaLayout requires its length to equal the
    // width.
    case Regra::Constante:
        return CompletaDireita(w, campo.fonte);
    case Regra::Branco:
        return Espacos(w);
    }
    // Reached only when regra holds a value outside the enumerators; the field is then written as
    // blanks.
    return Espacos(w);
}

} // namespace

// Joins the year with the month padded to two digits, so 2023 and 7 give "202307".
QVariant Competencia(const QVariant &ano, const QVariant &mes)
{
    return textoDe(ano) + ZerosEsquerda(textoDe(mes), 2);
}

QString FormataCampo(const Campo &campo, const QVariant &valor)
{
    // Whatever the rule kept, a line break, a tab or another control
    // character never reaches the record: it would split the line or shift
    // the fields after it. One for one, so the width stays.
    return TrocaControles(formataPelaRegra(campo, valor));
}

// valores holds one entry for each field that receives a value, plus one more for each derived
// field that names a second column, in field order. Fields that receive no value use no entry and
// are formatted from a null QVariant.
QString MontaRegistro(const Layout &layout, const QVariant *valores, CampoInvalido *invalido)
{
    QString r;
    r.reserve(layout.comprimento);
    if (invalido)
        *invalido = {};
    const Campo *errado = nullptr;
    for (const Campo &c : layout.campos) {
        const qsizetype antes = r.size();
        if (!RecebeValor(c)) {
            r += FormataCampo(c, QVariant());
        } else if (c.deriva) {
            // The first value is read and the pointer moved on before the call, so the optional
            // second read takes the next entry.
            const QVariant &primeira = *valores++;
            r += FormataCampo(c, c.deriva(primeira, c.segunda.isEmpty() ? QVariant() : *valores++));
        } else {
            r += FormataCampo(c, *valores++);
        }
        // Only the first field of wrong width is kept; later fields are still written, so the
        // record holds every field.
        if (!errado && r.size() - antes != c.largura)
            errado = &c;
    }
    // When every field has the right width but the total differs from comprimento, the last field
    // is blamed; an empty layout reports no field. The record's real length is reported either
    // way.
    if (invalido && (errado || r.size() != layout.comprimento)) {
        invalido->campo =
            errado ? errado : (layout.campos.empty() ? nullptr : &layout.campos.back());
        invalido->comprimento = int(r.size());
    }
    return r;
}

QString VerificaLayout(const Layout &layout)
{
    // Fields must follow one another from position 1 with no gap or overlap: widths 3 and 5 need
    // positions 1 and 4 and a comprimento of 8.
    int esperado = 1;
    for (const Campo &c : layout.campos) {
        if (c.posicao != esperado)
            return QStringLiteral("%1: campo '%2' na posição %3, esperada %4")
                .arg(layout.arquivo, c.fonte)
                .arg(c.posicao)
                .arg(esperado);
        if (c.largura <= 0)
            return QStringLiteral("%1: campo '%2' com largura %3")
                .arg(layout.arquivo, c.fonte)
                .arg(c.largura);
        // A second column is only read through a derivation, and a derivation needs a value of its
        // own to work on.
        if (!c.segunda.isEmpty() && !c.deriva)
            return QStringLiteral("%1: campo '%2' lê a coluna '%3' sem derivação")
                .arg(layout.arquivo, c.fonte, c.segunda);
        if (c.deriva && !RecebeValor(c))
            return QStringLiteral("%1: campo '%2' derivado sem receber valor")
                .arg(layout.arquivo, c.fonte);
        if (c.regra == Regra::Constante && c.fonte.size() != c.largura)
            return QStringLiteral("%1: constante '%2' não ocupa %3 posições")
                .arg(layout.arquivo, c.fonte)
                .arg(c.largura);
        esperado += c.largura;
    }
    if (esperado - 1 != layout.comprimento)
        return QStringLiteral("%1: campos somam %2, registro tem %3")
            .arg(layout.arquivo)
            .arg(esperado - 1)
            .arg(layout.comprimento);
    return QString();
}

} // namespace tcerj::sigfis
