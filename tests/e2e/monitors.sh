# Monitors side by side on one X screen, as on a desk: the first one
# primary at 0,0, each next one to the right of the one before, tops in
# line. Sourced by the end-to-end tests' helpers and by
# scripts/measure-show.sh; it defines functions only.

# The rectangles ("WxH+X+Y", one a line) of monitors of the given sizes
# ("WxH"...).
monitors_side_by_side() {
  local x=0 size
  for size in "$@"; do
    echo "$size+$x+0"
    x=$((x + ${size%x*}))
  done
}

# The size ("WxH") of the screen that holds monitors of the given sizes.
screen_for_monitors() {
  local width=0 height=0 size
  for size in "$@"; do
    width=$((width + ${size%x*}))
    [ "${size#*x}" -le "$height" ] || height="${size#*x}"
  done
  echo "${width}x$height"
}

# Splits the screen of $DISPLAY into monitors MON1, MON2... of the given
# sizes, at 96 dots per inch, with MON1 on the screen's output; call it on a
# screen of screen_for_monitors' size, before the programs start. Fails
# when the server refuses.
split_into_monitors() {
  local number=1 rect size width height output=screen
  for rect in $(monitors_side_by_side "$@"); do
    size="${rect%%+*}"
    width="${size%x*}"
    height="${size#*x}"
    xrandr --setmonitor "MON$number" \
      "$width/$(((width * 254 + 480) / 960))x$height/$(((height * 254 + 480) / 960))+${rect#*+}" \
      "$output" >/dev/null || return 1
    output=none
    number=$((number + 1))
  done
  xrandr --output screen --primary >/dev/null
}
