#pragma once

#include "config/RelationshipFiles.h"
#include "datapacket/DataPacket.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The relationship of the municipality's chart of accounts (CONPLA_TCE) with
// the TCE-RJ chart (PLANO_CONTAS_RJ.XML), without a screen: the working copy
// CONFIG_PLANO_CONTAS_RJ_2013.XML rebuilt from the database, its view
// filters, the codes chosen or typed, export and import of the relationship
// and the save to CONPLA_TCE.CODIGO_TCE.
namespace tcerj {

// What a long step shows while it runs (the wait window on screen, nothing
// in tests). `progresso` is called with the row being handled and the rows
// in all when a step walks a list.
class EsperaPlano {
public:
    virtual ~EsperaPlano() = default;
    virtual void inicia() {}
    virtual void progresso(int atual, int total)
    {
        Q_UNUSED(atual);
        Q_UNUSED(total);
    }
    virtual void termina() {}
};

// Folders of the installation the window works in.
struct PastasPlanoContas {
    QString dados;   // "D": PLANO_CONTAS_RJ.XML and the working copy
    QString tabelas; // "TD": the standard model PLANO_PADRAO_RJ.XML
};

// Message when PLANO_CONTAS_RJ.XML is missing in the data folder.
QString avisoPlanoTceNaoEncontrado();

class RelacionamentoPlanoContas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColBalco, ColCodigoTce, ColTitco, ColTipo, NumColunas };

    // How the code cell of a row is drawn.
    enum class Estado {
        Sintetica,     // local synthetic account (TIPO "0"): takes no code
        SemCodigo,     // analytic, no code yet
        NaoEncontrado, // the code is not in the TCE chart of the exercise
        TceSintetica,  // the code names a synthetic TCE account
        Valido
    };

    explicit RelacionamentoPlanoContas(QObject *parent = nullptr);

    void setEspera(EsperaPlano *espera) { espera_ = espera; }

    // The window's opening: with the TCE chart present, rebuilds the working
    // copy from CONPLA_TCE, shows it whole and, when no account of the
    // database carries a code yet, offers the standard model ("nosso
    // modelo"), which on Yes is imported and saved. Without the chart the
    // user is told (avisoPlanoTceNaoEncontrado) and the window stays empty.
    // False when the window cannot be used (*erro, when set, says why and has
    // not been shown).
    bool abre(const QSqlDatabase &database, const PastasPlanoContas &pastas,
              const QString &exercicio, QString *erro = nullptr);
    bool aberto() const { return aberto_; }

    // The view filter, the conjunction of the active conditions: invalid
    // code (ERRO) or no code (either, when both boxes are checked), analytic
    // accounts only, and the local account or its code containing the
    // search text (any case).
    struct Filtro {
        bool invalidas = false;         // "Mostrar Somente Contas Inválidas"
        bool analiticas = false;        // "Somente Contas Analiticas"
        bool semRelacionamento = false; // "Mostrar Itens sem Relacionamento"
        QString pesquisa;
    };
    void filtra(const Filtro &filtro);
    // A check box changed: asks whether to save first ("Deseja Salvar
    // Alterações da Lista Antes de Alterar a Exibição?"), then filters.
    void mudaExibicao(const QSqlDatabase &database, const Filtro &filtro);
    const Filtro &filtro() const { return filtro_; }
    // The filter expression of the working copy for `filtro`.
    static QString expressaoFiltro(const Filtro &filtro);

    // "<n> Registro Encontrados..."
    QString textoContagem() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A code typed into CODIGO_TCE of an analytic row: kept whatever it is,
    // flagged ERRO by the validity rule, and the working copy is written.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    QString balco(int linha) const;
    QString titco(int linha) const;
    QString codigoTce(int linha) const;
    bool sintetica(int linha) const; // TIPO "0"
    bool erro(int linha) const;
    Estado estado(int linha) const;

    // The validity rule: an empty code passes; a code missing from the TCE
    // chart, or naming a synthetic TCE account, is an error.
    bool codigoComErro(const QString &codigo) const;
    // The TCE account's title, when the code is in the chart.
    bool descricaoTce(const QString &codigo, QString *descricao) const;

    // The strip under the grid: 17 spaces, the code, 2 spaces and its title;
    // empty when the row's code is not in the chart.
    QString faixaTce(int linha) const;

    // F2 is offered on analytic rows only.
    bool podeLocalizar(int linha) const;
    // Title of the lookup opened by F2: "BALCO - TITCO".
    QString tituloLocalizar(int linha) const;
    // The account chosen in the lookup for row `linha`: an analytic TCE
    // account becomes the row's code (the working copy is written at once);
    // a synthetic one is refused with the "CONTAS do Tipo" message.
    bool aplicaEscolha(int linha, const QString &codigo, const QString &tipoTce);
    // Double click: a synthetic row cannot be edited (the user is told).
    bool podeEditar(int linha);

    // "&Salvar": writes the valid codes of the analytic rows to
    // CONPLA_TCE.CODIGO_TCE in one transaction ("UPDATE CONPLA_TCE SET
    // CODIGO_TCE = ? WHERE BALCO = ?", values bound), only where they differ
    // from the database. A code missing from the TCE chart and an empty code
    // are never written. A statement refused by the database rolls
    // everything back and the user is told; otherwise "Alteração Salva Com
    // Sucesso!". True when saved.
    bool salva(const QSqlDatabase &database);

    // "Exportar Relacionamento": the local account and code of every visible
    // row with a code, to `arquivo` (written whole or not at all). Nothing
    // (and no message) when the folder does not exist.
    bool exporta(const QString &arquivo);
    // "Importar Relacionamento": takes the codes of a relationship file
    // (BALCO, SIGFIS) into the working copy; the database changes on a later
    // save. A file that cannot be read, is empty or of another layout
    // changes nothing; rows whose code is not in the TCE chart are refused
    // and listed, the others are taken.
    bool importa(const QString &arquivo);
    // The standard model of folder "TD".
    QString arquivoModelo() const;

    QString arquivoCopia() const; // the working copy
    const DataPacket &copia() const { return copia_; }

private:
    struct ContaTceInfo {
        QString tipo;
        QString descricao;
    };

    bool reconstroi(const QSqlDatabase &database, QString *erro);
    bool gravaCopia(QString *erro = nullptr);
    bool semCodigoSalvo(const QSqlDatabase &database, bool *semCodigo, QString *erro);
    void reaplicaFiltro();
    int linhaDoBalco(const QString &balco) const; // row of the whole copy, -1 when none

    DataPacket copia_;
    QHash<QString, ContaTceInfo> tce_; // TCE chart of the exercise by CODIGO (first row)
    PastasPlanoContas pastas_;
    QString exercicio_;
    Filtro filtro_;
    EsperaPlano *espera_ = nullptr;
    bool aberto_ = false;
};

} // namespace tcerj
