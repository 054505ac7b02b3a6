// Draws the application icon, for the build:
//   iconfiles <folder> <size>...
//       the hicolor theme's files <folder>/<size>x<size>/apps/varnholt.png
//   iconfiles --pixels <file.cpp> <size>
//       a C++ source holding the icon's pixels, which the program carries (app/carriedicon.h)
#include "ui/drawings/applicationicon.h"

#include <QDir>
#include <QString>
#include <cstdio>
#include <memory>

namespace {

// The whole text must be a decimal number from 16 to 1024: "48" passes, while "48px" fails because
// toInt rejects trailing characters. A refusal is already reported here, so callers only have to
// return. The size is overwritten even then, with 0 for text that is no number.
bool ReadSize(const char* text, int& size) {
    bool ok = false;
    size = QString::fromLatin1(text).toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
        std::fprintf(stderr, "not an icon size: %s\n", text);
        return false;
    }
    return true;
}

// Pixels as 32-bit numbers 0xffRRGGBB, which is how a QImage in Format_RGB32 holds them in memory
// on every byte order.
bool WritePixels(const char* path, int size) {
    // The conversion guarantees four bytes per pixel, which the cast of each scan line below
    // relies on.
    const QImage icon =
        varnholt::ui::DrawApplicationIcon(size).convertToFormat(QImage::Format_RGB32);
    // Closes the file on every way out; a null pointer from a failed fopen never reaches fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "w"), std::fclose);
    if (!file) {
        return false;
    }
    std::fprintf(file.get(),
                 "// Written by iconfiles when the program was built.\n"
                 "#include \"app/carriedicon.h\"\n\n"
                 "namespace varnholt::app {\n\n"
                 "const int kCarriedIconSize = %d;\n"
                 "const std::uint32_t kCarriedIconPixels[] = {",
                 size);
    for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(icon.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            // A new source line starts at x = 0, 8, 16 and so on. The comma after the last pixel
            // is allowed in an initializer list.
            std::fprintf(file.get(), "%s0x%08x,", x % 8 == 0 ? "\n    " : " ",
                         static_cast<unsigned>(line[x]));
        }
    }
    std::fprintf(file.get(), "\n};\n\n} // namespace varnholt::app\n");
    return std::ferror(file.get()) == 0;
}

} // namespace

// Exit code 2 means unusable arguments, 1 a file that could not be written.
int main(int argc, char** argv) {
    if (argc == 4 && QString::fromLatin1(argv[1]) == QStringLiteral("--pixels")) {
        int size = 0;
        if (!ReadSize(argv[3], size)) {
            return 2;
        }
        if (!WritePixels(argv[2], size)) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <size>...\n       %s --pixels <file.cpp> <size>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Sizes are checked one by one, so files for earlier sizes already exist when a later size is
    // refused.
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!ReadSize(argv[i], size)) {
            return 2;
        }
        // One arg call fills both places: 48 gives "48x48/apps".
        const QString apps = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = folder.filePath(apps + QStringLiteral("/varnholt.png"));
        // The folder has to come first, as save creates none; mkpath also succeeds when it already
        // exists.
        if (!folder.mkpath(apps) || !varnholt::ui::DrawApplicationIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
