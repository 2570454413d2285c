#pragma once

#include "sigfis/Comparacao.h"
#include "util/report/Report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tcerj::sigfis {

// "Comparação com a cópia enviada" (TFComparacao): the result of comparing a
// month's folder with an earlier copy. The table of files on top; for the
// file chosen, its new, removed and changed records, and for the record
// chosen its fields side by side, before and after, the changed ones
// highlighted. "Imprimir" previews the whole comparison (print or PDF).
class JanelaComparacao : public QDialog {
    Q_OBJECT
public:
    explicit JanelaComparacao(Comparacao comparacao, QWidget *parent = nullptr);

    // Shows the printed comparison, laid out; the report preview when unset.
    std::function<void(const report::Document &relatorio, QWidget *parent)> visualizaRelatorio;

    // The comparison as a printed listing.
    report::Report relatorio() const;
    const Comparacao &comparacao() const { return comparacao_; }

    // The background of a changed field.
    static QColor corAlterado();

    QLabel *lblResumo = nullptr;
    QTableWidget *gradeArquivos = nullptr;  // file | antes | depois | iguais | ...
    QTableWidget *gradeRegistros = nullptr; // the differences of the file chosen
    QTableWidget *gradeCampos = nullptr;    // the record chosen, field by field
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void mostraArquivo(int linha);
    void mostraRegistro(int linha);
    void btnImprimirClick();

    // One difference of the file shown: a changed record, or a record of one
    // side only.
    struct Diferenca {
        const RegistroAlterado *alterado = nullptr;
        const RegistroUnico *unico = nullptr;
        bool novo = false;
    };

    Comparacao comparacao_;
    const ComparacaoArquivo *arquivo_ = nullptr;
    std::vector<Diferenca> diferencas_;
};

} // namespace tcerj::sigfis
