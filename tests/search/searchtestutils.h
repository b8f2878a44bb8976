// SPDX-License-Identifier: MIT
#pragma once

// Shared pieces of the search tests: a one-colour icon tree for the search
// and clear icons, accessible names, translators and a key-event recorder.

#include "vw_iconfixture.h"
#include "vw_maptranslator.h"

#include <QAccessible>
#include <QColor>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QTranslator>
#include <QWidget>

const QColor searchColor(200, 30, 30);
const QColor clearColor(30, 160, 30);

// misc/search.png and misc/clear.png in a temporary resource root, so that
// the icon shown tells by its colour which one it is.
class SearchIconFixture : public IconFixture
{
public:
    bool create()
    {
        return addIcon(QStringLiteral("misc/search.png"), searchColor, QSize(18, 18))
            && addIcon(QStringLiteral("misc/clear.png"), clearColor, QSize(18, 18));
    }
};

inline QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QStringLiteral("<no interface>");
}

// Counts the key presses that reach a widget (installed on the parent of the
// widget under test, it sees what the child left unaccepted).
class KeyRecorder : public QObject
{
public:
    explicit KeyRecorder(QWidget* watched) { watched->installEventFilter(this); }
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

// Records the reasons of the focus-in events a widget receives.
class FocusRecorder : public QObject
{
public:
    explicit FocusRecorder(QWidget* watched) { watched->installEventFilter(this); }
    QList<Qt::FocusReason> reasons;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            reasons.append(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
};
