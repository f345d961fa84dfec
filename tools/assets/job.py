"""What every asset maker hands to build.py: one output file and how to make it."""
import re
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

PROJECT = Path(__file__).resolve().parents[2]
ASSETS = PROJECT / "assets"


@dataclass
class Job:
    """`make(path)` writes `output`; it runs again only when `recipe` differs from the last build's."""

    output: str
    recipe: bytes
    make: Callable[[Path], None]


def run(*command, stdin=None, messages=False):
    """Returns what the command writes to standard output or, with `messages`, to standard error."""
    done = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {done.stderr.decode(errors='replace')}")
    return done.stderr if messages else done.stdout


def file_job(output, content):
    return Job(output, content, lambda path: path.write_bytes(content))


def expand_includes(svg):
    """Replaces each <xi:include href="parts/x.svg"/> by that file of assets/."""
    return re.sub(r'<xi:include\s+href="([^"]+)"\s*/>',
                  lambda include: expand_includes((ASSETS / include[1]).read_text()), svg)


def picture_job(resource, svg):
    """Renders SVG text, at its own width and height, as the picture that the game loads by `resource`."""
    source = expand_includes(svg).encode()
    return Job(resource + ".png", source, lambda path: run("rsvg-convert", "-o", path, stdin=source))
