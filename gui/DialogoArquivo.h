#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace tcerj {

// The program's file dialogs: Qt's own dialog (the same on every desktop),
// in Portuguese (Brazil) whatever the system's language: its labels, the
// columns of the file list ("Nome", "Tamanho", "Tipo", "Data de
// Modificação"), the types ("Pasta", "Arquivo PDF") and the dates
// (dd/mm/aaaa).
void preparaDialogoArquivo(QFileDialog &dialogo);

// A file to open; empty when the user gave up.
QString escolheArquivoAbrir(QWidget *parent, const QString &titulo, const QString &inicio,
                            const QString &filtro);
// A file to save (a file that exists is confirmed first); `sufixo` is added
// to a name typed without one. Empty when the user gave up.
QString escolheArquivoSalvar(QWidget *parent, const QString &titulo, const QString &sugestao,
                             const QString &filtro, const QString &sufixo = QString());
// A folder; empty when the user gave up.
QString escolhePasta(QWidget *parent, const QString &titulo, const QString &inicio);

} // namespace tcerj
