"""Reads the rigs of assets/battle/rigs (foot.xml describes them) and writes their animations for the engine."""
from dataclasses import dataclass, field
from functools import cache
from xml.etree import ElementTree

from battle_drawings import BATTLE


@dataclass
class Rig:
    """Everything is held as XML attributes: the rig's own, its bones' by name, and by animation its timing and curves."""

    settings: dict = field(default_factory=dict)
    bones: dict = field(default_factory=dict)
    timings: dict = field(default_factory=dict)
    curves: dict = field(default_factory=dict)


@cache
def sources():
    return {rig.get("name"): rig for file in BATTLE.glob("rigs/*.xml") for rig in ElementTree.parse(file).getroot()}


def channels(element):
    """The element's attributes, with `scale` spelled out for both axes."""
    values = dict(element.attrib)
    if scale := values.pop("scale", None):
        values |= {"scale-x": scale, "scale-y": scale}
    return values


def read_rig(name):
    source = sources()[name]
    rig = read_rig(source.get("extends")) if source.get("extends") else Rig()
    rig.settings |= source.attrib
    rig.bones |= {bone.get("name"): channels(bone) for bone in source.iter("bone")}
    for animation in source.iter("animation"):
        rig.timings.setdefault(animation.get("name"), {}).update(animation.attrib)
        rig.curves.setdefault(animation.get("name"), {}).update({row.get("bone"): channels(row) for row in animation})
    return rig


def keys(curves, hold, delay):
    for channel in sorted(curves.keys() - {"bone"}):
        for key in curves[channel].split():
            time, value, *ease = key.split(":")
            time = float(time) + (delay if float(time) > hold else 0)
            eased = f' ease="{ease[0]}"' if ease else ""
            yield f'<key bone="{curves["bone"]}" time="{time:g}" {channel}="{value}"{eased}/>'


def animation_lines(rig, strike=None):
    for name, timing in rig.timings.items():
        delay = strike - float(timing["strike"]) if strike and "strike" in timing else 0
        yield f'<animation name="{name}" length="{float(timing["length"]) + delay:g}">'
        for bone, curves in rig.curves[name].items():
            if bone in rig.bones:
                yield from keys(curves, float(timing.get("hold", 0)), delay)
        yield "</animation>"
