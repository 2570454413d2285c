#pragma once

#include <QString>

// File and system helpers.
namespace tcerj {

// Lines of a text file after its first line (the status list shows this
// count plus one as the number of records). 0 for a missing file.
int ContaLinhas(const QString &arquivo);
// Deletes every ordinary file of the folder that matches the mask, given with
// its folder ("C:\\PASTA\\*.TXT" or "/pasta/*.TXT"); names compare without
// regard to case, as on Windows. Returns the number of files deleted.
int ApagaArquivos(const QString &mascara);
QString DiretorioWindows();
QString SerieVolume(const QString &raiz);
QString UsuarioWindows();

} // namespace tcerj
