#!/bin/sh
# Runs the built zopt program: console text, exit status and output bytes.
# usage: zopt_cli_test.sh <path of zopt> <fixture directory>
set -u
ZOPT=$1
DATA=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
failures=0
BANNER='ZOPT ver1.10  スプライトデータ縮小ツール'

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

# expect <name> <status> <console text without the banner> [zopt arguments...]
expect() {
    name=$1
    status=$2
    text=$3
    shift 3
    "$ZOPT" "$@" > console.txt
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
    printf '%s\n%s' "$BANNER" "$text" > expected.txt
    cmp -s console.txt expected.txt || {
        fail "$name: console text differs"
        diff expected.txt console.txt
    }
}

same_bytes() {
    cmp -s "$1" "$2" || fail "$3: $1 differs from $2"
}

# Help and a missing configuration.
expect help 0 'Usage: zopt [configuration file]  (default: zopt.cnf)
' -h
expect no-config 1 "Error: can't open zopt.cnf!
"
expect named-config 1 "Error: can't open other.cnf!
" other.cnf

# A 4 x 2 bitmap halved in each arithmetic, palette from the bitmap.
cp "$DATA/in4x2.bmp" .
for arithmetic in 0 1 2; do
    cat > zopt.cnf <<CNF
# thin red line (3) over a grey body (1, 2)
[mode]
input = 2
output = 2
palette = 2
float = $arithmetic
[file]
input = in4x2.bmp
output = out.bmp
[scale]
horz = 0.5
vert = 0.5
[priority]
a = 12
line = 3
[weight1]
line = 5
[weight2]
a = 1, 2
CNF
    expect "bmp float $arithmetic" 0 'in4x2.bmp
'
    if [ "$arithmetic" -eq 0 ]; then
        same_bytes out.bmp "$DATA/expected_4x2_float0.bmp" "bmp float 0"
    else
        same_bytes out.bmp "$DATA/expected_4x2_float12.bmp" "bmp float $arithmetic"
    fi
done

# A sheet of colour 3 halved horizontally: left half 3, right half 0 in every sprite row.
head -c 32768 /dev/zero | tr '\000' '\063' > in.sp
head -c 1024 /dev/zero | tr '\000' '\063' > half3
head -c 1024 /dev/zero > half0
: > expected.sp
i=0
while [ $i -lt 16 ]; do
    cat half3 half0 >> expected.sp
    i=$((i + 1))
done
printf '\377\376\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000' > pal
cat > sheet.cnf <<CNF
[mode]
float=0
[file]
input=in.sp
output=out.sp
palette=pal
[scale]
horz=0.5
[priority]
three=3
CNF
expect sheet 0 'in.sp
' sheet.cnf
same_bytes out.sp expected.sp sheet

# A directory of sheets into a directory, in name order, named by the base name.
mkdir -p sheets/skip.sp outsheets
cp in.sp sheets/b.sp
cp in.sp sheets/a.v2.sp
echo x > sheets/readme.txt
cat > dir.cnf <<CNF
[MODE]
Input=1
Output=0x1
palette=1
[file]
input="sheets"
output=outsheets/
[scale]
horz=0.5
[priority]
three=3
CNF
expect directory 0 'sheets/a.v2.sp
sheets/b.sp
' dir.cnf
same_bytes outsheets/a.sp expected.sp "directory a"
same_bytes outsheets/b.sp expected.sp "directory b"
[ -e outsheets/skip.sp ] && fail "directory: a directory was taken as a sheet"

# Refusals.
printf '[mode]\ninput=5\npalette=1\n[file]\ninput=in.sp\noutput=o.sp\n' > vram.cnf
expect vram 1 'in.sp
Error: vram read not saport for WIN32!
' vram.cnf
printf '[mode]\npalette=1\n[file]\ninput=in.sp\noutput=o.sp\n[scale]\nvert=2\n' > scale.cnf
expect scale 1 'Error: [scale] vert must be at most 1!
' scale.cnf
[ -e o.sp ] && fail "refused runs wrote an output"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all zopt command line checks passed"
