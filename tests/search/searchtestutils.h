// SPDX-License-Identifier: MIT
#pragma once

// Shared pieces of the search tests: a one-colour icon tree for the search
// and clear icons, accessible names, translators and a key-event recorder.

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "vw_maptranslator.h"

#include <QAccessible>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

const QColor searchColor(200, 30, 30);
const QColor clearColor(30, 160, 30);

// misc/search.png and misc/clear.png in a temporary resource root, so that
// the icon shown tells by its colour which one it is.
class SearchIconFixture
{
public:
    bool create()
    {
        return dir.isValid() && write(QStringLiteral("misc/search.png"), searchColor)
            && write(QStringLiteral("misc/clear.png"), clearColor);
    }

    void install()
    {
        VorlaneBaseCore::setResourceRoot(dir.path());
        WID_IconManager::instance()->clearCaches();
    }

    QTemporaryDir dir;

private:
    bool write(const QString& name, const QColor& color)
    {
        const QString path = dir.filePath(QStringLiteral("icons/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(QSize(18, 18), QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path, "PNG");
    }
};

inline QColor iconColor(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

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
