#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

// Checks a month's folder of SIGFIS files (written by this program or by any
// other) the way the court's capture module reads it: each record against
// its file's declared layout, and the references between files.
namespace tcerj::sigfis {

struct Achado {
    enum Tipo {
        Comprimento,  // record length differs from the layout
        FimDeLinha,   // a line not ended by CR LF
        Caractere,    // a byte outside Windows-1252 or a control character
        Numerico,     // a numeric field with something other than digits
        DataInvalida, // a date field that is not a date
        ForaDoMes,    // a date of the month's movement in another month
        Codigo,       // a code the court's table for the field lacks
        Documento,    // a CPF or CNPJ whose check digits fail
        Referencia,   // a record referring to one another file lacks
        NaoComum,     // a link (or a device) under a file's name: not read
    };
    Tipo tipo;
    QString arquivo; // the file's name as it stands in the folder
    int linha = 0;   // from 1; 0 for the file as a whole
    int posicao = 0; // of the field, from 1; 0 for the record as a whole
    int largura = 0;
    QString campo;    // the field's name in the layout; empty for the record
    QString valor;    // what the field holds
    QString esperado; // what the court expects there
    // A summary of the findings of this kind in this file past the first
    // Verificacao::limiteAchados: how many more there are (linha is 0).
    qint64 omitidos = 0;

    // "LIQEMP.TXT linha 3, posição 5-14 (NEMPG): ..." in one line.
    QString texto() const;
};

class Verificacao {
public:
    // `mes`, when from 1 to 12, is the month the folder holds, and `ano`,
    // when given, its year: the competence fields (yyyymm) and the dates of
    // the month's movement must fall in it. Either, when 0, comes from the
    // folder's name when it has one ("MENSAL (03 - Março)", "MENSAL-03-2013").
    explicit Verificacao(QString pasta, int mes = 0, int ano = 0);
    ~Verificacao();
    Verificacao(const Verificacao &) = delete;
    Verificacao &operator=(const Verificacao &) = delete;

    // The definition-tables folder ("TD") with the court's list of
    // expenditure items; without it the items are not checked.
    void setTabelas(const QString &pasta) { tabelas_ = pasta; }

    // Findings of one kind listed per file; the rest become one summary line.
    static constexpr int limiteAchados = 100;
    // A file larger than this is refused: no month of any municipality comes
    // near it, and a line longer than limiteLinha is told by its length
    // without being kept in memory.
    static constexpr qint64 limiteArquivo = 2ll * 1024 * 1024 * 1024;
    static constexpr qint64 limiteLinha = 64 * 1024;

    // Files of the folder checked ahead, as a run writes them: from this
    // call on, each file handed to arquivoPronto() is read on a thread of
    // the check's own while the run goes on, and executa() reads only the
    // files that were not handed over. The findings and their order are
    // those of a check made at the end. Call setTabelas() first.
    void iniciaAntecipada();
    // The file `nome` of the folder (its name as it stands there) is
    // complete and will not change before executa(). Safe from any thread.
    void arquivoPronto(const QString &nome);

    // False when the folder cannot be read (missing, no SIGFIS file in it,
    // a file that cannot be opened or that is larger than limiteArquivo);
    // erro() says why.
    bool executa();
    const QString &erro() const { return erro_; }
    // The findings, each kind of each file up to limiteAchados and then its
    // summary line.
    const std::vector<Achado> &achados() const { return achados_; }
    // Every finding, those the summary lines stand for included.
    qint64 totalAchados() const;
    // How many SIGFIS files were read.
    int arquivosLidos() const { return arquivosLidos_; }
    // What could not be checked, and why (the court's list that could not
    // be read); empty when everything was.
    const QString &aviso() const { return aviso_; }

    static QString nomeTipo(Achado::Tipo tipo);
    // The findings as a JSON document (an object with "pasta", "arquivos" and
    // "achados").
    QByteArray json() const;
    // The JSON object of a check that could not be done: "pasta" and "erro".
    static QByteArray jsonErro(const QString &pasta, const QString &erro);

private:
    class Antecipada;

    void registra(Achado achado);
    void resume();
    // The court's list of expenditure items, read once per check.
    void carregaTabelas();

    QString pasta_;
    int mes_;
    int ano_;
    QString tabelas_;
    QString erro_;
    QString aviso_;
    int arquivosLidos_ = 0;
    std::vector<Achado> achados_;
    // Findings of each kind of each file ("ARQUIVO.TXT|tipo") so far.
    QHash<QString, qint64> contagem_;
    QSet<QString> naturezas_;
    bool tabelasCarregadas_ = false;
    bool naturezasLidas_ = false;
    std::unique_ptr<Antecipada> antecipada_;
};

} // namespace tcerj::sigfis
