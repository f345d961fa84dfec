"""The battle's tiles, markers, digits and banners, and the icons of soldier types and formations."""
from battle_drawings import document, palette, table, use
from job import picture_job


def lettering(strokes, gradient, weight):
    """Pen strokes in a gradient over an ink outline: drawn rather than typeset, so that no font is needed."""
    return (f'<g class="drawing" fill="none"><use href="#{strokes}" y="{weight / 6:.1f}" stroke-width="{weight * 1.8:g}"/>'
            f'<use href="#{strokes}" stroke-width="{weight * 1.8:g}"/>'
            f'<use href="#{strokes}" stroke="url(#{gradient})" stroke-width="{weight}"/></g>')


def jobs():
    for path, mark in table("marks").items():
        width, height = mark["size"]
        body = use(mark.get("draws", "")) + (lettering(*mark["lettering"]) if "lettering" in mark else "")
        centred = f'<g transform="translate({width / 2} {height / 2})">{body}</g>'
        yield picture_job(f"02_image/{path}", document(width, height, palette(mark["palette"]), centred))
