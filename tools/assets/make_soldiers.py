"""The skeletons, atlases, bullets and portraits of the soldier classes, and the skeletons of the battle's effects."""
from battle_drawings import bounds, document, library, numbers, palette, table, use
from battle_rigs import animation_lines, read_rig
from job import file_job, picture_job

PIXELS_PER_UNIT = 2
ATLAS_WIDTH = 384
GUTTER = 2
PORTRAIT_SIZE = 192
BONE_ATTRIBUTES = ("name", "parent", "x", "y", "angle", "scale-x", "scale-y", "alpha")


def dress(rig, figure):
    """The drawings that each bone shows, back to front."""
    wears = dict(figure.get("wears", {}))
    wears["wince"] = " ".join(f"{name}-shut" if f"{name}-shut" in library() else name
                              for name in wears.get("head", "").split())
    bones = (rig.bones[name] for name in rig.settings["order"].split() if name in rig.bones)
    worn = {bone["name"]: bone.get("wears") or wears.get(bone.get("slot", bone["name"])) for bone in bones}
    return {bone: drawings for bone, drawings in worn.items() if drawings}


def pack(parts):
    """Shelves the parts, tallest first. Returns each one's pixel rectangle and the atlas's height."""
    regions = {}
    x = y = bottom = GUTTER
    for part in sorted(set(parts), key=lambda part: (-bounds(part)[3], part)):
        width, height = (side * PIXELS_PER_UNIT for side in bounds(part)[2:])
        if x + width + GUTTER > ATLAS_WIDTH:
            x, y = GUTTER, bottom
        regions[part] = (x, y, width, height)
        x += width + GUTTER
        bottom = max(bottom, y + height + GUTTER)
    return regions, bottom


def skeleton_jobs(resource, figure):
    rig = read_rig(figure["rig"])
    worn = dress(rig, figure)
    regions, height = pack(worn.values())

    atlas = "".join(use(part, f"translate({x} {y}) scale({PIXELS_PER_UNIT}) translate({-bounds(part)[0]} {-bounds(part)[1]})")
                    for part, (x, y, _, _) in regions.items())
    yield picture_job(f"{resource}_atlas", document(ATLAS_WIDTH, height, palette(figure["palette"]), atlas))

    lines = [f'<skeleton picture="{resource}_atlas" width="{ATLAS_WIDTH}" height="{height}">']
    for bone in rig.bones.values():
        lines.append("<bone " + " ".join(f'{key}="{bone[key]}"' for key in BONE_ATTRIBUTES if key in bone) + "/>")
    for bone, part in worn.items():
        left, top, width, tall = bounds(part)
        region = " ".join(map(str, regions[part]))
        lines.append(f'<part bone="{bone}" box="{left} {-top - tall} {width} {tall}" region="{region}"/>')
    lines += [*animation_lines(rig, figure.get("strike")), "</skeleton>"]
    yield file_job(f"{resource}.xml", "\n".join(lines).encode())


def rest_transform(rig, name):
    bone = rig.bones[name]
    parent = rest_transform(rig, bone["parent"]) if "parent" in bone else ""
    return (f'{parent} translate({bone.get("x", 0)} {-float(bone.get("y", 0))}) rotate({-float(bone.get("angle", 0))})'
            f' scale({bone.get("scale-x", 1)} {bone.get("scale-y", 1)})')


def portrait(figure):
    rig = read_rig(figure["rig"])
    left, top, side = numbers(rig.settings["portrait"])
    view = f"scale({PORTRAIT_SIZE / side:.3f}) translate({-left} {-top})"
    parts = "".join(use(part, view + rest_transform(rig, bone)) for bone, part in dress(rig, figure).items()
                    if rig.bones[bone].get("alpha") != "0")
    return document(PORTRAIT_SIZE, PORTRAIT_SIZE, palette(figure["palette"]), use("portrait-backdrop") + parts)


def bullet(soldier):
    is_long = bounds(soldier["bullet"])[2] > 60
    width, height = (140, 28) if is_long else (80, 80)
    body = use(soldier["bullet"], f"translate({width / 2} {height / 2}) scale({PIXELS_PER_UNIT})")
    return document(width, height, palette(soldier["palette"]), body)


def class_jobs(class_id, soldier):
    resource = f"02_image/041_unit_ani/{class_id}/unit{class_id}"
    crew = [soldier | member | {"wears": soldier["wears"] | member.get("wears", {})} for member in soldier.get("crew", [])]
    figures = {f"{resource}_{number}": member for number, member in enumerate(crew)} or {resource: soldier}
    for path, figure in figures.items():
        yield from skeleton_jobs(path, figure)
    # The last of a crew is its engine.
    yield picture_job(f"02_image/030_unit/{class_id}", portrait(crew[-1] if crew else soldier))
    if "bullet" in soldier:
        yield picture_job(f"{resource}_bullet", bullet(soldier))


def jobs():
    for class_id, soldier in table("soldiers").items():
        yield from class_jobs(class_id, soldier)
    for path, effect in table("effects").items():
        yield from skeleton_jobs(f"02_image/{path}", effect)
