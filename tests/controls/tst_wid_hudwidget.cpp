// SPDX-License-Identifier: MIT
#include "controls/wid_eventmanager.h"
#include "controls/wid_hudwidget.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryFile>
#include <QTest>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

namespace {

// Gives the tests the timer steps and, while holdTimers is set, keeps the
// real timers from stepping so that every fade step is driven by the test.
class TestHud : public WID_HUDWidget
{
public:
    explicit TestHud(QWidget* parent)
        : WID_HUDWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("HUD"), this));
        resize(120, 60);
    }

    using WID_HUDWidget::activateTimer;
    using WID_HUDWidget::animateTimer;

    void trigger() { QMetaObject::invokeMethod(this, "activateTrigger", Qt::DirectConnection); }

    bool holdTimers = false;
    int heldTicks = 0;

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (holdTimers) {
            ++heldTicks;
            return;
        }
        WID_HUDWidget::timerEvent(event);
    }
};

// Qt stores the window opacity in 1/255 steps, truncating.
bool opacityIs(const QWidget& widget, double expected)
{
    return qAbs(widget.windowOpacity() - expected) < 1.2 / 255;
}

bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    window->raise();
    // QWidget::isActiveWindow() counts a tool window as active while its
    // parent is; wait for the application's own view instead.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A main window holding a HUD. start() shows both and makes the main
// window active, so the HUD suggests FadeOut and waits for the delay.
class Scene
{
public:
    explicit Scene(bool holdTimers = true)
    {
        main.resize(300, 200);
        hud = new TestHud(&main);
        hud->holdTimers = holdTimers;
    }

    bool start()
    {
        hud->show();
        return activate(&main);
    }

    QWidget main;
    TestHud* hud = nullptr;
};

// The activation delay is over: fade out by a number of steps.
void fadeOutBy(TestHud& hud, int steps)
{
    hud.activateTimer();
    for (int i = 0; i < steps; ++i)
        hud.animateTimer();
}

void makeModal(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(150, 100);
}

// Collects what is written to the standard error stream while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    QStringList lines()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class tst_WID_HUDWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construction();
    void suggestAction();
    void fadeSteps();
    void fadeOutWaitsForDelay();
    void fadeOutCancelsFadeIn();
    void hiddenUnderUnrelatedModal();
    void showMaximumUnderOwnModal();
    void firstTriggerKeepsInitialSuggestion();
    void hiddenByOwnerStaysHidden();
    void autoOpacityOffStopsTimers();
    void traceAndReentrancy();

private:
    void requireActivation();
};

void tst_WID_HUDWidget::initTestCase()
{
    QVERIFY(WID_EventManager::instance());
}

void tst_WID_HUDWidget::requireActivation()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
        QSKIP("needs a platform with real window activation (run under Xvfb)");
}

void tst_WID_HUDWidget::construction()
{
    QWidget owner;
    WID_HUDWidget hud(&owner);
    QVERIFY(hud.isWindow());
    QCOMPARE(hud.windowType(), Qt::Tool);
    QCOMPARE(hud.parentWidget(), &owner);
    QVERIFY(opacityIs(hud, 0.95));
    QCOMPARE(hud.property("autoOpacity").toBool(), true);
    QCOMPARE(hud.property("minimumOpacity").toDouble(), 0.5);
    QCOMPARE(hud.property("maximumOpacity").toDouble(), 0.95);

    QVERIFY(hud.setProperty("minimumOpacity", 0.3));
    QVERIFY(hud.setProperty("maximumOpacity", 0.8));
    QVERIFY(hud.setProperty("autoOpacity", false));
    QCOMPARE(hud.minimumOpacity(), 0.3);
    QCOMPARE(hud.maximumOpacity(), 0.8);
    QVERIFY(!hud.hasAutoOpacity());
    // Nothing is repainted or restarted by the setters.
    QVERIFY(opacityIs(hud, 0.95));
}

void tst_WID_HUDWidget::suggestAction()
{
    requireActivation();
    QVERIFY(!QApplication::activeWindow());
    QWidget main;
    main.resize(300, 200);
    TestHud hud(&main);
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::FadeOut);

    QVERIFY(activate(&main));
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::FadeOut);
    QVERIFY(activate(&hud));
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::FadeIn);

    // A modal dialog of the HUD's owner is not one of the HUD's ancestors.
    QDialog dialog(&main);
    makeModal(dialog);
    QVERIFY(activate(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::HideWidget);
    QCOMPARE(WID_HUDWidget::suggestAction(nullptr), WID_HUDWidget::HideWidget);

    // A HUD inside the modal dialog: the dialog is its ancestor.
    TestHud inner(&dialog);
    QCOMPARE(WID_HUDWidget::suggestAction(&inner), WID_HUDWidget::ShowMaximum);
    // A HUD whose ancestor is not a window the modal dialog belongs to.
    QWidget unrelated;
    TestHud other(&unrelated);
    QCOMPARE(WID_HUDWidget::suggestAction(&other), WID_HUDWidget::HideWidget);
    dialog.hide();
}

