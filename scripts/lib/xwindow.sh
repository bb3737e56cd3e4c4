# shellcheck shell=bash
# Running a program in a real X window for a test: an Xvfb server of the test's own, input through xdotool,
# screenshots as PNG and coarse checks of what they show. Source this file from bash; every function returns
# non-zero (with a message on stderr) when it fails, and none waits longer than its timeout.
#
#   xvfb_start [WIDTHxHEIGHT]        starts Xvfb and exports DISPLAY; 1 when no X server can start
#   xvfb_stop                        ends it (also done by the EXIT trap that xvfb_start sets)
#   x_window NAME [SECONDS]          prints the id of the visible window titled NAME once it is shown
#   x_keys WINDOW KEY...             focuses the window and presses the keys (xdotool names: Return, alt+Return)
#   x_type WINDOW TEXT               focuses the window and types the text
#   x_click WINDOW X Y [BUTTON]      moves the pointer to (X, Y) in the window and clicks (button 1 by default)
#   x_geometry WINDOW                "X Y WIDTH HEIGHT" of the window's inside on the screen
#   x_size WINDOW                    "WIDTH HEIGHT" of the window
#   x_shot WINDOW FILE.png           a screenshot of the window (or of the screen with WINDOW "root")
#   png_colours FILE.png [N] [X Y W H]  the N (5) most frequent colours as "R G B COUNT" lines, of the whole
#                                    picture or of the given region
#   png_mean FILE.png [X Y W H]      the mean colour "R G B" (rounded) of the whole picture or of the region
#   png_size FILE.png                "WIDTH HEIGHT"
#   png_not_black FILE.png           succeeds when any pixel is not black

XVFB_PID=
XVFB_DIR=

xvfb_start() {
  local size=${1:-1280x1024}
  if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
    echo "xvfb_start: Xvfb or xdotool is not installed" >&2
    return 1
  fi
  XVFB_DIR=$(mktemp -d)
  # The server picks a free display itself and writes its number once it accepts clients.
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset > "$XVFB_DIR/display" 2> "$XVFB_DIR/log" &
  XVFB_PID=$!
  trap xvfb_stop EXIT
  for _ in $(seq 100); do
    if [ -s "$XVFB_DIR/display" ]; then
      DISPLAY=:$(head -n 1 "$XVFB_DIR/display")
      export DISPLAY
      xdpyinfo > /dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2> /dev/null || break
    sleep 0.1
  done
  echo "xvfb_start: no X server could start: $(tail -n 3 "$XVFB_DIR/log" 2> /dev/null)" >&2
  xvfb_stop
  return 1
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2> /dev/null || true
    wait "$XVFB_PID" 2> /dev/null || true
  fi
  XVFB_PID=
  [ -z "$XVFB_DIR" ] || rm -rf "$XVFB_DIR"
  XVFB_DIR=
}

x_window() {
  local name=$1 seconds=${2:-10} ids
  ids=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "^${name}\$" 2> /dev/null) || {
    echo "x_window: no window '$name' within ${seconds}s" >&2
    return 1
  }
  head -n 1 <<< "$ids"
}

# Without a window manager a window is given the keyboard by focusing it directly.
x_focus() {
  xdotool windowfocus --sync "$1" 2> /dev/null || xdotool windowfocus "$1"
}

x_keys() {
  local window=$1
  shift
  x_focus "$window" && xdotool key --clearmodifiers --delay 50 "$@"
}

x_type() {
  x_focus "$1" && xdotool type --delay 50 "$2"
}

# A press held as long as a player's, so that the program sees it apart from its release.
x_click() {
  xdotool mousemove --window "$1" "$2" "$3" && sleep 0.05 && xdotool mousedown "${4:-1}" && sleep 0.1 &&
    xdotool mouseup "${4:-1}"
}

# The absolute corner that xwininfo gives is the border's; the window's inside starts within it.
x_geometry() {
  xwininfo -id "$1" 2> /dev/null | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } /Border width:/ { b = $3 }
    END { if (!h) exit 1; print x + b, y + b, w, h }'
}

x_size() {
  local geometry
  geometry=$(x_geometry "$1") && cut -d ' ' -f 3- <<< "$geometry"
}

# A window is cut out of a shot of the screen: xwd reads a window of its own DirectColor visual (SDL's choice
# with OpenGL) through that window's colour map and gets its colours wrong; the screen's visual reads the
# same pixels right.
x_shot() {
  local window=$1 file=$2 cut=(cat) geometry
  if [ "$window" != root ]; then
    geometry=$(x_geometry "$window") || {
      echo "x_shot: no window $window" >&2
      return 1
    }
    read -r -a geometry <<< "$geometry"
    cut=(pamcut -left "${geometry[0]}" -top "${geometry[1]}" -width "${geometry[2]}" -height "${geometry[3]}")
  fi
  if ! xwd -silent -root | xwdtopnm 2> /dev/null | "${cut[@]}" 2> /dev/null | pnmtopng > "$file" 2> /dev/null ||
    [ ! -s "$file" ]; then
    echo "x_shot: no screenshot of $window" >&2
    return 1
  fi
}

png_colours() {
  local file=$1 count=${2:-5}
  shift 2 2> /dev/null || shift $#
  if [ $# -eq 4 ]; then
    pngtopnm "$file" | pamcut -left "$1" -top "$2" -width "$3" -height "$4" | ppmhist -noheader -sort=frequency
  else
    pngtopnm "$file" | ppmhist -noheader -sort=frequency
  fi | awk -v n="$count" 'NR <= n { print $1, $2, $3, $5 }'
}

png_mean() {
  local file=$1
  shift
  if [ $# -eq 4 ]; then
    pngtopnm "$file" | pamcut -left "$1" -top "$2" -width "$3" -height "$4"
  else
    pngtopnm "$file"
  fi | ppmhist -noheader | awk '{ r += $1 * $5; g += $2 * $5; b += $3 * $5; n += $5 }
    END { if (!n) exit 1; printf "%d %d %d\n", r / n + 0.5, g / n + 0.5, b / n + 0.5 }'
}

png_size() {
  pngtopnm "$1" | pnmfile | sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/'
}

png_not_black() {
  pngtopnm "$1" | ppmhist -noheader | awk '$1 + $2 + $3 > 0 { found = 1 } END { exit !found }'
}
