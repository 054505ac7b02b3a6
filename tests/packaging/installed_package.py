"""The Debian packages as a user gets them. Subcommands:

  metainfo FILE
      validates AppStream metadata, pedantic hints included.
  make --source TOP --packages DIR
      builds the source package and the binary packages of the checkout TOP into DIR with
      scripts/package.sh, which runs the tests of the build.
  lintian --packages DIR
      fails on any lintian error, warning or information tag on the source and binary packages
      that is not overridden, and on an override that matches nothing.
  hardening --packages DIR
      checks the program's hardening flags and that its debugging symbols are in -dbgsym.
  reproducible --source TOP --packages DIR --work DIR
      makes the source package of TOP again under umask 002 and again without git, and builds
      the source package in DIR again at another path: each must give the same bytes, and
      where two binary packages differ, it names the members and their sections that differ.
  unpacked --packages DIR --harness E2E_DIR --pages PAGES_DIR --artefacts DIR
      unpacks the package into a scratch folder and starts the program there.
  installed --harness E2E_DIR --pages PAGES_DIR --artefacts DIR
      the same for the package installed on this system (the autopkgtest), started from its
      desktop entry and as a command typed in a terminal in another folder.
  minimal-root --packages DIR --harness E2E_DIR --pages PAGES_DIR --artefacts DIR --work DIR
      (as root) makes a minimal Debian system of the host's release from the Debian packages
      in the folder DIR, installs the package there with apt-get --no-install-recommends,
      starts it there from its desktop entry and from a terminal, then removes it and checks
      that it left nothing behind. Skips when the package archive cannot be reached.
  build-machine --packages DIR --work DIR --cache CACHE --artefacts DIR
      (as root) builds the source package in DIR the way Debian's build machines do: in a
      minimal Debian system of the host's release that holds only build-essential and the
      Build-Depends, as a user without root and without network, with the tests of the build.
      The system is made once (network) and kept in CACHE for a week, or until the
      Build-Depends change; each build runs on a throw-away layer above it. Skips when the
      package archive cannot be reached.

The program is started on a private X desktop with a window manager: the main window must
show, and "Hilfe" then "Info" must open the information window with its page and picture.
"""

import argparse
import configparser
import glob
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

PACKAGE_PREFIX = "/usr"
PAGES_FOLDER = PACKAGE_PREFIX + "/share/varnholt"
COMMAND = PACKAGE_PREFIX + "/bin/varnholt"
PROGRAM = PACKAGE_PREFIX + "/libexec/varnholt/varnholt"
ICON_SIZES = (48, 128, 256)
COMPONENT_ID = "invalid.varnholt.varnholt"
METAINFO = f"usr/share/metainfo/{COMPONENT_ID}.metainfo.xml"
DESKTOP_ENTRY = f"usr/share/applications/{COMPONENT_ID}.desktop"
SKIPPED = 77  # the exit status CTest takes for a skipped test
# The build of the packages runs two jobs: it runs beside the other tests.
BUILD_JOBS = 2
# What AppStream 0.16 of Debian 12 says and may say: the id's first part is the reserved
# top-level domain "invalid", which is no known one, and the <developer> element is newer than
# it (the file carries <developer_name> as well).
METAINFO_NOTES = ("cid-maybe-not-rdns", "unknown-tag developer")


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}", flush=True)


def run(*command, cwd=None, env=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def shipped_pages(pages_dir):
    """The files of the checkout's pages folder that the package must carry, relative to it."""
    files = set()
    for folder, dirs, names in os.walk(pages_dir):
        dirs[:] = [d for d in dirs if d != "tools"]
        for name in names:
            if name not in ("CMakeLists.txt", ".gitattributes"):
                files.add(os.path.relpath(os.path.join(folder, name), pages_dir))
    return files


def desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def validate_metainfo(path):
    result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", path],
                            capture_output=True, text=True)
    print(result.stdout + result.stderr, flush=True)
    issues = [line for line in result.stdout.splitlines() if re.match(r"[EWIP]: ", line)]
    unexpected = [i for i in issues if not any(note in i for note in METAINFO_NOTES)]
    check(result.returncode == 0 and not unexpected,
          f"AppStream metadata valid, without a warning or pedantic hint {unexpected}")


class Packages:
    """What one run of scripts/package.sh made in its folder."""

    def __init__(self, folder):
        self.folder = folder
        self.changes = self.one("varnholt_*.changes")
        self.dsc = self.one("varnholt_*.dsc")
        self.deb = self.one("varnholt_*.deb")
        self.dbgsym = self.one("varnholt-dbgsym_*.deb")

    def one(self, pattern):
        found = glob.glob(os.path.join(self.folder, pattern))
        if len(found) != 1:
            fail(f"one {pattern} in {self.folder}, found {found}")
        return found[0]

    def debs(self):
        return sorted(glob.glob(os.path.join(self.folder, "*.deb")))


