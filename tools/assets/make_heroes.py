"""Composes the portraits, illustrations, cut-ins and soul crystals of the cast.

The cast and its poses are the tables of assets/parts/heroes/; the README there explains the drawings.
"""
import cmath
import configparser
import math
import re
from xml.etree import ElementTree

import hero_brushes as brushes
from hero_brushes import INK
from job import ASSETS, picture_job

FOLDER = ASSETS / "parts" / "heroes"
SHADOW_TINTS = {"skin": "#e4b4ac", "trim": "#c49a80", "hair": "#b8a0b4"}
COOL_TINT = "#a8a2c4"
GRADED = {"$metal", "$trim", "$glow", "$steel", "$cape"}
ARM_BONE, LEG_BONE = 125, 215


def read_table(name):
    table = configparser.ConfigParser(interpolation=None)
    table.read_string((FOLDER / name).read_text())
    return table


def pairs(text):
    return dict(word.split(":") for word in text.split())


class Wardrobe:
    """Every drawing of the folder, found by its id or by the slot of the figure that it fills."""

    def __init__(self):
        self.named, self.slots = {}, {}
        for file in sorted(FOLDER.glob("*.svg")):
            for part in ElementTree.fromstring(file.read_text()):
                if "id" in part.attrib:
                    self.named[part.attrib.pop("id")] = part
                else:
                    self.slots.setdefault(part.attrib["slot"], []).append(part)


def bone(start, end, length, girth):
    """Lays a limb that is drawn downwards from the origin between two joints."""
    turn = math.degrees(cmath.phase(end - start)) - 90
    return f"translate({start.real} {start.imag}) rotate({turn:.1f}) scale({girth} {abs(end - start) / length:.2f})"


def skeleton(pose, build):
    """The transform of each place of the figure. Both sides are posed as if they were on the right."""
    breadth, girth = build.getfloat("breadth"), build.getfloat("girth")
    spread = 80 * (breadth - 1)

    def joints(key, shift):
        return [complex(*map(float, joint.split(","))) + shift for joint in pose[key].split()]

    places = {"head": f"translate(0 174) rotate({pose['tilt']} 0 60) scale(1.06)",
              "chest": f"rotate({pose['lean']} 0 470)",
              "cape": f"rotate({-pose.getfloat('lean')} 0 290) scale({1 + (breadth - 1) / 2:.2f} 1)",
              "trunk": f"scale({breadth} 1)",
              "hips": f"rotate({-pose.getfloat('lean') * .8:.1f} 0 470) scale({1 + (breadth - 1) * .7:.2f} 1)"}
    for side in ("main", "off"):
        shoulder = complex(80 + spread, 308)
        elbow, hand = joints(side + "-arm", spread)
        wrist = hand - 17 * (hand - elbow) / abs(hand - elbow)
        hip = complex(38 + spread / 3, 515)
        knee, ankle = joints(side + "-leg", spread / 2)
        grip = f"translate({hand.real} {hand.imag}) rotate({pose[side + '-grip']})"
        places |= {side + "-shoulder": f"translate({shoulder.real} {shoulder.imag}) scale({girth})",
                   side + "-arm": bone(shoulder, elbow, ARM_BONE, girth),
                   side + "-forearm": bone(elbow, wrist, ARM_BONE, girth),
                   side + "-held": grip,
                   side + "-hand": f"{grip} scale({girth})",
                   side + "-thigh": bone(hip, knee, LEG_BONE, girth),
                   side + "-shin": bone(knee, ankle, LEG_BONE, girth)}
    return places


