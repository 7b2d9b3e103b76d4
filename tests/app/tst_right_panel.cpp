/*
 * Tests of the main window's right panel: its layout and status display, the Normal, Live and
 * Freeze buttons, disconnect, restart, send, read and the file dialogs. Each test function, and
 * each data row, gets a fresh programSession from init(), dropped again in cleanup(). A test
 * clicks the panel's buttons and checks four things: the panel's labels and palette colours, the
 * signals caught by QSignalSpy, the simulated controller's state and request log, and the message
 * boxes and file dialogs recorded by the session's recorder. The session clock gives the elapsed
 * time that the hang tests bound.
 */
#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "transport/protocol.h"
#include "model/config_image.h"
#include "model/globals.h"
#include "model/kv310_controller.h"
#include "monitor/ctrl_monitor.h"
#include "program_rig.h"
#include "support/dialog_recorder.h"
#include "support/virtual_clock.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colour the status tests compare. It reads the Active group explicitly, so the result does
// not depend on whether the test window has focus.
QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

// The box's background colour. Connect changes it with the controller's state, and disconnect
// returns it to the panel's own Window colour.
QColor boxColour(const QGroupBox* box)
{
    return box->palette().color(QPalette::Active, QPalette::Window);
}

// Normal, Live, Freeze: checked?
QList<bool> modeButtons(const right_panel_widget* p)
{
    // The order matches every expected list in the tests: Normal, Live, Freeze.
    return {p->normalButton->isChecked(), p->liveButton->isChecked(), p->freezeButton->isChecked()};
}

// Reduces each setConnection emission to its first argument, in emission order. A restart reads as
// one false followed by one true for each reconnection attempt.
QList<bool> connectionRequests(const QSignalSpy& spy)
{
    QList<bool> out;
    for (const QList<QVariant>& args : spy)
        out.append(args.at(0).toBool());
    return out;
}

}  // namespace

class tst_right_panel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function and every data row, so no connection, frozen
    // show or prepared dialog answer carries from one row into the next.
    void init();
    void cleanup();

    void initialState();
    void connectShowsTheController_data();
    void connectShowsTheController();
    void connectWithoutController();
    void modeButtonsWhileDisconnected_data();
    void modeButtonsWhileDisconnected();
    void modeButtonsWhileConnected();
    void freezeAndResume();
    void freezeFailures_data();
    void freezeFailures();
    void freezeWithoutControllerIsUndone();
    void connectShowsWhetherTheShowIsFrozen_data();
    void connectShowsWhetherTheShowIsFrozen();
    void aRebuiltWindowShowsTheLinkAsItIs_data();
    void aRebuiltWindowShowsTheLinkAsItIs();
    void disconnectResumesAFrozenShowFirst();
    void disconnectWithoutConnection();
    void restartReconnects();
    void restartWithoutConnection();
    void restartWithNoControllerTriesTwentyTimes();
    void restartEndsWhenTheLinkDoesNotLetGo();
    void restartCancelEndsTheReconnection();
    void hungControllerEndsWithTheFailureMessage_data();
    void hungControllerEndsWithTheFailureMessage();
    void controllerGoneWhileIdle_data();
    void controllerGoneWhileIdle();
    void sendWithoutConnectionStillPacks();
    void sendRestartsAndReconnects_data();
    void sendRestartsAndReconnects();
    void failedSendDoesNotRestart();
    void sendOfProgramsBeyondTheImage_data();
    void sendOfProgramsBeyondTheImage();
    void readWithoutConnection();
    void readReplacesTheDescriptions();
    void failedReadLosesNothing_data();
    void failedReadLosesNothing();
    void saveNames_data();
    void saveNames();
    void cancelledFileDialogsChangeNothing();
    void openFileClosesTheAuxiliaryWindows();

private:
    // Owned here so that init() and cleanup() can make and drop a whole program session around
    // each test.
    std::unique_ptr<programSession> session;
};

void tst_right_panel::init()
{
    session = std::make_unique<programSession>();
}

void tst_right_panel::cleanup()
{
    // Destroys the window, controller and recorder before the next test builds new ones.
    session.reset();
}

