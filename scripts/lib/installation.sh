# Sourced by the scripts that need a sample installation: lays one out in a
# folder the way the accounting suite's installer does, with the exercise 2013
# of the fictional municipality of tests/fixtures/accounting/.

# Little-endian values written into a file at an offset.
put() { # file offset bytes value
  local file=$1 at=$2 n=$3 v=$4 bytes="" i
  for ((i = 0; i < n; i++)); do bytes+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255))); done
  printf '%b' "$bytes" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}

# A minimal Windows executable that carries only a version block (what the
# start-up check reads): PE headers, one .rsrc section with the resource tree
# RT_VERSION / 1 / 0x416 and VS_VERSIONINFO with the file version a.b.c.d.
companion() { # file a b c d
  local f=$1 r=1024 v=1120 i key=VS_VERSION_INFO
  head -c 1536 /dev/zero >"$f"
  printf 'MZ' | dd of="$f" bs=1 conv=notrunc status=none
  put "$f" 60 4 128
  printf 'PE\0\0' | dd of="$f" bs=1 seek=128 conv=notrunc status=none
  put "$f" 132 2 0x14C; put "$f" 134 2 1; put "$f" 148 2 224; put "$f" 150 2 0x102
  put "$f" 152 2 0x10B; put "$f" 244 4 16
  put "$f" 264 4 0x2000; put "$f" 268 4 512             # resource data directory
  printf '.rsrc' | dd of="$f" bs=1 seek=376 conv=notrunc status=none
  put "$f" 384 4 512; put "$f" 388 4 0x2000; put "$f" 392 4 512; put "$f" 396 4 1024
  put "$f" $((r + 14)) 2 1; put "$f" $((r + 16)) 4 16; put "$f" $((r + 20)) 4 $((0x80000018))
  put "$f" $((r + 38)) 2 1; put "$f" $((r + 40)) 4 1; put "$f" $((r + 44)) 4 $((0x80000030))
  put "$f" $((r + 62)) 2 1; put "$f" $((r + 64)) 4 $((0x416)); put "$f" $((r + 68)) 4 $((0x48))
  put "$f" $((r + 72)) 4 $((0x2060)); put "$f" $((r + 76)) 4 92
  put "$f" $v 2 92; put "$f" $((v + 2)) 2 52
  for ((i = 0; i < ${#key}; i++)); do put "$f" $((v + 6 + 2 * i)) 1 "$(printf '%d' "'${key:i:1}")"; done
  put "$f" $((v + 40)) 4 $((0xFEEF04BD)); put "$f" $((v + 44)) 4 $((0x10000))
  put "$f" $((v + 48)) 4 $((($2 << 16) | $3)); put "$f" $((v + 52)) 4 $((($4 << 16) | $5))
  put "$f" $((v + 56)) 4 $((($2 << 16) | $3)); put "$f" $((v + 60)) 4 $((($4 << 16) | $5))
}

# lay_out_installation DIR: KELM.INI of a local installation, the exercise's
# database ARQ2013/KELM2013.FDB from the schema and the sample data files of
# tests/fixtures/accounting/sample-2013.list (in that order), the definition
# tables in TABDEF/ (with the annex menu's model documents in TABDEF/rj/), the
# report signatures of entity 1, the two companion programs the
# desktop program checks at start-up, and the generator's remembered inputs.
lay_out_installation() {
  local dir=$1 fixtures
  fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/fixtures" && pwd)"
  mkdir -p "$dir/ARQ2013" "$dir/TABDEF" "$dir/saida"
  printf '[KELM]\r\nAno=2013\r\nCaminho_Base_Dados=%s/\r\nServidor=\r\n\r\n[ZIVOV]\r\nBLOCO_NOTAS=\r\n' "$dir" >"$dir/KELM.INI"
  local data=() name
  while read -r name; do
    case $name in ''|'#'*) continue ;; esac
    data+=("$fixtures/accounting/$name")
  done <"$fixtures/accounting/sample-2013.list"
  "$fixtures/accounting/make-db.sh" "$dir/ARQ2013/KELM2013.FDB" "${data[@]}"
  cp "$fixtures"/tabdef/*.XML "$dir/TABDEF/"
  # The annexes: a model document of the menu and the signatures of entity 1.
  mkdir -p "$dir/TABDEF/rj"
  cp "$fixtures"/annexes/rj/* "$dir/TABDEF/rj/"
  cp "$fixtures/annexes/ASSINATURA_RELATORIO.XML" "$dir/ARQ2013/"
  companion "$dir/quivra8.exe" 8 0 0 167
  companion "$dir/diario_pcasp.exe" 8 2 116 445
  printf '[PCERJ]\r\nNOME=ANTONIO CARLOS DE OLIVEIRA\r\nCPF=52998224725\r\nDATA=01/01/2013\r\nCAMINHO=%s/saida/\r\nUNIDADE=1701\r\nCOD_ENT=1\r\nNOME_ENT=PREFEITURA MUNICIPAL DE SANTA AURORA DA SERRA\r\nCOMBOMES=2\r\nCHEIO=False\r\nRELACIONA=True\r\nCONTACONTMES=True\r\n' \
    "$dir" >"$dir/ARQ2013/TCERJPARAM.INI"
}