def build_packages(source, folder, log_path, options):
    """Runs scripts/package.sh into folder with DEB_BUILD_OPTIONS options; returns its log."""
    env = dict(os.environ, DEB_BUILD_OPTIONS=" ".join(options + [f"parallel={BUILD_JOBS}"]))
    with open(log_path, "w") as log:
        result = subprocess.run([os.path.join(source, "scripts/package.sh"), folder], env=env,
                                stdout=log, stderr=subprocess.STDOUT)
    with open(log_path, errors="replace") as log:
        text = log.read()
    if result.returncode != 0:
        fail(f"scripts/package.sh failed (log: {log_path}):\n{text[-6000:]}")
    print(f"ok: scripts/package.sh built the packages with DEB_BUILD_OPTIONS "
          f"\"{env['DEB_BUILD_OPTIONS']}\" (log: {log_path})", flush=True)
    return text


def check_copyright(source):
    """debian/copyright must say what LICENSE says: its copyright line and its text."""
    with open(os.path.join(source, "LICENSE")) as f:
        licence = f.read()
    with open(os.path.join(source, "debian/copyright")) as f:
        copyright_file = f.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", licence, re.M).group(1)
    text = licence[licence.index("Permission is hereby granted"):].strip()
    paragraph = copyright_file[copyright_file.rindex("License: Expat\n") + 15:]
    stated = "\n".join("" if line == " ." else line[1:] for line in paragraph.rstrip().split("\n"))
    check(f"Copyright: {holder}\n" in copyright_file and stated == text,
          "debian/copyright has the copyright line and the licence text of LICENSE")


def make_packages(source, folder):
    log_path = folder.rstrip("/") + ".log"
    text = build_packages(source, folder, log_path, [])
    packages = Packages(folder)
    for made in ("varnholt_*.orig.tar.xz", "varnholt_*.debian.tar.xz"):
        packages.one(made)
    print("ok: source package, program package and debugging symbols package", flush=True)

    compiler_warnings = sorted(set(re.findall(r"^\S+:\d+:\d+: warning: .*$", text, re.M)))
    check(not compiler_warnings, f"the build with Debian's flags is warning-free {compiler_warnings}")
    flags = re.search(r"-fstack-protector-strong .*-D_FORTIFY_SOURCE=2", text)
    check(flags is not None, "the compiler got the stack protector and fortify flags")
    check("-Wl,-z,relro -Wl,-z,now" in text, "the linker got relro and BIND_NOW")
    summary = re.findall(r"^100% tests passed, 0 tests failed out of (\d+)$", text, re.M)
    check(summary and int(summary[-1]) > 100, f"the build ran its tests ({summary})")
    check(not re.search(r"Test +#\d+: (e2e\.|packaging\.(make|lintian|hardening|installed_package"
                        r"|reproducible|minimal_root|build_machine) )", text),
          "the build ran no display scenario and no package test")
    labels = re.search(r"^Label Time Summary:\n((?:\S+ +=.*\n)+)", text, re.M)
    ran = re.findall(r"^(\S+) +=", labels.group(1), re.M) if labels else []
    check(not set(ran) & {"display", "e2e", "package"},
          f"the build ran no test with the label display, e2e or package ({ran})")

    check_copyright(source)

    fields = run("dpkg-deb", "-f", packages.deb, "Package", "Depends", "Recommends")
    control = dict(line.split(": ", 1) for line in fields.splitlines())
    check(control.get("Package") == "varnholt", f"package name ({control.get('Package')})")
    depends, recommends = control.get("Depends", ""), control.get("Recommends", "")
    # The display plugin (xcb) comes with libqt6gui6, which dpkg-shlibdeps names.
    for library in ("libqt6widgets6", "libqt6gui6"):
        check(library in depends, f"{library} found by dpkg-shlibdeps ({depends})")
    check("qt6-qpa-plugins" not in depends, f"no dependency on qt6-qpa-plugins ({depends})")
    # The calculation needs 128-bit integers, which only 64-bit targets have.
    architectures = control_field(os.path.join(source, "debian/control"), "Architecture").split()
    bits = {arch: run("dpkg-architecture", "-a", arch, "-q", "DEB_HOST_ARCH_BITS").strip()
            for arch in architectures}
    check(architectures and set(bits.values()) == {"64"},
          f"the package is for 64-bit architectures only {bits}")
    # Found at run time only, and the program works without them.
    for runtime in ("qt6-image-formats-plugins", "qt6-translations-l10n"):
        check(runtime in recommends and runtime not in depends,
              f"the package recommends {runtime} ({recommends})")


def lintian(folder):
    packages = Packages(folder)
    # This judges the tags itself: lintian's exit status only tells whether it could run.
    result = subprocess.run(
        ["lintian", "--fail-on", "none", "--display-info", "--show-overrides", packages.changes],
        capture_output=True, text=True)
    print(result.stdout + result.stderr, flush=True)
    check(result.returncode == 0, "lintian ran")
    tags = [line for line in result.stdout.splitlines() if line[:3] in ("E: ", "W: ", "I: ")]
    failing = [t for t in tags if "-override" not in t]
    check(not failing, f"no lintian error, warning or information that is not overridden {failing}")
    unused = [t for t in tags if "unused-override" in t or "mismatched-override" in t]
    check(not unused, f"every lintian override matches {unused}")
    print(f"lintian {run('lintian', '--print-version').strip()} judged the source package and "
          f"{', '.join(os.path.basename(d) for d in packages.debs())}", flush=True)