void tst_right_panel::initialState()
{
    right_panel_widget* p = session->rig->panel();
    // On the window's content, beside the pages, holding its widgets whole.
    QWidget* content = session->rig->window->centralwidget;
    // The panel must be a direct child of the central widget, lie wholly inside it, and begin to
    // the right of the main tab widget. The tab widget's rectangle is first mapped into the
    // central widget's coordinates for that comparison.
    QCOMPARE(p->parentWidget(), content);
    QVERIFY(content->rect().contains(p->geometry()));
    const QWidget* pages = session->rig->window->tabWidget_main;
    QVERIFY(p->geometry().left() > QRect(pages->mapTo(content, QPoint()), pages->size()).right());
    // No direct child may be clipped by the panel. A failure names the child by its object name.
    for (const QWidget* child : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(p->rect().contains(child->geometry()), qPrintable(child->objectName()));
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    // This red is the start-up shade. A lost connection uses a darker one (180, 0, 0), so the two
    // cases can be told apart.
    QCOMPARE(textColour(p->statusLabel), QColor(220, 0, 0));
    QVERIFY(p->statusLabel->font().bold());
    QCOMPARE(p->controllerLabel->text(), QStringLiteral(" Kv310+ controller"));
    QCOMPARE(p->modeLabel->text(), QStringLiteral("  Kv310+ working mode: "));
    QCOMPARE(p->clockLabel->text(), QStringLiteral("------,  --.--.----  --:--:--"));
    QCOMPARE(p->serialLabel->text(), QStringLiteral("S/N ----"));
    QCOMPARE(p->firmwareLabel->text(), QStringLiteral("F/W ver. ----"));
    QCOMPARE(p->serialLabel->parentWidget(), p->infoBox);
    QCOMPARE(p->infoBox->palette().color(QPalette::Active, QPalette::Base), QColor(110, 200, 15));
    // Before any connection all three buttons are checkable, none is checked, and only Freeze is
    // disabled.
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
    QVERIFY(p->normalButton->isCheckable() && p->liveButton->isCheckable() && p->freezeButton->isCheckable());
    QVERIFY(!p->freezeButton->isEnabled());
}

void tst_right_panel::connectShowsTheController_data()
{
    QTest::addColumn<int>("stateCode");
    QTest::addColumn<QColor>("boxColour");
    // The row sets the state byte the controller reports. Only 0xAA gives the orange box: 0xCC and
    // the unknown 0x11 both give the same green.
    QTest::newRow("idle") << 0xAA << QColor(230, 180, 115);
    QTest::newRow("running") << 0xCC << QColor(160, 200, 90);
    QTest::newRow("other state") << 0x11 << QColor(160, 200, 90);
}

void tst_right_panel::connectShowsTheController()
{
    QFETCH(int, stateCode);
    // Set before connecting, because the state is read while the connection is made.
    session->rig->sim->stateCode = uint8_t(stateCode);
    right_panel_widget* p = session->rig->panel();

    QVERIFY(session->rig->connect());
    // A successful connect opens no message box.
    QVERIFY(session->rec.entries.isEmpty());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Connected"));
    QCOMPARE(textColour(p->statusLabel), QColor(0, 155, 0));
    QTEST(boxColour(p->infoBox), "boxColour");
    // Connecting checks Normal, enables Freeze, and leaves both the program's uiMode and the
    // controller in normal mode.
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    QVERIFY(p->freezeButton->isEnabled());
    QCOMPARE(session->rig->controller->uiMode, 1);
    QCOMPARE(session->rig->sim->workingMode(), MODE_NORMAL);
    QCOMPARE(p->serialLabel->text(), QStringLiteral("S/N D30310-0001"));
    QCOMPARE(p->firmwareLabel->text(), QStringLiteral("F/W ver. 4.01.0007"));

    // Losing the connection shows it and unchecks the mode.
    p->disconnectButton->click();
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    QCOMPARE(textColour(p->statusLabel), QColor(180, 0, 0));
    // After a disconnect the box loses its state colour and takes the panel's own window colour
    // again.
    QCOMPARE(boxColour(p->infoBox), p->palette().color(QPalette::Active, QPalette::Window));
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
    QVERIFY(session->rec.entries.isEmpty());
}

void tst_right_panel::connectWithoutController()
{
    session->rig->sim->plugged = false;
    right_panel_widget* p = session->rig->panel();
    QVERIFY(!session->rig->connect());
    // An unplugged controller gives one critical box titled with the program name and parented to
    // the panel, and the panel still shows disconnected.
    QCOMPARE(session->rec.texts(), QStringList{"Not connected!"});
    QCOMPARE(session->rec.titles(), QStringList{"KvOrbit310+"});
    QCOMPARE(session->rec.entries.at(0).icon, QMessageBox::Critical);
    QCOMPARE(session->rec.entries.at(0).parent, p);
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

void tst_right_panel::modeButtonsWhileDisconnected_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Normal") << "normal";
    QTest::newRow("Live") << "live";
}

void tst_right_panel::modeButtonsWhileDisconnected()
{
    QFETCH(QString, button);
    right_panel_widget* p = session->rig->panel();
    // Spies on both mode signals, so the test can show that neither is emitted while disconnected.
    QSignalSpy modes(p, &right_panel_widget::setWorkingMode);
    QSignalSpy live(p, &right_panel_widget::turnOnSceneLive);

    (button == QLatin1String("normal") ? p->normalButton : p->liveButton)->click();
    // Without a connection the click is taken back: nothing stays checked, Freeze stays disabled,
    // and no request reaches the simulated controller.
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
    QVERIFY(!p->freezeButton->isEnabled());
    QCOMPARE(modes.count(), 0);
    QCOMPARE(live.count(), 0);
    QVERIFY(session->rec.entries.isEmpty());
    QVERIFY(session->rig->sim->log.isEmpty());
}

void tst_right_panel::modeButtonsWhileConnected()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    // The spies are made after connecting, so the mode request sent by connect itself is not
    // counted.
    QSignalSpy modes(p, &right_panel_widget::setWorkingMode);
    QSignalSpy live(p, &right_panel_widget::turnOnSceneLive);

    p->liveButton->click();
    QCOMPARE(modeButtons(p), (QList<bool>{false, true, false}));
    // Live disables Freeze, sets uiMode 2, and emits turnOnSceneLive exactly once.
    QVERIFY(!p->freezeButton->isEnabled());
    QCOMPARE(session->rig->controller->uiMode, 2);
    QCOMPARE(live.count(), 1);

    // Live cannot be unchecked by itself.
    p->liveButton->click();
    QCOMPARE(modeButtons(p), (QList<bool>{false, true, false}));
    QCOMPARE(session->rig->controller->uiMode, 2);

    p->normalButton->click();
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    // Leaving Live for Normal re-enables Freeze and puts the controller back into MODE_NORMAL.
    QVERIFY(p->freezeButton->isEnabled());
    QCOMPARE(session->rig->controller->uiMode, 1);
    QCOMPARE(session->rig->sim->workingMode(), MODE_NORMAL);

    // Clicking the checked Normal keeps it and asks for mode 1 again.
    modes.clear();
    p->normalButton->click();
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    QVERIFY(p->freezeButton->isEnabled());
    QCOMPARE(modes.count(), 1);
    QCOMPARE(modes.at(0).at(0).toInt(), 1);
    QVERIFY(session->rec.entries.isEmpty());
}

