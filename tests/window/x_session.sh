# Shared by the window tests: a private X server and window manager, started into the caller's
# $work folder with their process ids appended to its `pids` array (the caller ends them).

# Starts Xvfb on a display number nobody uses (the server picks it) and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 \
    3>"$work/display" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts the window manager $1 ("none" for none). JWM gets a bare configuration: one desktop,
# no panel, nothing started with it.
start_wm() {
  case "$1" in
    none) return 0 ;;
    *jwm)
      cat >"$work/jwmrc" <<'XML'
<?xml version="1.0"?>
<JWM>
  <Desktops width="1" height="1"/>
  <FocusModel>sloppy</FocusModel>
</JWM>
XML
      "$1" -f "$work/jwmrc" >"$work/wm.log" 2>&1 &
      ;;
    *) "$1" >"$work/wm.log" 2>&1 & ;;
  esac
  pids+=($!)
  # Up once it has announced itself on the root window, as managers following EWMH do.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  kill -0 "${pids[-1]}" 2>/dev/null
}
