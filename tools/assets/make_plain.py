"""Pictures that are one SVG file each, and the data files that the programs read as they are."""
from job import ASSETS, PROJECT, file_job, picture_job


def jobs():
    for svg in (ASSETS / "02_image").rglob("*.svg"):
        yield picture_job(str(svg.relative_to(ASSETS).with_suffix("")), svg.read_text())
    for data in [*ASSETS.glob("layouts/**/*.xml"), *ASSETS.glob("04_text/*.json")]:
        yield file_job(str(data.relative_to(ASSETS)), data.read_bytes())
    for table in PROJECT.glob("server/catalogue/*.json"):
        yield file_job(f"catalogue/{table.name}", table.read_bytes())