void tst_right_panel::freezeAndResume()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    p->freezeButton->click();
    QVERIFY(p->freezeButton->isChecked());
    // A successful freeze shows as STATUS_FROZEN in the simulated controller's status.
    QVERIFY(session->rig->sim->status & STATUS_FROZEN);

    // Choosing Live resumes the show first.
    p->liveButton->click();
    QCOMPARE(modeButtons(p), (QList<bool>{false, true, false}));
    QVERIFY(!(session->rig->sim->status & STATUS_FROZEN));
    QVERIFY(session->rec.entries.isEmpty());
}

void tst_right_panel::freezeFailures_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("freezeFirst");
    QTest::addColumn<QStringList>("messages");
    // Each row names the request the controller refuses and the message texts expected, in order.
    // A refused freeze shows two messages, a refused resume one.
    QTest::newRow("freeze refused") << int(FREEZE) << false
                                    << QStringList{"Controller still frozen!", "Controller not frozen!"};
    // This row freezes first, so the click under test is a resume.
    QTest::newRow("resume refused") << int(RESUME) << true << QStringList{"Controller still frozen!"};
}

void tst_right_panel::freezeFailures()
{
    QFETCH(int, refused);
    QFETCH(bool, freezeFirst);
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    if (freezeFirst)
        p->freezeButton->click();
    // The refusal is set only after the optional first freeze, so that freeze still goes through.
    session->rig->sim->refuse(refused, 1, -1);

    p->freezeButton->click();
    QTEST(session->rec.texts(), "messages");
    for (const auto& e : std::as_const(session->rec.entries))
        QCOMPARE(e.icon, QMessageBox::Critical);
    // Either refusal drops the connection, shows only critical boxes, and leaves every mode button
    // unchecked.
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

// A Freeze click without a controller is undone, so that a later connection
// does not show a show frozen that never was.
void tst_right_panel::freezeWithoutControllerIsUndone()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    p->disconnectButton->click();
    // Unlike at start-up, Freeze stays enabled after a disconnect, so the click below reaches the
    // panel.
    QVERIFY(p->freezeButton->isEnabled());
    // Emptied so that an empty log afterwards shows the click sent the controller nothing.
    session->rig->sim->log.clear();

    p->freezeButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Controller not frozen!"});
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
    QVERIFY(session->rig->sim->log.isEmpty());

    QVERIFY(session->rig->connect());
    // The later connection shows Normal alone, and the controller is not frozen.
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    QVERIFY(!(session->rig->sim->status & STATUS_FROZEN));
}

void tst_right_panel::connectShowsWhetherTheShowIsFrozen_data()
{
    QTest::addColumn<bool>("frozen");
    QTest::newRow("running") << false;
    QTest::newRow("frozen by an earlier session") << true;
}

void tst_right_panel::connectShowsWhetherTheShowIsFrozen()
{
    QFETCH(bool, frozen);
    right_panel_widget* p = session->rig->panel();
    if (frozen)
        session->rig->sim->raise(STATUS_FROZEN);

    QVERIFY(session->rig->connect());
    // The Freeze button shows the controller's frozen status as connect finds it, and Normal is
    // checked in both rows.
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, frozen}));
    // Showing it asks the controller neither to freeze nor to resume.
    QCOMPARE(session->rig->sim->countOf(FREEZE) + session->rig->sim->countOf(RESUME), 0);
    QCOMPARE(bool(session->rig->sim->status & STATUS_FROZEN), frozen);

    // And the button then works from there.
    p->freezeButton->click();
    // The first click toggles from the shown state: a frozen show is resumed, a running one
    // frozen.
    QCOMPARE(bool(session->rig->sim->status & STATUS_FROZEN), !frozen);
    QCOMPARE(p->freezeButton->isChecked(), !frozen);
    QVERIFY(session->rec.entries.isEmpty());
}

void tst_right_panel::aRebuiltWindowShowsTheLinkAsItIs_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("normal") << "normal";
    QTest::newRow("normal, frozen") << "frozen";
    QTest::newRow("live") << "live";
}

