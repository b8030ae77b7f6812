#!/usr/bin/env bash
# Regenerates every picture of the program from scratch:
#   src/res/*.bmp       built-in pictures of the window designs (BMP3; the splash
#                       and buttons at 24 bits, the larger placeholders palettized)
#   src/res/Lindrova.ico program icon (32x32 and 16x16, 256 colours)
#   data/*.jpg          pictures the program loads by name (baseline JPEG)
#
# Needs ImageMagick 6 (`convert`, `identify`) and the DejaVu fonts.
# The build does not run this script; its results are checked in.
# Nothing here is random: running it twice gives the same files.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RES="$ROOT/src/res"
DATA="$ROOT/data"
mkdir -p "$RES" "$DATA"

T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT

FD=/usr/share/fonts/truetype/dejavu
SANS=$FD/DejaVuSans.ttf
SANSB=$FD/DejaVuSans-Bold.ttf
SANSC=$FD/DejaVuSansCondensed.ttf
SANSCB=$FD/DejaVuSansCondensed-Bold.ttf
SERIFB=$FD/DejaVuSerif-Bold.ttf
SERIFI=$FD/DejaVuSerif-Italic.ttf
for f in "$SANS" "$SANSB" "$SANSC" "$SANSCB" "$SERIFB" "$SERIFI"; do
  [ -f "$f" ] || { echo "missing font $f" >&2; exit 1; }
done

# Palette
NAVY='#0b1f3a'      # night-blue sky top, dark bands
NAVY_D='#081729'    # bottom strip
SKY_M='#2f7391'     # teal sky middle
HAZE='#e6b98c'      # warm horizon
RIDGE_F='#4b7d8a'   # far hills
RIDGE_M='#2a5866'   # middle hills
RIDGE_N='#15343f'   # near hills
AMBER='#f2a33a'     # warm accent
AMBER_L='#ffc76a'
CREAM='#f5f0e6'     # panels
CREAM_D='#e4dccb'
INK='#1d2b3a'       # body text
MUTED='#5d6b76'     # secondary text
BTN_A='#22607e'     # button fill, top
BTN_B='#123a55'     # button fill, bottom
DRED='#9b2226'      # warnings

# Every JPEG the program loads: baseline, no chroma subsampling, no metadata.
jpeg() { convert "$1" +repage -strip -background white -flatten -alpha off \
           -colorspace sRGB -type TrueColor -interlace none \
           -sampling-factor 1x1 -quality 88 "JPEG:$2"; }
# Built-in pictures: plain Windows BMP, version 3, 24 bits.
bmp3() { convert "$1" +repage -strip -background white -flatten -alpha off \
           -type TrueColor -depth 8 "BMP3:$2"; }
# The larger placeholders keep the program small: 256 colours at most (the
# start background is replaced before the menu is first shown: 16 colours do;
# the banner has no more than 16 and is stored with 4 bits too).
bmp8() { convert "$1" +repage -strip -background white -flatten -alpha off \
           +dither -colors "${3:-256}" -type Palette -compress None "BMP3:$2"; }

# --------------------------------------------------------------------------
# Landscape helpers
# --------------------------------------------------------------------------

# ridge W H BASE A1 F1 P1 A2 F2 P2 A3 F3 P3: a closed polygon from a sum of
# three sine waves, filled down to the bottom edge.
ridge() {
  awk -v W="$1" -v H="$2" -v B="$3" -v a1="$4" -v f1="$5" -v p1="$6" \
      -v a2="$7" -v f2="$8" -v p2="$9" -v a3="${10}" -v f3="${11}" -v p3="${12}" 'BEGIN {
    printf "polygon 0,%d", H + 2
    for (x = 0; x <= W + 4; x += 4) {
      y = B + a1 * sin(x * f1 + p1) + a2 * sin(x * f2 + p2) + a3 * sin(x * f3 + p3)
      printf " %d,%.1f", x, y
    }
    printf " %d,%d", W + 4, H + 2
  }'
}

