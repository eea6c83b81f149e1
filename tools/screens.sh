#!/usr/bin/env bash
# Draws the pictures of docs/img/ offscreen, at half the phone size (270x480), each on a
# fresh progress folder: the level list and the settings page in both languages, the
# in-game bar of each goal, the goal shown at a level's start, the booster bar on a
# 12x12 board and a booster's page, and the debug overlay.
#   tools/screens.sh [BUILD_DIR]   (default build/rel)
set -euo pipefail
cd "$(dirname "$0")/.."
chipfall=${1:-build/rel}/chipfall
out=docs/img
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
shot() { # $1: picture name, then the play's words
  local name=$1
  shift
  CHIPFALL_DATA_DIR=$(mktemp -d) "$chipfall" play "$@" --size 270x480 --screenshot "$out/$name.png" >/dev/null
}
# The settings button of the level list, in screen pixels from the bottom left.
settings=139,29,139,29@60+1
shot list-zh --lang zh --frames 90
shot list-en --lang en --frames 90
shot settings-zh --lang zh --frames 140 --drag "$settings"
shot settings-en --lang en --frames 140 --drag "$settings"
shot hud-score content/levels/05-stone-wall.json --lang en --frames 200
shot hud-timer content/levels/04-against-the-clock.json --lang en --frames 200
shot hud-jelly content/levels/03-jelly-garden.json --lang en --frames 200
shot goal-popup content/levels/03-jelly-garden.json --lang en --frames 40
shot boosters-12x12 content/levels/10-grand-board.json --lang en --frames 200
shot booster-finger-page content/levels/10-grand-board.json --lang en --frames 260 --booster Finger@200
shot debug-overlay content/levels/03-jelly-garden.json --lang en --frames 240 --debug
ls "$out"

# The layout on the screens it is checked on (tests/ui/screen_layout_test.cpp), at their
# full size: phones (a simulated notch and gesture bar on the 412 x 915 at scale 2), a
# tablet, a landscape window and the desktop window with a 12 x 12 board.
sized() { # $1: picture name, $2: WxH, then the play's words
  local name=$1 size=$2
  shift 2
  CHIPFALL_DATA_DIR=$(mktemp -d) "$chipfall" play "$@" --size "$size" --screenshot "$out/$name.png" >/dev/null
}
sized layout-360x800 360x800 content/levels/22-twelve-by-twelve.json --lang en --frames 200
sized layout-412x915-x2 824x1830 content/levels/22-twelve-by-twelve.json --lang en --frames 200 --dpi 192 \
  --safe-area 96,0,48,0
sized layout-list-412x915-x2 824x1830 --lang en --frames 90 --dpi 192 --safe-area 96,0,48,0
sized layout-768x1024 768x1024 content/levels/05-stone-wall.json --lang en --frames 200
sized layout-1280x720 1280x720 content/levels/22-twelve-by-twelve.json --lang en --frames 200
sized layout-540x960-12x12 540x960 content/levels/10-grand-board.json --lang en --frames 200
