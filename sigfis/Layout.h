#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <vector>

// Record layouts of the SIGFIS files, declared once as data. Each field has its
// position, width, the rule that turns a value into exactly `largura`
// characters, and where the value comes from. A test checks every declared
// layout: positions contiguous from 1, total equal to the record length.
namespace tcerj::sigfis {

enum class Regra {
    Texto,           // LimpaTexto, then CompletaDireita
    TextoSemQuebras, // TiraQuebras, LimpaTexto, CompletaDireita
    TextoLivre,      // CompletaDireita only (value written as it is)
    Numero,          // NumeroEsquerda: digits, spaces on the left, first digits kept
    Zeros,           // ZerosEsquerda: digits, zeros on the left, last digits kept
    Digitos,         // SoNumeros, then CompletaDireita
    Valor,           // ValorZeros(FormataValor(2, value)): cents, zero-filled, sign first
    ValorOuZero,     // as Valor; a NULL amount is a bare "0", then spaces
    Data,            // DataTXT: ddmmyyyy, or spaces for no date
    Constante,       // the literal in `fonte`, written unchanged
    Branco,          // spaces
};

// What the court accepts in a field beyond its rule: a code of one of its
// tables, or a date inside the month the file reports. The folder check reads
// it; the writing of a record does not.
enum class Dominio {
    Livre,
    DataDoMes,           // a date of the month the folder holds
    BaseLegal,           // legal basis of a direct purchase ("24I", "25II", ...)
    ModalidadeLicitacao, // modality of a bid ("1", "2", "5", ...)
    ModalidadeDispensa,  // "5" dispensation, "6" inexigibility
    NaturezaDespesa,     // an expenditure item of the court's list (8 digits)
};

// A value worked out from one or two columns of the field's own row and
// nothing else: it reads no database and records no error, so it is computed
// with the rest of the record, off the thread that reads the rows. The second
// value is null when the field names no second column.
using Derivacao = QVariant (*)(const QVariant &primeira, const QVariant &segunda);

// A column's value as text, as the rules read it: a NULL is the empty text.
inline QString textoDe(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// "yyyymm" from the year and the month: {.., "ANO", Competencia, "MES"}.
QVariant Competencia(const QVariant &ano, const QVariant &mes);

struct Campo {
    int posicao; // 1-based
    int largura;
    Regra regra;
    QString fonte; // column or run value that feeds the field; the literal of a Constante
    Derivacao deriva = nullptr; // when set, the field's value is deriva(fonte, segunda)
    QString segunda = {};       // a second column a derivation reads
    Dominio dominio = Dominio::Livre;
};

// The field with what the court accepts in it:
// Restrito({463, 2, Regra::Numero, "@MODALIDADE"}, Dominio::ModalidadeLicitacao).
inline Campo Restrito(Campo campo, Dominio dominio)
{
    campo.dominio = dominio;
    return campo;
}

// Whether a field takes a value (a constant or a blank field does not).
inline bool RecebeValor(const Campo &campo)
{
    return campo.regra != Regra::Constante && campo.regra != Regra::Branco;
}

// How many values a field reads from its row: none, its source, or its
// source and the second column of its derivation.
inline int ValoresDoCampo(const Campo &campo)
{
    if (!RecebeValor(campo))
        return 0;
    return campo.segunda.isEmpty() ? 1 : 2;
}

struct Layout {
    QString arquivo; // SIGFIS file name, upper case ("ORGAO.TXT")
    int comprimento; // record length without the line end
    std::vector<Campo> campos;
};

// Formats one value by its field's rule, always exactly `campo.largura`
// characters wide. Whatever the rule, the field holds no control character:
// CR, LF, tab and the rest become blanks (TextoSemQuebras removes CR and LF
// first).
QString FormataCampo(const Campo &campo, const QVariant &valor);

// A record that does not have its layout's length: the first field that did
// not come out exactly as wide as declared (the last field when every field
// did and the total still differs), and the length the record has.
struct CampoInvalido {
    const Campo *campo = nullptr;
    int comprimento = 0;
};

// Builds a record by formatting every field in layout order. `valores` holds
// the values the fields read (ValoresDoCampo), one after another: a field
// takes the value of its source; a derived field takes its source's and then
// its second column's, and formats what its derivation makes of them. With
// `invalido`, says there whether the record came out of another length than
// the layout's (campo is null when it did not).
QString MontaRegistro(const Layout &layout, const QVariant *valores,
                      CampoInvalido *invalido = nullptr);

// Empty when the layout is consistent; otherwise what is wrong with it.
QString VerificaLayout(const Layout &layout);

} // namespace tcerj::sigfis