# plane CX CY SCALE DEG: top view of a high-wing single, nose at DEG
# (0 = up, clockwise).
plane() {
  awk -v cx="$1" -v cy="$2" -v s="$3" -v deg="$4" 'BEGIN {
    n = split("0,-0.80 0.06,-0.72 0.08,-0.40 1.00,-0.37 1.00,-0.23 0.08,-0.21 0.04,0.52 0.34,0.57 0.34,0.68 0.02,0.68 0,0.74 -0.02,0.68 -0.34,0.68 -0.34,0.57 -0.04,0.52 -0.08,-0.21 -1.00,-0.23 -1.00,-0.37 -0.08,-0.40 -0.06,-0.72", p, " ")
    r = deg * 3.14159265358979 / 180; c = cos(r); sn = sin(r)
    printf "polygon"
    for (i = 1; i <= n; i++) {
      split(p[i], q, ",")
      x = q[1] * s; y = q[2] * s
      printf " %.1f,%.1f", cx + x * c - y * sn, cy + x * sn + y * c
    }
  }'
}

# farm X Y S: barn, house, silo and trees standing on the line Y.
farm() {
  awk -v x="$1" -v y="$2" -v s="$3" 'function R(a, b, c, d) { printf "rectangle %.1f,%.1f %.1f,%.1f ", x + a * s, y + b * s, x + c * s, y + d * s }
  function P(str,   n, i, t, q) { n = split(str, t, " "); printf "polygon"; for (i = 1; i <= n; i++) { split(t[i], q, ","); printf " %.1f,%.1f", x + q[1] * s, y + q[2] * s } printf " " }
  function C(a, b, rr) { printf "circle %.1f,%.1f %.1f,%.1f ", x + a * s, y + b * s, x + a * s + rr * s, y + b * s }
  BEGIN {
    P("0,0 0,-9 9,-16 18,-9 18,0")            # barn
    R(20, -7, 31, 0); P("19,-7 25.5,-12 32,-7") # house
    R(34, -17, 38, 0); C(36, -17, 2)            # silo
    C(-5, -6, 5); C(-11, -4, 4); C(44, -6, 4.5) # trees
  }'
}

# sky W H OUT: gradient sky with a warm glow low on the right.
sky() {
  local w=$1 h=$2 out=$3
  local h1=$(( h * 62 / 100 ))
  local h2=$(( h - h1 ))
  convert -size "${w}x${h1}" gradient:"$NAVY-$SKY_M" \
          -size "${w}x${h2}" gradient:"$SKY_M-$HAZE" -append +repage "$T/sky_base.png"
  local gw=$(( w * 9 / 10 )) gh=$(( h * 7 / 10 ))
  convert -size 400x400 radial-gradient:'rgba(255,214,150,0.55)-rgba(255,214,150,0)' \
          -resize "${gw}x${gh}!" "$T/glow.png"
  convert "$T/sky_base.png" "$T/glow.png" -geometry "+$(( w - gw * 3 / 4 ))+$(( h - gh * 3 / 4 - h / 8 ))" -compose over -composite "$out"
}

