// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <vector>

enum class Severity { Error, Warning, Note };

// One diagnostic of wid-qss. offset is a UTF-16 index into the text of file,
// or -1 when the finding concerns the file as a whole; a finding may also
// carry its line and column directly (JSON errors).
struct Finding
{
    Severity severity = Severity::Error;
    QString file;
    int offset = -1;
    int line = 0;
    int column = 0;
    QString message;
};

// Line and column (both from 1) of offsets in one text.
class LineIndex
{
public:
    explicit LineIndex(const QString& text);
    // {line, column}; column counts UTF-16 units, a tab as one.
    std::pair<int, int> locate(int offset) const;

private:
    std::vector<int> m_lineStarts;
};

// Collects findings, drops repeats (same place, severity and message) and
// writes them as "FILE:LINE:COLUMN: severity: message" lines or as a JSON
// array of objects with the members file, line, column, severity, message.
class FindingList
{
public:
    void add(const Finding& finding);
    void add(Severity severity, const QString& file, int offset, const QString& message);
    // Gives line and column to every finding of file that has an offset.
    void locate(const QString& file, const QString& text);

    const QList<Finding>& findings() const { return m_findings; }
    int count(Severity severity) const;
    QList<Finding> withSeverity(Severity severity) const;

    static QByteArray toText(const QList<Finding>& findings);
    static QByteArray toJson(const QList<Finding>& findings);

private:
    QList<Finding> m_findings;
};

// Writes data to a file through QSaveFile (the file is replaced only when
// everything was written), or to standard output when path is empty or "-".
// Returns false and sets error when any write or the final flush fails.
bool writeOutput(const QString& path, const QByteArray& data, QString* error);
