/*
 * Keeps the single table that links each annex model code to the dialog that collects that model's
 * options. The cria template adapts each dialog's constructor to the uniform JanelaDoModelo::Cria
 * signature, so every row can hold a factory of the same type. janelasDosModelos builds the table
 * once, and janelaDoModelo searches it by code.
 */
#include "gui/annexes/JanelasModelos.h"

#include "gui/annexes/TFAnexo_IX.h"
#include "gui/annexes/TFAnexo_Pagamentos.h"
#include "gui/annexes/TFRelD200_Modelo11.h"
#include "gui/annexes/TFRelD200_Modelo12.h"
#include "gui/annexes/TFRelD200_Modelo17.h"
#include "gui/annexes/TFRelD200_Modelo18.h"
#include "gui/annexes/TFRelD200_Modelo20.h"
#include "gui/annexes/TFRelD200_Modelo21.h"
#include "gui/annexes/TFRelD200_Modelo5.h"
#include "gui/annexes/TFRelD200_Modelo6.h"
#include "gui/annexes/TFRelD200_QuadroA.h"

namespace tcerj {

namespace {

// Every window listed in the table must have a constructor taking (contexto, mostra, parent) in
// that order, or its cria<> instantiation will not compile.
template <typename Janela>
std::unique_ptr<QDialog> cria(const anexos::ContextoAnexo &contexto, const MostraRelatorio &mostra,
                              QWidget *parent)
{
    return std::make_unique<Janela>(contexto, mostra, parent);
}

} // namespace

const std::vector<JanelaDoModelo> &janelasDosModelos()
{
    // A function-local static is built once, on the first call, and lives until the program exits,
    // so the row pointers that janelaDoModelo returns never dangle. Row "2" has an empty id and an
    // empty cria.
    static const std::vector<JanelaDoModelo> janelas = {
        {QStringLiteral("2"), QString(), false, {}},
        {QStringLiteral("5"), QStringLiteral("TFRelD200_Modelo5"), false, cria<TFRelD200_Modelo5>},
        {QStringLiteral("6"), QStringLiteral("TFRelD200_Modelo6"), true, cria<TFRelD200_Modelo6>},
        {QStringLiteral("11"), QStringLiteral("TFRelD200_Modelo11"), false,
         cria<TFRelD200_Modelo11>},
        {QStringLiteral("12"), QStringLiteral("TFRelD200_Modelo12"), false,
         cria<TFRelD200_Modelo12>},
        {QStringLiteral("17"), QStringLiteral("TFRelD200_Modelo17"), false,
         cria<TFRelD200_Modelo17>},
        {QStringLiteral("18"), QStringLiteral("TFRelD200_Modelo18"), true,
         cria<TFRelD200_Modelo18>},
        {QStringLiteral("20"), QStringLiteral("TFRelD200_Modelo20"), true,
         cria<TFRelD200_Modelo20>},
        {QStringLiteral("21"), QStringLiteral("TFRelD200_Modelo21"), true,
         cria<TFRelD200_Modelo21>},
        {QStringLiteral("IX"), QStringLiteral("TFAnexo_IX"), false, cria<TFAnexo_IX>},
        {QStringLiteral("EDUCACAO"), QStringLiteral("TFAnexo_Pagamentos"), false,
         cria<TFAnexo_Pagamentos>},
        {QStringLiteral("A"), QStringLiteral("TFRelD200_QuadroA"), false, cria<TFRelD200_QuadroA>},
    };
    return janelas;
}

// Code "2" finds its row here, but that row's cria is empty, so callers must test cria as well as
// the pointer.
const JanelaDoModelo *janelaDoModelo(const QString &codigo)
{
    // This is a linear scan in table order, and the first matching row wins.
    for (const JanelaDoModelo &j : janelasDosModelos()) {
        // The comparison ignores case, so "ix" and "educacao" find the "IX" and "EDUCACAO" rows.
        if (j.codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return &j;
    }
    // Any code absent from the table, including an empty string, ends here.
    return nullptr;
}

} // namespace tcerj