# landscape W H OUT [farmx]: sky, sun, three ridges, optional farm.
landscape() {
  local w=$1 h=$2 out=$3 fx=${4:-}
  sky "$w" "$h" "$T/ls_sky.png"
  local sx=$(( w * 84 / 100 )) sy=$(( h * 70 / 100 ))
  local fbase=$(( h * 72 / 100 )) mbase=$(( h * 80 / 100 )) nbase=$(( h * 89 / 100 ))
  local sc
  sc=$(awk -v h="$h" 'BEGIN { printf "%.3f", h / 526 }')
  local args=(
    -fill '#ffe7bd' -draw "circle $sx,$sy $(( sx + h / 30 )),$sy"
    -fill "$RIDGE_F" -draw "$(ridge "$w" "$h" "$fbase" "$(awk -v s="$sc" 'BEGIN{print 10*s}')" 0.011 0.6 "$(awk -v s="$sc" 'BEGIN{print 6*s}')" 0.027 2.1 "$(awk -v s="$sc" 'BEGIN{print 2*s}')" 0.09 0.3)"
    -fill "$RIDGE_M" -draw "$(ridge "$w" "$h" "$mbase" "$(awk -v s="$sc" 'BEGIN{print 12*s}')" 0.008 2.4 "$(awk -v s="$sc" 'BEGIN{print 5*s}')" 0.021 0.9 "$(awk -v s="$sc" 'BEGIN{print 1.5*s}')" 0.07 1.7)"
  )
  if [ -n "$fx" ]; then
    # the farm stands on the middle ridge
    local fy
    fy=$(awk -v x="$fx" -v B="$mbase" -v s="$sc" 'BEGIN { printf "%.1f", B + 12*s*sin(x*0.008+2.4) + 5*s*sin(x*0.021+0.9) + 1.5*s*sin(x*0.07+1.7) + 2 }')
    args+=( -fill "$RIDGE_M" -draw "$(farm "$fx" "$fy" "$(awk -v s="$sc" 'BEGIN{print 1.15*s}')")" )
  fi
  args+=( -fill "$RIDGE_N" -draw "$(ridge "$w" "$h" "$nbase" "$(awk -v s="$sc" 'BEGIN{print 9*s}')" 0.006 4.0 "$(awk -v s="$sc" 'BEGIN{print 4*s}')" 0.017 1.2 "$(awk -v s="$sc" 'BEGIN{print 1.2*s}')" 0.05 0.4)" )
  convert "$T/ls_sky.png" "${args[@]}" "$out"
}

# --------------------------------------------------------------------------
# Text helpers
# --------------------------------------------------------------------------

# para FONT SIZE COLOR WIDTH TEXT OUT: wrapped paragraph on transparency.
para() {
  convert -background none -fill "$3" -font "$1" -pointsize "$2" \
          -interline-spacing 3 -size "${4}x" caption:"$5" "$6"
}
# line FONT SIZE COLOR TEXT OUT: one line, trimmed to its ink plus a margin.
line() {
  convert -background none -fill "$3" -font "$1" -pointsize "$2" label:"$4" "$5"
}

# --------------------------------------------------------------------------
# Buttons
# --------------------------------------------------------------------------

# button W H CORNER STATE TEXT FONT SIZE OUT
#   CORNER: colour the button sits on (its rounded corners show it)
#   STATE:  normal (blue, cream text) or hi (amber, navy text, light rim)
button() {
  local w=$1 h=$2 corner=$3 state=$4 text=$5 font=$6 size=$7 out=$8
  local r=$(( h / 3 ))
  local top bot rim fg
  if [ "$state" = hi ]; then
    top="$AMBER_L"; bot="$AMBER"; rim='#fff3d6'; fg="$NAVY"
  else
    top="$BTN_A"; bot="$BTN_B"; rim='#5c93ad'; fg="$CREAM"
  fi
  convert -size "${w}x${h}" gradient:"$top-$bot" "$T/btn_fill.png"
  convert -size "${w}x${h}" xc:black -fill white \
          -draw "roundrectangle 0,0 $(( w - 1 )),$(( h - 1 )) $r,$r" "$T/btn_mask.png"
  convert "$T/btn_fill.png" "$T/btn_mask.png" -alpha off -compose copy_opacity -composite "$T/btn_shape.png"
  local rimw=1
  [ "$state" = hi ] && rimw=2
  convert -size "${w}x${h}" xc:"$corner" "$T/btn_shape.png" -compose over -composite \
          -fill none -stroke "$rim" -strokewidth "$rimw" \
          -draw "roundrectangle $(( rimw / 2 )),$(( rimw / 2 )) $(( w - 1 - rimw / 2 )),$(( h - 1 - rimw / 2 )) $r,$r" \
          -stroke none -fill "$fg" -font "$font" -pointsize "$size" \
          -gravity center -annotate +0+0 "$text" "$out"
}

# --------------------------------------------------------------------------
# Menu stage pictures, 800 x 526 (the menu window at 96 DPI)
# --------------------------------------------------------------------------
# Layout in pixels (twips / 15):
#   panel            112,96 .. 568,436 (cream card)
#   heading          136,110
#   body text        136,156, 408 px wide
#   answer box       136,320  153 x 25   (stage 3)
#   CD drive root    248,264   57 x 33   (stage 4, dark red on a light field)
#   step button      136,392  112 x 25
#   bottom strip     y >= 488 (built-in picture drawn over the stage picture)
#   close button     184,495   77 x 25  (on the bottom strip)

