#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The register of purchases without bidding (dispensas and
// inexigibilidades) of entities that do not use the purchases module:
// DISPINEX (the purchase), PARTDISP (its items and suppliers) and CERTDISP
// (the suppliers' certificates). The DISPENSA file reads the first two.
namespace tcerj {

// An item of a purchase and its supplier. Amounts and quantities are exact
// decimals written with a point ("2600.00", "250.5"); empty for none.
struct ItemDispensa {
    int item = 0;
    int codif = 0;  // supplier (DESFOR)
    QString cadpro; // product (CADEST)
    QString quant;
    QString valorTotal;
};

struct CertidaoDispensa {
    int codif = 0;
    QString ncert;
    QString tipo; // "05 - FGTS"
    QDate dtCert;
    QDate dtVali;
    QString especif;
};

struct DispensaInexig {
    int codigo = 0;
    QString numdisp;     // "0012/13"
    QString modalidade;  // "05" or "06"
    QString tipoFundam;  // item of tiposFundamento(), cut to 35
    QString numFundam;   // kept as stored; not edited
    QString numComissao; // 12
    QDate dtInicio;
    QString objeto;     // 255
    QString balseLegal; // item of basesLegais(), cut to 35
    QString valor;      // exact decimal, point
    QDate dtPubl;
    QString veicPubl;           // 120
    std::optional<int> numconv; // agreement (CADCONV.CONVENIO)
    QString cpfResp;            // 14
    QString nomeResp;           // 100
    QString cargoResp;          // 120
    QString descrResp;          // 120
    bool cancelado = false;     // "S" / "N"
    QString motCanc;            // 255
    QDate dtPublCanc;
    QDate dtRetif;
    std::optional<int> empresa;
    std::vector<ItemDispensa> itens;
    std::vector<CertidaoDispensa> certidoes;
};

// Creates DISPINEX, PARTDISP and CERTDISP, each only when the database
// lacks it. True when the three are there afterwards.
bool garanteTabelasDispensa(const QSqlDatabase &database, QString *erro = nullptr);

// The lists of the window, in screen order.
QStringList modalidadesDispensa(); // "05 - Dispensa", "06 - Inexigibilidade"
QStringList tiposFundamento();     // "01 - DECRETO" .. "09 - OUTROS"
QStringList basesLegais();         // the 41 legal bases, codes 01 to 42 without 25
QStringList tiposCertidao();       // "01 - INSS" .. "99 - Outras"
// The item of `lista` whose leading two-digit code is the first two
// characters of `armazenado`; -1 for an empty or unknown code.
int itemDoCodigo(const QStringList &lista, const QString &armazenado);

// An amount or quantity as typed ("1.234,56", "1234,5", "-3"): the exact
// decimal with a point, or nothing when it is not a number. Empty text
// gives an empty decimal.
std::optional<QString> decimalDigitado(const QString &texto);
// A decimal as stored, shown with a comma and `casas` decimals ("7800" ->
// "7.800,00").
QString decimalExibido(const QString &decimal, int casas);
// A date as typed, "dd/mm/aaaa"; a null date for an empty box (or the empty
// mask "  /  /    "), nothing when it is not a date.
std::optional<QDate> dataDigitada(const QString &texto);

// What the user typed in the window, every box as text.
struct ItemDigitado {
    QString item, codif, cadpro, quant, valorTotal;
};
struct CertidaoDigitada {
    QString codif, ncert, tipo, dtCert, dtVali, especif;
};
struct DispensaDigitada {
    QString numdisp;
    int modalidade = -1; // index in modalidadesDispensa()
    int tipoFundam = -1; // index in tiposFundamento()
    int baseLegal = -1;  // index in basesLegais()
    QString numComissao, dtInicio, objeto, valor, dtPubl, veicPubl, numconv, cpfResp, nomeResp,
        cargoResp, descrResp;
    bool cancelado = false;
    QString motCanc, dtPublCanc, dtRetif;
    std::optional<int> empresa;
    QString numFundam; // carried over from the stored record
    std::vector<ItemDigitado> itens;
    std::vector<CertidaoDigitada> certidoes;
};

// The control the first failing check is about.
enum class CampoDispensa {
    Nenhum,
    Numero,
    Modalidade,
    TipoFundamento,
    BaseLegal,
    Objeto,
    Valor,
    DataDispensa,
    DataPublicacao,
    DataRatificacao,
    DataPublicacaoCancelamento,
    CpfResponsavel,
    Convenio,
    Entidade,
    Itens,
    Certidoes,
};
struct ProblemaDispensa {
    CampoDispensa campo = CampoDispensa::Nenhum;
    QString mensagem;
    int linha = -1; // row of the items or certificates grid
};

// The checks of "Confirmar", in order; the purchase to store when they all
// pass, else the first problem.
struct VerificacaoDispensa {
    std::optional<ProblemaDispensa> problema;
    DispensaInexig dispensa;
};
VerificacaoDispensa verificaDispensa(const DispensaDigitada &d);

// The purchases in code order (without items and certificates).
bool listaDispensas(const QSqlDatabase &database, std::vector<DispensaInexig> *lista,
                    QString *erro = nullptr);
// One purchase with its items and certificates.
std::optional<DispensaInexig> carregaDispensa(const QSqlDatabase &database, int codigo,
                                              QString *erro = nullptr);

// Stores a purchase with its items and certificates in one transaction: a
// new one (`novo`) takes the highest code + 1, read inside the transaction,
// and gets it in d.codigo; an altered one replaces its items and
// certificates. Any failure rolls the three tables back and says why.
bool gravaDispensa(const QSqlDatabase &database, DispensaInexig &d, bool novo,
                   QString *erro = nullptr);
// Deletes a purchase with its items and certificates, in one transaction.
bool excluiDispensa(const QSqlDatabase &database, int codigo, QString *erro = nullptr);

// The lookups of the window: rows of a register whose code, second column
// or upper-cased name contains the text (every row for a blank text).
enum class CadastroPesquisa { Fornecedores, Produtos, Convenios };
// Captions of the grid of a lookup.
QStringList colunasPesquisa(CadastroPesquisa cadastro);
bool pesquisaCadastro(const QSqlDatabase &database, CadastroPesquisa cadastro, const QString &texto,
                      std::vector<QStringList> *linhas, QString *erro = nullptr);
// Whether an agreement code exists in CADCONV.
bool convenioExiste(const QSqlDatabase &database, const QString &codigo);

// Entities (TABEMPRESA) by name: code and name.
bool listaEntidadesDispensa(const QSqlDatabase &database,
                            std::vector<std::pair<int, QString>> *lista, QString *erro = nullptr);

} // namespace tcerj
