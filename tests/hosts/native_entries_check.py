#!/usr/bin/env python3
"""Holds every place that names the native entries against their one list
(app/jni/native_entries.txt): the library's definitions, both Java hosts'
declarations, the Android renderer's library interface and the Java host's
README table. Prints what differs, each place on a line; exits 1 if any does.

    native_entries_check.py REPOSITORY
"""
import re
import sys
from pathlib import Path

DECLARATION = re.compile(r"^\s*(?:public\s+)?native\s+(\w+(?:\[\])?)\s+(native\w+)\s*\(([^)]*)\)\s*;", re.M)
INTERFACE = re.compile(r"^\s*(\w+(?:\[\])?)\s+(native\w+)\s*\(([^)]*)\)\s*;", re.M)
DEFINITION = re.compile(r"\bJava_org_tidyrooms_host_GameRenderer_(\w+)\s*\(")
README_ROW = re.compile(r"^\|\s*`(\w+(?:\[\])?)\s+(native\w+)\(([^)]*)\)`\s*\|", re.M)


def normal(kind, name, parameters):
    parameters = ", ".join(" ".join(p.split()) for p in parameters.split(",") if p.strip())
    return f"{kind} {name}({parameters})"


def listed(repository):
    lines = (repository / "app/jni/native_entries.txt").read_text().splitlines()
    return [" ".join(line.split()) for line in lines if line.strip() and not line.startswith("#")]


def compare(place, found, wanted, problems):
    missing = [e for e in wanted if e not in found]
    extra = [e for e in found if e not in wanted]
    if missing or extra:
        problems.append(f"{place}: missing {missing}, not in the list {extra}")


def main():
    repository = Path(sys.argv[1])
    entries = listed(repository)
    names = [re.search(r"(native\w+)\(", e).group(1) for e in entries]
    on_jvm = [e.replace("AssetManager ", "Object ") for e in entries]
    problems = []

    source = (repository / "app/jni/jni_entry.cpp").read_text()
    compare("app/jni/jni_entry.cpp", DEFINITION.findall(source), names, problems)

    def declared(path, pattern=DECLARATION):
        return [normal(*m) for m in pattern.findall((repository / path).read_text())]

    compare("hosts/jvm GameRenderer.java", declared("hosts/jvm/org/tidyrooms/host/GameRenderer.java"), on_jvm, problems)
    android = "hosts/android/app/src/main/java/org/tidyrooms/host/"
    compare("hosts/android GameRenderer.java", declared(android + "GameRenderer.java"), entries, problems)
    interface = declared(android + "GameLibrary.java", INTERFACE)
    if not interface or any(e not in entries for e in interface):
        problems.append(f"hosts/android GameLibrary.java: not in the list {[e for e in interface if e not in entries]}")
    compare("hosts/jvm/README.md", [normal(*m) for m in README_ROW.findall((repository / "hosts/jvm/README.md").read_text())],
            entries, problems)

    for problem in problems:
        print(problem)
    print(f"{len(entries)} native entries; {len(problems)} places differ")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