W=800; H=526
PX0=112; PY0=96; PX1=568; PY1=436

landscape $W $H "$T/menu_land.png" 690
# a plane crossing the evening sky
convert "$T/menu_land.png" -fill '#0d2440' -draw "$(plane 676 150 34 -62)" \
        -fill 'rgba(245,240,230,0.30)' -draw "polygon 706,165 799,208 799,210 704,170" \
        "$T/menu_back.png"

# title above the panel
line "$SANSB" 12 "$AMBER" "K E S T R A N A   3" "$T/t_kicker.png"
line "$SERIFB" 30 "$CREAM" "Lindrova-Challenge" "$T/t_title.png"
convert "$T/menu_back.png" \
        "$T/t_kicker.png" -geometry +114+22 -composite \
        "$T/t_title.png" -geometry +112+40 -composite "$T/menu_titled.png"

# stage dots, top right of the panel: 5 stages, the current one amber
dots() {
  local cur=$1 i x args=()
  for i in 1 2 3 4 5; do
    x=$(( PX1 - 24 - (5 - i) * 16 ))
    if [ "$i" -eq "$cur" ]; then
      args+=( -fill "$AMBER" -stroke none -draw "circle $x,118 $(( x + 5 )),118" )
    elif [ "$i" -lt "$cur" ]; then
      args+=( -fill "$RIDGE_M" -stroke none -draw "circle $x,118 $(( x + 4 )),118" )
    else
      args+=( -fill none -stroke '#9aa6ad' -strokewidth 1.5 -draw "circle $x,118 $(( x + 4 )),118" )
    fi
  done
  printf '%s\n' "${args[@]}"
}

# stage N HEADING BODY HINT OUT [extra convert args...]
stage() {
  local n=$1 head=$2 body=$3 hint=$4 out=$5; shift 5
  # soft shadow under the card
  convert -size ${W}x${H} xc:none -fill 'rgba(0,0,0,0.45)' \
          -draw "roundrectangle $(( PX0 + 4 )),$(( PY0 + 6 )) $(( PX1 + 4 )),$(( PY1 + 6 )) 12,12" \
          -blur 0x6 "$T/shadow.png"
  line "$SANSB" 21 "$NAVY" "$head" "$T/s_head.png"
  line "$SANS" 11 "$MUTED" "Schritt $n von 5" "$T/s_step.png"
  para "$SANS" 14 "$INK" 408 "$body" "$T/s_body.png"
  local hintargs=()
  if [ -n "$hint" ]; then
    line "$SANS" 12 "$MUTED" "$hint" "$T/s_hint.png"
    hintargs=( "$T/s_hint.png" -geometry +262+396 -composite )
  fi
  local dotargs=()
  mapfile -t dotargs < <(dots "$n")
  convert "$T/menu_titled.png" "$T/shadow.png" -composite \
          -fill "$CREAM" -draw "roundrectangle $PX0,$PY0 $PX1,$PY1 12,12" \
          -fill "$AMBER" -draw "rectangle 136,146 176,148" \
          "${dotargs[@]}" \
          "$T/s_head.png" -geometry +134+110 -composite \
          -gravity NorthEast "$T/s_step.png" -geometry +$(( W - PX1 + 18 ))+128 -composite -gravity NorthWest \
          "$T/s_body.png" -geometry +136+158 -composite \
          "${hintargs[@]}" \
          "$@" "$out"
}

# Stage 1: welcome
stage 1 "Willkommen in Lindrova" \
"Mit Kestrana 3 erkunden Sie die Landschaft rund um Lindrova aus der Luft. Die Lindrova-Challenge führt Sie in wenigen Schritten zu einem Bonus:

Sie starten einen vorbereiteten Flug, suchen aus der Luft einen bestimmten Ort und tragen seinen Namen hier als Lösungswort ein. Ist die Lösung richtig, können Sie das Kestrana-3-Update von der CD installieren.

Klicken Sie auf „Weiter“, um das Briefing zu lesen." \
"Weiter zum Briefing" "$T/pic1.png"

