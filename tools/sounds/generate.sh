#!/usr/bin/env bash
# Synthesizes the game's sound effects and its music loop with sox into content/sounds/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../content/sounds"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

command -v sox >/dev/null || { echo "generate.sh: sox is missing (Debian: sox libsox-fmt-all)" >&2; exit 1; }

rate=44100
# Vorbis quality: effects are short, the music is the bulk of the size.
effect_quality=4
music_quality=2

# tone FILE SECONDS WAVE NOTE [EFFECTS...]: one note, NOTE in semitones from A4 (440 Hz),
# with a fast attack and a decay to silence.
tone() {
  local file=$1 seconds=$2 wave=$3 note=$4
  shift 4
  sox -n -r $rate -c 1 "$file" synth "$seconds" "$wave" "%$note" fade q 0.005 "$seconds" "$seconds" "$@"
}

# finish NAME INPUT [EFFECTS...]: a mono effect at -3 dB peak, written as NAME.ogg; the effects
# get headroom first, so reverb and drive do not clip.
finish() {
  local name=$1 input=$2
  shift 2
  sox "$input" -r $rate -c 1 -C $effect_quality "$out/$name.ogg" gain -8 "$@" gain -n -3
}

# A soft tick for buttons.
sox -n -r $rate -c 1 click_body.wav synth 0.045 sine 1250 fade q 0.001 0.045 0.043
sox -n -r $rate -c 1 click_noise.wav synth 0.012 pinknoise highpass 3000 fade q 0 0.012 0.011 gain -12
sox -m click_body.wav click_noise.wav click.wav
finish click click.wav

# News: two bright bell notes, the second higher.
tone news_1.wav 0.6 sine 3 gain -3
tone news_2.wav 0.9 sine 10
sox news_1.wav news_1_short.wav trim 0 0.16
sox news_1_short.wav news_2.wav news.wav
finish news news.wav pad 0 0.4 reverb 30 50 60

# A nation completed: a rising major arpeggio.
for step in 0 4 7 12; do tone "done_$step.wav" 0.11 pluck "$((step + 3))"; done
tone done_top.wav 0.8 pluck 15
sox done_0.wav done_4.wav done_7.wav done_12.wav done_top.wav nation_completed.wav
finish nation_completed nation_completed.wav pad 0 0.5 reverb 40 50 70

# A coin for tapping the completed marker.
tone coin_1.wav 0.08 square 14 lowpass 5000
tone coin_2.wav 0.35 square 19 lowpass 5000
sox coin_1.wav coin_2.wav coin.wav
finish coin coin.wav gain -6

# An explosion: a low thump under a burst of darkening noise.
sox -n -r $rate -c 1 boom_noise.wav synth 1.6 brownnoise fade q 0.005 1.6 1.5 lowpass 900
sox -n -r $rate -c 1 boom_thump.wav synth 0.7 sine 90:35 fade q 0.002 0.7 0.65
sox -m boom_noise.wav boom_thump.wav explosion.wav
finish explosion explosion.wav overdrive 8 pad 0 0.5 reverb 40 50 80

# Victory: a brass-like fanfare climbing to a held major chord.
tone win_1.wav 0.22 sawtooth -9 lowpass 1800
tone win_2.wav 0.22 sawtooth -5 lowpass 1800
tone win_3.wav 0.22 sawtooth -2 lowpass 1800
sox -n -r $rate win_chord.wav synth 2.2 sawtooth %3 sawtooth %7 sawtooth %10 sawtooth %15 \
  remix - lowpass 2200 tremolo 5 15 fade q 0.02 2.2 1.4
sox win_1.wav win_2.wav win_3.wav win_chord.wav victory.wav
finish victory victory.wav chorus 0.7 0.9 55 0.4 0.25 2 -t pad 0 0.8 reverb 50 50 90

# Defeat: a falling minor line over a low drone.
tone lose_1.wav 0.5 triangle -2
tone lose_2.wav 0.5 triangle -6
tone lose_3.wav 1.4 triangle -9
sox lose_1.wav lose_2.wav lose_3.wav lose_line.wav
sox -n -r $rate lose_drone.wav synth 2.4 sawtooth %-33 sawtooth %-26 remix - lowpass 500 fade q 0.3 2.4 1.2 gain -8
sox -m lose_line.wav lose_drone.wav defeat.wav
finish defeat defeat.wav pad 0 0.8 reverb 50 50 90

# A state coup: a tense snare roll that swells into a low stab.
sox -n -r $rate -c 1 coup_roll.wav synth 1.0 whitenoise bandpass 1800 1.2q tremolo 18 90 fade q 0.4 1.0 0.05 gain -4
sox -n -r $rate coup_stab.wav synth 0.8 sawtooth %-21 sawtooth %-18 sawtooth %-14 remix - lowpass 900 \
  fade q 0.005 0.8 0.7
sox coup_roll.wav coup_stab.wav coup.wav
finish coup coup.wav pad 0 0.5 reverb 40 50 70

# A military operation: three marching drum hits and a last louder one.
sox -n -r $rate -c 1 drum.wav synth 0.28 sine 140:45 fade q 0.002 0.28 0.26
sox -n -r $rate -c 1 drum_skin.wav synth 0.06 whitenoise lowpass 2500 fade q 0 0.06 0.05 gain -10
sox -m drum.wav drum_skin.wav hit.wav
sox hit.wav hit_light.wav gain -4
sox hit.wav hit_last.wav pad 0 0.5
sox hit_light.wav hit_light.wav hit_light.wav hit_last.wav military_operation.wav
finish military_operation military_operation.wav pad 0 0.4 reverb 35 50 70