void tst_right_panel::aRebuiltWindowShowsTheLinkAsItIs()
{
    QFETCH(QString, mode);
    programRig& rig = *session->rig;
    QVERIFY(rig.connect());
    if (mode == QLatin1String("frozen"))
        rig.panel()->freezeButton->click();
    else if (mode == QLatin1String("live"))
        rig.panel()->liveButton->click();
    // The panel's visible state and the controller's request counts are recorded, so they can be
    // compared once the window is replaced.
    const QList<bool> buttons = modeButtons(rig.panel());
    const bool freezeEnabled = rig.panel()->freezeButton->isEnabled();
    const QString serial = rig.panel()->serialLabel->text();
    const QString firmware = rig.panel()->firmwareLabel->text();
    // Counts every request that could change the working mode or the frozen status. The new window
    // must add none.
    const auto modeRequests = [&rig] {
        return rig.sim->countOf(SET_MODE) + rig.sim->countOf(FREEZE) + rig.sim->countOf(RESUME);
    };
    const int requests = modeRequests();
    const int workingMode = rig.sim->workingMode();
    const int frozen = rig.sim->status & STATUS_FROZEN;

    // The window a language change builds anew.
    rig.window.reset();
    // The global is cleared while no window exists and set again once the new window is built. The
    // new window is given the same controller as the old one.
    theMainWindow = nullptr;
    rig.window = std::make_unique<gui_class>(rig.controller.get(), nullptr);
    theMainWindow = rig.window.get();

    right_panel_widget* p = rig.panel();
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Connected"));
    QCOMPARE(textColour(p->statusLabel), QColor(0, 155, 0));
    QCOMPARE(p->serialLabel->text(), serial);
    QCOMPARE(p->firmwareLabel->text(), firmware);
    // The new panel shows the existing link with the same buttons, Freeze state, serial and
    // firmware texts. It has read this state, not set it.
    QCOMPARE(modeButtons(p), buttons);
    QCOMPARE(p->freezeButton->isEnabled(), freezeEnabled);
    // Showing the mode changes neither the mode nor the frozen show.
    QCOMPARE(modeRequests(), requests);
    QCOMPARE(rig.sim->workingMode(), workingMode);
    QCOMPARE(rig.sim->status & STATUS_FROZEN, frozen);
    QVERIFY(session->rec.entries.isEmpty());

    // And the panel works from there.
    p->disconnectButton->click();
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    // A disconnect from the rebuilt panel works as it would from the first one.
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

void tst_right_panel::disconnectResumesAFrozenShowFirst()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    p->freezeButton->click();
    // Emptied so that only the disconnect's own requests are in the log.
    session->rig->sim->log.clear();

    p->disconnectButton->click();
    QVERIFY(!(session->rig->sim->status & STATUS_FROZEN));
    // The show is resumed, then the controller is sent back to normal mode and let go.
    QList<int> requests;
    // Only resume and set-mode requests are kept, so other requests in the log do not affect the
    // order being checked.
    for (const simLogEntry& e : std::as_const(session->rig->sim->log))
        if (e.kind == RESUME || e.kind == SET_MODE)
            requests.append(e.kind);
    QCOMPARE(requests, (QList<int>{RESUME, SET_MODE}));
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
    QVERIFY(session->rec.entries.isEmpty());
}

void tst_right_panel::disconnectWithoutConnection()
{
    right_panel_widget* p = session->rig->panel();
    p->disconnectButton->click();
    // A disconnect with no connection shows no message and changes nothing visible.
    QVERIFY(session->rec.entries.isEmpty());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
}

void tst_right_panel::restartReconnects()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    p->freezeButton->click();
    session->rig->window->monitor->shInputsClicked();
    session->rig->window->monitor->shStatesClicked();
    // Both monitor flags are set before the restart, so a restart clearing them to 0 can be seen.
    QCOMPARE(session->rig->window->monitor->monitorFlags, uint16_t(MONITOR_FLAG_INPUTS | MONITOR_FLAG_STATES));

    p->restartButton->click();
    // The controller restarts once, the link comes back without a message, and the panel returns
    // to Normal with no monitor flags set.
    QCOMPARE(session->rig->sim->restarts, 1);
    QVERIFY(session->rec.entries.isEmpty());
    QVERIFY(session->rig->controller->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Connected"));
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    QCOMPARE(session->rig->window->monitor->monitorFlags, uint16_t(0));
}

void tst_right_panel::restartWithoutConnection()
{
    right_panel_widget* p = session->rig->panel();
    p->restartButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Not connected!"});
    // Without a connection the restart is refused with a message, and no restart request reaches
    // the controller.
    QCOMPARE(session->rig->sim->restarts, 0);
}

void tst_right_panel::restartWithNoControllerTriesTwentyTimes()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    // The controller leaves the bus and does not come back while anyone waits.
    session->rig->sim->rebootMs = 3600 * 1000;
    // Made after connecting, so only the restart's own connection requests are caught.
    QSignalSpy requests(p, &right_panel_widget::setConnection);

    p->restartButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Restart failed!"});
    // One release followed by twenty connection attempts: 21 emissions in all. They end with
    // "Restart failed!" and a disconnected panel.
    QList<bool> expected{false};
    for (int i = 0; i < 20; ++i)
        expected.append(true);
    QCOMPARE(connectionRequests(requests), expected);
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

