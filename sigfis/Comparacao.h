#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Compares two copies of a month's folder of SIGFIS files (written by this
// program or by any other): the copy the court already has and the one about
// to be sent. Records are matched by their file's key and told apart field by
// field.
namespace tcerj::sigfis {

struct Campo;
struct Layout;

// The key of a file: the names of the fields of its layout that tell one
// record from the others (field names as NomeCampo gives them). No fields:
// the file has no natural key; identical records are matched first and the
// rest paired by the longest run of equal fields from the record's start.
struct ChaveArquivo {
    QString arquivo; // upper case, as the layout names it ("EMPENHO.TXT")
    QStringList campos;
};

// The keys of the SIGFIS files, declared beside the layouts
// (sigfis/files/Chaves.cpp). A file missing from the list has no key.
const std::vector<ChaveArquivo> &ChavesArquivos();

// The declared key of a layout; empty when it has none.
QStringList ChaveDoLayout(const Layout &layout);

// A field's name as the comparison (and the folder check) shows it: the
// column that feeds it without the '@' of a run value, "ANO+MES" for a value
// derived from two columns, "(constante)" or "(brancos)".
QString NomeCampo(const Campo &campo);

// The field of the layout a key names: the first one that takes the column
// as it is (never a derived one). Null when the layout has none.
const Campo *CampoDaChave(const Layout &layout, const QString &nome);

struct CampoAlterado {
    int posicao = 0; // from 1
    int largura = 0;
    QString campo;
    QString antes;
    QString depois;
};

// A record of one side only.
struct RegistroUnico {
    qint64 linha = 0;
    QString chave; // the key's values joined by '|'; empty without a key
    QString registro;
};

// A record on both sides whose fields differ.
struct RegistroAlterado {
    qint64 linhaAntes = 0;
    qint64 linhaDepois = 0;
    QString chave;
    QString antes; // the whole records
    QString depois;
    std::vector<CampoAlterado> campos;
};

struct ComparacaoArquivo {
    QString arquivo;    // upper case ("EMPENHO.TXT")
    QString nomeAntes;  // as the file stands in each folder; empty: absent
    QString nomeDepois; // there
    QStringList chave;  // empty: no natural key
    qint64 antes = 0;   // records on each side
    qint64 depois = 0;
    qint64 iguais = 0;
    qint64 novos = 0;     // only in DEPOIS
    qint64 removidos = 0; // only in ANTES
    qint64 alterados = 0;
    // Up to Comparacao::limiteDetalhes of each, in line order; the counts
    // above count them all.
    std::vector<RegistroUnico> listaNovos;
    std::vector<RegistroUnico> listaRemovidos;
    std::vector<RegistroAlterado> listaAlterados;

    bool semChave() const { return chave.isEmpty(); }
    bool igual() const { return novos == 0 && removidos == 0 && alterados == 0; }
    // How the records were matched, in words.
    QString comoCasou() const;
};

class Comparacao {
public:
    Comparacao(QString antes, QString depois);

    // Only these files (names in any letter case, "EMPENHO.TXT"); every
    // SIGFIS file of either folder when empty.
    void setArquivos(const QStringList &nomes) { escolhidos_ = nomes; }

    // Records listed per file and kind; past it they are only counted.
    static constexpr int limiteDetalhes = 1000;
    // A file larger than this is refused, as the folder check refuses it.
    static constexpr qint64 limiteArquivo = 2ll * 1024 * 1024 * 1024;
    static constexpr qint64 limiteLinha = 64 * 1024;

    // False when a folder cannot be read (missing, no SIGFIS file in it, a
    // file that cannot be opened or is not a regular file); erro() says why.
    bool executa();
    const QString &erro() const { return erro_; }

    // One entry per SIGFIS file present in either folder, in run order.
    const std::vector<ComparacaoArquivo> &arquivos() const { return arquivos_; }
    bool iguais() const;
    const QString &antes() const { return antes_; }
    const QString &depois() const { return depois_; }

    // The table file | antes | depois | iguais | novos | removidos |
    // alterados, one line per file and a closing line.
    QString tabela() const;
    // Every difference, file by file, in lines for a terminal.
    QString detalhes() const;
    // The closing line: how many files differ.
    QString conclusao() const;
    QByteArray json() const;
    static QByteArray jsonErro(const QString &antes, const QString &depois, const QString &erro);

private:
    QString antes_;
    QString depois_;
    QStringList escolhidos_;
    QString erro_;
    std::vector<ComparacaoArquivo> arquivos_;
};

} // namespace tcerj::sigfis
