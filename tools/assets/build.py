"""Turns the text sources of assets/ into what the programs load. Usage: build.py OUTPUT_FOLDER [PREFIX]

Every make_*.py beside this file offers jobs(). Only outputs whose recipe changed are made again; with
PREFIX, only those whose path begins with it. SIXFOLD_ASSET_CACHE may name a folder in which several
build folders share their results.
"""
import hashlib
import importlib
import json
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def all_jobs():
    jobs = {}
    for maker in sorted(Path(__file__).parent.glob("make_*.py")):
        for job in importlib.import_module(maker.stem).jobs():
            if jobs.setdefault(job.output, job) is not job:
                sys.exit(f"{job.output} has two sources")
    return jobs


def make(job, digest, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    cache = os.environ.get("SIXFOLD_ASSET_CACHE")
    cached = cache and Path(cache, digest + path.suffix)
    if cached and cached.exists():
        shutil.copyfile(cached, path)
        return
    try:
        job.make(path)
    except RuntimeError as error:
        sys.exit(f"{job.output}: {error}")
    if cached:
        cached.parent.mkdir(parents=True, exist_ok=True)
        os.replace(shutil.copyfile(path, f"{cached}.{os.getpid()}.{id(job)}"), cached)


def main(folder, prefix=""):
    folder = Path(folder)
    manifest = folder / "manifest.json"
    built = json.loads(manifest.read_text()) if manifest.exists() else {}
    jobs = all_jobs()
    for gone in built.keys() - jobs.keys():
        (folder / gone).unlink(missing_ok=True)
        del built[gone]

    digests = {name: hashlib.sha256(job.recipe).hexdigest() for name, job in jobs.items() if name.startswith(prefix)}
    stale = [name for name in digests if built.get(name) != digests[name] or not (folder / name).exists()]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda name: make(jobs[name], digests[name], folder / name), stale))

    folder.mkdir(parents=True, exist_ok=True)
    manifest.write_text(json.dumps(built | digests))
    print(f"Assets: {len(stale)} of {len(digests)} made")


if __name__ == "__main__":
    main(*sys.argv[1:])
