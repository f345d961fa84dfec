"""The library of assets/battle/drawings: groups that are named by id, coloured by a palette and measured here."""
import json
import math
import re
from functools import cache
from xml.etree import ElementTree

from job import ASSETS

BATTLE = ASSETS / "battle"
NUMBER = r"-?\d*\.?\d+"


def table(name):
    return json.loads((BATTLE / f"{name}.json").read_text())


@cache
def library():
    sheets = (re.sub(r' xmlns="[^"]*"', "", file.read_text()) for file in sorted(BATTLE.glob("drawings/*.svg")))
    return {group.get("id"): group for sheet in sheets for group in ElementTree.fromstring(sheet)}


@cache
def source(name):
    return ElementTree.tostring(library()[name], encoding="unicode").strip()


@cache
def palette(names):
    palettes = table("palettes")
    return {key: colour for name in ["base", *names.split()] for key, colour in palettes[name].items()}


def use(names, transform=""):
    uses = "".join(f'<use href="#{name}"/>' for name in names.split())
    return f'<g class="drawing" transform="{transform}">{uses}</g>'


def used_by(svg):
    direct = set(re.findall(r'(?:href="|url\()#([\w-]+)', svg)) & library().keys()
    return direct.union(*(used_by(source(name)) for name in direct))


def document(width, height, colours, body):
    """A whole SVG. It holds only the drawings that `body` uses, so that a change to another does not rebuild it."""
    classes = "".join(f".{key}{{fill:{colour};filter:url(#shade)}}.{key}-line{{fill:none;stroke:{colour}}}"
                      f".{key}-stop{{stop-color:{colour}}}" for key, colour in colours.items())
    drawings = "".join(source(name) for name in sorted(used_by(body)))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"><defs><style>{classes}</style>'
            f'<xi:include href="battle/style.svg"/>{drawings}</defs>{body}</svg>')


def numbers(text):
    return [float(number) for number in re.findall(NUMBER, text)]


def path_points(path):
    """Points along a path of the absolute commands M, L, H, V, Q and Z."""
    x = y = 0
    for command, arguments in re.findall(r"([A-Za-z])([^A-Za-z]*)", path):
        values = numbers(arguments)
        if command in "ML":
            x, y = values
        elif command == "H":
            x, = values
        elif command == "V":
            y, = values
        elif command == "Q":
            bend_x, bend_y, end_x, end_y = values
            for t in (0.2, 0.35, 0.5, 0.65, 0.8):
                a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
                yield a * x + b * bend_x + c * end_x, a * y + b * bend_y + c * end_y
            x, y = end_x, end_y
        elif command != "Z":
            raise ValueError(f"cannot measure the path command {command}")
        yield x, y


def transformed(points, transform):
    for kind, arguments in reversed(re.findall(r"(\w+)\(([^)]*)\)", transform)):
        values = numbers(arguments)
        if kind == "translate":
            points = [(x + values[0], y + values[1]) for x, y in points]
        elif kind == "scale":
            points = [(x * values[0], y * values[-1]) for x, y in points]
        else:
            sine, cosine = math.sin(math.radians(values[0])), math.cos(math.radians(values[0]))
            points = [(x * cosine - y * sine, x * sine + y * cosine) for x, y in points]
    return points


def extremes(element):
    def value(name):
        return float(element.get(name, 0))

    if element.tag == "path":
        points = list(path_points(element.get("d")))
    elif element.tag == "rect":
        points = [(value("x"), value("y")), (value("x") + value("width"), value("y") + value("height"))]
    elif element.tag in ("circle", "ellipse"):
        reach_x, reach_y = value("r") + value("rx"), value("r") + value("ry")
        points = [(value("cx") - reach_x, value("cy") - reach_y), (value("cx") + reach_x, value("cy") + reach_y)]
    elif element.tag == "use":
        points = extremes(library()[element.get("href")[1:]])
    else:
        points = [point for child in element for point in extremes(child)]
    pen = float(element.get("stroke-width", 0)) / 2
    return transformed([(x + side, y + side) for x, y in points for side in {-pen, pen}], element.get("transform", ""))


@cache
def bounds(names):
    """Left, top, width and height around the drawings, with room for their outline."""
    xs, ys = zip(*(point for name in names.split() for point in extremes(library()[name])))
    left, top = math.floor(min(xs) - 1.5), math.floor(min(ys) - 1.5)
    return left, top, math.ceil(max(xs) + 1.5) - left, math.ceil(max(ys) + 1.5) - top