def build_id(path):
    notes = run("readelf", "--notes", path)
    found = re.search(r"Build ID: ([0-9a-f]+)", notes)
    if found is None:
        fail(f"{path} has no build id")
    return found.group(1)


def sections(path):
    return set(re.findall(r"^\s*\[\s*\d+\]\s+(\S+)", run("readelf", "-W", "-S", path), re.M))


# hardening-check's verdicts on the program, for the protections of Debian 12's hardening=+all
# (stack clash and control-flow protection came to it later). Fortify can only guard a call whose buffer size
# the compiler knows; where the program has none (its memcpy, memmove and memset calls all take
# sizes known only at run time), hardening-check finds "only unprotected functions", although
# every file was compiled with -D_FORTIFY_SOURCE=2, which the build of the package checks.
HARDENING = {
    "Position Independent Executable": ("yes",),
    "Stack protected": ("yes",),
    "Fortify Source functions": ("yes", "no, only unprotected functions found"),
    "Read-only relocations": ("yes",),
    "Immediate binding": ("yes",),
}


def check_hardening(program):
    result = subprocess.run(["hardening-check", "--verbose", program], capture_output=True,
                            text=True)
    print(result.stdout + result.stderr, flush=True)
    for protection, accepted in HARDENING.items():
        line = re.search(rf"^ {protection}: (.*)$", result.stdout, re.M)
        verdict = line.group(1) if line else "not reported"
        check(verdict.startswith(accepted), f"{protection}: {verdict}")


def hardening(folder):
    packages = Packages(folder)
    with tempfile.TemporaryDirectory(prefix="varnholt-hardening-") as scratch:
        root, symbols = os.path.join(scratch, "root"), os.path.join(scratch, "dbgsym")
        run("dpkg-deb", "-x", packages.deb, root)
        run("dpkg-deb", "-x", packages.dbgsym, symbols)
        program = root + PROGRAM
        check_hardening(program)
        shipped = sections(program)
        debugging = sorted(n for n in shipped if n.startswith(".debug") or n in (".symtab", ".comment"))
        check(not debugging, f"the program is stripped of debugging sections {debugging}")
        identity = build_id(program)
        debug_file = os.path.join(symbols, "usr/lib/debug/.build-id",
                                  identity[:2], identity[2:] + ".debug")
        check(os.path.isfile(debug_file), f"-dbgsym holds the symbols of build id {identity}")
        check(".debug_info" in sections(debug_file), "with the debugging information")
        fields = run("dpkg-deb", "-f", packages.dbgsym, "Depends", "Version")
        check(run("dpkg-deb", "-f", packages.deb, "Version") in fields,
              f"-dbgsym belongs to this package version ({fields.strip()})")


def tar_members(deb):
    """{name: (size, mtime, mode, checksum, content)} of every member of a package's data."""
    import io
    import tarfile
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True).stdout
    members = {}
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive:
            content = archive.extractfile(member).read() if member.isfile() else b""
            members[member.name] = (member.size, member.mtime, member.mode,
                                    hashlib.sha256(content).hexdigest()[:16], content)
    return members


def elf_sections(content):
    """{name: (size, checksum)} of the sections of a 64-bit little-endian ELF file's bytes, or
    None for anything else."""
    if content[:6] != b"\x7fELF\x02\x01":
        return None
    offset, = struct.unpack_from("<Q", content, 0x28)
    entry_size, count, names_index = struct.unpack_from("<HHH", content, 0x3A)
    headers = [struct.unpack_from("<IIQQQQIIQQ", content, offset + i * entry_size)
               for i in range(count)]
    names_header = headers[names_index]
    names = content[names_header[4]:names_header[4] + names_header[5]]
    found = {}
    for name_offset, kind, _, _, start, size, *_ in headers:
        name = names[name_offset:names.index(b"\0", name_offset)].decode()
        body = b"" if kind == 8 else content[start:start + size]  # SHT_NOBITS holds no bytes
        found[name] = (size, hashlib.sha256(body).hexdigest()[:16])
    return found


def package_differences(one, other):
    """What two builds of a package differ in: each member that differs, and for a program or
    debugging symbols file the sections that differ, with their sizes."""
    first, second = tar_members(one), tar_members(other)
    said = []
    for name in sorted(set(first) | set(second)):
        a, b = first.get(name), second.get(name)
        if a is not None and b is not None and a[:4] == b[:4]:
            continue
        if a is None or b is None:
            said.append(f"{name}: only in the {'second' if a is None else 'first'} build")
            continue
        fields = [f"{label} {x} / {y}" for label, x, y in zip(("size", "mtime", "mode"), a, b)
                  if x != y]
        a_sections, b_sections = elf_sections(a[4]), elf_sections(b[4])
        if a_sections is not None and b_sections is not None:
            fields += [f"section {section} ({a_sections.get(section, ('missing',))[0]} / "
                       f"{b_sections.get(section, ('missing',))[0]} bytes)"
                       for section in sorted(set(a_sections) | set(b_sections))
                       if a_sections.get(section) != b_sections.get(section)]
        said.append(f"{name}: {', '.join(fields) or 'content'}")
    return said


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def source_package_again(source, first, folder, how, umask=0o022, path=None):
    """Makes the source package of the checkout source again into folder, the way how says,
    and compares its files with those of the first build."""
    log_path = folder + ".log"
    with open(log_path, "w") as log:
        result = subprocess.run(
            [os.path.join(source, "scripts/package.sh"), "--source", folder],
            env=dict(os.environ, PATH=path or os.environ["PATH"]),
            preexec_fn=lambda: os.umask(umask), stdout=log, stderr=subprocess.STDOUT)
    check(result.returncode == 0, f"scripts/package.sh --source made the source package {how} "
          f"(log: {log_path})")
    for made in [first.dsc] + sorted(glob.glob(os.path.join(first.folder, "varnholt_*.tar.*"))):
        again = os.path.join(folder, os.path.basename(made))
        check(os.path.isfile(again) and sha256(again) == sha256(made),
              f"{os.path.basename(made)} {how} is the same as before")


