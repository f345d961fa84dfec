"""The geometry of the hero drawings: curves, tapered strokes, locks of hair and shades of a colour."""
import math
import re
from functools import cache

INK = "#1b1626"


def mix(colour, other, share):
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()


def shades(colour, tint):
    """A colour by suffix. Shadows are multiplied by `tint`, which keeps them from going grey."""
    def darker(base):
        return "#" + bytes(a * b // 255 for a, b in zip(bytes.fromhex(base[1:]), bytes.fromhex(tint[1:]))).hex()

    brighter = "#" + bytes(min(255, round(a * 1.3 + 26)) for a in bytes.fromhex(colour[1:])).hex()
    return {"": colour, "-": darker(colour), "--": mix(darker(darker(colour)), INK, .25),
            "+": mix(brighter, "#fff8e8", .15), "++": mix(brighter, "#ffffff", .6)}


@cache
def curves(data):
    """The subpaths of absolute M, L, Q and C path data, each a list of cubics whose points are complex numbers."""
    subpaths = []
    for command, text in re.findall(r"([A-Za-z])([^A-Za-z]*)", data):
        numbers = [float(number) for number in re.findall(r"-?\d*\.?\d+", text)]
        points = [complex(x, y) for x, y in zip(numbers[::2], numbers[1::2], strict=True)]
        if command == "M":
            subpaths.append([])
            pen = points.pop(0)
        count = {"M": 1, "L": 1, "Q": 2, "C": 3}[command]
        for start in range(0, len(points), count):
            *handles, end = points[start:start + count]
            if count < 3:
                pull = handles[0] if handles else (pen + end) / 2
                handles = [pen + (pull - pen) * 2 / 3, end + (pull - end) * 2 / 3]
            subpaths[-1].append((pen, *handles, end))
            pen = end
    return subpaths


def point_on(curve, share):
    """The point at `share` of the way along a subpath, and the direction of travel there."""
    index = min(int(share * len(curve)), len(curve) - 1)
    t = share * len(curve) - index
    u = 1 - t
    a, b, c, d = curve[index]
    heading = u * u * (b - a) + 2 * u * t * (c - b) + t * t * (d - c) or d - a
    return u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d, heading / abs(heading)


def written(points):
    return " ".join(f"{point.real:.1f} {point.imag:.1f}" for point in points)


@cache
def symmetric(half):
    """Closes half an outline with its mirror image across x = 0."""
    curve = curves(half)[0]
    back = [[-point.conjugate() for point in reversed(cubic)] for cubic in reversed(curve)]
    return f"{half}L{written(back[0][:1])}" + "".join("C" + written(cubic[1:]) for cubic in back) + "Z"


def swell(share):
    return math.sin(math.pi * share) ** .75


def band(stations, middle, reach):
    """An outline that follows `stations`; `middle` and `reach` give its offset and half width at each."""
    sides = [[point + heading * 1j * (offset + side * half)
              for (point, heading), offset, half in zip(stations, middle, reach)] for side in (1, -1)]
    return "M" + written(sides[0] + sides[1][::-1]) + "Z"


@cache
def tapered(data, width):
    """Pen strokes that swell in the middle and end in points."""
    outlines = []
    for curve in curves(data):
        steps = 12 * len(curve)
        shares = [step / steps for step in range(steps + 1)]
        stations = [point_on(curve, share) for share in shares]
        outlines.append(band(stations, [0] * len(shares), [width / 2 * swell(share) for share in shares]))
    return "".join(outlines)


@cache
def locks(data, width):
    """For each subpath a lock of hair, as the outlines of its body, shadow, shine and inked edges."""
    steps = 24
    result = []
    for curve in curves(data):
        stations = [point_on(curve, step / steps) for step in range(steps + 1)]
        halves = [width / 2 * math.sin(math.pi * (step / steps) ** .85) ** 1.05 for step in range(steps)] + [0]
        away = -1 if stations[-1][0].imag > stations[0][0].imag else 1

        def streak(first, last, across, thickness):
            span = range(first, last + 1)
            return band(stations[first:last + 1], [halves[step] * across * away for step in span],
                        [thickness / 2 * swell((step - first) / (last - first)) for step in span])

        result.append((band(stations, [0] * len(halves), halves),
                       streak(6, steps, .55, width * .36),
                       streak(5, 11, -.35, width * .24) + streak(6, 10, .15, width * .13),
                       streak(5, steps, 1, 1.9) + streak(9, steps, -1, 1.5) + streak(12, 21, -.1, .7)))
    return result