void tst_right_panel::restartEndsWhenTheLinkDoesNotLetGo()
{
    // A panel whose requests reach no controller: the one it restarts keeps
    // its link open, and the panel must still come to an end.
    right_panel_widget lonePanel(nullptr, nullptr);
    QVERIFY(session->rig->connect());
    QSignalSpy requests(&lonePanel, &right_panel_widget::setConnection);

    lonePanel.restartButton->click();
    QCOMPARE(session->rig->sim->restarts, 1);
    QVERIFY(session->rig->controller->isConnected());
    // One release and one connection request, then the panel stops. The controller stays
    // connected, and no message is shown.
    QCOMPARE(connectionRequests(requests), (QList<bool>{false, true}));
    QVERIFY(session->rec.entries.isEmpty());
}

// When our controller does not come back and another is on the bus, the
// user is asked once; Cancel ends the reconnection of this restart.
void tst_right_panel::restartCancelEndsTheReconnection()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    session->rig->sim->rebootMs = 3600 * 1000;
    // A second controller with its own serial is on the bus while the restarted one stays away.
    session->rig->bus.addController(QStringLiteral("01D30310-0002"));
    QSignalSpy requests(p, &right_panel_widget::setConnection);
    // The prepared answer rejects the first dialog the restart executes.
    session->rec.answerExec([](QDialog* dialog) {
        dialog->reject();
        return int(QDialog::Rejected);
    });

    p->restartButton->click();
    // No prepared answer is left over, so the dialog was executed and rejected.
    QCOMPARE(session->rec.pendingAnswers(), 0);
    int dialogs = 0;
    for (const dialogRecorder::entry& e : std::as_const(session->rec.entries))
        dialogs += e.kind == QLatin1String("exec");
    QCOMPARE(dialogs, 1);
    QCOMPARE(session->rec.texts().last(), QStringLiteral("Restart failed!"));
    // After Cancel no connection request follows the initial release.
    QCOMPARE(connectionRequests(requests), QList<bool>{false});
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
}

void tst_right_panel::hungControllerEndsWithTheFailureMessage_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("hangsFirst");  // before Connect; else after it
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("connectedAfter");

    QTest::newRow("connect") << "connect" << true << QStringList{"Not connected!"} << false;
    // Only the firmware version request hangs. The connect still succeeds without a message, and
    // the firmware label falls back to "F/W ----", unlike the "F/W ver. ----" of a panel never
    // connected.
    QTest::newRow("connect, only the version request hangs") << "connect version" << true << QStringList() << true;
    QTest::newRow("restart") << "restart" << false << QStringList{"Restart failed!"} << false;
    QTest::newRow("restart, comes back hung") << "restart back hung" << false << QStringList{"Restart failed!"}
                                              << false;
    QTest::newRow("send") << "send" << false << QStringList{"Config and data writing\n     failed!"} << false;
    QTest::newRow("read") << "read" << false << QStringList{"Configuration reading\n failed!"} << false;
}

// A controller that stops answering costs a time-out or two, not minutes:
// every operation ends within about 35 s with its failure message.
void tst_right_panel::hungControllerEndsWithTheFailureMessage()
{
    QFETCH(QString, action);
    QFETCH(bool, hangsFirst);
    QFETCH(QStringList, messages);
    QFETCH(bool, connectedAfter);
    right_panel_widget* p = session->rig->panel();
    simController& sim = *session->rig->sim;
    // Three ways to hang: only the firmware version request, everything once a restart request has
    // been handled, or everything at once.
    const auto hang = [&] {
        if (action == QLatin1String("connect version"))
            sim.hang(GET_FIRMWARE_VERSION);
        else if (action == QLatin1String("restart back hung"))
            sim.transferDone = [&sim](const simLogEntry& e) {
                if (e.kind == RESTART)
                    sim.hung = true;
            };
        else
            sim.hung = true;
    };
    // The connect rows hang before Connect is clicked. The others connect first and hang
    // afterwards.
    if (hangsFirst)
        hang();
    else {
        QVERIFY(session->rig->connect());
        hang();
    }
    const qint64 start = session->clock.now;

    if (action.startsWith(QLatin1String("connect")))
        p->connectButton->click();
    else if (action.startsWith(QLatin1String("restart")))
        p->restartButton->click();
    else if (action == QLatin1String("send"))
        p->sendButton->click();
    else
        p->readButton->click();

    // Elapsed session-clock time in milliseconds must be at most 35000. A failure prints the
    // elapsed time.
    QVERIFY2(session->clock.now - start <= 35000, qPrintable(QString::number(session->clock.now - start)));
    QCOMPARE(session->rec.texts(), messages);
    QCOMPARE(session->rig->controller->isConnected(), connectedAfter);
    QCOMPARE(p->statusLabel->text(), connectedAfter ? QStringLiteral("Connected") : QStringLiteral("Disconnected"));
    // Reached only by the row where just the version request hung.
    if (connectedAfter)
        QCOMPARE(p->firmwareLabel->text(), QStringLiteral("F/W ----"));
}

