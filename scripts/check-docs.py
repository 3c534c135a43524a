#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the documents: README.md, CONTRIBUTING.md and docs/*.md.
#
#   scripts/check-docs.py [source-dir]
#
# 1. Every relative link resolves: the file or folder exists, and an
#    #anchor names a heading of the target Markdown file as GitHub makes
#    anchors (lower case, punctuation dropped, spaces to hyphens, -1, -2 ...
#    for repeats).
# 2. Every command in a ```sh block names what exists: a ./flipora command
#    of the flipora script, a preset of CMakePresets.json of the kind the
#    tool reads, a --target that some CMake file defines, a script or
#    benchmark of the tree.
# 3. The build commands that CI and the tests run (.ci/run, the fixtures
#    that build the site and the package, ./flipora test, the release
#    script) appear in the documents' code blocks, so that the documents
#    give the commands that are tested.
# Prints each finding as FILE:LINE: message and exits 1 if there is any.
import json
import re
import shlex
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
documents = [root / "README.md", root / "CONTRIBUTING.md"] + sorted((root / "docs").glob("*.md"))
findings = []


def finding(path, line, message):
    findings.append(f"{path.relative_to(root)}:{line}: {message}")


def github_anchor(heading):
    # GitHub's anchors: the heading's text without its Markdown, lower
    # case, every character but letters, digits, spaces, hyphens and
    # underscores dropped, spaces turned into hyphens.
    text = re.sub(r"`([^`]*)`", r"\1", heading)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors_of(path, cache={}):
    if path not in cache:
        seen = {}
        names = set()
        in_code = False
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.startswith("```"):
                in_code = not in_code
            m = None if in_code else re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
            if m:
                base = github_anchor(m.group(1))
                count = seen.get(base, 0)
                names.add(base if count == 0 else f"{base}-{count}")
                seen[base] = count + 1
        cache[path] = names
    return cache[path]


def code_blocks(path):
    # Yields (line number, line) of each line in a ```sh block.
    in_sh = in_code = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("```"):
            in_sh = not in_code and line.strip() in ("```sh", "```bash", "```shell")
            in_code = not in_code
            continue
        if in_sh:
            yield number, line


def check_links(path):
    in_code = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("```"):
            in_code = not in_code
        if in_code:
            continue
        line = re.sub(r"`[^`]*`", "", line)
        for target in re.findall(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", line):
            if re.match(r"[a-z]+:", target):
                continue
            file_part, _, anchor = target.partition("#")
            linked = (path.parent / file_part).resolve() if file_part else path
            if not linked.exists():
                finding(path, number, f"link to a missing file: {target}")
            elif anchor and linked.suffix == ".md" and anchor not in anchors_of(linked):
                finding(path, number, f"link to a missing heading: {target}")


presets = json.loads((root / "CMakePresets.json").read_text(encoding="utf-8"))
preset_names = {kind: {p["name"] for p in presets.get(kind, [])}
                for kind in ("configurePresets", "buildPresets", "testPresets", "packagePresets")}
flipora_script = (root / "flipora").read_text(encoding="utf-8")
flipora_commands = set(re.findall(r"^(\w+)\)$", flipora_script, re.M))
cmake_text = "\n".join(p.read_text(encoding="utf-8") for p in root.glob("**/CMakeLists.txt")
                       if not any(part.startswith("build") for part in p.relative_to(root).parts))
cmake_text += "\n".join(p.read_text(encoding="utf-8") for p in (root / "cmake").glob("*.cmake"))
cmake_targets = set(re.findall(r"add_(?:custom_target|executable|library)\(\s*(\w+)", cmake_text))


def words_of(command):
    try:
        return shlex.split(command, comments=True)
    except ValueError:
        return command.split()


def preset_after(words, kind):
    if "--preset" in words:
        index = words.index("--preset")
        if index + 1 < len(words) and words[index + 1] not in preset_names[kind]:
            return words[index + 1]
    return None


def check_command(path, number, command):
    words = words_of(command)
    while words and re.match(r"\w+=", words[0]):
        words = words[1:]
    if words and words[0] == "sudo":
        words = words[1:]
    if not words:
        return
    tool = words[0]
    if tool == "./flipora" and (len(words) < 2 or words[1] not in flipora_commands):
        finding(path, number, f"./flipora has no such command: {command}")
    kind = {"cmake": "buildPresets" if "--build" in words else "configurePresets",
            "ctest": "testPresets", "cpack": "packagePresets"}.get(tool)
    if kind:
        missing = preset_after(words, kind)
        if missing:
            finding(path, number, f"no {kind[:-7]} preset {missing}: {command}")
    if "--target" in words:
        index = words.index("--target")
        if index + 1 < len(words) and words[index + 1] not in cmake_targets:
            finding(path, number, f"no target {words[index + 1]}: {command}")
    for word in words if tool in ("node", "python3", "bash") else [tool]:
        if re.match(r"(\./)?(scripts|bench|fuzz|tests|tools)/", word) and not (root / word).exists():
            finding(path, number, f"no such file {word}: {command}")


def normalised(command):
    # A command as the documents give it: without the job count, which
    # each machine chooses for itself.
    words = words_of(command)
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word == "-j":
            skip = True
            continue
        if word.startswith("-j"):
            continue
        kept.append(word)
    return " ".join(kept)


documented = set()
for document in documents:
    check_links(document)
    for number, line in code_blocks(document):
        for command in re.split(r"&&|;", line):
            command = command.strip()
            if command:
                check_command(document, number, command)
                documented.add(normalised(command))

# The build and test commands of CI and of the scripts that the tests run.
tested_sources = [".ci/run", "flipora", "tests/web/build_site.sh", "tests/package/build_package.sh",
                  "scripts/release.sh"]
for source in tested_sources:
    path = root / source
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if line.startswith("exec "):
            line = line[5:]
        if re.match(r"(cmake --(preset|build)|ctest --preset|cpack --preset|\./flipora |fuzz/run\.sh)", line):
            command = normalised(line)
            # The release script builds its own targets; only its presets matter here.
            if "--target" in command:
                continue
            if command not in documented:
                finding(path, number, f"the documents do not give this command: {command}")

for line in findings:
    print(line)
if findings:
    print(f"FAIL: {len(findings)} findings in the documents", file=sys.stderr)
    sys.exit(1)
print(f"documents: {len(documents)} checked, links and commands resolve")
