#pragma once

#include "relations/Entidades.h"

#include "sigfis/Comparacao.h"
#include "sigfis/ExecucaoGeracao.h"
#include "sigfis/Geracao.h"
#include "sigfis/Parametros.h"
#include "util/report/Report.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeView;

namespace tcerj::sigfis {

class FiltroErros;
class ModeloErros;
class ModeloStatus;

// The rows chosen in the entity and destination-unit lookups.
using EmpresaPesquisada = EmpresaEscolhida;
using DestinoPesquisado = DestinoEscolhido;

// The lookup windows the generator window opens (modal; nothing on cancel),
// each on the row of the code its box holds (`atual`).
struct PesquisasGeracao {
    std::function<std::optional<EmpresaPesquisada>(QWidget *parent, const QString &atual)> empresa;
    std::function<std::optional<DestinoPesquisado>(QWidget *parent, const QString &codEntidade,
                                                   const QString &atual)>
        destino;
};

// What the window uses from its surroundings; every empty member falls back to
// the running program's own (data module, path codes, dialogs, processes).
struct OpcoesGeraArquivoTXT {
    // Connection for the boxes' lookups; the data module's when invalid.
    QSqlDatabase banco;
    // Developer mode; the data module's desenvolvimento when unset.
    std::optional<bool> abreDesenv;
    // Folders "D", "TD" and the program folder; resolved from the
    // installation when unset.
    std::optional<PastasGeracao> pastas;
    PesquisasGeracao pesquisas;
    // Folder dialog starting at a folder; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &inicio)> escolhePasta;
    // "Exportar CSV": the file to write, offered `sugestao`; empty when
    // cancelled.
    std::function<QString(QWidget *parent, const QString &sugestao)> escolheArquivoCsv;
    // Starts a program with an argument list.
    std::function<bool(const QString &programa, const QStringList &argumentos)> executaPrograma;
    // Opens a file with the desktop's default application for its type.
    std::function<bool(const QString &arquivo)> abreComAplicativoPadrao;
    // Shows the printed error log, laid out (preview).
    std::function<void(const report::Document &relatorio, QWidget *parent)> visualizaRelatorio;
    // Today's date of the status rows.
    std::function<QDate()> hoje;
    // Opens the run's own connection (worker thread).
    ExecucaoGeracao::AbreConexao abreConexao;
    // "Comparar com…": shows the comparison of the month with the copy chosen
    // (the comparison window, modal, when unset).
    std::function<void(const Comparacao &comparacao, QWidget *parent)> mostraComparacao;
    // Checks the month's folder after the last file, as the court's capture
    // module would read it; yes when unset.
    std::optional<bool> verificaAoFim;
    // Connections the run makes its files on at once; one per core, two at
    // most, when unset (1: one after another).
    std::optional<int> paralelo;
};

// "Gerar Arquivos para o SIGFIS": the inputs of a run, the file choice, the
// status list, the error log and the SQL log. The run itself is the engine's
// (Geracao), on a worker thread; this window only shows what it reports.
class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(OpcoesGeraArquivoTXT opcoes = {}, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // --- handlers -----------------------------------------------------------
    void FormShow();
    void cboMesChange();
    void edEmpresaExit();
    void btnEntidadeClick();
    void edDestinoExit();
    void btnDestinoClick();
    void btnAbrirClick();
    void btnGeraArqClick();
    void BitPararClick();
    void CheckBoxTXTClick();
    void lstArqsDblClick();
    void BtnImportarClick();
    void ComboFiltroErroChange();
    void btnVisualizarClick();
    void btnExportarCsvClick();
    void btnCompararClick();
    std::vector<LinhaErro> linhasDaGrade() const;
    // Saves the boxes to TCERJPARAM.INI; false (the user told) on failure.
    bool GRAVA_PARAMETROS();

    // The run inputs as the boxes hold them.
    EntradaGeracao entrada() const;
    ParametrosGeracao parametros() const;
    bool emExecucao() const;
    QString arquivoParametros() const;
    // Output folder of the last run.
    QString caminhoArquivos() const { return caminhoArquivos_; }
    ModeloStatus *modeloStatus() const { return modeloStatus_; }
    ModeloErros *modeloErros() const { return modeloErros_; }
    FiltroErros *filtroErros() const { return filtroErros_; }

    QString exercicio;              // CADCLI.MEXER
    std::optional<Periodo> periodo; // of the chosen month

    // --- controls -------------------------------------------------------------
    QScrollArea *rolagem = nullptr;
    QWidget *pTitulo = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblLayout = nullptr;
    QLabel *LabUsuario = nullptr;
    QTabWidget *PageGeral = nullptr;
    QWidget *TabGeracao = nullptr;
    QWidget *TabErros = nullptr;
    QWidget *TabEscolha = nullptr;
    QWidget *TabSQL = nullptr;

    QLineEdit *edNome = nullptr;
    QLineEdit *edCPF = nullptr;
    QLineEdit *evDtInicio = nullptr;
    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    QLineEdit *edUnidade = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QToolButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QLineEdit *edDestino = nullptr;
    QToolButton *btnDestino = nullptr;
    QLabel *LabNomeDestino = nullptr;
    QComboBox *cboMes = nullptr;
    QCheckBox *ChRelaciona = nullptr;
    QCheckBox *chLicitacao = nullptr;
    QCheckBox *ChCheio = nullptr;
    QCheckBox *CheckFazFiltroDataDiario = nullptr;
    QCheckBox *chValidar = nullptr;
    QCheckBox *chCNPJ = nullptr;

    QTreeView *lstArqs = nullptr;
    QWidget *pBase = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *btnGeraArq = nullptr;
    QPushButton *BitParar = nullptr;
    QPushButton *BtnImportar = nullptr;

    QListWidget *CheckTXT = nullptr;
    QCheckBox *CheckBoxTXT = nullptr;

    QTableView *DBGridLog = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QComboBox *ComboFiltroErro = nullptr;
    QComboBox *ComboXML = nullptr;
    QLabel *LabContaErros = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *btnExportarCsv = nullptr;
    QPushButton *btnComparar = nullptr; // "Comparar com…" on the status tab

    QPlainTextEdit *Memo1 = nullptr;

signals:
    // The window has taken in the end of a run.
    void geracaoTerminada(tcerj::sigfis::Geracao::Resultado resultado);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *montaTabGeracao();
    QWidget *montaTabErros();
    QWidget *montaTabEscolha();
    QWidget *montaTabSql();
    QWidget *montaBase();
    void ligaExecucao();
    // Widths of the status list's columns for the list's current width.
    void ajustaColunasStatus();
    // Shows the inputs an entity chosen gave (the core resolves them).
    void mostraEmpresa(const EntradaGeracao &e, EscolhaEmpresa escolha);
    void focaCampo(CampoEntrada campo);
    void mostraCelula(const QModelIndex &index);
    void aoTerminar(const FimGeracao &fim);
    void fecha();
    QSqlDatabase banco() const;

    OpcoesGeraArquivoTXT opcoes_;
    PastasGeracao pastas_;
    ExecucaoGeracao *execucao_ = nullptr;
    ModeloStatus *modeloStatus_ = nullptr;
    ModeloErros *modeloErros_ = nullptr;
    FiltroErros *filtroErros_ = nullptr;
    QString caminhoArquivos_;
    bool mostrada_ = false;
    bool tratandoSaida_ = false;
    bool fecharAoTerminar_ = false;
    // The run's data errors and the folder check's warnings, apart.
    int errosDados_ = 0;
    int avisosVerificacao_ = 0;
};

} // namespace tcerj::sigfis
