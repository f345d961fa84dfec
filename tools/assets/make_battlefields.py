"""Each battlefield's backdrop, ground and standing props, scattered from assets/battle/battlefields.json."""
import math
import random
from base64 import b64encode
from dataclasses import replace
from itertools import product

from battle_drawings import document, palette, table, use
from job import picture_job

WIDTH = 1536
GROUND_HEIGHT = 768
BACKDROP_HEIGHT = 512
BLEED = 16
PROP_SIZE = 256
PROP_FOOT = 236
# The rows of a field's "distance", far to near: the line they stand on, their scale, how many there are, the
# colour of the land beneath them and the haze in front of them.
ROWS = [(150, 1.9, 6, None, 0), (340, 2.7, 9, "hills", 0.42), (385, 0.85, 30, "hills", 0.3),
        (450, 1.4, 18, "hollow", 0.08), (484, 0.9, 15, "ground", 0)]


def wrapped(shape, x, y, reach, height=None):
    """The shape at (x, y), and again beyond each edge that it crosses, so that the picture tiles."""
    xs = [at for at in (x - WIDTH, x, x + WIDTH) if -reach < at < WIDTH + reach]
    ys = [at for at in (y - height, y, y + height) if -reach < at < height + reach] if height else [y]
    return "".join(f'<g transform="translate({at_x:.0f} {at_y:.0f})">{shape}</g>' for at_x in xs for at_y in ys)


def wave(dice, level, swing):
    """Points across the picture on a gentle line whose two ends meet."""
    phases = {turns: dice.uniform(0, math.tau) for turns in (1, 2, 5, 11)}
    return [f"{x} {level + swing * sum(math.sin(x / WIDTH * math.tau * n + p) / n for n, p in phases.items()):.1f}"
            for x in range(-16, WIDTH + 17, 16)]


def patch(dice, radius, colour, opacity):
    corners = [(math.cos(step * math.tau / 12) * radius * dice.uniform(0.6, 1.2),
                math.sin(step * math.tau / 12) * radius * dice.uniform(0.3, 0.65)) for step in range(12)]
    middles = [f"{(ax + bx) / 2:.0f} {(ay + by) / 2:.0f}" for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners)]
    curves = "".join(f"Q{x:.0f} {y:.0f} {middle}" for (x, y), middle in zip(corners, middles))
    return f'<path d="M{middles[-1]}{curves}" fill="{colour}" opacity="{opacity}"/>'


def paving(dice, colours):
    """Square flagstones, some of them split in two or four."""
    side = 96
    for left, top in product(range(0, WIDTH, side), range(0, GROUND_HEIGHT, side)):
        width, height = (dice.choice((side, side, side // 2)) for _ in range(2))
        for x, y in product(range(left, left + side, width), range(top, top + side, height)):
            yield (f'<rect x="{x + 2}" y="{y + 2}" width="{width - 4}" height="{height - 4}" rx="8" stroke-width="3" '
                   f'stroke="{colours["hollow"]}" fill="{colours["light"]}" fill-opacity="{dice.uniform(0, 0.7):.2f}"/>')


def road(dice, colour):
    line = wave(dice, GROUND_HEIGHT / 2, 42)
    for width in (150, 115, 70):
        yield f'<path d="M{"L".join(line)}" fill="none" stroke="{colour}" stroke-width="{width}" opacity=".16" stroke-linecap="round"/>'
    for point in line[1:-2:2]:
        x, y = map(float, point.split())
        yield wrapped(patch(dice, dice.uniform(20, 70), colour, 0.3), x, y + dice.uniform(-50, 50), 90)


def ground(field, colours, dice):
    def anywhere(shape, reach):
        return wrapped(shape, dice.randrange(WIDTH), dice.randrange(GROUND_HEIGHT), reach, GROUND_HEIGHT)

    yield f'<rect width="{WIDTH}" height="{GROUND_HEIGHT}" fill="{colours["ground"]}"/>'
    if field.get("paved"):
        yield from paving(dice, colours)
    for radius, count in ((220, 12), (90, 34), (28, 80)):
        for tone in ("light", "hollow") * count:
            yield anywhere(patch(dice, radius * dice.uniform(0.6, 1), colours[tone], 0.2), radius * 1.2)
    if "road" in colours:
        yield from road(dice, colours["road"])
    for mark, count in field["marks"].items():
        for _ in range(count):
            yield anywhere(use(mark, f"scale({dice.uniform(0.8, 1.4):.2f})"), 90)


def backdrop(field, colours, dice):
    cover = f'width="{WIDTH}" height="{BACKDROP_HEIGHT}"'
    yield (f'<linearGradient id="air" x2="0" y2=".6"><stop stop-color="{colours["zenith"]}"/>'
           f'<stop offset="1" stop-color="{colours["haze"]}"/></linearGradient><rect {cover} fill="url(#air)"/>')
    for names, (level, scale, count, land, haze) in zip(field["distance"], ROWS):
        if land:
            outline = "L".join(wave(dice, level - 22, 9))
            yield f'<path d="M{outline}V{BACKDROP_HEIGHT}H-16Z" fill="{colours[land]}"/>'
        drawings = names.split()
        for index in range(count if drawings else 0):
            shape = use(drawings[index % len(drawings)], f"scale({scale * dice.uniform(0.7, 1.15):.2f})")
            yield wrapped(shape, (index + dice.uniform(0, 0.7)) * WIDTH / count,
                          level + (dice.uniform(0, 10) if land else dice.uniform(-70, 40)), 75 * scale)
        yield f'<rect {cover} fill="url(#air)" opacity="{haze}"/>'


def backdrop_job(resource, colours, shapes):
    """Draws on a wider sheet and keeps its middle: the shading filter would mark the picture's edges with a seam."""
    body = f'<g transform="translate({BLEED} 0)">{"".join(shapes)}</g>'
    sheet = picture_job(resource, document(WIDTH + 2 * BLEED, BACKDROP_HEIGHT, colours, body))

    def make(path):
        sheet.make(path)
        cropped = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{BACKDROP_HEIGHT}">'
                   f'<image x="{-BLEED}" width="{WIDTH + 2 * BLEED}" height="{BACKDROP_HEIGHT}" '
                   f'href="data:image/png;base64,{b64encode(path.read_bytes()).decode()}"/></svg>')
        picture_job(resource, cropped).make(path)

    return replace(sheet, make=make)


def jobs():
    for number, field in enumerate(table("battlefields")):
        resource = f"02_image/040_battlefield/{number}"
        colours = palette(field["palette"]) | field["colours"]
        dice = random.Random(field["name"])
        yield backdrop_job(f"{resource}_0", colours, backdrop(field, colours, dice))
        yield picture_job(f"{resource}_1", document(WIDTH, GROUND_HEIGHT, colours, "".join(ground(field, colours, dice))))
        for index, prop in enumerate(field["props"]):
            foot = f"translate({PROP_SIZE / 2} {PROP_FOOT}) scale(2)"
            body = use("wide-shadow", foot + " scale(.9 .7)") + use(prop, foot)
            yield picture_job(f"{resource}_prop_{index}", document(PROP_SIZE, PROP_SIZE, colours, body))
