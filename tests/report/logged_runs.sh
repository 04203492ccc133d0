#!/bin/sh
# Labels the coverage scenes without the log, then with the run report, and fails unless every label is the same.
# Arguments: the Python interpreter, scripts/label-runs, pondra-host, and a folder for the results.
set -eu
python=$1 label_runs=$2 host=$3 out=$4
rm -rf "$out"
"$python" "$label_runs" "$out/unlogged" --host "$host" --jobs 4
"$python" "$label_runs" "$out/logged" --host "$host" --jobs 4 --log --compare "$out/unlogged"
