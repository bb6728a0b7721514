#!/usr/bin/env python3
"""Writes the manual pages of the suite from the programs' own --help texts, so the two never
disagree: gw.1 with a section per command, and a page per desktop program.
Usage: manpages.py BIN_DIR OUT_DIR VERSION"""
import pathlib
import re
import subprocess
import sys

DESKTOP = {
    "gwcollect": "the collector: rules, runs, the rule editor and manual posting",
    "gwmon": "the attachment monitor: downloads, watermarks, FTP uploads and the site watch",
    "boardwright": "the forum configuration editor: logins, boards and post form fields",
    "shrinkwell": "deletes old collected articles and compacts the database",
    "freshen": "the updater of the suite",
}


def run(argv):
    done = subprocess.run(argv, capture_output=True, text=True, env={"QT_QPA_PLATFORM": "offscreen", "PATH": "/usr/bin:/bin"})
    return done.stdout + done.stderr


def roff(text):
    """Plain text made safe for roff: backslashes, and a line that would read as a request."""
    lines = []
    for line in text.replace("\\", "\\e").splitlines():
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return "\n".join(lines)


def header(name, section_title, version):
    return f'.TH {name.upper()} 1 "" "Gleanwell {version}" "{section_title}"\n'


def gw_page(bin_dir, version):
    gw = str(bin_dir / "gw")
    overview = run([gw, "--help"])
    commands = re.findall(r"^  ([a-z][a-z-]*)\s{2,}(.*)$", overview, re.M)
    page = header("gw", "Gleanwell", version)
    page += ".SH NAME\ngw \\- Gleanwell on the command line: collection rules, text tools and the store\n"
    page += ".SH SYNOPSIS\n.B gw\n.I COMMAND\n[\\fIARGS\\fR...]\n.br\n.B gw\n.I COMMAND\n.B \\-\\-help\n.br\n.B gw \\-\\-version\n"
    page += ".SH DESCRIPTION\n"
    page += "Text commands read standard input and write standard output unchanged in encoding. "
    page += "Data lives in \\fB$GW_HOME\\fR (default \\fB$XDG_DATA_HOME/gleanwell\\fR).\n"
    page += ".SH COMMANDS\n"
    for name, summary in commands:
        page += f".SS {name}\n{roff(summary)}.\n.PP\n.nf\n{roff(run([gw, name, '--help']).rstrip())}\n.fi\n"
    page += ".SH EXIT STATUS\n0 success, 1 runtime error, 2 usage error.\n"
    page += ".SH SEE ALSO\n" + ", ".join(f"\\fB{p}\\fR(1)" for p in DESKTOP) + "\n"
    return page, [name for name, _ in commands]


def desktop_page(bin_dir, program, summary, version):
    page = header(program, "Gleanwell", version)
    page += f".SH NAME\n{program} \\- {summary}\n"
    page += f".SH SYNOPSIS\n.B {program}\n[\\fB\\-\\-help\\fR] [\\fB\\-\\-version\\fR]\n"
    page += ".SH DESCRIPTION\n.nf\n" + roff(run([str(bin_dir / program), "--help"]).rstrip()) + "\n.fi\n"
    page += "F1 in any of its windows opens its part of the manual in \\fB/usr/share/gleanwell/manual/\\fR.\n"
    page += ".SH SEE ALSO\n\\fBgw\\fR(1)\n"
    return page


def main():
    bin_dir, out_dir, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    out_dir.mkdir(parents=True, exist_ok=True)
    page, commands = gw_page(bin_dir, version)
    if len(commands) < 10:
        sys.exit("manpages: gw --help listed too few commands")
    (out_dir / "gw.1").write_text(page)
    for program, summary in DESKTOP.items():
        (out_dir / f"{program}.1").write_text(desktop_page(bin_dir, program, summary, version))
    helper = header("gw-script-host", "Gleanwell", version)
    helper += ".SH NAME\ngw-script-host \\- runs the script extensions of the Gleanwell programs\n"
    helper += ".SH DESCRIPTION\nStarted by the programs of the suite to run VBScript and JScript extensions on "
    helper += "article texts in a process of its own; it is not started by hand.\n"
    helper += ".SH SEE ALSO\n\\fBgw\\fR(1)\n"
    (out_dir / "gw-script-host.1").write_text(helper)
    print(" ".join(commands))


if __name__ == "__main__":
    main()
