// SPDX-License-Identifier: MIT
#include "search/wid_widgethighlighter.h"

#include "host/ut_dpi.h"
#include "search/wid_searchlineeditwithpopup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QHash>
#include <QPointer>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <vector>

namespace {

// One collected control. The pointers are guarded: pages may be rebuilt or
// controls deleted while the entries still name them.
struct Entry
{
    QPointer<QWidget> parent; // the band is placed in it
    QPointer<QWidget> widget;
    QPointer<QScrollArea> scrollArea; // nearest enclosing one, if any
    QString pageName;
};

// A widget still to visit in the walk below a page, with what its ancestors
// up to the page decided for it.
struct Pending
{
    QWidget* widget;
    QScrollArea* scrollArea; // nearest enclosing one, the page included
};

// Whether the popup offers the widget, and with which text.
bool isControl(const QWidget* widget, QString* text)
{
    const QMetaObject* meta = widget->metaObject();
    if (meta->inherits(&QCheckBox::staticMetaObject) || meta->inherits(&QRadioButton::staticMetaObject))
        *text = static_cast<const QAbstractButton*>(widget)->text().trimmed();
    else if (meta->inherits(&QLabel::staticMetaObject))
        *text = static_cast<const QLabel*>(widget)->text().trimmed();
    else
        return false;
    return true;
}

const int bandPeriodMs = 1500;
const int scrollMargin = 50;

} // namespace

struct WID_WidgetHighlighter::Private
{
    QPointer<QListWidget> listWidget;
    // Entry by its line in the popup; a later control with the same line
    // replaces the earlier one.
    QHash<QString, Entry> entries;
    QPointer<QRubberBand> rubberBand;
    QPointer<QTimer> timer;
    QPointer<QWidget> currentWidget;
};

WID_WidgetHighlighter::WID_WidgetHighlighter(QObject* parent)
    : QObject(parent)
    , d(new Private)
{ }

WID_WidgetHighlighter::~WID_WidgetHighlighter()
{
    // The band lives in the dialog's widget tree but is ours: without the
    // timer it would otherwise stay on screen. The timer is our child.
    delete d->rubberBand.data();
}

void WID_WidgetHighlighter::init(
    WID_SearchLineEditWithPopup* searchField, QListWidget* pageList, QStackedWidget* pageStack)
{
    d->entries.clear();
    d->listWidget = nullptr;
    if (!searchField || !pageList || !pageStack)
        return;
    d->listWidget = pageList;

    // One depth-first walk per page, each control listed before the widgets
    // inside it and before its later siblings. Every widget is reached once:
    // what its ancestors decide (hidden, the nearest scroll area) is carried
    // down rather than looked up again per control, and a subtree the
    // application hid is not entered at all. Only widgets are descended
    // into, as only a widget can be a widget's parent. The stack hides every
    // page but the current one, so the page's own visibility does not count.
    QStringList entryList;
    std::vector<Pending> pending;
    for (int i = 0; i < pageStack->count(); ++i) {
        QWidget* page = pageStack->widget(i);
        const QListWidgetItem* item = pageList->item(i);
        const QString pageName = item ? item->text() : QString();
        auto* pageScrollArea = qobject_cast<QScrollArea*>(page);

        auto pushChildren = [&pending](const QWidget* parent, QScrollArea* scrollArea) {
            const QObjectList& children = parent->children();
            // Reversed, so that the first child comes off the stack first.
            for (auto child = children.crbegin(); child != children.crend(); ++child) {
                if ((*child)->isWidgetType())
                    pending.push_back({ static_cast<QWidget*>(*child), scrollArea });
            }
        };
        pushChildren(page, pageScrollArea);
        while (!pending.empty()) {
            const Pending next = pending.back();
            pending.pop_back();
            QWidget* widget = next.widget;
            if (widget->isHidden())
                continue;

            QString text;
            if (isControl(widget, &text)) {
                QWidget* parent = widget->parentWidget();
                QString groupTitle;
                if (const auto* group = qobject_cast<const QGroupBox*>(parent))
                    groupTitle = group->title().trimmed();
                QString searchEntry = text + QLatin1String(" - ") + pageName + QLatin1String(" [")
                    + groupTitle + QLatin1Char(']');
                Entry& record = d->entries[searchEntry];
                record.parent = parent;
                record.widget = widget;
                record.scrollArea = next.scrollArea;
                record.pageName = pageName;
                entryList.append(std::move(searchEntry));
            }

            QScrollArea* scrollArea = next.scrollArea;
            if (auto* area = qobject_cast<QScrollArea*>(widget))
                scrollArea = area;
            pushChildren(widget, scrollArea);
        }
    }

    searchField->initSearchList(entryList);
    connect(searchField, SIGNAL(highlighted(const QString&)), this, SLOT(highlightWidget(const QString&)));
    connect(searchField, SIGNAL(activated(const QString&)), this, SLOT(selectWidget(const QString&)));
}

void WID_WidgetHighlighter::highlightWidget(const QString& entry)
{
    const auto found = d->entries.constFind(entry);
    if (found == d->entries.constEnd())
        return;
    const Entry& record = found.value();
    // A control deleted since init() is not there to show.
    if (!record.widget || !record.parent)
        return;

    if (d->rubberBand)
        d->rubberBand->hide();
    if (d->timer)
        d->timer->stop();

    // A page without a list item has a null name, which no item carries.
    if (!d->listWidget || record.pageName.isNull())
        return;
    const QList<QListWidgetItem*> items = d->listWidget->findItems(record.pageName, Qt::MatchExactly);
    if (items.isEmpty())
        return;
    d->listWidget->setCurrentItem(items.first());

    if (record.scrollArea)
        record.scrollArea->ensureWidgetVisible(record.widget, scrollMargin, scrollMargin);
    d->currentWidget = record.widget;

    if (!d->rubberBand) {
        d->rubberBand = new QRubberBand(QRubberBand::Rectangle);
        QPalette palette = d->rubberBand->palette();
        palette.setBrush(QPalette::Highlight, QBrush(Qt::blue));
        d->rubberBand->setPalette(palette);
    }
    if (d->rubberBand->parentWidget() != record.parent)
        d->rubberBand->setParent(record.parent);
    d->rubberBand->setGeometry(record.widget->geometry().adjusted(UT_DPI::scale(-4), 0, 0, 0));
    d->rubberBand->show();
    d->rubberBand->raise();

    if (!d->timer) {
        d->timer = new QTimer(this);
        d->timer->setSingleShot(true);
        d->timer->setInterval(bandPeriodMs);
    }
    // A band made anew (its old parent was deleted) needs the connection too.
    connect(d->timer, SIGNAL(timeout()), d->rubberBand, SLOT(hide()), Qt::UniqueConnection);
    d->timer->start();
}

void WID_WidgetHighlighter::selectWidget(const QString&)
{
    if (d->currentWidget)
        d->currentWidget->setFocus(Qt::OtherFocusReason);
}