def reproducible(source, folder, work):
    """Makes the source package again in other ways, then unpacks that of the first build at
    another path and builds it again."""
    first = Packages(folder)
    remove_tree(work)
    os.makedirs(work)
    source_package_again(source, first, os.path.join(work, "umask"), "under umask 002",
                         umask=0o002)
    # A git that is not there, as on a system without it.
    no_git = os.path.join(work, "no-git")
    os.makedirs(no_git)
    with open(os.path.join(no_git, "git"), "w") as fake:
        fake.write("#!/bin/sh\necho \"git: not found\" >&2\nexit 127\n")
    os.chmod(os.path.join(no_git, "git"), 0o755)
    source_package_again(source, first, os.path.join(work, "without-git"), "without git",
                         path=f"{no_git}:{os.environ['PATH']}")
    # Another path, deeper down and with another name; without the tests, which do not change
    # what is packaged. No blank in it: dpkg-buildflags hands the build path to the compiler in
    # -ffile-prefix-map, which a blank would split.
    second_folder = os.path.join(work, "elsewhere", "packages")
    os.makedirs(second_folder)
    sources = os.path.join(second_folder, "varnholt")
    run("dpkg-source", "-x", first.dsc, sources)
    options = f"nocheck parallel={BUILD_JOBS}"
    log_path = os.path.join(work, "build.log")
    with open(log_path, "w") as log:
        result = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=sources,
                                env=dict(os.environ, DEB_BUILD_OPTIONS=options),
                                stdout=log, stderr=subprocess.STDOUT)
    check(result.returncode == 0, f"the source package built again in {sources} with "
          f"DEB_BUILD_OPTIONS \"{options}\" (log: {log_path})")
    second_debs = sorted(glob.glob(os.path.join(second_folder, "*.deb")))
    names = [os.path.basename(d) for d in first.debs()]
    check(names == [os.path.basename(d) for d in second_debs], f"both builds made {names}")
    differing = []
    for one, other in zip(first.debs(), second_debs):
        same = sha256(one) == sha256(other)
        print(f"{'same' if same else 'DIFFERENT'}: {os.path.basename(one)} "
              f"{sha256(one)[:16]} {sha256(other)[:16]}", flush=True)
        if not same:
            said = package_differences(one, other)
            print("\n".join(f"  {line}" for line in said), flush=True)
            differing.append(f"{os.path.basename(one)}: {'; '.join(said[:10])}")
    check(not differing, f"two builds at different paths give the same bytes {differing}")
    remove_tree(work)


def check_files(root, pages_dir):
    command = root + COMMAND
    check(os.access(command, os.X_OK) and os.access(root + PROGRAM, os.X_OK),
          f"{COMMAND} and {PROGRAM} installed")
    with open(command) as script:
        text = script.read()
    # The command changes into the pages folder, wherever it is called from, and starts the
    # program there.
    check(text.startswith("#!/bin/sh\n") and f'cd "{PAGES_FOLDER}"' in text
          and f'exec "{PROGRAM}" "$@"' in text,
          f"{COMMAND} starts {PROGRAM} in {PAGES_FOLDER}")
    # A job named by a relative path is found from the folder the command was called in.
    check(text.index("export VARNHOLT_START_FOLDER") < text.index(f'cd "{PAGES_FOLDER}"'),
          f"{COMMAND} tells the program the folder it was called in")
    installed = shipped_pages(os.path.join(root, PAGES_FOLDER.lstrip("/")))
    missing = sorted(shipped_pages(pages_dir) - installed)
    check(not missing and "info.html" in installed, f"every page and picture installed {missing}")
    for size in ICON_SIZES:
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/varnholt.png")
        check(os.path.isfile(icon) and png_size(icon) == (size, size), f"hicolor icon {size} px")
    validate_metainfo(os.path.join(root, METAINFO))
    run("desktop-file-validate", os.path.join(root, DESKTOP_ENTRY))
    print("ok: desktop entry valid, named by the AppStream id", flush=True)
    entry = desktop_entry(os.path.join(root, DESKTOP_ENTRY))
    check(JOB_TYPE + ";" in entry.get("MimeType", ""), "the desktop entry opens jobs")
    check_job_type(os.path.join(root, MIME_PACKAGE))