class Painter:
    """Turns the wardrobe's drawings into plain SVG for one character, whose tags choose among them."""

    def __init__(self, wardrobe, tags, places):
        self.wardrobe, self.tags, self.places = wardrobe, tags, places
        self.facing = 1
        self.shadow_only = False
        self.clips = 0

    def draw(self, node):
        wanted, barred = node.get("class"), node.get("unless", "")
        if wanted and self.tags.isdisjoint(wanted.split()) or not self.tags.isdisjoint(barred.split()):
            return ""
        brush = getattr(self, "draw_" + node.tag, None)
        if not brush:
            return self.plain(node)
        transform = self.places[node.get("at")] if "at" in node.attrib else node.get("transform")
        extras = f' transform="{transform}"' if transform else ""
        extras += "".join(f' {key}="{value}"' for key, value in node.items() if key in ("opacity", "mask"))
        return f"<g{extras}>{brush(node)}</g>" if extras else brush(node)

    def plain(self, node):
        if self.shadow_only:
            return ""
        attributes = "".join(f' {key}="{value}"' for key, value in node.items() if key not in ("class", "unless"))
        return f"<{node.tag}{attributes}>{self.draw_g(node)}</{node.tag}>"

    def draw_g(self, node):
        return "".join(map(self.draw, node))

    def draw_slot(self, node):
        return "".join(map(self.draw, self.wardrobe.slots[node.get("name")]))

    def draw_part(self, node):
        return self.draw(self.wardrobe.named[node.get("name")])

    def draw_flip(self, node):
        self.facing *= -1
        drawing = self.draw_g(node)
        self.facing *= -1
        return f'<g transform="scale(-1 1)">{drawing}</g>'

    def draw_both(self, node):
        return self.draw_flip(node) + self.draw_g(node)

    def draw_unflipped(self, node):
        return self.draw_flip(node) if self.facing < 0 else self.draw_g(node)

    def draw_shadow(self, node):
        self.shadow_only = True
        drawing = self.draw_g(node)
        self.shadow_only = False
        return f'<g fill="{node.get("fill")}">{drawing}</g>'

    def draw_along(self, node):
        count, last_size = int(node.get("count")), float(node.get("end", 1))
        copies = []
        for curve in brushes.curves(node.get("d")):
            for index in reversed(range(count)):
                share = index / (count - 1)
                point, heading = brushes.point_on(curve, share)
                copies.append(f'<g transform="translate({brushes.written([point])}) '
                              f'rotate({math.degrees(cmath.phase(heading)):.0f}) '
                              f'scale({1 + (last_size - 1) * share:.2f})">{self.draw_g(node)}</g>')
        return "".join(copies)

    def draw_ink(self, node):
        outline = brushes.tapered(node.get("d"), float(node.get("width", 2.4)))
        return "" if self.shadow_only else f'<path d="{outline}" fill="{node.get("fill", INK)}"/>'

    def draw_trim(self, node):
        path = f'<path d="{node.get("d")}" fill="none"'
        width, colour = float(node.get("width", 5)), node.get("fill", "$trim")
        return "" if self.shadow_only else (
            f'{path} stroke="{INK}" stroke-width="{width + 3}"/>{path} stroke="{colour}" stroke-width="{width}"/>'
            f'{path} stroke="{colour}+" stroke-width="{width / 4}" transform="translate({-width / 5} {-width / 5})"/>')

    def draw_locks(self, node):
        locks = brushes.locks(node.get("d"), float(node.get("width")))
        colour = node.get("fill", "$hair")
        if self.shadow_only:
            return "".join(f'<path d="{lock[0]}"/>' for lock in locks)
        tones = ("", "-", "+", "--") if not colour.endswith("-") else ("", "-", None, "-")
        bodies = "".join(lock[0] for lock in locks)
        # One outline round the whole mass, then the root shape over it, so that the locks grow out of it.
        roots = "".join(f'<path d="{root.get("d")}" fill="{colour}"/>' for root in node)
        rim = bodies + "".join(root.get("d") for root in node)
        return f'<path d="{rim}" fill="none" stroke="{INK}" stroke-width="3.6"/>{roots}' + "".join(
            f'<path d="{outline}" fill="{colour}{tone}"/>'
            for lock in locks for outline, tone in zip(lock, tones) if tone is not None)

    def draw_cel(self, node):
        path = f'<path d="{node.get("d") or brushes.symmetric(node.get("half"))}"'
        if self.shadow_only:
            return path + "/>"
        colour, depth, line = node.get("fill"), float(node.get("shade", 8)), float(node.get("line", 2.4))
        drawing = ""
        if "cast" in node.attrib:
            drawing += f'{path} fill="{INK}" fill-opacity=".28" transform="translate(0 {node.get("cast")})"/>'
        if line:
            drawing += (f'{path} fill="{colour}" stroke="{INK}" stroke-width="{line * 1.5:.1f}" '
                        f'transform="translate({self.facing * line * .3:.1f} {line * .3:.1f})"/>')
        inside = f'{path} fill="{colour}{"-" if depth else ""}"/>'
        if depth:
            lit = f"url(#{colour[1:]})" if colour in GRADED else colour
            inside += f'{path} fill="{lit}" transform="translate({-depth * self.facing} {-depth * .45:.1f})"/>'
        if depth > 3 and colour != "$skin" and not colour.endswith("-"):
            inside += (f'{path} fill="none" stroke="{colour}+" stroke-opacity=".7" stroke-width="2.4" '
                       f'transform="translate({3 * self.facing} 3)"/>')
        if depth or len(node):
            inside += self.draw_g(node)
            self.clips += 1
            inside = f'<clipPath id="c{self.clips}">{path}/></clipPath><g clip-path="url(#c{self.clips})">{inside}</g>'
        return drawing + inside + (f'{path} fill="none" stroke="{INK}" stroke-width="{line * .7:.1f}"/>' if line else "")