void tst_right_panel::controllerGoneWhileIdle_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("anotherOnTheBus");
    QTest::newRow("send, unplugged") << true << false;
    QTest::newRow("read, unplugged") << false << false;
    QTest::newRow("send, unplugged, another controller on the bus") << true << true;
    QTest::newRow("read, unplugged, another controller on the bus") << false << true;
}

// Unplugged while the program was idle: the status still says "Connected"
// until the transfer finds out, and then the user is told.
void tst_right_panel::controllerGoneWhileIdle()
{
    QFETCH(bool, send);
    QFETCH(bool, anotherOnTheBus);
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    // The second controller stays on the bus, but the failure is the same as without it.
    if (anotherOnTheBus)
        session->rig->bus.addController(QStringLiteral("01D30310-0002"));
    // Unplugged after the connect, so the panel still shows "Connected" until the transfer fails.
    session->rig->sim->plugged = false;

    (send ? p->sendButton : p->readButton)->click();
    // Exactly one failure message, for the send or for the read, and then the panel shows the link
    // as lost.
    QCOMPARE(session->rec.texts(), QStringList{send ? QStringLiteral("Config and data writing\n     failed!")
                                                    : QStringLiteral("Configuration reading\n failed!")});
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Disconnected"));
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

void tst_right_panel::sendWithoutConnectionStillPacks()
{
    kv310_controller_class* c = session->rig->controller.get();
    // Program 3 gets two steps, with scene 77 at step 1, and event action 0x1340 gets the number
    // 5. These values must reach the image.
    c->programs.setStepCount(3, 2);
    c->programs.setScene(3, 1, 77);
    c->events.appendAction(0x1340);
    c->events.setNumber(0x1340, 0, 5);

    session->rig->panel()->sendButton->click();
    // Without a controller the send stops with this one message and no restart.
    QCOMPARE(session->rec.texts(), QStringList{"Configuration not sent!"});
    QCOMPARE(session->rec.titles(), QStringList{"KvOrbit310+"});
    QCOMPARE(session->rig->sim->restarts, 0);

    // The image holds what the tables held.
    c->programs.clear();
    c->events.clear();
    c->programs.unpackPrograms(c->configImage);
    c->events.unpackEvents(c->configImage);
    QCOMPARE(c->programs.stepCount(3), 2);
    QCOMPARE(c->programs.scene(3, 1), 77);
    QCOMPARE(c->events.actionCount(0x1340), 1);
    QCOMPARE(c->events.number(0x1340, 0), 5);
}

void tst_right_panel::sendRestartsAndReconnects_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("from Normal, frozen") << false;
    QTest::newRow("from Live") << true;
}

void tst_right_panel::sendRestartsAndReconnects()
{
    QFETCH(bool, live);
    right_panel_widget* p = session->rig->panel();
    kv310_controller_class* c = session->rig->controller.get();
    QVERIFY(session->rig->connect());
    if (live)
        p->liveButton->click();
    else
        p->freezeButton->click();
    session->rig->window->monitor->shDmxInClicked();
    // One scene byte is changed in the image and must arrive in the controller's flash after the
    // send.
    c->configImage[img::sceneChannelsOf(9) + 3] = 141;

    p->sendButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Config and data writing\n     successful!"});
    // The send writes 128 config frames and restarts the controller once. It reconnects in Normal,
    // not frozen, not live, with the monitor flags cleared.
    QCOMPARE(session->rig->sim->configFramesWritten, 128);
    QCOMPARE(uint8_t(session->rig->sim->configFlash[int(img::sceneChannelsOf(9) + 3)]), uint8_t(141));
    QCOMPARE(session->rig->sim->restarts, 1);
    QVERIFY(c->isConnected());
    QCOMPARE(p->statusLabel->text(), QStringLiteral("Connected"));
    QCOMPARE(modeButtons(p), (QList<bool>{true, false, false}));
    QVERIFY(p->freezeButton->isEnabled());
    QCOMPARE(c->uiMode, 1);
    QCOMPARE(session->rig->sim->workingMode(), MODE_NORMAL);
    QVERIFY(!(session->rig->sim->status & STATUS_FROZEN));
    QCOMPARE(session->rig->window->monitor->monitorFlags, uint16_t(0));
}

void tst_right_panel::failedSendDoesNotRestart()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    // Config writes are refused from the first one on.
    session->rig->sim->refuse(CONFIG_WRITE, 1, -1);
    // The failure prints this debug line. QtTest expects it and fails the test if it does not
    // appear.
    QTest::ignoreMessage(QtDebugMsg, "fault 2!");
    p->sendButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Config and data writing\n     failed!"});
    QCOMPARE(session->rig->sim->restarts, 0);
    QVERIFY(!session->rig->controller->isConnected());
    QCOMPARE(modeButtons(p), (QList<bool>{false, false, false}));
}

void tst_right_panel::sendOfProgramsBeyondTheImage_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("connected") << true
                               << "Config and data writing\n     failed!\n\nProgram steps limit exceed!\n"
                                  "The programs hold 8991 steps; the limit is 8192.";
    QTest::newRow("not connected") << false << "Configuration not sent!";
}

