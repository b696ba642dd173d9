#!/usr/bin/env python3
"""The in-game mix of replays, measured as a player hears it.

usage: mix_figures.py GAME_DIR SOURCE_DIR REPLAY... [--keep DIR]

For each replay (a file of tests/replays, named as its stage: stage-1-1, boss-2-4)
the sim writes the mix, the music alone, the effects alone and the landing
sound alone; ffmpeg's EBU R128 meter gives their loudness. Prints one line
a replay:
  music and effects loudness (LUFS) and their difference (LU),
  the music's loudness range (LU),
  the landing sound's share of the effects' energy,
  how much of the time the limiter pulls the mix down by more than 1 dB,
  and the mix's true peak (dBTP, from the meter's oversampled peak).
"""
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

LANDING = "quake.wav"


def music_files(source_dir):
    text = open(os.path.join(source_dir, "assets/sound/music_list.h")).read()
    return re.findall(r'"([^"]+\.wav)"', text)


def samples(path):
    data = open(path, "rb").read()[44:]
    return struct.unpack("<%dh" % (len(data) // 2), data)


def energy(path):
    return sum(v * v for v in samples(path))


def loudness(path):
    """Integrated loudness (LUFS), loudness range (LU) and true peak (dBTP); -70 for silence."""
    out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-filter_complex", "ebur128=peak=true",
                          "-f", "null", "-"], capture_output=True, text=True).stderr
    summary = out[out.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1).replace("-inf", "-70"))
    lra = float(re.search(r"LRA:\s+(-?[\d.]+) LU", summary).group(1))
    peak = float(re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf)", summary).group(1).replace("-inf", "-70"))
    return lufs, lra, peak


def run_mix(sim, replay, out, only=None):
    args = [sim, "--input", replay, "--mix", out, "--mix-figures"]
    if only is not None:
        args += ["--mix-only", ",".join(only)]
    result = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return json.loads(result.strip().splitlines()[-1])["mix"]


def measure(sim, source_dir, replay, folder):
    music = music_files(source_dir)
    sound_dir = os.path.join(os.path.dirname(sim), "sound")
    effects = [f for f in sorted(os.listdir(sound_dir)) if f.endswith(".wav") and f not in music]
    name = os.path.splitext(os.path.basename(replay))[0]
    path = lambda part: os.path.join(folder, "%s-%s.wav" % (name, part))
    whole = run_mix(sim, replay, path("mix"))
    run_mix(sim, replay, path("music"), music)
    run_mix(sim, replay, path("effects"), effects)
    run_mix(sim, replay, path("landing"), [LANDING])
    music_lufs, music_lra, _ = loudness(path("music"))
    effects_lufs, _, _ = loudness(path("effects"))
    mix_lufs, _, mix_peak = loudness(path("mix"))
    effect_energy = energy(path("effects"))
    return {
        "replay": name,
        "mix_lufs": mix_lufs,
        "music_lufs": music_lufs,
        "effects_lufs": effects_lufs,
        "effects_over_music_lu": round(effects_lufs - music_lufs, 1),
        "music_lra_lu": music_lra,
        "landing_share_of_effects": round(energy(path("landing")) / effect_energy, 3) if effect_energy else 0,
        "limiter_over_1db": round(whole["limiter_pulled_over_1db"] / whole["samples"], 4),
        "true_peak_dbtp": mix_peak,
    }


def main(argv):
    keep = None
    if "--keep" in argv:
        at = argv.index("--keep")
        keep = argv[at + 1]
        del argv[at:at + 2]
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    game_dir, source_dir, replays = argv[0], argv[1], argv[2:]
    sim = os.path.join(os.path.abspath(game_dir), "koble-pipsa-sim")
    with tempfile.TemporaryDirectory() as temp:
        folder = keep or temp
        os.makedirs(folder, exist_ok=True)
        for replay in replays:
            print(json.dumps(measure(sim, source_dir, os.path.abspath(replay), folder)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
