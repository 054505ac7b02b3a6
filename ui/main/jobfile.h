// The job file: everything the user entered for a workshop sheet (the result's S, A and G,
// every choice and entry as typed on both pages, the job line), as a versioned JSON document, and
// the strict reader that refuses anything else with a German message saying what is wrong where.
// docs/jobfile.md describes the format.
#pragma once

#include "calc/workshopsheet.h"
#include "toolkit/files/safefile.h"
#include "ui/main/runsettings.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace varnholt::ui {

inline constexpr int kJobFormatVersion = 1;
// A job is a few hundred bytes; a file larger than this is no job and is not read at all.
inline constexpr std::int64_t kLargestJobFile = 1024 * 1024;
// The job line fits a printed line; a longer one in a file is refused, not cut.
inline constexpr int kLongestJobLine = 200;
// An entry as typed can be no longer than a QLineEdit keeps, so none is ever cut either.
inline constexpr int kLongestJobEntry = 32767;
// The run's stock rows of other than the default length and kerf: one per profile of the job,
// and a few more for profiles it had while being typed.
inline constexpr int kMostStockProfiles = 100;
inline constexpr int kLongestProfileName = 200;

// The railing run's page as it first shows: every text, choice and tick of the file's table,
// and no stock rows (each profile's stock has calc::StockEntries' defaults).
RunSettings RunDefaults();

struct Job {
    std::int32_t s = 0;
    std::int32_t a = 0;
    std::int32_t g = 0;
    calc::SheetEntries entries;
    QString line; // the job line ("Auftrag")
    RunSettings run = RunDefaults();
};

// The file the sheet's job was last opened from or saved to, kept with the sheet's entries.
struct JobFileState {
    QString path; // empty: the job has no file yet
    std::optional<toolkit::FileIdentity> identity;
    QByteArray saved; // WriteJob of the job as last opened or saved
    // A job just read from a file, for the main window to take its result from and show.
    std::optional<Job> toOpen;
};

// The document as saved: UTF-8 JSON, keys in a fixed order, ending with a line end. Two jobs
// are the same job exactly when they write the same bytes.
QByteArray WriteJob(const Job& job);

struct JobReading {
    std::optional<Job> job;
    QString problem; // in German, saying what and where; empty when job is set
};
JobReading ReadJob(const QByteArray& bytes);

// The job line as one line of plain text: tabs, line ends and other control characters become
// spaces, so that it cannot split a tab-separated row or a printed line.
QString PlainJobLine(const QString& line);

} // namespace varnholt::ui