void tst_WID_HUDWidget::fadeSteps()
{
    requireActivation();
    Scene scene;
    TestHud& hud = *scene.hud;
    QVERIFY(scene.start());
    QVERIFY(opacityIs(hud, 0.95));

    // Another window is active: after the delay the activation step starts
    // the fade, 9 steps of 0.05, the last one landing exactly on 0.5.
    hud.activateTimer();
    QVERIFY(opacityIs(hud, 0.95));
    const double expectedOut[] = { 0.90, 0.85, 0.80, 0.75, 0.70, 0.65, 0.60, 0.55, 0.50 };
    for (double expected : expectedOut) {
        hud.animateTimer();
        QVERIFY2(opacityIs(hud, expected), qPrintable(QString::number(hud.windowOpacity())));
    }
    hud.animateTimer(); // finished and clamped: stays at the minimum
    QVERIFY(opacityIs(hud, 0.5));

    // Activating the HUD fades in at once: 0.75, then 1.0 clamped to 0.95.
    QVERIFY(activate(&hud));
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.75));
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.95));
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.95));

    // Released timers run the same fade without help.
    hud.holdTimers = false;
    QVERIFY(activate(&scene.main));
    hud.activateTimer();
    QTRY_VERIFY(opacityIs(hud, 0.5));
}

void tst_WID_HUDWidget::fadeOutWaitsForDelay()
{
    requireActivation();
    Scene scene(false);
    TestHud& hud = *scene.hud;
    hud.show();
    QVERIFY(activate(&hud));
    QTRY_VERIFY(opacityIs(hud, 0.95));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(activate(&scene.main));
    QVERIFY(opacityIs(hud, 0.95));
    // The first step comes after the 5000 ms delay: a coarse timer may fire
    // up to 5 % early, and a busy machine makes it late, but not by seconds.
    QTRY_VERIFY_WITH_TIMEOUT(hud.windowOpacity() < 0.94, 15000);
    const qint64 firstStep = clock.elapsed();
    QVERIFY2(firstStep >= 4750, qPrintable(QString::number(firstStep)));
    QVERIFY2(firstStep <= 7000, qPrintable(QString::number(firstStep)));
    QTRY_VERIFY_WITH_TIMEOUT(opacityIs(hud, 0.5), 5000);
}

void tst_WID_HUDWidget::fadeOutCancelsFadeIn()
{
    requireActivation();
    Scene scene;
    TestHud& hud = *scene.hud;
    QVERIFY(scene.start());
    fadeOutBy(hud, 9);
    QVERIFY(opacityIs(hud, 0.5));

    QVERIFY(activate(&hud));
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.75));

    // Another window becomes active mid-fade: the fade stops where it is and
    // the fade-out waits for the activation delay like any other.
    QVERIFY(activate(&scene.main));
    hud.heldTicks = 0;
    QTest::qWait(400);
    QCOMPARE(hud.heldTicks, 0);
    QVERIFY(opacityIs(hud, 0.75));
    hud.activateTimer();
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.70));
}

void tst_WID_HUDWidget::hiddenUnderUnrelatedModal()
{
    requireActivation();
    Scene scene;
    TestHud& hud = *scene.hud;
    QVERIFY(scene.start());
    fadeOutBy(hud, 2);
    QVERIFY(opacityIs(hud, 0.85));

    QDialog dialog(&scene.main);
    makeModal(dialog);
    QVERIFY(activate(&dialog));
    QTRY_VERIFY(hud.isHidden());
    // The fade stopped with the hiding.
    hud.heldTicks = 0;
    QTest::qWait(200);
    QCOMPARE(hud.heldTicks, 0);

    dialog.accept();
    QVERIFY(activate(&scene.main));
    QTRY_VERIFY(!hud.isHidden());
    QVERIFY(opacityIs(hud, 0.85));
    // Shown again with the fade-out delay pending.
    hud.activateTimer();
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.80));
}

