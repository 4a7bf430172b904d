#!/usr/bin/python3
"""Makes the caption font DarkCrystal.ttf, with its licence, from Debian's Kristi.

Kristi (package fonts-kristi) is under the OFL 1.1 and declares no reserved font name, so a renamed copy may ship.

Only the name table changes: every record that names the face gets the launcher's family, so
"Dark Crystal" is what the system lists once the font is registered. Run with Debian's python3, which gets
python3-fonttools and fonts-kristi installed when missing: /usr/bin/python3 assets/font/make_font.py
"""
import pathlib
import subprocess
import sys

if __name__ == "__main__":
    subprocess.run([str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "install-deps.sh"),
                    "python3-fonttools", "fonts-kristi"], check=True)

from fontTools.ttLib import TTFont  # noqa: E402 (installed just above when missing)

SOURCE = pathlib.Path("/usr/share/fonts/truetype/kristi/Kristi.ttf")
SOURCE_COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-kristi/copyright")
HERE = pathlib.Path(__file__).resolve().parent
TARGET = HERE / "DarkCrystal.ttf"
LICENCE = HERE / "LICENSE-OFL.txt"
OLD_FAMILY = "Kristi"

FAMILY = "Dark Crystal"
SUBFAMILY = "Script"
FULL_NAME = f"{FAMILY} {SUBFAMILY}"
POSTSCRIPT_NAME = "DarkCrystal-Script"


def new_name(name_id, version):
    """The new text of a record that identifies the face, or None for records kept as they are."""
    return {
        1: FAMILY,
        2: SUBFAMILY,
        3: f"{FULL_NAME} : {version}",
        4: FULL_NAME,
        6: POSTSCRIPT_NAME,
        16: FAMILY,
        17: SUBFAMILY,
    }.get(name_id)


def rename(font):
    name_table = font["name"]
    version = name_table.getDebugName(5).removeprefix("Version ").strip()
    for record in name_table.names:
        replacement = new_name(record.nameID, version)
        if replacement is not None:
            record.string = replacement
    leftovers = [r for r in name_table.names if OLD_FAMILY.lower() in r.toUnicode().lower()]
    if leftovers:
        sys.exit(f"old family name left in name records {[r.nameID for r in leftovers]}")


def font_licence(copyright_file):
    """The OFL text of the font's stanza in Debian's machine-readable copyright file."""
    lines = copyright_file.read_text(encoding="utf-8").splitlines()
    start = lines.index("License: OFL-1.1") + 1
    text = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        text.append("" if line == " ." else line[1:])
    return "\n".join(text) + "\n"


def main():
    # Keep the source's time stamps so the output depends only on the input.
    font = TTFont(SOURCE, recalcTimestamp=False)
    if "glyf" not in font or font.sfntVersion != "\0\1\0\0":
        sys.exit(f"{SOURCE} is not a TrueType-outline font")
    rename(font)
    font.save(TARGET)
    data = TARGET.read_bytes().lower()
    if any(OLD_FAMILY.lower().encode(codec) in data for codec in ("mac_roman", "utf-16-be")):
        sys.exit(f"{TARGET} still carries the old family name")
    LICENCE.write_text(font_licence(SOURCE_COPYRIGHT), encoding="utf-8")
    print(f"{TARGET}: {TARGET.stat().st_size} bytes")


if __name__ == "__main__":
    main()