JOB_TYPE = "application/x-varnholt-job"
MIME_PACKAGE = "usr/share/mime/packages/varnholt.xml"
# A job as the workshop sheet saves it.
SAVED_JOB = (b'{\n    "format": "varnholt-job",\n    "job": "",\n    "result": {\n        "A": 120,\n'
             b'        "G": 1000,\n        "S": 12\n    },\n    "version": 1\n}\n')


def check_job_type(package_xml):
    """The MIME package names a saved job's type: in a MIME database of its own, as the
    system's trigger builds it, asked as file managers (gio) and xdg-mime ask. Without
    shared-mime-info nothing can be asked: False then."""
    if shutil.which("update-mime-database") is None or not (shutil.which("gio")
                                                           or shutil.which("xdg-mime")):
        print("note: update-mime-database and gio or xdg-mime are needed to ask for the job's "
              "type (apt-get install shared-mime-info libglib2.0-bin)", flush=True)
        return False
    with tempfile.TemporaryDirectory(prefix="varnholt-mime-") as home:
        packages = os.path.join(home, "mime", "packages")
        os.makedirs(packages)
        shutil.copy(package_xml, packages)
        run("update-mime-database", os.path.join(home, "mime"))
        job = os.path.join(home, "Tor 7.varnholt")
        with open(job, "wb") as out:
            out.write(SAVED_JOB)
        environment = dict(os.environ, XDG_DATA_HOME=home, XDG_DATA_DIRS="/usr/share")
        asked = 0
        for tool, command in (("gio", ["gio", "info", "-a", "standard::content-type", job]),
                              ("xdg-mime", ["xdg-mime", "query", "filetype", job])):
            if shutil.which(tool) is None:
                print(f"note: {tool} is not installed; the job's type is not asked through it",
                      flush=True)
                continue
            said = subprocess.run(command, capture_output=True, text=True, env=environment).stdout
            check(JOB_TYPE in said, f"{tool} names a saved job {JOB_TYPE}: {said.strip()!r}")
            asked += 1
        check(asked > 0, "gio or xdg-mime asked for the job's type")
    return True


def railing_pixels(shot, area):
    """Whether the area shows the steel and the blue dimension lines of the railing picture
    at the top of info.html, in the amounts the picture holds them."""
    import desktop
    steel = shot.count(*area, desktop.near((70, 74, 80), 6))
    dimension = shot.count(*area, desktop.near((30, 80, 170), 12))
    return steel > 8000 and dimension > 150


def start_and_open_info(harness, artefacts, program, working_dir, root=None):
    """Starts program in working_dir (paths inside root when given: chroot) on a private
    desktop, and opens Hilfe → Info with its picture."""
    sys.path.insert(0, harness)
    import desktop  # the end-to-end tests' private X desktop
    import main_window

    with desktop.Desktop(artefacts) as desk:
        process, _ = desk.start(program, cwd=working_dir, root=root)
        main = desk.wait_for_window(process.pid, "Varnholt", timeout=30)
        print("ok: main window \"Varnholt\" shows", flush=True)
        # The greeting banner covers the menu bar's neighbourhood for its first seconds.
        window = main_window.MainWindow(desk, main)
        gone = desktop.poll(lambda: window.banner_fraction(desk.screenshot()) < 0.05,
                            main_window.GREETING_GONE_LATEST, 0.1)
        check(gone, "the greeting banner has gone")
        desk.save_screenshot("main-window")
        desk.open_help_info(main)
        info = desktop.poll(lambda: desk.windows(process.pid, "Info"), 15)
        check(info, "\"Hilfe\" → \"Info\" opens a window \"Info\"")
        area = info[0].geometry()
        shot = desktop.poll(lambda: (lambda s: s if railing_pixels(s, area) else None)(
            desk.screenshot()), 10, 0.2)
        desk.save_screenshot("info-window")
        check(shot is not None, "the page shows its railing picture")
        check(process.poll() is None, "the program is still running")


def desktop_entry_start(root):
    """The command and working folder the desktop entry of the tree at root names."""
    entry = desktop_entry(os.path.join(root, DESKTOP_ENTRY))
    check(entry.get("Path") == PAGES_FOLDER, f"desktop entry runs in {entry.get('Path')}")
    command = entry.get("Exec", "").split()
    # %f: the job file a double click hands over, if any.
    check(command == ["varnholt", "%f"], f"desktop entry starts {command}")
    return command[0], entry["Path"]


def unpacked(args):
    packages = Packages(args.packages)
    with tempfile.TemporaryDirectory(prefix="varnholt-package-") as scratch:
        root = os.path.join(scratch, "root")
        run("dpkg-deb", "-x", packages.deb, root)
        check_files(root, args.pages)
        desktop_entry_start(root)
        # The command names the installed paths, which are not there on this system: the
        # program starts where the command would start it, in the unpacked pages folder.
        start_and_open_info(args.harness, args.artefacts, root + PROGRAM, root + PAGES_FOLDER)


def installed(args):
    check_files("/", args.pages)
    command, working_dir = desktop_entry_start("/")
    start_and_open_info(args.harness, os.path.join(args.artefacts, "desktop-entry"),
                        command, working_dir)
    start_and_open_info(args.harness, os.path.join(args.artefacts, "terminal"), command, "/tmp")


