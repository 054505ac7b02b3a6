// Fuzz target for the picture loader on arbitrary file contents. The first byte picks the file
// name's extension (each one of the format table, none, capitals, and one outside the table),
// the rest is written to that file. Besides crashes it checks that every load ends in a picture
// or in a failure with one of the user's messages, the one that belongs to the extension.
#include "fuzz/fuzzcheck.h"
#include "toolkit/base/failure.h"
#include "toolkit/widgets/pictureloader.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using varnholt::toolkit::Failure;

enum class Table { Known, None, Outside };

struct Extension {
    const char* name;
    Table table;
};

constexpr Extension kExtensions[] = {
    {"png", Table::Known}, {"xpm", Table::Known},  {"bmp", Table::Known},   {"cur", Table::Known},
    {"ico", Table::Known}, {"icns", Table::Known}, {"jpeg", Table::Known},  {"jpg", Table::Known},
    {"jpe", Table::Known}, {"jfif", Table::Known}, {"tif", Table::Known},   {"tiff", Table::Known},
    {"gif", Table::Known}, {"pbm", Table::Known},  {"pgm", Table::Known},   {"ppm", Table::Known},
    {"", Table::None},     {"PNG", Table::Known},  {"txt", Table::Outside},
};

std::unique_ptr<QTemporaryDir> folder;

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}

} // namespace

// Image format plugins are found through the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv); // lives as long as the process
    folder = std::make_unique<QTemporaryDir>();
    FUZZ_CHECK(folder->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Extension& extension = kExtensions[data[0] % std::size(kExtensions)];
    std::string path = QDir(folder->path()).filePath("x").toStdString();
    if (*extension.name != '\0') {
        path += std::string(".") + extension.name;
    }
    writeFile(path, data + 1, size - 1);

    try {
        const QImage picture = varnholt::toolkit::LoadPictureFile(path);
        FUZZ_CHECK(extension.table != Table::Outside);
        FUZZ_CHECK(!picture.isNull() && picture.width() > 0 && picture.height() > 0);
    } catch (const Failure& failure) {
        const std::string& message = failure.message();
        switch (extension.table) {
        case Table::Outside:
            FUZZ_CHECK(message == "Unknown picture extension");
            break;
        case Table::None:
            // Either no format shows in the content, or the reader of the one that does refuses.
            FUZZ_CHECK(!message.empty() && message != "Unknown picture extension");
            break;
        case Table::Known:
            // The reader's own message.
            FUZZ_CHECK(!message.empty() && message != "Unknown picture extension" &&
                       message != "Unknown picture format");
            break;
        }
        FUZZ_CHECK(!message.starts_with("Unable to open file"));
        FUZZ_CHECK(QString::fromStdString(message).toStdString() == message); // valid UTF-8
    }
    return 0;
}
