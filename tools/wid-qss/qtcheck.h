// SPDX-License-Identifier: MIT
#pragma once

#include "findings.h"

#include <QList>
#include <QString>
#include <QStringList>

// Qt's warnings and errors while a capture lives (debug and info messages
// pass on). Install the handler once, before the first capture.
class QtMessageCapture
{
public:
    static void installHandler();

    QtMessageCapture();
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

    const QStringList& messages() const { return m_messages; }

private:
    friend void captureQtMessage(QtMsgType, const QMessageLogContext&, const QString&);
    QStringList m_messages;
    QtMessageCapture* m_outer;
};

// A finding of Qt's about an expanded sheet; offset is an index into that
// sheet, or -1.
struct QtFinding
{
    Severity severity = Severity::Warning;
    int offset = -1;
    QString message;
};

// Gives an expanded sheet to Qt the way an application does and reports what
// Qt rejects or warns about: a sheet Qt cannot parse, located at the first
// rule that Qt rejects on its own; then the warnings Qt gives while it applies
// the sheet to a widget of every common Qt widget class and paints them
// (unknown properties at each of their declarations), each once.
//
// Images named by compiled-in resource paths (":/...", "qrc:...") are looked
// up below resourceFolder when it is given (":/icons/a.png" as
// resourceFolder/icons/a.png), else reported as notes: the tool cannot see an
// application's resources.
QList<QtFinding> checkWithQt(const QString& sheet, const QString& resourceFolder);
