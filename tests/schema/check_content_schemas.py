#!/usr/bin/env python3
"""Writes the content schemas with the game and checks them against the content.

Every shipped content file must be valid against the schema the editor settings map it to
(content/.vscode/settings.json) or, where they map nothing, against the schema of the kind the
loader reads it as. A sample of broken files the loader refuses must be refused by the schema too.

usage: check_content_schemas.py GAME_EXE CONTENT_DIR
"""
import fnmatch
import json
import os
import shutil
import subprocess
import sys
import tempfile

import jsonschema

GAME, CONTENT = sys.argv[1], sys.argv[2]
failures = []


def fail(message):
    failures.append(message)


def run(*args):
    return subprocess.run([GAME, *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)


def content_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))  # editor folders are not content
        for name in sorted(files):
            if name.endswith(".json"):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def settings_mapping(root):
    """[(patterns, schema file below the schema folder)] from the editor settings."""
    with open(os.path.join(root, ".vscode", "settings.json"), encoding="utf-8") as f:
        entries = json.load(f)["json.schemas"]
    out = []
    for e in entries:
        url = e["url"]
        if not url.startswith("./.schemas/"):
            fail(f"settings.json: {url}: schemas are expected below ./.schemas/")
            continue
        out.append((e["fileMatch"], url[len("./.schemas/"):]))
    return out


def mapped_schema(rel, mapping):
    found = []
    for patterns, schema in mapping:
        includes = [p.lstrip("/") for p in patterns if not p.startswith("!")]
        excludes = [p[1:].lstrip("/") for p in patterns if p.startswith("!")]
        if any(fnmatch.fnmatchcase(rel, p) for p in includes) and not any(fnmatch.fnmatchcase(rel, p) for p in excludes):
            found.append(schema)
    if len(found) > 1:
        fail(f"{rel}: the editor settings map it to several schemas: {found}")
    return found[0] if found else None


def loader_schema(rel, doc, schemas):
    """The schema of the kind the loader reads the file as (see the content validator)."""
    if rel == "Scenes/build.json":
        return "BuildList.schema.json"
    if rel.startswith("Scenes/"):
        return "Scene.schema.json"
    if isinstance(doc, dict) and "$type" not in doc and any(k in doc for k in ("components", "children", "template")):
        return "Template.schema.json"
    kind = doc.get("$type") if isinstance(doc, dict) and isinstance(doc.get("$type"), str) else os.path.basename(rel)[:-5]
    schema = f"configs/{kind}.schema.json"
    return schema if os.path.exists(os.path.join(schemas, schema)) else None


class Schemas:
    def __init__(self, folder):
        self.folder = folder
        self.validators = {}

    def errors(self, schema, doc):
        if schema not in self.validators:
            with open(os.path.join(self.folder, schema), encoding="utf-8") as f:
                s = json.load(f)
            jsonschema.Draft202012Validator.check_schema(s)
            self.validators[schema] = jsonschema.Draft202012Validator(s)
        return list(self.validators[schema].iter_errors(doc))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def schema_for(rel, doc, mapping, schemas_dir):
    return mapped_schema(rel, mapping) or loader_schema(rel, doc, schemas_dir)


def check_shipped(schemas_dir, mapping, schemas):
    checked = 0
    for rel in content_files(CONTENT):
        doc = load(os.path.join(CONTENT, rel))
        schema = schema_for(rel, doc, mapping, schemas_dir)
        if schema is None:
            fail(f"{rel}: no schema (map its folder in content/.vscode/settings.json)")
            continue
        if not os.path.exists(os.path.join(schemas_dir, schema)):
            fail(f"{rel}: mapped to {schema}, which --write-schemas does not write")
            continue
        for e in schemas.errors(schema, doc)[:3]:
            fail(f"{rel}: {schema}: /{'/'.join(map(str, e.absolute_path))}: {e.message[:300]}")
        checked += 1
    if checked < 30:
        fail(f"only {checked} content files were checked")
    return checked


