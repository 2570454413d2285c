#include "cli/SigfisCli.h"

#include "cli/Anexo.h"
#include "cli/Comparar.h"
#include "cli/Consultas.h"
#include "cli/Gerar.h"
#include "cli/ImportarPlanilha.h"
#include "cli/Itens.h"
#include "cli/Verificar.h"
#include "config/Configuration.h"

#include <QFileInfo>

namespace tcerj::cli {

namespace {

const char *const usage =
    "Uso: sigfis <comando> [opções]\n"
    "\n"
    "Gera os arquivos mensais do SIGFIS (TCE-RJ) a partir da base de dados da contabilidade.\n"
    "\n"
    "Comandos:\n"
    "  gerar          gera os arquivos TXT do mês de referência\n"
    "  anexo MODELO   grava em PDF um anexo da Deliberação TCE-RJ Nº 200/96\n"
    "  anexos         grava em PDF todos os modelos impressos do mês, um arquivo cada\n"
    "                 (sigfis anexos --mes MM [--entidade N] --pasta DIR [opções dos\n"
    "                 modelos]; o modelo 6 com todas as contas, o 21 com os dois tipos)\n"
    "  contas-bancarias\n"
    "                 lista as contas bancárias (conta, entidade, descrição) que os anexos\n"
    "                 aceitam em --conta (sigfis contas-bancarias [--entidade N])\n"
    "  vinculos       lista os vínculos (grupo, código, nome) de --vinculo-grupo e\n"
    "                 --vinculo-codigo do anexo IX\n"
    "  itens LISTA    grava em PDF a tabela de itens de receita ou de despesa do TCE-RJ\n"
    "                 (sigfis itens receita|despesa --pdf ARQUIVO [--pesquisa TEXTO])\n"
    "  importar-planilha ARQUIVO\n"
    "                 importa as listas do TCE (receita, despesa, fontes de recurso e\n"
    "                 plano de contas) de uma pasta de trabalho .xls, .xlsx ou .ods\n"
    "  verificar PASTA confere os arquivos de um mês antes do envio ao TCE-RJ: tamanho\n"
    "                 dos registros, fim de linha, caracteres, campos numéricos, datas e\n"
    "                 datas do mês, CPF/CNPJ, códigos das tabelas do TCE-RJ (fundamento\n"
    "                 legal, modalidade, natureza de despesa) e empenhos, contas e\n"
    "                 licitações citados por outros arquivos (sigfis verificar PASTA\n"
    "                 [--mes MM] [--tabelas PASTA] [--json]; sem --tabelas, a pasta TD do\n"
    "                 KELM.INI; saída 0 sem problemas, 1 com problemas, 2 pasta ilegível)\n"
    "  comparar ANTES DEPOIS\n"
    "                 o que mudou entre duas cópias da pasta de um mês (a enviada e a\n"
    "                 nova): registros novos, removidos e alterados campo a campo, casados\n"
    "                 pela chave de cada arquivo (sigfis comparar ANTES DEPOIS [--arquivos\n"
    "                 LISTA] [--json]; saída 0 iguais, 1 com diferenças, 2 pasta ilegível)\n"
    "\n"
    "Opções de gerar (o que não for informado vem do TCERJPARAM.INI, como na janela):\n"
    "  --config DIR          lê o KELM.INI da pasta DIR em vez da pasta do programa\n"
    "                        (toda opção com valor aceita também --opcao=valor)\n"
    "  --mes MM              mês de referência (01 a 12)\n"
    "  --entidade N          entidade contábil (preenche nome, CPF e unidade gestora da entidade)\n"
    "  --entidade todas      cada entidade da base, uma após a outra, na pasta\n"
    "                        \"ENTIDADE N\" dentro de --pasta, com um resumo no fim\n"
    "  --unidade UG          unidade gestora\n"
    "  --destino COD         unidade de destino (obrigatória para entidade diferente de 1)\n"
    "  --nome TEXTO          nome do secretário municipal responsável\n"
    "  --cpf CPF             CPF do responsável\n"
    "  --mandato dd/mm/aaaa  início do mandato\n"
    "  --pasta DIR           pasta onde os arquivos serão gerados\n"
    "  --arquivos LISTA      só estes arquivos (ORGAO.TXT,EMPENHO.TXT,...)\n"
    "  --exportar-contas-sem-relacionamento\n"
    "                        exporta também as contas sem relacionamento\n"
    "  --sem-licitacao       não exporta o nº de licitação nos empenhos\n"
    "  --contacont-todos     CONTACONT com todas as contas, não só as do mês\n"
    "  --somente-preenchidos lista só os arquivos com dados\n"
    "  --relatorio-erros ARQUIVO.pdf\n"
    "                        grava o relatório de erros da geração em PDF\n"
    "  --erros-csv ARQUIVO.csv\n"
    "                        grava o log de erros da geração em CSV (planilha)\n"
    "  --somente-leitura     só executa as consultas e lê as linhas, sem gravar\n"
    "                        arquivos (o tempo mínimo do banco de dados)\n"
    "  --tempos              mostra linhas e segundos de cada arquivo\n"
    "  --comparar-com PASTA  depois de gravar, compara o mês com a cópia em PASTA\n"
    "                        (a enviada ao TCE-RJ) e mostra o resumo\n"
    "\n"
    "Opções de anexo:\n"
    "  --config DIR          lê o KELM.INI da pasta DIR\n"
    "  --mes MM              mês de referência (01 a 12); dispensado quando --inicio e\n"
    "                        --fim dão o período (o mês é o de --fim)\n"
    "  --entidade N          entidade contábil (padrão: 0, consolidado)\n"
    "  --pdf ARQUIVO         o PDF a gravar (anexos: --pasta DIR)\n"
    "  e as opções de cada modelo, abaixo (anexos: cada opção vale para os\n"
    "  modelos que a têm).\n"
    "\n"
    "Opções gerais:\n"
    "  --help         mostra esta ajuda\n"
    "  --version      mostra a versão\n"
    "\n"
    "Saída: 0 sem erros nos dados; 1 arquivos gerados com erros nos dados;\n"
    "2 entrada inválida, pré-condição não atendida ou erro fatal.\n"
    "anexo, anexos: 0 PDF gravado (sem dados no mês: o formulário em branco, com\n"
    "\"Nenhum registro encontrado.\" na saída de erros); 2 entrada inválida ou erro.\n"
    "\n";

} // namespace

int run(const QStringList &givenArguments, QTextStream &out, QTextStream &err, bool terminal)
{
    // --config DIR: KELM.INI is read from DIR instead of the program folder.
    // Written "--config DIR" or "--config=DIR", as every option.
    QStringList arguments = givenArguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        const bool junto = a.startsWith(QStringLiteral("--config="));
        if (a != QLatin1String("--config") && !junto)
            continue;
        if (!junto && i + 1 >= arguments.size()) {
            err << QStringLiteral("Falta o valor da opção --config (a pasta do KELM.INI).\n");
            return Stopped;
        }
        const QString pasta = junto ? a.mid(9) : arguments.at(i + 1);
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
            err << QStringLiteral("A opção --config exige uma pasta existente: \"%1\" não é uma "
                                  "pasta.\n")
                       .arg(pasta);
            return Stopped;
        }
        setConfigurationFolder(pasta);
        arguments.remove(i, junto ? 1 : 2);
        break;
    }
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) ||
        arguments.contains(QStringLiteral("-h"))) {
        out << QString::fromUtf8(usage) << ajudaAnexo();
        return arguments.isEmpty() ? Stopped : Success;
    }
    if (arguments.first() == QLatin1String("gerar"))
        return gerar(arguments.mid(1), out, err, terminal);
    if (arguments.first() == QLatin1String("anexo"))
        return anexo(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("anexos"))
        return anexos(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("contas-bancarias"))
        return contasBancarias(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("vinculos"))
        return vinculos(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("itens"))
        return itens(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("verificar"))
        return verificar(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("comparar"))
        return comparar(arguments.mid(1), out, err);
    if (arguments.first() == QLatin1String("importar-planilha"))
        return importarPlanilha(arguments.mid(1), out, err);
    if (arguments.contains(QStringLiteral("--version"))) {
        out << "sigfis " << TCERJ_VERSION << "\n";
        return Success;
    }
    err << QStringLiteral("Comando desconhecido: %1\n").arg(arguments.first());
    err << QString::fromUtf8(usage);
    return Stopped;
}

} // namespace tcerj::cli
