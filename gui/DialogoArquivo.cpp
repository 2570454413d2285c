/*
 * Builds Qt's own file dialog in Brazilian Portuguese and wraps it in three helpers: one to open a
 * file, one to save a file and one to pick a folder. Each helper constructs a QFileDialog, sets
 * its file mode and accept mode, and then calls preparaDialogoArquivo. That function reads those
 * modes to choose its labels, so the modes must be set before it runs. A proxy model over the
 * dialog's file model replaces the column titles and the size, type and date texts. Each helper
 * returns the first selected path, or an empty string when the user gives up.
 */
#include "gui/DialogoArquivo.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace tcerj {

namespace {

// Locale used to format sizes and dates here; it is also set on the dialog so the dialog's own
// texts follow it.
QLocale portugues()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// The file list of the dialog with the column titles, types, sizes and
// dates in Portuguese: Qt's file model writes them in the system's language
// (English under a "C" or English system).
class ModeloArquivosPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display titles of the four horizontal sections are replaced; any other section,
    // orientation or role falls through to the source model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case 0:
                return QStringLiteral("Nome");
            case 1:
                return QStringLiteral("Tamanho");
            case 2:
                return QStringLiteral("Tipo");
            case 3:
                return QStringLiteral("Data de Modificação");
            default:
                break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The name column and every role other than display pass through, so icons, tooltips and
        // file names still come from Qt's file model.
        if (role != Qt::DisplayRole || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        // If the proxy sits over some other model, it answers exactly as that model would.
        const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!arquivos)
            return QIdentityProxyModel::data(index, role);
        // fileInfo needs an index of the source model, even though an identity proxy keeps the
        // same row and column.
        const QFileInfo info = arquivos->fileInfo(mapToSource(index));
        switch (index.column()) {
        case 1:
            // Folders show no size. Files use powers of 1024 with one decimal and the Portuguese
            // comma, so 1536 bytes reads "1,5 KB".
            return info.isDir() ? QString()
                                : portugues().formattedDataSize(info.size(), 1,
                                                                QLocale::DataSizeTraditionalFormat);
        case 2:
            return tipoArquivo(info);
        case 3:
            return portugues().toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    // Drive roots read "Unidade" and other folders "Pasta". Only the text after the last dot
    // counts, so "relatorio.pdf" gives "Arquivo PDF", "a.tar.gz" gives "Arquivo GZ", and a name
    // without a dot gives "Arquivo".
    static QString tipoArquivo(const QFileInfo &info)
    {
        if (info.isDir())
            return info.isRoot() ? QStringLiteral("Unidade") : QStringLiteral("Pasta");
        const QString sufixo = info.suffix();
        return sufixo.isEmpty() ? QStringLiteral("Arquivo")
                                : QStringLiteral("Arquivo ") + sufixo.toUpper();
    }
};

bool executa(QFileDialog &dialogo)
{
    // An accepted dialog with no selection also counts as giving up, which lets the callers take
    // constFirst without a further check.
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
}

} // namespace

void preparaDialogoArquivo(QFileDialog &dialogo)
{
    // Qt applies the proxy model and the custom label texts only to its non-native dialog, so
    // everything below depends on this option.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setLocale(portugues());
    // The dialog is the proxy's parent and deletes it along with itself.
    dialogo.setProxyModel(new ModeloArquivosPortugues(&dialogo));
    // The file mode is read here, which is why every caller sets the mode before calling this
    // function.
    const bool pasta = dialogo.fileMode() == QFileDialog::Directory;
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dialogo.setLabelText(QFileDialog::FileName,
                         pasta ? QStringLiteral("Pasta:") : QStringLiteral("Nome do arquivo:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
    // The accept button reads "Escolher" for a folder, "Salvar" when saving and "Abrir" otherwise.
    dialogo.setLabelText(QFileDialog::Accept, pasta ? QStringLiteral("&Escolher")
                                              : dialogo.acceptMode() == QFileDialog::AcceptSave
                                                  ? QStringLiteral("&Salvar")
                                                  : QStringLiteral("&Abrir"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

QString escolheArquivoAbrir(QWidget *parent, const QString &titulo, const QString &inicio,
                            const QString &filtro)
{
    QFileDialog dialogo(parent, titulo, inicio, filtro);
    // With ExistingFile, the dialog accepts only a file that already exists.
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    preparaDialogoArquivo(dialogo);
    return executa(dialogo) ? dialogo.selectedFiles().constFirst() : QString();
}

QString escolheArquivoSalvar(QWidget *parent, const QString &titulo, const QString &sugestao,
                             const QString &filtro, const QString &sufixo)
{
    QFileDialog dialogo(parent, titulo, sugestao, filtro);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // With an empty suffix the dialog keeps its default, so a name typed without an extension is
    // returned as typed.
    if (!sufixo.isEmpty())
        dialogo.setDefaultSuffix(sufixo);
    preparaDialogoArquivo(dialogo);
    return executa(dialogo) ? dialogo.selectedFiles().constFirst() : QString();
}

QString escolhePasta(QWidget *parent, const QString &titulo, const QString &inicio)
{
    QFileDialog dialogo(parent, titulo, inicio);
    dialogo.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly keeps files out of the list while the user browses for a folder.
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    preparaDialogoArquivo(dialogo);
    return executa(dialogo) ? dialogo.selectedFiles().constFirst() : QString();
}

} // namespace tcerj
