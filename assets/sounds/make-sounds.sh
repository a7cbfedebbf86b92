#!/usr/bin/env bash
# Synthesises the game's short sounds with sox into this folder (or the folder given), so the
# window has something to play. Repeatable: the same sox gives the same files, nothing is fetched.
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")" && pwd)}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 44100 -b 16 -c 1)

tone() { # file seconds synth-args... (then effects after --)
  local file=$1 secs=$2; shift 2
  sox -V1 -R -D -n "${fmt[@]}" "$file" synth "$secs" "$@"
}
join() { # out parts...
  local target=$1; shift
  sox -V1 -R -D "$@" "${fmt[@]}" "$target"
}

# Interface cues.
tone "$out/chat_bubble.wav" 0.09 sine 900:1400 fade q 0.005 0.09 0.05 vol 0.6
tone "$tmp/b1.wav" 0.06 sine 660 fade q 0.005 0.06 0.02
tone "$tmp/b2.wav" 0.09 sine 990 fade q 0.005 0.09 0.05
join "$out/chat_box.wav" "$tmp/b1.wav" "$tmp/b2.wav"
tone "$out/chat_click.wav" 0.035 square 1800 fade q 0.002 0.035 0.02 vol 0.35
tone "$out/positive.wav" 0.25 sine 784:1175 fade q 0.01 0.25 0.12 vol 0.6

# Success: a rising major arpeggio; failures: falling lines.
i=0
for f in 523.25 659.25 783.99 1046.5; do
  tone "$tmp/s$i.wav" 0.12 triangle "$f" fade q 0.005 0.12 0.04 vol 0.6
  i=$((i + 1))
done
tone "$tmp/s4.wav" 0.35 triangle 1046.5 fade q 0.005 0.35 0.25 vol 0.6
join "$out/success.wav" "$tmp/s0.wav" "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/s3.wav" "$tmp/s4.wav"
tone "$tmp/f0.wav" 0.22 sawtooth 392 vol 0.8 lowpass 1500 fade q 0.005 0.22 0.05 vol 0.45
tone "$tmp/f1.wav" 0.45 sawtooth 370:262 vol 0.8 lowpass 1500 fade q 0.005 0.45 0.25 vol 0.45
join "$out/fail_1.wav" "$tmp/f0.wav" "$tmp/f1.wav"
tone "$out/fail_2.wav" 0.6 square 220:110 vol 0.8 lowpass 900 tremolo 9 40 fade q 0.01 0.6 0.3 vol 0.4

# Cries: a sobbing, wavering voice-like tone, higher for the girl.
tone "$out/cry_girl.wav" 1.1 sine 720:520 vol 0.5 tremolo 5 70 overdrive 4 lowpass 2500 fade q 0.05 1.1 0.4 vol 0.8
tone "$out/cry_boy.wav" 1.1 sine 380:270 vol 0.5 tremolo 4.5 70 overdrive 4 lowpass 1800 fade q 0.05 1.1 0.4 vol 0.8

# Footsteps: short dull thumps of filtered noise, each a little different.
n=1
for cut in 380 450 320; do
  tone "$out/footstep_$n.wav" 0.07 brownnoise vol 0.5 lowpass "$cut" fade q 0.002 0.07 0.05 vol 0.9
  n=$((n + 1))
done

# Level cues: a clown's honk, a ghost's moan and a scary sting.
tone "$tmp/h1.wav" 0.16 square 330:300 vol 0.4 lowpass 2000 fade q 0.005 0.16 0.03
tone "$tmp/h2.wav" 0.24 square 262:230 vol 0.4 lowpass 2000 fade q 0.005 0.24 0.1
join "$out/clown.wav" "$tmp/h1.wav" "$tmp/h2.wav"
tone "$out/ghost.wav" 1.6 sine 220:180 vol 0.5 tremolo 3 60 reverb 50 fade q 0.3 1.6 0.6 vol 0.8
tone "$out/scary.wav" 1.2 sawtooth 55 vol 0.4 lowpass 600 tremolo 7 50 fade q 0.01 1.2 0.5 vol 0.9
