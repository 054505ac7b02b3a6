// The text of a printed PDF file as pdftotext reads it, laid out as on the page.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace varnholt::testsupport {

// The text pdftotext reads from the given page (0: all pages) of a PDF file.
inline QString PdfText(const QString& path, int page = 0) {
    QProcess process;
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) {
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    }
    process.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        qFatal("pdftotext failed: %s", process.readAllStandardError().constData());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace varnholt::testsupport