// Programs of more steps than the image holds: the send says so in its one
// message, and nothing goes; without a controller the send says only that.
void tst_right_panel::sendOfProgramsBeyondTheImage()
{
    QFETCH(bool, connected);
    QFETCH(QString, shown);
    if (connected)
        QVERIFY(session->rig->connect());
    // Sets the step count of programs 0 to 8 to 999 each, giving the 8991 steps of the row's
    // message.
    for (int P = 0; P < 9; ++P)
        session->rig->controller->programs.setStepCount(P, 999);
    // Drops any entries from connecting, so only the send's message is compared.
    session->rec.clear();
    session->rig->panel()->sendButton->click();
    QCOMPARE(session->rec.texts(), QStringList{shown});
    // In neither row does any config frame reach the controller.
    QCOMPARE(session->rig->sim->configFramesWritten, 0);
}

void tst_right_panel::readWithoutConnection()
{
    session->rig->controller->sceneDescriptions[4] = QStringLiteral("Intro");
    session->rig->panel()->readButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Configuration not read!"});
    // A read without a connection shows its message and keeps the local descriptions.
    QCOMPARE(session->rig->controller->sceneDescriptions[4], QStringLiteral("Intro"));
}

void tst_right_panel::readReplacesTheDescriptions()
{
    kv310_controller_class* c = session->rig->controller.get();
    QVERIFY(session->rig->connect());
    c->sceneDescriptions[4] = QStringLiteral("Intro");
    c->maskDescriptions[0] = QStringLiteral("Dimmed");
    // One flash byte is set to 99, so the read can be shown to copy flash into the image.
    session->rig->sim->configFlash[int(img::sceneChannelsOf(2))] = char(99);

    session->rig->panel()->readButton->click();
    QCOMPARE(session->rec.texts(), QStringList{"Configuration reading\nsuccessful!"});
    QCOMPARE(c->configImage[img::sceneChannelsOf(2)], uint8_t(99));
    // A controller that stores no description gives none.
    QVERIFY(c->sceneDescriptions[4].isEmpty());
    // The local scene and mask descriptions are emptied by the read, and the link stays up.
    QVERIFY(c->maskDescriptions[0].isEmpty());
    QVERIFY(c->isConnected());
}

void tst_right_panel::failedReadLosesNothing_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<int>("nth");
    QTest::addColumn<QByteArray>("debugText");
    QTest::addColumn<QStringList>("messages");

    // Each row names the refused request kind and which occurrence of it is refused. Only the
    // bulk-transfer row expects a debug line.
    QTest::newRow("transfer mode refused") << int(SET_MODE) << 1 << QByteArray()
                                           << QStringList{"Configuration reading\n failed!"};
    QTest::newRow("read request refused") << int(CONFIG_READ) << 1 << QByteArray()
                                          << QStringList{"Configuration reading\n failed!"};
    // The sixth bulk-in transfer is refused, partway through the read, and "fault 3!" is printed.
    QTest::newRow("block 5 lost") << int(SIM_BULK_IN) << 6 << QByteArray("fault 3!")
                                  << QStringList{"Configuration reading\n failed!"};
}

void tst_right_panel::failedReadLosesNothing()
{
    QFETCH(int, refused);
    QFETCH(int, nth);
    QFETCH(QByteArray, debugText);
    kv310_controller_class* c = session->rig->controller.get();
    QVERIFY(session->rig->connect());
    c->sceneDescriptions[4] = QStringLiteral("Intro");
    c->programDescriptions[1] = QStringLiteral("Walk-in");
    c->configImage[img::sceneChannelsOf(2)] = 55;
    c->programs.setStepCount(1, 3);
    // Flash is filled with 0x11, so any partial copy would replace the 55 in the image and be
    // caught.
    session->rig->sim->configFlash.fill(char(0x11));
    session->rig->sim->refuse(refused, nth, -1);

    // Only rows that print a debug line expect one. An expected line that never appears fails the
    // test.
    if (!debugText.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, debugText.constData());
    session->rig->panel()->readButton->click();
    QTEST(session->rec.texts(), "messages");
    QVERIFY(!c->isConnected());
    // After every failure the link is dropped, and the descriptions, the image byte and the
    // program steps are all as before the read.
    QCOMPARE(c->sceneDescriptions[4], QStringLiteral("Intro"));
    QCOMPARE(c->programDescriptions[1], QStringLiteral("Walk-in"));
    QCOMPARE(c->configImage[img::sceneChannelsOf(2)], uint8_t(55));
    QCOMPARE(c->programs.stepCount(1), 3);
}

void tst_right_panel::saveNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("oldstyle");

    const QString current = QStringLiteral("Kv310+ project description (*31xcfg)");
    const QString old = QStringLiteral("KvOrbit 310 old-style config (*.cfg310)");
    // Naming rules by row. A name without an extension gains .31xcfg. .cfg310 is kept and marks
    // the old format. .cfg310v4 and .31xcfg are kept. Upper-case extensions are not recognised and
    // gain .31xcfg. The old-style filter adds no extension of its own. A dotted name keeps its dot
    // and gains .31xcfg.
    QTest::newRow("plain name") << "show" << current << "show.31xcfg" << false;
    QTest::newRow("old style") << "show.cfg310" << current << "show.cfg310" << true;
    QTest::newRow("v4 extension") << "show.cfg310v4" << current << "show.cfg310v4" << false;
    QTest::newRow("current extension") << "show.31xcfg" << current << "show.31xcfg" << false;
    QTest::newRow("upper case old style") << "show.CFG310" << current << "show.CFG310.31xcfg" << false;
    QTest::newRow("upper case current") << "show.31XCFG" << current << "show.31XCFG.31xcfg" << false;
    QTest::newRow("old-style filter, no extension") << "show" << old << "show.31xcfg" << false;
    QTest::newRow("dotted name") << "show.v2" << current << "show.v2.31xcfg" << false;
}

