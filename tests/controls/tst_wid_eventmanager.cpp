// SPDX-License-Identifier: MIT
#include "controls/wid_eventmanager.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Filled by main() before the test application exists.
bool instanceWasNullWithoutApplication = false;
// Set in main, where no application exists yet, and checked by instanceBeforeApplication.
bool instanceWasCreatedLater = false;
bool instanceWasRecreatedForNewApplication = false;

} // namespace

class tst_WID_EventManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instanceBeforeApplication();
    void instanceBelongsToApplication();
    void childWidgetsEmitNothing();
    void topLevelShowAndHide();
    void activationEmitsPerEvent();
    void eventsAreNotConsumed_data();
    void eventsAreNotConsumed();
};

void tst_WID_EventManager::instanceBeforeApplication()
{
    // Tests cannot run without an application, so this slot only reports what main observed.
    QVERIFY(instanceWasNullWithoutApplication);
    QVERIFY(instanceWasCreatedLater);
    QVERIFY(instanceWasRecreatedForNewApplication);
}

void tst_WID_EventManager::instanceBelongsToApplication()
{
    WID_EventManager* manager = WID_EventManager::instance();
    QVERIFY(manager);
    // Parented to the application, the manager dies with it; a second call returns the same
    // object.
    QCOMPARE(manager->parent(), QCoreApplication::instance());
    QCOMPARE(WID_EventManager::instance(), manager);
}

void tst_WID_EventManager::childWidgetsEmitNothing()
{
    QWidget window;
    // A window that never becomes active, so no late activation event counts.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    auto* layout = new QVBoxLayout(&window);
    auto* child = new QWidget;
    layout->addWidget(child);
    child->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Flushes events left from showing the window so they are not counted.
    QCoreApplication::processEvents();

    QSignalSpy spy(WID_EventManager::instance(), SIGNAL(activeWindowChanged()));
    QVERIFY(spy.isValid());
    child->show();
    child->hide();
    child->show();
    QCoreApplication::processEvents();
    // Shows and hides of a child widget never emit.
    QCOMPARE(spy.count(), 0);
}

void tst_WID_EventManager::topLevelShowAndHide()
{
    QWidget window;
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    QSignalSpy spy(WID_EventManager::instance(), SIGNAL(activeWindowChanged()));
    QVERIFY(spy.isValid());

    window.show();
    // show() delivers the Show event synchronously, so the count is 1 at once; hide() makes it 2.
    QCOMPARE(spy.count(), 1); // the Show event, delivered synchronously
    window.hide();
    QCOMPARE(spy.count(), 2);
}

void tst_WID_EventManager::activationEmitsPerEvent()
{
    // Offscreen and minimal platforms do not activate windows, so this check needs xcb.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
        QSKIP("needs a platform with real window activation (run under Xvfb)");

    QWidget first;
    first.setWindowTitle(QStringLiteral("first"));
    first.resize(200, 100);
    first.show();
    first.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first));

    QWidget second;
    second.setWindowTitle(QStringLiteral("second"));
    second.resize(200, 100);

    QSignalSpy spy(WID_EventManager::instance(), SIGNAL(activeWindowChanged()));
    QVERIFY(spy.isValid());
    QList<QEvent::Type> seen;
    struct Recorder : QObject
    {
        QList<QEvent::Type>* seen;
        QWidget* a;
        QWidget* b;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // Records the same four event types the manager reacts to, for the two windows only;
            // returning false lets each event go on.
            if ((o == a || o == b)
                && (e->type() == QEvent::Show || e->type() == QEvent::Hide
                    || e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate))
                seen->append(e->type());
            return false;
        }
    } recorder;
    recorder.seen = &seen;
    recorder.a = &first;
    recorder.b = &second;
    // On the application the filter sees events for every object, before they are delivered.
    qApp->installEventFilter(&recorder);

    // Show and activation of a new window: Show, then the old window's
    // deactivation and the new one's activation, one emission each.
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    // The first window's deactivation can arrive after the second has become active, so wait for
    // it.
    QTRY_VERIFY(seen.contains(QEvent::WindowDeactivate));
    qApp->removeEventFilter(&recorder);

    QVERIFY(seen.contains(QEvent::Show));
    QVERIFY(seen.contains(QEvent::WindowActivate));
    // One emission per recorded event; Show, WindowActivate and WindowDeactivate make at least
    // three.
    QCOMPARE(spy.count(), seen.count());
    QVERIFY(spy.count() >= 3);
}

void tst_WID_EventManager::eventsAreNotConsumed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("topLevel");
    QTest::newRow("show") << int(QEvent::Show) << true;
    QTest::newRow("hide") << int(QEvent::Hide) << true;
    QTest::newRow("activate") << int(QEvent::WindowActivate) << true;
    QTest::newRow("deactivate") << int(QEvent::WindowDeactivate) << true;
    QTest::newRow("child show") << int(QEvent::Show) << false;
    QTest::newRow("resize") << int(QEvent::Resize) << true;
}

void tst_WID_EventManager::eventsAreNotConsumed()
{
    QFETCH(int, type);
    QFETCH(bool, topLevel);

    // The subclass makes the protected eventFilter public, so it can be called directly without
    // being installed.
    struct Exposed : WID_EventManager
    {
        using WID_EventManager::eventFilter;
    } manager;
    QWidget window;
    QWidget child(&window);
    QObject* watched = topLevel ? &window : &child;
    QSignalSpy spy(&manager, SIGNAL(activeWindowChanged()));
    QVERIFY(spy.isValid());

    QEvent event(static_cast<QEvent::Type>(type));
    // The filter returns false, so watched objects still receive their events.
    QCOMPARE(manager.eventFilter(watched, &event), false);
    // Only a top-level widget with Show, Hide, WindowActivate or WindowDeactivate emits; Resize
    // and the child do not.
    const bool qualifies = topLevel && type != QEvent::Resize;
    QCOMPARE(spy.count(), qualifies ? 1 : 0);

    // A plain object never counts as a window.
    QObject plain;
    // A plain QObject is not a widget and never emits.
    QCOMPARE(manager.eventFilter(&plain, &event), false);
    QCOMPARE(spy.count(), qualifies ? 1 : 0);
}

int main(int argc, char** argv)
{
    // Without an application there is no manager, and none is remembered.
    instanceWasNullWithoutApplication = WID_EventManager::instance() == nullptr;

    // A manager dies with its application; a later application gets its own.
    {
        // A QCoreApplication is enough for the manager to exist; it is destroyed at the end of
        // this scope.
        QCoreApplication first(argc, argv);
        WID_EventManager* old = WID_EventManager::instance();
        instanceWasCreatedLater = old != nullptr;
        // The name marks the first manager so it can be told apart from the one created for the
        // next application.
        if (old)
            old->setObjectName(QStringLiteral("first"));
    }
    QApplication app(argc, argv);
    WID_EventManager* current = WID_EventManager::instance();
    // The new manager must belong to the new application and not be the renamed one from the
    // first.
    instanceWasRecreatedForNewApplication
        = current && current->parent() == &app && current->objectName() != QLatin1String("first");

    tst_WID_EventManager test;
    // QTEST_MAIN cannot be used here, because main must look at the manager before any application
    // exists.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wid_eventmanager.moc"
