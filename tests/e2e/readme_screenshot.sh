# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshot of a game in progress with the end-to-end
# harness: a person (first side) plays the first legal cell for a few turns
# against the computer at depth 1, then the pointer rests on a legal cell,
# so the picture shows discs, the last-move marker and the highlight.
# Usage (from a configured build): cmake --build build --target screenshot
source "$E2E_DIR/harness.sh"
output="${1:?usage: readme_screenshot.sh OUTPUT.png}"

start_display
start_to_menu
step_kind 1 3
start_playing
for turn in 1 2 3 4 5 6 7; do
    wait_caption '^\[[0-9]{2}\] x  [0-9]{2} $' 20 $((4 + 2 * (turn - 1)))
    point_at 160 350
    screenshot "$E2E_TMP/turn.png"
    read -r x y <<<"$(read_shot legal "$E2E_TMP/turn.png" "$IMAGES" 1 | head -n 1)"
    [ -n "$x" ] || fail "no legal cell found on screen"
    click_at $((40 * x + 20)) $((40 * y + 20))
done
wait_caption '^\[[0-9]{2}\] x  [0-9]{2} $' 20 18
point_at 160 350
screenshot "$E2E_TMP/turn.png"
read -r x y <<<"$(read_shot legal "$E2E_TMP/turn.png" "$IMAGES" 1 | tail -n 1)"
point_at $((40 * x + 20)) $((40 * y + 20))
sleep 0.5
screenshot "$output"
note "wrote $output"
