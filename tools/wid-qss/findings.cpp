// SPDX-License-Identifier: MIT
#include "findings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

LineIndex::LineIndex(const QString& text)
{
    m_lineStarts.push_back(0);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            m_lineStarts.push_back(i + 1);
    }
}

std::pair<int, int> LineIndex::locate(int offset) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const int line = int(next - m_lineStarts.begin());
    return { line, offset - m_lineStarts[size_t(line - 1)] + 1 };
}

// A repeat is a finding equal in every field, found by a linear scan over all findings so far.
// Line and column take part, so a finding already placed by locate() does not match the same
// finding unplaced.
void FindingList::add(const Finding& finding)
{
    for (const Finding& known : std::as_const(m_findings)) {
        if (known.severity == finding.severity && known.file == finding.file && known.offset == finding.offset
            && known.line == finding.line && known.column == finding.column
            && known.message == finding.message)
            return;
    }
    m_findings.append(finding);
}

// Line and column stay 0 here; locate() fills them in from offset later.
void FindingList::add(Severity severity, const QString& file, int offset, const QString& message)
{
    Finding finding;
    finding.severity = severity;
    finding.file = file;
    finding.offset = offset;
    finding.message = message;
    add(finding);
}

// One index per text. Findings of other files keep the line and column they had, and so do
// whole-file findings with offset -1, such as a macro-file syntax error.
void FindingList::locate(const QString& file, const QString& text)
{
    const LineIndex index(text);
    for (Finding& finding : m_findings) {
        if (finding.file != file || finding.offset < 0)
            continue;
        const auto [line, column] = index.locate(finding.offset);
        finding.line = line;
        finding.column = column;
    }
}

int FindingList::count(Severity severity) const
{
    return int(std::count_if(m_findings.begin(), m_findings.end(),
        [severity](const Finding& finding) { return finding.severity == severity; }));
}

QList<Finding> FindingList::withSeverity(Severity severity) const
{
    QList<Finding> result;
    for (const Finding& finding : m_findings) {
        if (finding.severity == severity)
            result.append(finding);
    }
    return result;
}

namespace {

QLatin1String severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QLatin1String("error");
    case Severity::Warning:
        return QLatin1String("warning");
    case Severity::Note:
        // Note, and any value outside the three, falls through to the "note" returned after the
        // switch.
        break;
    }
    return QLatin1String("note");
}

} // namespace

QByteArray FindingList::toText(const QList<Finding>& findings)
{
    QString text;
    for (const Finding& finding : findings) {
        text += finding.file;
        // A finding without a line prints as "FILE: severity: message", e.g. "a.qss: note: ..."
        // next to "a.qss:3:7: warning: ...".
        if (finding.line > 0)
            text += QLatin1Char(':') + QString::number(finding.line) + QLatin1Char(':')
                + QString::number(finding.column);
        text += QLatin1String(": ") + severityName(finding.severity) + QLatin1String(": ") + finding.message
            + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QByteArray FindingList::toJson(const QList<Finding>& findings)
{
    QJsonArray array;
    for (const Finding& finding : findings) {
        QJsonObject object;
        object.insert(QStringLiteral("file"), finding.file);
        // For a finding without a place, line and column are left out of the object, not written
        // as 0.
        if (finding.line > 0) {
            object.insert(QStringLiteral("line"), finding.line);
            object.insert(QStringLiteral("column"), finding.column);
        }
        object.insert(QStringLiteral("severity"), severityName(finding.severity));
        object.insert(QStringLiteral("message"), finding.message);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

bool writeOutput(const QString& path, const QByteArray& data, QString* error)
{
    // An empty path or "-" skips QSaveFile and goes to standard output below.
    if (!path.isEmpty() && path != QLatin1String("-")) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = file.errorString();
            return false;
        }
        // QSaveFile notices a failed write of its buffer only through
        // flush(); commit() alone would rename a short file into place.
        if (file.write(data) != data.size() || !file.flush() || !file.commit()) {
            *error = file.errorString();
            // Cancelling leaves any earlier file at path untouched.
            file.cancelWriting();
            return false;
        }
        return true;
    }
    // Standard output unbuffered through its descriptor: a full disk or a
    // closed pipe shows in the write itself.
    QFile out;
    // stdout's C stream is wrapped without a buffer of its own, so a failed write shows in the
    // byte count that write() returns.
    if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = out.errorString();
        return false;
    }
    if (out.write(data) != data.size() || !out.flush()) {
        *error = out.errorString();
        return false;
    }
    // Empties whatever the C stream still holds; its errno gives the reason when that fails.
    if (std::fflush(stdout) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
