// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets; not installed.

#include <QIcon>
#include <QObject>

#include <functional>

class QWidget;

// Keeps the icons of one of the library's own controls in the appearance in
// force. The controls take their icons from WID_IconManager::addBlendedIcon(),
// which draws them once, in the appearance of that moment; after a switch
// (WID_Theme, or a host that sets a new application style sheet and clears
// the icon caches) they would keep the old artwork.
//
// A follower watches one widget. When the widget hears of a style change
// (Qt sends QEvent::StyleChange to every styled widget when the application
// style sheet changes) or is shown, and the icon manager's appearance is no
// longer the one the icons were made in, it calls refresh(true): the
// control's own icon code runs again, with the same names, sizes and cache
// keys. With followResize, every resize of the widget calls refresh(false),
// for controls whose icon size follows their size. Nothing is called while
// the appearance stays, so a control that has not made its icons yet (a
// collapse button before its first update) is not given one here.
//
// The follower is a child of the watched widget and goes with it.
class IconFollower : public QObject
{
    Q_OBJECT

public:
    using Refresh = std::function<void(bool appearanceChanged)>;

    IconFollower(QWidget* widget, Refresh refresh, bool followResize = false);

    // The follower watching the widget, or null.
    static IconFollower* of(const QWidget* widget);

    // An icon of the library's controls at the interface scale: at 100 %
    // the icon as made; at any other scale the icon manager's icon of the
    // same name made at its first size scaled (UT_DPI::scale), so that the
    // artwork keeps its proportion to the text around it.
    static QIcon atInterfaceScale(const QIcon& icon, const QString& name, const QColor& color);

    // To be called when the control has made its icons outside a refresh:
    // they are in the appearance in force now.
    void iconsMade();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Refresh m_refresh;
    bool m_light;
    bool m_followResize;
};
