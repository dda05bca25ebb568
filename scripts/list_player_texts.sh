#!/usr/bin/env bash
# Lists the texts the program composes for a player: the format strings passed to raise() and the
# literal texts of the message boxes (showMessageBox, showPlayerMessageBox, showPlainMessage,
# raiseFileError's sentences come from src/core/system_errors.cpp). Meant to be read in review, so
# a new English text reaching a player is seen: lines whose text looks English are marked "EN?".
# Not a check: it always exits 0. Usage: scripts/list_player_texts.sh [--english] [folder...]
set -euo pipefail
cd "$(dirname "$0")/.."

only_english=0
if [[ "${1:-}" == "--english" ]]; then
  only_english=1
  shift
fi
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(src)

export ONLY_ENGLISH=$only_english
find "${folders[@]}" -name '*.cpp' -print0 | sort -z | xargs -0 perl -0777 -ne '
  my $file = $ARGV;
  my $text = $_;
  while ($text =~ /\b(raise|showMessageBox|showPlayerMessageBox|showPlainMessage)\s*\(((?:[^;{}]|\{[^{}]*\})*?)\)\s*;/gs) {
    my ($call, $args) = ($1, $2);
    my $at = $-[0];
    my @literals = ($args =~ /"((?:[^"\\]|\\.)*)"/g);
    next unless @literals;
    my $shown = join(" | ", grep { length } @literals);
    next unless length $shown;
    my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
    # English-looking: common English words outside the Czech alphabet of the game.
    my $english = $shown =~ /\b(cannot|is not|not found|out of|error|failed|invalid|too long|too large|does not|no |of the|expected|outside)\b/i ? "EN? " : "    ";
    next if $ENV{ONLY_ENGLISH} && $english !~ /EN/;
    print "$english$file:$line: $call: $shown\n";
  }
'
