#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND... inside a desktop session that a blind player would have:
# an X server (Xvfb), a D-Bus session bus with the accessibility bus
# (at-spi2-core), speech-dispatcher and the Orca screen reader logging every
# utterance it hands to speech. Everything lives in a scratch folder of its
# own (preferences, the speech configuration, HOME), removed at the end.
# The speech "synthesizer" says nothing but takes as long as a voice
# would, about 15 characters a second, so that Orca waits for speech to
# end as with a real voice. COMMAND finds Orca's log in ORCA_LOG and the
# display in DISPLAY. Only one Orca can run per user at a time.
set -euo pipefail

if [ -z "${FLIPORA_IN_SESSION:-}" ]; then
    export FLIPORA_IN_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d /tmp/flipora-orca.XXXXXX)
pids=()
# Stops the session's programs, the last started first; speech-dispatcher
# may not end on SIGTERM while its module speaks, and gets SIGKILL after
# five seconds.
stop() {
    local pid i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    # FLIPORA_ORCA_LOG names a file to keep Orca's log in.
    if [ -n "${FLIPORA_ORCA_LOG:-}" ]; then cp "$ORCA_LOG" "$FLIPORA_ORCA_LOG" || true; fi
    rm -rf "$work"
}
trap stop EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"
# libao plays into nothing.
echo "default_driver=null" > "$HOME/.libao"

# The silent voice: reads the text, then sleeps as long as speaking it takes.
cat > "$work/voice.sh" <<'VOICE'
#!/bin/sh
length=$(wc -m)
sleep "$(awk "BEGIN { print $length / 15 }")"
VOICE
chmod +x "$work/voice.sh"
speechd="$XDG_CONFIG_HOME/speech-dispatcher"
cat > "$speechd/modules/silent.conf" <<MODULE
GenericExecuteSynth "printf %s \'\$DATA\' | $work/voice.sh"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
MODULE
cat > "$speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work"
AudioOutputMethod "libao"
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
DefaultLanguage "en"
CONF

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
until xdpyinfo >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; do
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done

export GNOME_ACCESSIBILITY=1 NO_AT_BRIDGE=0
speech-dispatcher -s -t 0 -C "$speechd" >"$work/speechd.out" 2>&1 &
pids+=($!)

# Orca reads a page through once it has loaded (say all): keys pressed
# meanwhile race its caret, which takes the focus back to where it reads.
# The test presses its keys once the page has loaded, so it does without.
# Its debug log is written line by line, so that the test reads each
# utterance as it is spoken rather than when a buffer fills.
cat > "$work/orca/orca-customizations.py" <<'PREFS'
import orca.debug
import orca.settings
orca.settings.sayAllOnLoad = False
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PREFS
export ORCA_LOG="$work/orca.log"
orca --replace -u "$work/orca" --debug-file "$ORCA_LOG" >"$work/orca.out" 2>&1 &
pids+=($!)
# Orca is ready once it has spoken its welcome.
until grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null; do
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$work/orca.out" >&2; exit 1; }
    sleep 0.2
done

"$@"
