"""Prints the target's relative path, the working folder and the arguments of a Windows shortcut (.lnk),
read by the Shell Link format's own rules ([MS-SHLLINK]), one per line."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, IS_UNICODE = 1, 2, 4, 8, 16, 32, 128

data = open(sys.argv[1], "rb").read()
if struct.unpack_from("<I", data, 0)[0] != 0x4C:
    sys.exit("not a shell link")
flags = struct.unpack_from("<I", data, 20)[0]
at = 76
if flags & HAS_ID_LIST:
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & HAS_LINK_INFO:
    at += struct.unpack_from("<I", data, at)[0]
strings = {}
for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"), (HAS_WORKING_DIR, "working"),
                   (HAS_ARGUMENTS, "arguments")):
    if flags & flag:
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        size = count * 2 if flags & IS_UNICODE else count
        raw = data[at:at + size]
        strings[name] = raw.decode("utf-16-le" if flags & IS_UNICODE else "latin-1")
        at += size
print(strings.get("relative", ""))
print(strings.get("working", ""))
print(strings.get("arguments", ""))
