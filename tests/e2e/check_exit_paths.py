#!/usr/bin/env python3
"""Ends the game with a terminate signal while a large character list is being saved, and checks that it
ends cleanly: the save finishes, the process ends with status 143 after writing its preferences, and the
list on disk is whole.

  check_exit_paths.py DRESSUP DRESSUP_SAVES WORK_DIR
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import time

def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def big_list(path, characters, layers):
    parts = ['\ufeff<?xml version="1.0" encoding="utf-8"?>\n<CharacterCollection '
             'xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
             'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n  <BaseCharacters>']
    layer_lines = "".join('\n        <Layer ID="Layer %d" Index="%d" Color="%d" />' % (j, j % 9, j % 7)
                          for j in range(layers))
    for i in range(characters):
        parts.append('\n    <BaseCharacter Name="Character %d" Level="-1">\n      <Layers>%s\n      </Layers>'
                     '\n    </BaseCharacter>' % (i, layer_lines))
    parts.append('\n  </BaseCharacters>\n  <Characters />\n</CharacterCollection>')
    with open(path, "w", encoding="utf-8") as out:
        out.write("".join(parts))


def check_list(saves_tool, data, expected_base):
    run = subprocess.run([saves_tool, "check", os.path.join(data, "characters.xml")], capture_output=True,
                         text=True)
    if run.returncode != 0:
        fail("the character list does not read after the run: " + run.stderr)
    if "with %d base" % expected_base not in run.stdout:
        fail("expected %d base characters: %s" % (expected_base, run.stdout))
    left = glob.glob(os.path.join(data, "*.tmp-*"))
    if left:
        fail("temporary files left behind: %s" % left)
    if not os.path.exists(os.path.join(data, "preferences.json")):
        fail("the preferences were not written")


def terminate_mid_save(game, saves_tool, work):
    data = os.path.join(work, "term", "data")
    os.makedirs(data)
    characters = 1500
    big_list(os.path.join(data, "characters.xml"), characters, 400)  # about 30 MB: a save takes a while
    script = os.path.join(work, "term", "save.play")
    with open(script, "w") as out:
        out.write("until-object Hair 60\nwait 1\ntap Save\nwait 60\n")
    log = open(os.path.join(work, "term", "run.log"), "w")
    game_run = subprocess.Popen([game, "--headless", "--window", "540x960", "--scene", "Features", "--data-dir",
                                 data, "--script", script], stdout=log, stderr=subprocess.STDOUT)
    # The signal goes in while the new list is being written.
    deadline = time.time() + 120
    caught = False
    while time.time() < deadline and game_run.poll() is None:
        if glob.glob(os.path.join(data, "characters.xml.tmp-*")):
            game_run.send_signal(signal.SIGTERM)
            caught = True
            break
        time.sleep(0.0005)
    if not caught:
        game_run.kill()
        fail("the save was never seen under way")
    try:
        code = game_run.wait(timeout=120)
    except subprocess.TimeoutExpired:
        game_run.kill()
        fail("the game did not end after the signal")
    if code != 128 + signal.SIGTERM:
        fail("ended with status %d, not 143" % code)
    check_list(saves_tool, data, characters + 1)
    print("terminate mid-save: ended cleanly, the list holds %d characters" % (characters + 1))


def main():
    game, saves_tool, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    terminate_mid_save(game, saves_tool, work)


if __name__ == "__main__":
    main()
