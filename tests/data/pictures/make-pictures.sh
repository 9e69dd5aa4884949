#!/usr/bin/env bash
# Draws the test pictures of the picture decoders into the folder $1 (made by
# the build; nothing here is committed but this script). Needs ImageMagick's
# convert and exiftool (scripts/install-deps.sh installs both).
#
# The quadrant picture, 80 x 48 as it is to be shown: red top left, green top
# right, blue bottom left, yellow bottom right.
set -euo pipefail
out=${1:?usage: make-pictures.sh OUTDIR}
mkdir -p "$out"
cd "$out"
for tool in convert exiftool; do
  command -v "$tool" >/dev/null || { echo "make-pictures.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

convert -size 40x24 xc:red xc:lime +append \( -size 40x24 xc:blue xc:yellow +append \) -append quad.png

# Colour models and the progressive form, all shown as the quadrant picture.
# ImageMagick writes CMYK as Adobe's inverted YCCK; plain CMYK and RGB files
# are written by the test itself through libjpeg.
convert quad.png -quality 95 -sampling-factor 2x2 ycbcr.jpg
convert quad.png -quality 95 -interlace JPEG progressive.jpg
convert quad.png -quality 95 -colorspace Gray gray.jpg
convert quad.png -quality 95 -colorspace CMYK ycck.jpg
convert quad.png -quality 95 -colorspace CMYK -interlace JPEG ycck-progressive.jpg

# Orientation N: stored turned back, so that applying N shows the quadrant
# picture. Odd N with Intel byte order, even N with Motorola's.
undo=([1]="" [2]="-flop" [3]="-rotate 180" [4]="-flip" [5]="-transpose" [6]="-rotate 270" [7]="-transverse" [8]="-rotate 90")
for n in 1 2 3 4 5 6 7 8; do
  # shellcheck disable=SC2086 # the undo step is several words on purpose
  convert quad.png ${undo[$n]} -quality 95 "orientation-$n.jpg"
  order=MM
  if [ $((n % 2)) = 1 ]; then order=II; fi
  exiftool -q -overwrite_original -n -ExifByteOrder=$order -Orientation="$n" "orientation-$n.jpg"
done
# A YCCK file that is turned too.
convert quad.png -rotate 270 -quality 95 -colorspace CMYK ycck-orientation-6.jpg
exiftool -q -overwrite_original -n -Orientation=6 ycck-orientation-6.jpg

# The other formats. In alpha.png the top right quadrant is half transparent
# red and the bottom right one fully transparent.
convert quad.png -define webp:lossless=true quad.webp
convert quad.png BMP3:quad.bmp
convert quad.png \( -size 80x48 xc:white \) -set delay 10 -loop 0 quad.gif
convert -size 40x24 xc:red xc:'rgba(255,0,0,0.5)' +append \
  \( -size 40x24 xc:blue xc:none +append \) -append alpha.png

# A photo-like picture of 4000 x 3000 (soft colour areas), progressive, and the same turned.
convert -size 400x300 plasma:fractal -seed 7 -blur 0x2 -resize 4000x3000\! -quality 90 -interlace JPEG big-progressive.jpg
cp big-progressive.jpg big-progressive-orientation-6.jpg
exiftool -q -overwrite_original -n -Orientation=6 big-progressive-orientation-6.jpg
