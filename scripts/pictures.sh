#!/usr/bin/env bash
# Makes every picture of docs/images/ (and so of the README) again, from the
# code as it is: the art from the asset generator, the rest from the tests
# that draw them (headless, and under Xvfb where the real display matters),
# and the animated flash cycle from the headless backend's frames.
#   scripts/pictures.sh
#
# To add a picture: have a test save it as <build>/pictures/<name>.png, add
# the test's name to `tests` and the picture's name to `pictures` below.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/default"
"$root/scripts/setup.sh" default all
# The task bar of the window manager's picture (the suite itself needs none).
if ! command -v tint2 >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends tint2 >&2
fi

# The tests that save pictures under $build/pictures.
tests=(
  DialogPictures            # configure mode, the password dialogs, their boxes
  FlashCyclePicture         # the frames of the animated flash cycle
  SamplePicture             # text in the sans and system fonts
  FontComparison            # the candidates for the dialog font
  Gallery.EveryLookInOnePicture
  MenuTaskTest.PictureOfTheSystemMenuOpenOnADialog
  HelpTaskTest.PictureOfTheHelpWindowOnThePasswordTopic
  HelpTaskTest.PictureOfTheSearchDialogOverTheHelpWindow
  SpinTest.PicturesOfTheControlAtTwoSizes
  SpinDemoOnTheDesktop      # the spin demo on Xvfb, the real display
  SaverDaemon.PictureOfTheSettingsPreview   # the saver in the saver daemon's settings (as root)
  UnderOpenbox.PictureOfTheDialogsInTheTaskBar   # openbox and tint2 on Xvfb
)

# The pictures copied into docs/images, by name without ".png".
pictures=(
  configure configure_help configure_not_saved
  change_password change_password_mismatch change_password_bad_old
  change_password_no_help change_password_not_saved
  password_prompt password_prompt_unreadable invalid_password
  text_sample font_comparison controls system_menu help_window help_search
  spinarrow_sizes spinarrow_pressed spin_demo
  dialog-test message-box
  flash_cycle
  hack_settings_preview
  dialogs_in_the_taskbar
)

rm -rf "$build/pictures"
mkdir -p "$build/pictures"

# The art and its previews (frames, icon, stock icons) go straight into the
# source tree.
cmake --build "$build" --target regenerate_assets >&2

pattern=$(IFS='|'; echo "${tests[*]}" | sed 's/ //g')
ctest --test-dir "$build" -j8 -R "$pattern" --output-on-failure >&2

"$build/tests/dialog_test_program" --pictures "$build/pictures"

# The flash cycle, a tick (55 ms) a frame, looping.
convert -delay 11x200 -loop 0 "$build"/pictures/flash_cycle/*.png -layers Optimize "$build/pictures/flash_cycle.gif"

# Pictures of text are shown at three times their size, pixels repeated
# (and no time stamps, so that a run on the same code writes the same bytes).
for name in text_sample font_comparison; do
  convert "$build/pictures/$name.png" -filter point -resize 300% -strip -define png:exclude-chunks=date,time "$build/pictures/$name.png"
done

missing=0
for name in "${pictures[@]}"; do
  made=$(ls "$build/pictures/$name".png "$build/pictures/$name".gif 2>/dev/null | head -1 || true)
  if [ -z "$made" ]; then
    echo "pictures: nothing made $name" >&2
    missing=1
    continue
  fi
  cp "$made" "$root/docs/images/"
done
[ "$missing" -eq 0 ] || exit 1
echo "pictures: ${#pictures[@]} pictures and the art written to docs/images/" >&2