# Broken files the loader refuses: (path, text, what the loader names). Each is added to a copy
# of the content on its own, in one validation run.
BROKEN = [
    ("Prefabs/BrokenUnknownComponent.json", '{"name": "B", "components": [{"type": "NoSuchComponent"}]}', "/components/0/type"),
    ("Prefabs/BrokenUnknownField.json", '{"name": "B", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}', "/components/0/sise"),
    ("Prefabs/BrokenEnum.json", '{"name": "B", "components": [{"type": "MeshRenderer", "shape": "Donut"}]}', "/components/0/shape"),
    ("Prefabs/BrokenKind.json", '{"name": "B", "components": [{"type": "BoxCollider", "isTrigger": "yes"}]}', "/components/0/isTrigger"),
    ("Prefabs/BrokenVector.json", '{"name": "B", "components": [{"type": "BoxCollider", "size": [1, 1]}]}', "/components/0/size"),
    ("Prefabs/BrokenColour.json", '{"name": "B", "components": [{"type": "MeshRenderer", "material": {"color": "#12345"}}]}', "/components/0/material/color"),
    ("Prefabs/BrokenNodeMember.json", '{"name": "B", "colour": 1, "children": []}', "/colour"),
    ("Prefabs/BrokenLayer.json", '{"name": "B", "layer": 40, "children": []}', "/layer"),
    ("Prefabs/BrokenChild.json", '{"name": "B", "children": [{"name": "C", "active": 1}]}', "/children/0/active"),
    ("Prefabs/BrokenOverrides.json", '{"name": "B", "overrides": {}, "children": []}', "/overrides"),
    ("Prefabs/BrokenHalfWritten.json", '{"name": "B", "components": [{"type": "BoxCo', "BrokenHalfWritten.json"),
    ("Scenes/BrokenScene.json", '{"roots": []}', "/roots"),
    ("Configs/LevelsConfig.json", '{"Main": [{"$type": "NoSuchLevelData"}]}', "/Main/0/$type"),
    ("Configs/SaveConfig.json", '{"Backend": {"type": "KeyValueSaveService"}}', "/Backend/$type"),
    ("Configs/FramerateConfig.json", '[60]', "FramerateConfig.json"),
]


def check_broken(schemas_dir, mapping, schemas):
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "content")
        shutil.copytree(CONTENT, root, ignore=shutil.ignore_patterns(".*"))
        for rel, text, _ in BROKEN:
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        out = run("--validate-content", "--content", root).stdout
        for rel, text, where in BROKEN:
            if where is None:
                continue  # the schema alone is checked below
            if not any(rel in line and where in line for line in out.splitlines()):
                fail(f"{rel}: the loader did not name {where}; the sample no longer shows a refused file:\n{out[-2000:]}")
        for rel, text, _ in BROKEN:
            try:
                doc = json.loads(text)
            except json.JSONDecodeError:
                continue  # half-written: no editor would call it valid JSON
            schema = schema_for(rel, doc, mapping, schemas_dir)
            if schema is None:
                fail(f"{rel}: no schema for the broken sample")
            elif not schemas.errors(schema, doc):
                fail(f"{rel}: the loader refuses it but {schema} accepts it")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        schemas_dir = os.path.join(tmp, "schemas")
        r = run("--write-schemas", schemas_dir)
        if r.returncode != 0:
            print(r.stdout)
            sys.exit("--write-schemas failed")
        written = [os.path.relpath(os.path.join(d, f), schemas_dir) for d, _, fs in os.walk(schemas_dir) for f in fs]
        for must in ("Scene.schema.json", "Template.schema.json", "components/BoxCollider.schema.json",
                     "configs/LevelsConfig.schema.json", "records/Material.schema.json"):
            if must not in written:
                fail(f"--write-schemas did not write {must}")
        mapping = settings_mapping(CONTENT)
        schemas = Schemas(schemas_dir)
        checked = check_shipped(schemas_dir, mapping, schemas)
        check_broken(schemas_dir, mapping, schemas)
    for f in failures:
        print("FAIL:", f)
    print(f"{checked} content files checked against {len(written)} schemas, {len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