void tst_WID_HUDWidget::showMaximumUnderOwnModal()
{
    requireActivation();
    QWidget main;
    main.resize(300, 200);
    QDialog dialog(&main);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(200, 150);
    TestHud hud(&dialog);
    hud.holdTimers = true;
    hud.show();
    QVERIFY(activate(&main));
    fadeOutBy(hud, 2);
    QVERIFY(opacityIs(hud, 0.85));

    // The modal dialog that holds the HUD becomes active: full opacity at
    // once, no fade.
    hud.setMaximumOpacity(0.9);
    QVERIFY(activate(&dialog));
    QVERIFY(opacityIs(hud, 0.9));
    QVERIFY(!hud.isHidden());
    // Inside its own modal dialog the HUD never fades, even when active.
    QVERIFY(activate(&hud));
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::ShowMaximum);
    hud.animateTimer();
    QVERIFY(opacityIs(hud, 0.9));
}

void tst_WID_HUDWidget::firstTriggerKeepsInitialSuggestion()
{
    requireActivation();
    QWidget main;
    main.resize(300, 200);
    QDialog dialog(&main);
    makeModal(dialog);
    QVERIFY(activate(&dialog));
    TestHud hud(&dialog);
    hud.setMaximumOpacity(0.8);
    hud.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hud));
    QCOMPARE(WID_HUDWidget::suggestAction(&hud), WID_HUDWidget::ShowMaximum);
    // ShowMaximum is where a new HUD starts: no change, so the new maximum
    // is not applied.
    hud.trigger();
    QVERIFY(opacityIs(hud, 0.95));
    dialog.hide();
}

void tst_WID_HUDWidget::hiddenByOwnerStaysHidden()
{
    requireActivation();
    Scene scene(false);
    TestHud& hud = *scene.hud;
    QVERIFY(scene.start());
    hud.hide();
    QVERIFY(hud.isHidden());

    hud.trigger();
    QVERIFY(hud.isHidden());
    QDialog dialog(&scene.main);
    makeModal(dialog);
    QVERIFY(activate(&dialog));
    dialog.accept();
    QVERIFY(activate(&scene.main));
    hud.trigger();
    QVERIFY(hud.isHidden());

    // Shown by its owner, it follows the focus again.
    hud.show();
    QVERIFY(activate(&hud));
    QVERIFY(!hud.isHidden());
}

void tst_WID_HUDWidget::autoOpacityOffStopsTimers()
{
    requireActivation();
    Scene scene;
    TestHud& hud = *scene.hud;
    QVERIFY(scene.start());
    hud.activateTimer(); // the animation timer runs now
    QTRY_VERIFY(hud.heldTicks > 0);

    hud.setAutoOpacity(false);
    hud.heldTicks = 0;
    QTest::qWait(300);
    QCOMPARE(hud.heldTicks, 0);
    QVERIFY(opacityIs(hud, 0.95));

    // Later activation changes drive the opacity as before.
    hud.holdTimers = false;
    QVERIFY(activate(&hud));
    QVERIFY(activate(&scene.main));
    hud.activateTimer();
    QTRY_VERIFY(opacityIs(hud, 0.5));
}

void tst_WID_HUDWidget::traceAndReentrancy()
{
    requireActivation();
    QWidget main;
    main.resize(300, 200);
    // On the heap: the first HUD changes owner below.
    auto* first = new TestHud(&main);
    auto* second = new TestHud(&main);
    first->holdTimers = true;
    second->holdTimers = true;
    first->show();
    second->show();
    QVERIFY(activate(&main));

    QDialog dialog(&main);
    makeModal(dialog);
    QVERIFY(activate(&dialog));
    QTRY_VERIFY(first->isHidden() && second->isHidden());

    // Moved into the modal dialog, the first HUD is still marked auto-hidden
    // and its next trigger suggests ShowMaximum. Showing itself again causes
    // a Show event, and so triggers of both HUDs from inside this trigger:
    // the shared flag lets only the outer one run, and it traces one line.
    first->setParent(&dialog, Qt::Tool);
    first->setMaximumOpacity(0.9);
    QStringList lines;
    {
        StderrCapture capture;
        first->trigger();
        lines = capture.lines();
    }
    QCOMPARE(lines, QStringList { QStringLiteral("WID_HUDWidget::activateTrigger: 2") });
    QVERIFY(!first->isHidden());
    QVERIFY(opacityIs(*first, 0.9));
    QVERIFY(second->isHidden());

    // Outside any trigger the second HUD runs its own: still hidden.
    {
        StderrCapture capture;
        second->trigger();
        lines = capture.lines();
    }
    QCOMPARE(lines, QStringList { QStringLiteral("WID_HUDWidget::activateTrigger: 3") });
    QVERIFY(second->isHidden());
    dialog.hide();
}

QTEST_MAIN(tst_WID_HUDWidget)

#include "tst_wid_hudwidget.moc"
