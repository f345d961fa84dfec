"""Music and sounds: ABC tunes played on a General MIDI soundfont, and battle noises synthesised by sox.

assets/audio/README.md describes the sources.
"""
import json
import re
from fractions import Fraction
from pathlib import Path
from tempfile import TemporaryDirectory

from job import ASSETS, Job, run

SOURCES = ASSETS / "audio"
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
RATE = 32000
# sox plucks strings only at 44.1 to 48 kHz.
SYNTH_RATE = 48000
FLOAT_SAMPLES = ("-e", "floating-point", "-b", 32)

AVERAGE, LOUDEST_MOMENT, PEAK = "RMS lev dB", "RMS Pk dB", "Pk lev dB"
MUSIC_LOUDNESS = (AVERAGE, -20)
SOUND_LOUDNESS = (LOUDEST_MOMENT, -16)
# Leaves room for the overshoot of Vorbis coding.
PEAK_CEILING = -2

# Working on the reversed clip lets sox cut and fade an end whose position it does not know.
TRIM_SILENCE = "gain -n -6 silence 1 1 0.1% reverse silence 1 0.005 0.15% fade t 0.02 reverse".split()


def sox(*arguments):
    # -R seeds the noise, so that every build gives the same sound.
    return run("sox", "-R", *arguments)


def level(wave, statistic):
    """One figure of sox's stats, in decibels, over both channels."""
    # sox ignores a clip's first quarter second when it looks for the loudest moment.
    padding = ("pad", 0.3) if statistic == LOUDEST_MOMENT else ()
    report = run("sox", wave, "-n", *padding, "stats", messages=True).decode()
    return float(re.search(rf"^{statistic}\s+(\S+)", report, re.M)[1])


def encode(wave, loudness, path):
    statistic, target = loudness
    gain = min(target - level(wave, statistic), PEAK_CEILING - level(wave, PEAK))
    sox(wave, "-C", 4, path, "gain", gain)


def perform(tune, folder):
    """Plays a tune into a wave file, with the ring of its last notes."""
    score, midi, wave = folder / "tune.abc", folder / "tune.mid", folder / "tune.wav"
    score.write_text(tune)
    # abc2midi reports a bar of the wrong length and carries on, which would put the voices out of step.
    complaints = re.findall(r"^(?:Error|Warning).*", run("abc2midi", score, "-o", midi).decode(), re.M)
    if complaints:
        raise RuntimeError("\n".join(complaints))
    run("fluidsynth", "-ni", "-r", RATE, "-O", "float", "-o", "synth.chorus.active=0",
        "-o", "synth.reverb.room-size=0.6", "-o", "synth.reverb.level=0.7", "-F", wave, SOUNDFONT, midi)
    return wave


def loop_samples(tune):
    """The written length of a tune, from its metre, its tempo and its bar lines."""
    bars = {voice.count("|") for voice in re.split(r"^V:", tune, flags=re.M)[1:]}
    if len(bars) != 1:
        raise RuntimeError(f"the voices differ in their number of bars: {sorted(bars)}")
    metre = Fraction(re.search(r"^M:(\S+)", tune, re.M)[1])
    beat, per_minute = re.search(r"^Q:(\S+)=(\d+)", tune, re.M).groups()
    return round(bars.pop() * metre / Fraction(beat) * 60 / int(per_minute) * RATE)


def looped(tune, folder):
    """Cuts at the last bar line and lays what still rings over the start, so that the loop has no gap."""
    wave, tail, loop = perform(tune, folder), folder / "tail.wav", folder / "loop.wav"
    end = f"{loop_samples(tune)}s"
    sox(wave, tail, "trim", end)
    sox("-m", wave, tail, loop, "trim", 0, end)
    return loop


def trimmed(wave):
    short = wave.with_name("trimmed.wav")
    sox(wave, short, *TRIM_SILENCE)
    return short


def played_once(tune, folder):
    return trimmed(perform(tune, folder))


def synthesised(layers, folder):
    waves = [folder / f"layer{number}.wav" for number in range(len(layers))]
    for wave, effects in zip(waves, layers):
        sox("-r", SYNTH_RATE, "-n", *FLOAT_SAMPLES, wave, *effects.split(), "rate", RATE)
    sox("-m", *waves, folder / "mix.wav")
    return trimmed(folder / "mix.wav")


def audio_job(resource, source, render, loudness):
    def make(path):
        with TemporaryDirectory() as folder:
            encode(render(source, Path(folder)), loudness, path)

    return Job(f"audio/{resource}.ogg", Path(__file__).read_bytes() + json.dumps(source).encode(), make)


def jobs():
    for score in SOURCES.glob("music/*.abc"):
        tune = score.read_text()
        render = played_once if "\nN:plays once\n" in tune else looped
        yield audio_job(f"music/{score.stem}", tune, render, MUSIC_LOUDNESS)
    for phrase in re.findall(r"^X:.*\n(?:.+\n)+", (SOURCES / "interface.abc").read_text(), re.M):
        name = re.search(r"^T:(\S+)", phrase, re.M)[1]
        yield audio_job(f"ui/{name}", phrase, played_once, SOUND_LOUDNESS)
    for resource, layers in json.loads((SOURCES / "noises.json").read_text()).items():
        yield audio_job(resource, layers, synthesised, SOUND_LOUDNESS)
