/*
 * Holds the side menu as two tables built once, on the first call. The groups come in display
 * order, and each button carries a group index, a widget object name, a caption, a window registry
 * id and an open mode. The main window builds its menu from these tables, and findMenuButton looks
 * buttons up by object name. The references and pointers handed out stay valid for the rest of the
 * program, because both tables are function-local statics.
 */
#include "app/MenuTable.h"

namespace tcerj {

namespace {

// The enumerators follow the order of menuGroups(), so a button's group value is the index of its
// group there. Adding or reordering a group means changing both.
enum Group { Sigfis, Relacionamento, Consultas, Anexos, Utilitarios, ItensOcultos };

} // namespace

const std::vector<MenuGroup> &menuGroups()
{
    // SIGFIS is the only group open at first. Itens Ocultos is marked hidden, so its header and
    // body stay out of sight whatever its open flag says.
    static const std::vector<MenuGroup> groups = {
        {QStringLiteral("SIGFIS"), true, false},
        {QStringLiteral("Relacionamento"), false, false},
        {QStringLiteral("Consultas"), false, false},
        {QStringLiteral("Anexos"), false, false},
        {QStringLiteral("Utilitários"), false, false},
        {QStringLiteral("Itens Ocultos"), false, true},
    };
    return groups;
}

const std::vector<MenuButton> &menuButtons()
{
    // Window ids are the class names of the windows; a class opened by two
    // buttons with different settings gets one id per setting.
    using M = OpenMode;
    // Ids such as TFM9.ReceitaOrcamentaria and TFLReceita.Despesa / TFLReceita.Receita give
    // separate ids to one class opened with different settings.
    static const std::vector<MenuButton> buttons = {
        {Sigfis, QStringLiteral("btnGerar"), QStringLiteral("Gerar Arquivos"),
         QStringLiteral("TfrmGeraArquivoTXT"), M::Mdi},
        {Relacionamento, QStringLiteral("btnEntidades"), QStringLiteral("Entidades Contabeis"),
         QStringLiteral("TFSIGFISEntidade"), M::Modal},
        {Relacionamento, QStringLiteral("btnFonteRecurso"), QStringLiteral("Fontes de Recursos"),
         QStringLiteral("TFFonte"), M::Modal},
        {Relacionamento, QStringLiteral("btnUnidadeOrc"), QStringLiteral("Unidades Orçamentárias"),
         QStringLiteral("TFSigfisUnidade"), M::Modal},
        {Relacionamento, QStringLiteral("btnReceitaOrc"), QStringLiteral("Receitas Orçamentárias"),
         QStringLiteral("TFM9.ReceitaOrcamentaria"), M::Modal},
        {Relacionamento, QStringLiteral("btnPlanoContas"), QStringLiteral("Plano de Contas"),
         QStringLiteral("TFPlanoContas"), M::Modal},
        {Relacionamento, QStringLiteral("btnPlanoTCE"), QStringLiteral("Códigos do TCE"),
         QStringLiteral("TFrmCadastroManualTCE"), M::Mdi},
        {Relacionamento, QStringLiteral("btnConciliacao"),
         QStringLiteral("Conciliação e Regularização"), QStringLiteral("TFrmConcilia"), M::Mdi},
        {Consultas, QStringLiteral("btnConsultaDespesas"), QStringLiteral("Despesas"),
         QStringLiteral("TFLReceita.Despesa"), M::Modal},
        {Consultas, QStringLiteral("btnConsultaReceitas"), QStringLiteral("Receitas"),
         QStringLiteral("TFLReceita.Receita"), M::Modal},
        {Anexos, QStringLiteral("btnImpAnexos"), QStringLiteral("Impressão dos Anexos"),
         QStringLiteral("TfrmRJ_ANEXOS"), M::Mdi},
        {Utilitarios, QStringLiteral("btnResponsaveis"), QStringLiteral("Responsáveis"),
         QStringLiteral("TFrmCadResponsaveis"), M::Modal},
        {Utilitarios, QStringLiteral("btnCompras"), QStringLiteral("Licitações (Disp/Inexig.)"),
         QStringLiteral("TFrmDispensaInexig"), M::Modal},
        {Utilitarios, QStringLiteral("btnDotacaoOrca"),
         QStringLiteral("Acertar Envio Dotação Orçam."), QStringLiteral("TfrmDateDesdis"),
         M::Modal},
        {Utilitarios, QStringLiteral("AdvSmoothButton2"),
         QStringLiteral("Caminho do Editor de Texto"), QStringLiteral("TfrmCaminhoNotas"),
         M::ModalWithBackground},
        {Utilitarios, QStringLiteral("AdvSmoothButton1"), QStringLiteral("Importar XLS"),
         QStringLiteral("TfrmImportaXLS"), M::Modal},
        {Utilitarios, QStringLiteral("BtnLicitacaoDispensa"),
         QStringLiteral("Disp./Inexig. (COMPRAS)"), QStringLiteral("TFrmLicitacaoDispensa"),
         M::Modal},
        {ItensOcultos, QStringLiteral("AdvSmoothButton3"),
         QStringLiteral("Acerta Cadastro Duplicado  (Fornecedores)"), QStringLiteral("Ravessa.exe"),
         M::External},
    };
    return buttons;
}

const MenuButton *findMenuButton(const QString &objectName)
{
    // This is a linear search in table order. The first button with that object name wins, and
    // nullptr means there is no such button.
    for (const MenuButton &b : menuButtons()) {
        if (b.objectName == objectName)
            return &b;
    }
    return nullptr;
}

} // namespace tcerj