def coloured(svg, colours):
    """Replaces $name by that colour, $name- and $name-- by its shadows, $name+ and $name++ by its lights."""
    palette = {f"${name}{suffix}": shade for name, colour in colours.items()
               for suffix, shade in brushes.shades("#" + colour, SHADOW_TINTS.get(name, COOL_TINT)).items()}
    return re.sub(r"\$[a-z]+[-+]*", lambda token: palette[token[0]], svg)


def entry_of(cast, name):
    """A row of the cast, laid over the row that it is `like`; colours are inherited one by one."""
    row = dict(cast[name])
    base = entry_of(cast, row["like"]) if "like" in row else {"colours": {}}
    base.pop("soul", None)
    return base | row | {"colours": base["colours"] | pairs(row.get("colours", ""))}


def pictures(wardrobe, poses, hero, number, worn):
    pose, build = poses[hero["pose"]], poses["build " + hero["build"]]
    tags = set(" ".join([hero["face"], hero["wears"], hero["build"], pose["tags"], build["tags"]]).split())
    tags |= {f"grade{grade}" for grade in range(1, int(hero["grade"]) + 1)} | ({"worn"} if worn else set())
    painter = Painter(wardrobe, tags, skeleton(pose, build))
    figure = painter.draw(wardrobe.named["figure"])
    frames = {f"010_hero_pot/{number}": "portrait", f"011_hero_1/{number}": "illustration",
              f"012_hero_2/{number}": "bust"}
    if "soul" in hero and not worn:
        frames[f"021_item/{hero['soul']}"] = "soul"
    figure = coloured(painter.draw(wardrobe.named["gradients"]) + figure, hero["colours"])
    for resource, frame in frames.items():
        svg = coloured(painter.draw(wardrobe.named[frame]), hero["colours"]).replace("<figure></figure>", figure)
        root = '<svg xmlns="http://www.w3.org/2000/svg" stroke-linejoin="round" stroke-linecap="round"'
        yield picture_job("02_image/" + resource, svg.replace("<svg", root, 1))


def jobs():
    wardrobe, cast, poses = Wardrobe(), read_table("cast.ini"), read_table("poses.ini")
    for name in filter(str.isdigit, cast.sections()):
        hero = entry_of(cast, name)
        yield from pictures(wardrobe, poses, hero, int(name), worn=False)
        if hero["worn"] == "yes":
            yield from pictures(wardrobe, poses, hero, int(name) + 1, worn=True)