# Stage 2: briefing
stage 2 "Briefing" \
"Ihr Flug beginnt startklar auf dem Flugplatz Lindrova. Suchen Sie in der Umgebung den Bauernhof – sein Name ist das Lösungswort.

Der Flugsimulator startet im Vollbild mit realistischen Einstellungen; Pause, Zeitraffer, Slew und Autopilot stehen auf diesem Flug nicht zur Verfügung. Beenden Sie den Flugsimulator, wenn Sie den Namen kennen – danach geht es hier weiter.

Klicken Sie auf „Go“, um den Flugsimulator zu starten." \
"Flugsimulator starten" "$T/pic2.png"

# Stage 3: the answer; the text box lies at 136,320 (153 x 25)
line "$SANSB" 12 "$NAVY" "Lösungswort:" "$T/s_label.png"
stage 3 "Wie heißt der Hof?" \
"Willkommen zurück! Wie heißt der Bauernhof, den Sie auf Ihrem Flug gefunden haben?

Tragen Sie den Namen in das Feld ein und klicken Sie auf „Prüfen“." \
"Lösungswort prüfen" "$T/pic3.png" \
  -fill "$CREAM_D" -draw "roundrectangle 130,314 295,351 6,6" \
  -fill white -draw "rectangle 136,320 288,344" \
  "$T/s_label.png" -geometry +136+294 -composite

# Stage 4: right answer; the program writes the drive root of the CD at
# 248,264 in dark red, so that spot is a light field inside a framed row.
line "$SANSB" 12 "$NAVY" "CD-Laufwerk:" "$T/s_cd.png"
stage 4 "Herzlichen Glückwunsch!" \
"Das Lösungswort ist richtig – Ihr Bonus wurde eingetragen. Damit steht Ihnen das Kestrana-3-Update zur Verfügung." \
"Update von der CD installieren" "$T/pic4.png" \
  -fill "$CREAM_D" -draw "roundrectangle 136,250 318,302 6,6" \
  -fill '#fffdf8' -stroke '#c9bfa8' -strokewidth 1 -draw "roundrectangle 240,257 310,295 4,4" -stroke none \
  "$T/s_cd.png" -geometry +144+268 -composite
para "$SANS" 14 "$INK" 408 "Legen Sie die Kestrana-3-CD ein und klicken Sie auf „Installieren“. Das Update wird direkt von der CD installiert." "$T/s_body4.png"
convert "$T/pic4.png" "$T/s_body4.png" -geometry +136+316 -composite "$T/pic4.png"

# Stage 5: done; the step button is hidden, the close button waits below
para "$SANS" 14 "$INK" 380 "✓  Challenge geflogen
✓  Lösungswort gefunden
✓  Bonus eingetragen
✓  Update installiert" "$T/s_list.png"
para "$SANS" 14 "$INK" 408 "Klicken Sie unten auf „Schließen“, um das Programm zu beenden." "$T/s_close.png"
stage 5 "Vielen Dank!" \
"Das Update ist installiert. Kestrana 3 ist jetzt auf dem neuesten Stand – viel Freude beim Fliegen über Lindrova!" \
"" "$T/pic5.png" \
  -fill "$CREAM_D" -draw "roundrectangle 136,232 372,330 6,6" \
  "$T/s_list.png" -geometry +152+242 -composite \
  "$T/s_close.png" -geometry +136+352 -composite \
  -fill "$AMBER" -draw "rectangle 219,446 225,470" -draw "polygon 210,468 234,468 222,482"

for i in 1 2 3 4 5; do jpeg "$T/pic$i.png" "$DATA/pic$i.jpg"; done

# Built-in start background (replaced before the window is shown): the bare
# landscape with the title, 868 x 524.
landscape 868 524 "$T/start_land.png" 740
convert "$T/start_land.png" -fill '#0d2440' -draw "$(plane 720 150 34 -62)" \
        "$T/t_kicker.png" -geometry +114+22 -composite \
        "$T/t_title.png" -geometry +112+40 -composite "$T/start_back.png"
bmp8 "$T/start_back.png" "$RES/start_back.bmp" 16