void tst_right_panel::saveNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QFETCH(bool, oldstyle);
    right_panel_widget* p = session->rig->panel();
    QSignalSpy spy(p, &right_panel_widget::saveConfToFileClicked);
    const QString folder = session->dir.path() + QStringLiteral("/shows/");
    QVERIFY(QDir().mkpath(folder));

    // Answers the next file dialog with the typed path and the chosen filter.
    session->rec.answerFile(folder + typed, filter);
    if (oldstyle)
        session->rec.answer(QMessageBox::Yes);  // to losing what the old format cannot hold
    p->saveFileButton->click();
    // One save request carries the final path and the old-format flag. The last path is updated,
    // and the folder then holds exactly one file, under the final name.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), folder + saved);
    QCOMPARE(spy.at(0).at(1).toBool(), oldstyle);
    QCOMPARE(session->rig->controller->lastPath, folder + saved);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{saved});

    // The first recorded entry is the save dialog. In a fresh session it opens at "./", and its
    // filter string lists three choices.
    const dialogRecorder::entry& request = session->rec.entries.at(0);
    QCOMPARE(request.kind, QStringLiteral("save"));
    QCOMPARE(request.directory, QStringLiteral("./"));
    QCOMPARE(request.title, QStringLiteral("Choose a project description file for Kv310+ controller"));
    QCOMPARE(request.filter, QStringLiteral("Kv310+ project description (*31xcfg);;"
                                            "KvOrbit 310 old-style config (*.cfg310);;All files (*)"));

    // The next dialog starts where the last file went.
    session->rec.answerFile(QString());
    p->saveFileButton->click();
    const auto& entries = session->rec.entries;
    // The start directory is the whole path of the saved file, not just its folder.
    QCOMPARE(entries.last().directory, folder + saved);
}

void tst_right_panel::cancelledFileDialogsChangeNothing()
{
    right_panel_widget* p = session->rig->panel();
    session->rig->controller->lastPath = QStringLiteral("somewhere/show.31xcfg");
    QSignalSpy saves(p, &right_panel_widget::saveConfToFileClicked);
    QSignalSpy opens(p, &right_panel_widget::readConfFromFileClicked);

    // Both the save dialog and the open dialog are answered empty, that is, cancelled.
    session->rec.answerFile(QString());
    p->saveFileButton->click();
    session->rec.answerFile(QString());
    p->readFileButton->click();
    // Cancelling either dialog emits nothing and leaves the last path unchanged. Both dialogs
    // opened at that whole path.
    QCOMPARE(saves.count(), 0);
    QCOMPARE(opens.count(), 0);
    QCOMPARE(session->rig->controller->lastPath, QStringLiteral("somewhere/show.31xcfg"));
    QCOMPARE(session->rec.entries.size(), 2);
    QCOMPARE(session->rec.entries.at(0).directory, QStringLiteral("somewhere/show.31xcfg"));
    QCOMPARE(session->rec.entries.at(1).directory, QStringLiteral("somewhere/show.31xcfg"));
}

void tst_right_panel::openFileClosesTheAuxiliaryWindows()
{
    right_panel_widget* p = session->rig->panel();
    QVERIFY(session->rig->connect());
    // A monitor flag is set, so that opening a file can be seen to clear it.
    session->rig->window->monitor->shDmxOutClicked();
    QVERIFY(session->rig->window->monitor->monitorFlags);
    QSignalSpy opens(p, &right_panel_widget::readConfFromFileClicked);
    // The test itself never creates this file. The open dialog's answer is passed on by name
    // alone.
    const QString name = session->dir.path() + QStringLiteral("/missing.31xcfg");

    session->rec.answerFile(name);
    p->readFileButton->click();
    QCOMPARE(session->rec.entries.at(0).kind, QStringLiteral("open"));
    // The open dialog's single filter offers five extensions, plus All files.
    QCOMPARE(session->rec.entries.at(0).filter,
             QStringLiteral("KvOrbit310+ project/config files (*.31xcfg;*cfg310v4;*.cfg310;*.kvg;*.cfg);;All files (*)"));
    QCOMPARE(session->rec.entries.at(0).title, QStringLiteral("Choose a project description file for Kv310+ controller"));
    // The request carries the chosen name, the last path becomes that name, and the monitor flags
    // are cleared to 0.
    QCOMPARE(opens.count(), 1);
    QCOMPARE(opens.at(0).at(0).toString(), name);
    QCOMPARE(session->rig->controller->lastPath, name);
    QCOMPARE(session->rig->window->monitor->monitorFlags, uint16_t(0));
}

QTEST_MAIN(tst_right_panel)
#include "tst_right_panel.moc"