def mounts_below(folder):
    """Mount points at or below folder: a tree with any must not be deleted."""
    folder = os.path.realpath(folder)
    with open("/proc/self/mountinfo") as mountinfo:
        points = [line.split()[4] for line in mountinfo]
    return [p for p in points if p == folder or p.startswith(folder + "/")]


def remove_tree(folder):
    if not os.path.lexists(folder):
        return
    mounted = mounts_below(folder)
    if mounted:
        fail(f"{folder} still has file systems mounted in it; unmount them first: {mounted}")
    shutil.rmtree(folder)


# The administrator's tools live in sbin, which a caller's PATH may lack.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


def system_tool(name):
    path = shutil.which(name, path=SYSTEM_PATH)
    if path is None:
        fail(f"{name} is missing; scripts/packages.sh lists the packages")
    return path


def host_suite():
    with open("/etc/os-release") as release:
        for line in release:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME":
                return value.strip('"')
    fail("no VERSION_CODENAME in /etc/os-release")


# Paths in the minimal system where a name with "varnholt" in it after the removal is no
# leftover: the package managers' own records and logs, and /tmp with the package file and the
# program's private home.
REMOVAL_IGNORES = ("/tmp", "/var/lib/dpkg", "/var/lib/apt", "/var/cache/apt", "/var/log")


def leftovers(root):
    """Paths in the tree at root, as seen inside it, whose names contain "varnholt"."""
    found = []
    for folder, dirs, names in os.walk(root):
        relative = os.path.relpath(folder, root)
        inside = "" if relative == "." else "/" + relative
        dirs[:] = [d for d in dirs if not any(
            f"{inside}/{d}" == ignored or f"{inside}/{d}".startswith(ignored + "/")
            for ignored in REMOVAL_IGNORES)]
        found += [f"{inside}/{name}" for name in dirs + names if "varnholt" in name.lower()]
    return sorted(found)


def run_autopkgtest(root, packages, artefacts):
    """The autopkgtest of debian/tests in the minimal system: it installs the package and what
    the tests need there, and runs the display scenarios against the installed program. The
    programs in the tree see a /proc of their own, which goes with the mount namespace."""
    output = os.path.join(artefacts, "autopkgtest")
    remove_tree(output)
    log_path = os.path.join(artefacts, "autopkgtest.log")
    with open(log_path, "w") as log:
        result = subprocess.run(
            [system_tool("unshare"), "--mount", "--propagation", "private", "sh", "-c",
             'mount -t proc proc "$0/proc" && exec autopkgtest --output-dir "$1" "$2" -- chroot "$0"',
             root, output, packages.changes],
            env=dict(os.environ, PATH=SYSTEM_PATH), stdout=log, stderr=subprocess.STDOUT)
    with open(log_path, errors="replace") as log:
        summary = log.read().rpartition("@@@@@@@@@@@@@@@@@@@@ summary")[2].strip()
    print(summary, flush=True)
    check(result.returncode == 0,
          f"the autopkgtest passed in the minimal system (exit code {result.returncode}, "
          f"log: {log_path})")


