#pragma once

#include <QString>

// The names of the installation's files, each in one place. The folder each
// lives in is named beside it (path codes of Caminho: "D" the exercise's data
// folder, "TD" the definition tables).
namespace tcerj::arquivos {

// The installation's configuration (configuration folder).
inline const QString kelm = QStringLiteral("KELM.INI");
// What the generator and the annex menu remember (data folder "D").
inline const QString parametros = QStringLiteral("TCERJPARAM.INI");

// The relationship files of the exercise (data folder "D").
inline const QString planoContas = QStringLiteral("PLANO_CONTAS_RJ.XML");
inline const QString configPlanoContas = QStringLiteral("CONFIG_PLANO_CONTAS_RJ_2013.XML");
inline const QString assinaturas = QStringLiteral("ASSINATURA_RELATORIO.XML");

// The court's lists (definition tables "TD").
inline const QString especificacaoReceita = QStringLiteral("ESP_RECEITA_RJ_2013.XML");
inline const QString especificacaoDespesa = QStringLiteral("ESP_DESPESA_RJ_2013.XML");
inline const QString fonteRecurso = QStringLiteral("FONTE_RECURSO_RJ_2013.XML");
inline const QString planoPadrao = QStringLiteral("PLANO_PADRAO_RJ.XML");
// The read-only template the exercise's chart relationship is seeded from.
inline const QString planoContasModelo = QStringLiteral("PLANO_CONTAS_RJ_2013.XML");

// The error log of the last run (program folder).
inline const QString logErros = QStringLiteral("LOG_ERROS.XML");

} // namespace tcerj::arquivos
