#!/usr/bin/env python3
"""The balance of the stage pieces: each voice's loudness against the lead's.

usage: voice_figures.py ASSETS_PROGRAM SCORE.txt...

koble-pipsa-assets --voices renders each voice of a score alone; ffmpeg's EBU
R128 meter gives their loudness. Prints one line a piece: the whole band's
loudness range (LU) and every other voice's loudness against the lead (LU).
"""
import os
import re
import subprocess
import sys
import tempfile


def loudness(path):
    """Integrated loudness (LUFS) and loudness range (LU)."""
    out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-filter_complex", "ebur128",
                          "-f", "null", "-"], capture_output=True, text=True).stderr
    summary = out[out.rfind("Summary:"):]
    return (float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1)),
            float(re.search(r"LRA:\s+(-?[\d.]+) LU", summary).group(1)))


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program, scores = argv[0], argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        for score in scores:
            name = os.path.splitext(os.path.basename(score))[0]
            prefix = os.path.join(folder, name)
            voices = subprocess.run([program, "--voices", score, prefix], capture_output=True, text=True,
                                    check=True).stdout.split()
            figures = {v: loudness("%s-%s.wav" % (prefix, v)) for v in voices}
            lead = figures["lead"][0]
            others = " ".join("%s %+.1f" % (v, f[0] - lead) for v, f in figures.items() if v not in ("lead", "all"))
            print("%-15s LRA %4.1f  %s" % (name, figures["all"][1], others))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
