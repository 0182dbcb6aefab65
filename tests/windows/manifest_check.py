#!/usr/bin/python3
"""Reads the application manifest out of a Windows program (resource type 24, id 1), as
Windows does before the program starts, and checks what it must say: Windows 10 and 11
supported, per-monitor DPI awareness, long paths, the UTF-8 code page, run as the user.

  manifest_check.py PROGRAM.exe
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resource_section(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    # The resource table's address: data directory 2 of a PE32+ optional header.
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    table = optional + optional_size
    for i in range(sections):
        name, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        if rva <= resource_rva < rva + max(size, raw_size):
            return raw + resource_rva - rva, rva
    sys.exit("no resources")


def entries(data, at):
    named, numbered = struct.unpack_from("<HH", data, at + 12)
    for i in range(named + numbered):
        ident, offset = struct.unpack_from("<II", data, at + 16 + 8 * i)
        yield ident, offset


def manifests(data):
    base, base_rva = resource_section(data)
    found = []
    for kind, offset in entries(data, base):
        if kind != RT_MANIFEST or not offset & 0x80000000:
            continue
        for ident, by_language in entries(data, base + (offset & 0x7FFFFFFF)):
            for _, leaf in entries(data, base + (by_language & 0x7FFFFFFF)):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found.append((ident, data[base + rva - base_rva:base + rva - base_rva + size]))
    return found


def main(path):
    data = open(path, "rb").read()
    found = manifests(data)
    if [ident for ident, _ in found] != [1]:
        sys.exit(f"{path}: manifests {[ident for ident, _ in found]}, not the one Windows reads (1)")
    root = ET.fromstring(found[0][1])
    text = {element.tag.split("}")[1]: (element.text or "").strip() for element in root.iter()}
    attributes = {element.tag.split("}")[1]: element.attrib for element in root.iter()}
    wanted = [
        (attributes.get("supportedOS", {}).get("Id") == WINDOWS_10, "Windows 10 and 11 as supported"),
        (text.get("dpiAwareness", "").startswith("PerMonitorV2"), "per-monitor DPI awareness"),
        (text.get("longPathAware") == "true", "long paths"),
        (text.get("activeCodePage") == "UTF-8", "the UTF-8 code page"),
        (attributes.get("requestedExecutionLevel", {}).get("level") == "asInvoker", "run as the user"),
    ]
    missing = [what for ok, what in wanted if not ok]
    if missing:
        sys.exit(f"{path}: the manifest lacks {', '.join(missing)}")
    print(f"ok: {path}'s manifest says " + ", ".join(what for _, what in wanted))


if __name__ == "__main__":
    main(sys.argv[1])