def make_minimal_system(suite, root, log_path, purpose, include=()):
    """debootstrap's minimal system of suite at root; skips the test when the archive cannot be
    reached."""
    # In a mount namespace of its own, whatever debootstrap mounts inside the tree goes away
    # with it, even if it is killed.
    extra = [f"--include={','.join(include)}"] if include else []
    with open(log_path, "w") as log:
        result = subprocess.run(
            [system_tool("unshare"), "--mount", "--propagation", "private",
             system_tool("debootstrap"), "--variant=minbase", *extra, suite, root],
            env=dict(os.environ, PATH=SYSTEM_PATH), stdout=log, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        with open(log_path, errors="replace") as written:
            said = written.read()
        # debootstrap's words when it gets not even the archive's release file.
        unreachable = re.search(r"^E: (Failed getting release file|Couldn't download).*$",
                                said, re.M)
        if unreachable:
            print(f"SKIPPED: the Debian package archive cannot be reached, so no minimal "
                  f"system can be made {purpose} (debootstrap: \"{unreachable.group(0)}\", "
                  f"log: {log_path})", flush=True)
            sys.exit(SKIPPED)
    check(result.returncode == 0, f"debootstrap made a minimal {suite} system (log: {log_path})")


# The environment of commands run inside a minimal system.
CHROOT_ENV = {"PATH": SYSTEM_PATH, "LANG": "C.UTF-8", "DEBIAN_FRONTEND": "noninteractive"}


def minimal_root(args):
    if os.geteuid() != 0:
        print("SKIPPED: making a minimal Debian system to install into needs root", flush=True)
        sys.exit(SKIPPED)
    work = os.path.realpath(args.work)
    root = os.path.join(work, "root")
    os.makedirs(args.artefacts, exist_ok=True)
    remove_tree(work)  # what an interrupted earlier run left
    os.makedirs(work)
    try:
        make_minimal_system(host_suite(), root, os.path.join(args.artefacts, "debootstrap.log"),
                            "to install into")
        env = CHROOT_ENV
        chroot = system_tool("chroot")

        def inside(*command):
            return run(chroot, root, *command, env=env)

        def package_status():
            """dpkg's state of the package; dpkg forgets a package removed without a trace."""
            result = subprocess.run(
                [chroot, root, "dpkg-query", "-W", "-f", "${db:Status-Status}", "varnholt"],
                env=env, capture_output=True, text=True)
            return result.stdout if result.returncode == 0 else "not-installed"

        packages = Packages(args.packages)
        shutil.copyfile(packages.deb, os.path.join(root, "tmp/varnholt.deb"))
        inside("apt-get", "update", "-q")
        inside("apt-get", "install", "-y", "-q", "--no-install-recommends", "/tmp/varnholt.deb")
        check(package_status() == "installed",
              "apt-get installed the package with its dependencies")
        check_files(root, args.pages)
        check_hardening(root + PROGRAM)
        command, working_dir = desktop_entry_start(root)
        start_and_open_info(args.harness, os.path.join(args.artefacts, "desktop-entry"),
                            command, working_dir, root)
        # Typed in a terminal, from any folder.
        start_and_open_info(args.harness, os.path.join(args.artefacts, "terminal"),
                            "varnholt", "/tmp", root)

        listed = inside("dpkg-query", "-L", "varnholt").splitlines()
        inside("apt-get", "remove", "-y", "-q", "varnholt")
        status = package_status()
        check(status == "not-installed", f"apt-get removed the package completely ({status})")
        kept = [p for p in listed if os.path.isfile(root + p) or os.path.islink(root + p)]
        check(not kept, f"the removal took every file of the package {kept}")
        left = leftovers(root)
        check(not left, f"nothing named after the program is left {left}")
        run_autopkgtest(root, packages, args.artefacts)
    finally:
        remove_tree(work)


# The build machines' user: no root, and a home that does not exist, as sbuild gives it.
BUILDER = "builder"
BUILDER_HOME = "/sbuild-nonexistent"
# A prepared build system is made again after a week, with the archive's updates of then.
CACHE_SECONDS = 7 * 24 * 3600


def control_field(path, name):
    """A field of a Debian control file such as a .dsc, its continuation lines joined."""
    with open(path) as control:
        text = control.read()
    found = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", text, re.M)
    return " ".join(found.group(1).split()) if found else ""


def build_system(cache, dsc, artefacts):
    """The minimal system with build-essential and the Build-Depends of dsc, from cache or made
    anew; returns its root, which the builds never change."""
    suite = host_suite()
    depends = control_field(dsc, "Build-Depends")
    key = hashlib.sha256(f"{suite}\n{depends}".encode()).hexdigest()[:16]
    system = os.path.join(cache, f"{suite}-{key}")
    root, ready = os.path.join(system, "root"), os.path.join(system, "ready")
    if os.path.exists(ready) and time.time() - os.path.getmtime(ready) < CACHE_SECONDS:
        print(f"ok: the build system for \"{depends}\" is the one made "
              f"{time.ctime(os.path.getmtime(ready))} ({system})", flush=True)
        return root
    os.makedirs(cache, exist_ok=True)
    for old in os.listdir(cache):
        remove_tree(os.path.join(cache, old))
    make_minimal_system(suite, root, os.path.join(artefacts, "debootstrap.log"), "to build in",
                        include=["build-essential"])
    shutil.copyfile(dsc, os.path.join(root, "tmp/build-depends.dsc"))
    chroot = system_tool("chroot")
    with open(os.path.join(artefacts, "build-depends.log"), "w") as log:
        result = subprocess.run(
            [chroot, root, "sh", "-ec",
             "apt-get update -q; apt-get build-dep -y -q --no-install-recommends "
             "/tmp/build-depends.dsc; apt-get clean; rm /tmp/build-depends.dsc; "
             f"useradd --no-create-home --home-dir {BUILDER_HOME} {BUILDER}"],
            env=CHROOT_ENV, stdout=log, stderr=subprocess.STDOUT)
    check(result.returncode == 0,
          f"apt-get installed only the Build-Depends there (log: {log.name})")
    with open(ready, "w") as stamp:
        stamp.write(depends + "\n")
    return root


def user_ids(root, user):
    with open(os.path.join(root, "etc/passwd")) as passwd:
        for line in passwd:
            fields = line.split(":")
            if fields[0] == user:
                return int(fields[2]), int(fields[3])
    fail(f"no user {user} in {root}")


def build_machine(args):
    if os.geteuid() != 0:
        print("SKIPPED: making a minimal Debian system to build in needs root", flush=True)
        sys.exit(SKIPPED)
    packages = Packages(args.packages)
    os.makedirs(args.artefacts, exist_ok=True)
    lower = build_system(os.path.realpath(args.cache), packages.dsc, args.artefacts)
    work = os.path.realpath(args.work)
    remove_tree(work)
    upper, scratch, root = (os.path.join(work, name) for name in ("upper", "scratch", "root"))
    for folder in (upper, scratch, root):
        os.makedirs(folder)
    # The source package waits in /build, the builder's own folder, on the layer the build
    # writes to.
    build = os.path.join(upper, "build")
    os.makedirs(build)
    uid, gid = user_ids(lower, BUILDER)
    for name in [packages.dsc] + glob.glob(os.path.join(args.packages, "varnholt_*.tar.*")):
        shutil.copy(name, build)
    for folder, _, names in os.walk(build):
        for name in ["."] + names:
            os.chown(os.path.join(folder, name), uid, gid)
    # No network (a network namespace with no interface but a down loopback), processes of
    # its own, and the environment sbuild gives a build.
    environment = [f"PATH={SYSTEM_PATH}", f"HOME={BUILDER_HOME}", f"USER={BUILDER}",
                   f"LOGNAME={BUILDER}", "LC_ALL=C.UTF-8",
                   f"DEB_BUILD_OPTIONS=parallel={BUILD_JOBS}"]
    script = (
        'mount -t overlay overlay -o "lowerdir=$1,upperdir=$2,workdir=$3" "$4" && '
        'mount -t proc proc "$4/proc" && mount -t tmpfs tmpfs "$4/dev/shm" && '
        'echo "network interfaces: $(tail -n +3 "$4/proc/net/dev" | cut -d: -f1 | tr -d " ")" && '
        'root="$4" user="$5" && shift 5 && exec chroot --userspec="$user" "$root" env -i "$@"')
    build_script = ('echo "builder: $(id -u) $(id -un)" && cd /build && '
                    'dpkg-source -x "$0" varnholt && cd varnholt && dpkg-buildpackage -us -uc -b')
    log_path = os.path.join(args.artefacts, "build.log")
    started = time.monotonic()
    with open(log_path, "w") as log:
        result = subprocess.run(
            [system_tool("unshare"), "--mount", "--net", "--pid", "--fork", "--propagation",
             "private", "sh", "-c", script, "sh", lower, upper, scratch, root,
             f"{BUILDER}:{BUILDER}", *environment, "sh", "-c", build_script,
             os.path.basename(packages.dsc)],
            env=dict(os.environ, PATH=SYSTEM_PATH), stdout=log, stderr=subprocess.STDOUT)
    minutes = (time.monotonic() - started) / 60
    with open(log_path, errors="replace") as log:
        text = log.read()
    try:
        interfaces = re.search(r"^network interfaces: (.*)$", text, re.M)
        check(interfaces and interfaces.group(1).split() == ["lo"],
              f"the build had no network ({interfaces and interfaces.group(1)})")
        builder = re.search(r"^builder: (\d+) ", text, re.M)
        check(builder and builder.group(1) != "0",
              f"the build ran without root ({builder and builder.group(0)})")
        summary = re.findall(r"^\d+% tests passed, \d+ tests failed out of \d+$", text, re.M)
        failed = re.findall(r"^.*(?:\*\*\*Failed|Not Run|\*\*\*Exception).*$", text, re.M)
        print("\n".join(failed), flush=True)
        tests = summary[-1] if summary else "no test summary"
        check(result.returncode == 0,
              f"the source package built with only build-essential and the Build-Depends, in "
              f"{minutes:.1f} min, with its tests ({tests}; exit code {result.returncode}, "
              f"log: {log_path})")
        made = sorted(os.path.basename(d) for d in glob.glob(os.path.join(build, "*.deb")))
        check(len(made) == 2, f"the build made the program and its debugging symbols {made}")
    finally:
        remove_tree(work)


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("metainfo").add_argument("file")
    commands.add_parser("job-type").add_argument("file")
    make = commands.add_parser("make")
    make.add_argument("--source", required=True)
    make.add_argument("--packages", required=True)
    commands.add_parser("lintian").add_argument("--packages", required=True)
    commands.add_parser("hardening").add_argument("--packages", required=True)
    again = commands.add_parser("reproducible")
    for option in ("--source", "--packages", "--work"):
        again.add_argument(option, required=True)
    for name in ("unpacked", "minimal-root"):
        command = commands.add_parser(name)
        command.add_argument("--packages", required=True)
        command.add_argument("--harness", required=True)
        command.add_argument("--pages", required=True)
        command.add_argument("--artefacts", required=True)
        if name == "minimal-root":
            command.add_argument("--work", required=True)
    machine = commands.add_parser("build-machine")
    for option in ("--packages", "--work", "--cache", "--artefacts"):
        machine.add_argument(option, required=True)
    installed_command = commands.add_parser("installed")
    for option in ("--harness", "--pages", "--artefacts"):
        installed_command.add_argument(option, required=True)
    args = parser.parse_args()
    if args.command == "metainfo":
        validate_metainfo(args.file)
    elif args.command == "job-type":
        if not check_job_type(args.file):
            sys.exit(77)
    elif args.command == "make":
        make_packages(os.path.realpath(args.source), os.path.realpath(args.packages))
    elif args.command == "lintian":
        lintian(args.packages)
    elif args.command == "hardening":
        hardening(args.packages)
    elif args.command == "reproducible":
        reproducible(os.path.realpath(args.source), os.path.realpath(args.packages),
                     os.path.realpath(args.work))
    elif args.command == "unpacked":
        unpacked(args)
    elif args.command == "installed":
        installed(args)
    elif args.command == "build-machine":
        build_machine(args)
    else:
        minimal_root(args)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