# Resistance appears: a short two-tone warning, softened.
tone alarm_1.wav 0.18 square -1 lowpass 2000
tone alarm_2.wav 0.18 square 2 lowpass 2000
sox alarm_1.wav alarm_2.wav alarm_1.wav alarm_2.wav resistance.wav
finish resistance resistance.wav pad 0 0.3 reverb 20 50 50

# Resistance put down: a falling whoosh that lands on a thud.
sox -n -r $rate -c 1 whoosh.wav synth 0.45 pinknoise sinc 200-3000 fade q 0.05 0.45 0.2 gain -6
sox -n -r $rate -c 1 thud.wav synth 0.35 sine 110:50 fade q 0.002 0.35 0.3
sox whoosh.wav thud.wav resistance_destroyed.wav
finish resistance_destroyed resistance_destroyed.wav pad 0 0.4 reverb 30 50 60

# The four bonuses, each its own sparkle with an echo, so the player hears which one was used.
# Maximum propaganda: a bright rising fanfare of square notes, like a loudspeaker.
for step in 0 4 7 12; do tone "propaganda_$step.wav" 0.09 square "$((step + 3))" lowpass 3500; done
tone propaganda_end.wav 0.5 square 15 lowpass 3500
sox propaganda_0.wav propaganda_4.wav propaganda_7.wav propaganda_12.wav propaganda_end.wav bonus_propaganda.wav
finish bonus_propaganda bonus_propaganda.wav pad 0 0.3 echo 0.8 0.7 80 0.3
# Maximum appeal: a warm major arpeggio of soft sines, rising into a long note.
for step in 0 4 7 11 12 16; do tone "appeal_$step.wav" 0.08 sine "$((step + 8))"; done
tone appeal_end.wav 0.7 sine 24
sox appeal_0.wav appeal_4.wav appeal_7.wav appeal_11.wav appeal_12.wav appeal_16.wav appeal_end.wav bonus_appeal.wav
finish bonus_appeal bonus_appeal.wav pad 0 0.4 reverb 40 50 70
# Stop the reaction: a falling glide that settles on a cold, still chime.
sox -n -r $rate -c 1 stop_glide.wav synth 0.35 triangle 1400:300 fade q 0.005 0.35 0.1
tone stop_chime.wav 0.8 sine 26 tremolo 6 30
sox stop_glide.wav stop_chime.wav bonus_stop_reaction.wav
finish bonus_stop_reaction bonus_stop_reaction.wav pad 0 0.3 echo 0.8 0.6 120 0.3
# Donations: two quick coin plucks and a glitter of high notes.
tone money_1.wav 0.08 pluck 19
tone money_2.wav 0.3 pluck 26
for step in 0 3 7; do tone "money_sparkle_$step.wav" 0.06 sine "$((step + 31))"; done
sox money_1.wav money_2.wav money_sparkle_0.wav money_sparkle_3.wav money_sparkle_7.wav bonus_money.wav
finish bonus_money bonus_money.wav pad 0 0.3 echo 0.8 0.7 70 0.3

# The music: 16 bars at 80 beats a minute (48 s) over Am F C G twice, soft pads under a plucked
# arpeggio. The tail of the reverb past the end is folded back onto the start, so the loop has no seam.
bar=3
bars=16
length=$((bar * bars))
tail=6
chords=("-12 -9 -5" "-16 -12 -9" "-9 -5 -2" "-14 -10 -7")
# Semitone steps of the arpeggio over each chord's root, eight eighth notes a bar.
pattern=(0 7 12 15 19 15 12 7)
third_above_root=(3 4 4 4)

pads=()
arpeggio=()
for ((index = 0; index < bars; ++index)); do
  chord=$((index / 2 % 4))
  read -r root third fifth <<<"${chords[$chord]}"
  if ((index % 2 == 0)); then
    # Each pad lasts two bars and a little more, fading in and out under its neighbours.
    sox -n -r $rate "pad_$index.wav" synth $((2 * bar + 2)) triangle "%$((root - 12))" triangle "%$root" \
      triangle "%$third" triangle "%$fifth" remix - lowpass 1100 tremolo 0.2 20 fade t 1.5 $((2 * bar + 2)) 2.5 \
      pad $((index * bar)) 0 gain -6
    pads+=("pad_$index.wav")
  fi
  for ((step = 0; step < 8; ++step)); do
    offset=${pattern[$step]}
    # The tenth above the root follows the chord: minor over A, major over the others.
    ((offset == 15)) && offset=$((12 + ${third_above_root[$chord]}))
    note="arp_${index}_$step.wav"
    tone "long_$note" 1.2 pluck "$((root + offset))" gain -4
    sox "long_$note" "$note" trim 0 0.375
    arpeggio+=("$note")
  done
done
sox "${arpeggio[@]}" arp_line.wav
sox arp_line.wav arp.wav lowpass 2400 pad 0 $tail echo 0.8 0.6 375 0.3 750 0.15
sox -m "${pads[@]}" pads.wav
sox -m -v 1 pads.wav -v 0.55 arp.wav -c 2 music_dry.wav remix 1 1 trim 0 $((length + tail))
sox music_dry.wav music_wet.wav reverb 55 50 100 100 0 0 gain -n -8
sox music_wet.wav body.wav trim 0 $length
sox music_wet.wav tail.wav trim $length
sox -m -v 1 body.wav -v 1 tail.wav music_loop.wav
sox music_loop.wav -C $music_quality "$out/music.ogg" trim 0 $length gain -n -6

du -ch "$out"/*.ogg | tail -1