# --------------------------------------------------------------------------
# Bottom strip, 890 x 42, drawn at the bottom of the menu window (y 488)
# --------------------------------------------------------------------------
line "$SANSB" 11 "$AMBER" "KESTRANA 3" "$T/b_left.png"
line "$SANS" 11 '#9fb3c2' "Lindrova-Challenge  ·  Haldemoor" "$T/b_right.png"
convert -size 890x42 xc:"$NAVY_D" \
        -fill "$AMBER" -draw "rectangle 0,0 889,1" \
        -fill '#15304d' -draw "rectangle 0,2 889,2" \
        "$T/b_left.png" -geometry +20+14 -composite \
        "$T/b_right.png" -geometry +420+14 -composite "$T/strip.png"
bmp8 "$T/strip.png" "$RES/bottom_strip.bmp"

# --------------------------------------------------------------------------
# Buttons
# --------------------------------------------------------------------------
# step button, 112 x 25, on the cream panel
for pair in weiter:Weiter go:Go check:Prüfen install:Installieren; do
  name=${pair%%:*}; text=${pair#*:}
  button 112 25 "$CREAM" normal "$text" "$SANSB" 13 "$T/$name.png"
  button 112 25 "$CREAM" hi     "$text" "$SANSB" 13 "$T/${name}_hi.png"
  jpeg "$T/$name.png" "$DATA/$name.jpg"
  jpeg "$T/${name}_hi.png" "$DATA/${name}_hi.jpg"
done
# close and language buttons, 77 x 25, on the bottom strip
for pair in schliessen:Schließen EN:English DE:Deutsch; do
  name=${pair%%:*}; text=${pair#*:}
  button 77 25 "$NAVY_D" normal "$text" "$SANSCB" 12 "$T/$name.png"
  button 77 25 "$NAVY_D" hi     "$text" "$SANSCB" 12 "$T/${name}_hi.png"
  jpeg "$T/$name.png" "$DATA/$name.jpg"
  jpeg "$T/${name}_hi.png" "$DATA/${name}_hi.jpg"
done
# the three extra buttons, 200 x 25, on the sky at the top right
for pair in 2002:"Weitere Add-ons" Extras:"Extras" Traffic:"Kestrana Traffic"; do
  name=${pair%%:*}; text=${pair#*:}
  button 200 25 "$NAVY" normal "$text" "$SANSB" 13 "$T/$name.png"
  button 200 25 "$NAVY" hi     "$text" "$SANSB" 13 "$T/${name}_hi.png"
  jpeg "$T/$name.png" "$DATA/$name.jpg"
  jpeg "$T/${name}_hi.png" "$DATA/${name}_hi.jpg"
done

# built-in step, close and language buttons
button 125 28 "$CREAM" normal "Weiter" "$SANSB" 13 "$T/r_step.png"
bmp3 "$T/r_step.png" "$RES/step_button.bmp"
button 77 25 "$NAVY_D" normal "Schließen" "$SANSCB" 12 "$T/r_close.png"
bmp3 "$T/r_close.png" "$RES/close_button.bmp"
button 77 25 "$NAVY_D" normal "English" "$SANSCB" 12 "$T/r_lang.png"
bmp3 "$T/r_lang.png" "$RES/lang_button.bmp"

# --------------------------------------------------------------------------
# Preview pictures of the extra buttons
# --------------------------------------------------------------------------
# preview.jpg (129 x 129): the landscape with a farm and a plane
landscape 129 129 "$T/pv_land.png" 40
convert "$T/pv_land.png" -fill '#0d2440' -draw "$(plane 92 34 14 -62)" \
        -fill none -stroke "$AMBER" -strokewidth 2 -draw "rectangle 1,1 127,127" "$T/preview.png"
jpeg "$T/preview.png" "$DATA/preview.jpg"

# Bild_extras.jpg (113 x 113): an add-on CD
convert -size 113x113 gradient:"$SKY_M-$NAVY" \
        -fill '#d9e2e8' -draw "circle 56,58 56,18" \
        -fill "$AMBER" -draw "path 'M 56,58 L 56,18 A 40,40 0 0,1 94,46 Z'" \
        -fill '#aebfcb' -draw "circle 56,58 56,44" \
        -fill "$NAVY" -draw "circle 56,58 56,52" \
        -fill none -stroke "$AMBER_L" -strokewidth 2 -draw "rectangle 1,1 111,111" "$T/extras.png"
jpeg "$T/extras.png" "$DATA/Bild_extras.jpg"

# Bild_Traffic.jpg (97 x 97): aircraft over a runway
convert -size 97x97 gradient:"$SKY_M-$HAZE" \
        -fill "$RIDGE_N" -draw "polygon 0,70 97,64 97,97 0,97" \
        -fill '#3a4a55' -draw "polygon 34,97 63,97 53,66 44,66" \
        -fill "$CREAM" -draw "rectangle 47,90 50,95" -draw "rectangle 47,80 50,84" -draw "rectangle 48,72 49,75" \
        -fill '#0d2440' -draw "$(plane 30 28 13 70)" -draw "$(plane 70 44 9 -100)" \
        -fill none -stroke "$AMBER_L" -strokewidth 2 -draw "rectangle 1,1 95,95" "$T/traffic.png"
jpeg "$T/traffic.png" "$DATA/Bild_Traffic.jpg"

# --------------------------------------------------------------------------
# Banners, 361 x 93 (the banner box is 365 x 95)
# --------------------------------------------------------------------------
# banner TITLE TEXT OUT W H
banner() {
  local title=$1 text=$2 out=$3 w=${4:-361} h=${5:-93}
  convert -size "${w}x${h}" xc:"$CREAM" \
          -fill "$DRED" -draw "rectangle 0,0 7,$(( h - 1 ))" \
          -fill none -stroke "$DRED" -strokewidth 2 -draw "rectangle 1,1 $(( w - 2 )),$(( h - 2 ))" -stroke none \
          -fill "$DRED" -draw "circle 40,$(( h / 2 )) 40,$(( h / 2 - 17 ))" \
          -fill white -font "$SANSB" -pointsize 24 -gravity NorthWest -annotate +35+$(( h / 2 - 15 )) "!" \
          "$T/banner_base.png"
  if [ -n "$title" ]; then
    line "$SANSB" 17 "$DRED" "$title" "$T/bn_title.png"
    para "$SANS" 14 "$INK" $(( w - 90 )) "$text" "$T/bn_text.png"
    convert "$T/banner_base.png" "$T/bn_title.png" -geometry +72+18 -composite \
            "$T/bn_text.png" -geometry +72+46 -composite "$out"
  else
    cp "$T/banner_base.png" "$out"
  fi
}
banner "Leider falsch –" "versuchen Sie es noch einmal." "$T/message1.png"
banner "Update nicht gefunden –" "bitte Kestrana-3-CD einlegen." "$T/message2.png"
jpeg "$T/message1.png" "$DATA/message1.jpg"
jpeg "$T/message2.png" "$DATA/message2.jpg"

# built-in banner placeholder, 365 x 95: the card without text
convert -size 365x95 xc:"$CREAM" \
        -fill "$AMBER" -draw "rectangle 0,0 7,94" \
        -fill none -stroke "$CREAM_D" -strokewidth 2 -draw "rectangle 1,1 363,93" "$T/banner_ph.png"
bmp8 "$T/banner_ph.png" "$RES/banner.bmp"

# --------------------------------------------------------------------------
# Splash, 500 x 350, 24 bits; the status line is drawn by the program at
# 24,320 (321 x 17) on the dark band at the bottom.
# --------------------------------------------------------------------------
landscape 500 350 "$T/sp_land.png" 400
line "$SANS" 12 '#d7e3ea' "Haldemoor präsentiert" "$T/sp_pre.png"
line "$SERIFB" 44 "$CREAM" "Kestrana 3" "$T/sp_title.png"
line "$SANSB" 15 "$AMBER_L" "L I N D R O V A - C H A L L E N G E" "$T/sp_sub.png"
line "$SANS" 10 '#8aa0b0' "Version 1.0" "$T/sp_ver.png"
convert "$T/sp_land.png" \
        -fill '#0d2440' -draw "$(plane 396 92 28 -62)" \
        -fill 'rgba(245,240,230,0.30)' -draw "polygon 420,104 499,139 499,141 418,109" \
        "$T/sp_pre.png" -geometry +30+28 -composite \
        "$T/sp_title.png" -geometry +26+48 -composite \
        "$T/sp_sub.png" -geometry +31+112 -composite \
        -fill "$NAVY_D" -draw "rectangle 0,308 499,349" \
        -fill "$AMBER" -draw "rectangle 0,307 499,307" \
        "$T/sp_ver.png" -geometry +424+326 -composite "$T/splash.png"
bmp3 "$T/splash.png" "$RES/splash.bmp"

# --------------------------------------------------------------------------
# Program icon: 32x32 and 16x16, 256 colours
# --------------------------------------------------------------------------
icon() {
  local s=$1 out=$2
  local big=$(( s * 8 ))
  convert -size "${big}x${big}" gradient:"$SKY_M-$NAVY" \
          -fill "$AMBER" -draw "circle $(( big * 25 / 100 )),$(( big * 26 / 100 )) $(( big * 25 / 100 + big * 13 / 100 )),$(( big * 26 / 100 ))" \
          -fill "$RIDGE_N" -draw "$(ridge "$big" "$big" $(( big * 80 / 100 )) $(( big / 20 )) 0.02 0.5 $(( big / 60 )) 0.05 2.0 0 0 0)" \
          -fill "$CREAM" -draw "$(plane $(( big * 56 / 100 )) $(( big * 52 / 100 )) $(( big * 36 / 100 )) 45)" \
          "$T/icon_big.png"
  convert -size "${big}x${big}" xc:black -fill white \
          -draw "roundrectangle 0,0 $(( big - 1 )),$(( big - 1 )) $(( big / 6 )),$(( big / 6 ))" "$T/icon_mask.png"
  convert "$T/icon_big.png" "$T/icon_mask.png" -alpha off -compose copy_opacity -composite \
          -filter box -resize "${s}x${s}" "$out"
}
icon 32 "$T/icon32.png"
icon 16 "$T/icon16.png"
# 8-bit palette images with a 1-bit transparency mask
convert "$T/icon32.png" "$T/icon16.png" -channel A -threshold 50% +channel \
        -dither None -colors 255 -type PaletteMatte "ICO:$RES/Lindrova.ico"


# --------------------------------------------------------------------------
# Check the sizes the windows expect
# --------------------------------------------------------------------------
check() {
  local f=$1 want=$2 got
  got=$(identify -format '%m %wx%h\n' "$f" | head -n 1)
  [ "$got" = "$want" ] || { echo "$f: $got, expected $want" >&2; exit 1; }
}
check "$RES/splash.bmp"       "BMP3 500x350"
check "$RES/start_back.bmp"   "BMP3 868x524"
check "$RES/banner.bmp"       "BMP3 365x95"
check "$RES/step_button.bmp"  "BMP3 125x28"
check "$RES/close_button.bmp" "BMP3 77x25"
check "$RES/lang_button.bmp"  "BMP3 77x25"
check "$RES/bottom_strip.bmp" "BMP3 890x42"
check "$RES/Lindrova.ico"     "ICO 32x32"
for i in 1 2 3 4 5; do check "$DATA/pic$i.jpg" "JPEG 800x526"; done
for n in message1 message2; do check "$DATA/$n.jpg" "JPEG 361x93"; done
for n in weiter go check install; do
  check "$DATA/$n.jpg" "JPEG 112x25"; check "$DATA/${n}_hi.jpg" "JPEG 112x25"
done
for n in schliessen EN DE; do
  check "$DATA/$n.jpg" "JPEG 77x25"; check "$DATA/${n}_hi.jpg" "JPEG 77x25"
done
for n in 2002 Extras Traffic; do
  check "$DATA/$n.jpg" "JPEG 200x25"; check "$DATA/${n}_hi.jpg" "JPEG 200x25"
done
check "$DATA/preview.jpg"      "JPEG 129x129"
check "$DATA/Bild_extras.jpg"  "JPEG 113x113"
check "$DATA/Bild_Traffic.jpg" "JPEG 97x97"
echo "pictures written to $RES and $DATA"
