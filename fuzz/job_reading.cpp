// Fuzz target for the job file's reader. Besides crashes and hangs it checks that a file is
// either refused with a message or read as a job that writes a file read as the same job.
#include "fuzz/fuzzcheck.h"
#include "ui/main/jobfile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const varnholt::ui::JobReading reading = varnholt::ui::ReadJob(bytes);
    FUZZ_CHECK(reading.job.has_value() == reading.problem.isEmpty());
    if (reading.job) {
        const QByteArray written = varnholt::ui::WriteJob(*reading.job);
        const varnholt::ui::JobReading again = varnholt::ui::ReadJob(written);
        FUZZ_CHECK(again.job.has_value());
        FUZZ_CHECK(varnholt::ui::WriteJob(*again.job) == written);
        FUZZ_CHECK(reading.job->line.size() <= varnholt::ui::kLongestJobLine);
    }
    return 0;
}
