/*
 * Tests the time-rescale dialog against a fresh controller that is set as the global theController
 * for each test. The tests check the rate label each slider position gives, the fade times Ok
 * writes back into the config image, the warnings it raises, and that Cancel leaves the image
 * untouched. Each test builds the dialog after init has stored scene 0's times, moves hsScale,
 * clicks a button-box button and reads the times back with fadeTimes::read. A dialogRecorder held
 * during the click is read afterwards for the text, title, icon and parent of each message box.
 */
#include "app/time_rescale_dlg.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "support/dialog_recorder.h"

#include <QPushButton>
#include <QTest>

class tst_time_rescale_dlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void labels_data();
    void labels();
    void rescaledTimesFollowTheExactRate_data();
    void rescaledTimesFollowTheExactRate();
    void okRescalesTheImage_data();
    void okRescalesTheImage();
    void cancelChangesNothing();

private:
    // Owned here and lent to the global theController for one test; init and cleanup set and clear
    // the two together.
    std::unique_ptr<kv310_controller_class> controller;
};

void tst_time_rescale_dlg::init()
{
    controller = std::make_unique<kv310_controller_class>();
    // Every test builds its dialog after this with only a parent argument, so the global must
    // already point at the fresh controller.
    theController = controller.get();
    // Scene 0 starts with a fade-up of 1000 for okRescalesTheImage; the 0xFFFF second value is
    // later checked to come back unchanged.
    fadeTimes{1000, 0xFFFF, 0, 0}.write(controller->configImage + img::sceneTimesOf(0));
}

void tst_time_rescale_dlg::cleanup()
{
    // Cleared before the controller is destroyed, so between tests the global never points at
    // freed memory.
    theController = nullptr;
    controller.reset();
}

void tst_time_rescale_dlg::labels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "No change";
    // Position 1 gives 10^(1/25) ≈ 1.0965, shown to two places as 1.10; -12 gives 10^(12/25) ≈
    // 3.020, shown as 3.02x faster.
    QTest::newRow("1") << 1 << "1.10x slower";
    QTest::newRow("-1") << -1 << "1.10x faster";
    QTest::newRow("25") << 25 << "10.00x slower";
    QTest::newRow("-25") << -25 << "10.00x faster";
    QTest::newRow("50") << 50 << "100.00x slower";
    QTest::newRow("-50") << -50 << "100.00x faster";
    QTest::newRow("-12") << -12 << "3.02x faster";
}

void tst_time_rescale_dlg::labels()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    timeRescaleDlg d(nullptr);
    QCOMPARE(d.lbRate->text(), QStringLiteral("No change"));
    // setValue with the current value emits no change, so position 0 first moves to 7 and back,
    // which makes the label be redrawn as No change; other positions reach their value here and
    // the next call does nothing.
    d.hsScale->setValue(position == 0 ? 7 : position);
    d.hsScale->setValue(position);
    QCOMPARE(d.lbRate->text(), text);
}

void tst_time_rescale_dlg::rescaledTimesFollowTheExactRate_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("fadeUp");
    QTest::addColumn<int>("scaledFadeUp");
    QTest::addColumn<int>("fadeDown");
    QTest::addColumn<int>("scaledFadeDown");

    // Times whose result would be a tenth less with a rate one float step
    // smaller (fade-up) or a tenth more with one a step larger (fade-down):
    // the rate is 10 to the power of position / 25, computed in double and
    // taken as a float, its inverse for the negative positions.
    QTest::newRow("1") << 1 << 3379 << 3705 << 2726 << 2988;
    QTest::newRow("-1") << -1 << 3705 << 3379 << 4421 << 4031;
    QTest::newRow("12") << 12 << 2907 << 8779 << 1253 << 3783;
    QTest::newRow("-12") << -12 << 8779 << 2907 << 4995 << 1653;
    // At 25 the rate is exactly 10: a fade-up of 1 becomes 10 and a zero fade-down stays 0; at -25
    // a fade-up of 20 becomes 2.
    QTest::newRow("25") << 25 << 1 << 10 << 0 << 0;
    QTest::newRow("-25") << -25 << 20 << 2 << 0 << 0;
    QTest::newRow("50") << 50 << 1 << 100 << 0 << 0;
    QTest::newRow("-50") << -50 << 200 << 2 << 0 << 0;
}

void tst_time_rescale_dlg::rescaledTimesFollowTheExactRate()
{
    QFETCH(int, position);
    QFETCH(int, fadeUp);
    QFETCH(int, fadeDown);
    dialogRecorder rec;
    // These times go to scene 1, apart from the scene 0 values init wrote, and are read back from
    // the same offset.
    fadeTimes{uint16_t(fadeUp), 0xFFFF, uint16_t(fadeDown), 0}.write(controller->configImage + img::sceneTimesOf(1));
    timeRescaleDlg d(nullptr);
    d.hsScale->setValue(position);
    // Only the Ok click applies the rescale; the Cancel test shows that moving the slider alone
    // writes nothing.
    d.buttonBox->button(QDialogButtonBox::Ok)->click();
    const fadeTimes t = fadeTimes::read(controller->configImage + img::sceneTimesOf(1));
    QTEST(int(t.fadeUp), "scaledFadeUp");
    QTEST(int(t.fadeDown), "scaledFadeDown");
}

void tst_time_rescale_dlg::okRescalesTheImage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("fadeUp");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("overfull");  // programs of more steps than the image holds

    QTest::newRow("0 changes nothing") << 0 << 1000 << QStringList{} << false;
    // 10^(1/25) = 1.09648, so 1000 becomes 1096, where the 1.10 the label shows would give 1100.
    QTest::newRow("1 uses the rate, not the 1.10 shown") << 1 << 1096 << QStringList{} << false;
    QTest::newRow("-1") << -1 << 912 << QStringList{} << false;
    QTest::newRow("25") << 25 << 10000 << QStringList{} << false;
    QTest::newRow("-25") << -25 << 100 << QStringList{} << false;
    // 1000 × 100 = 100000 is more than the 16-bit field holds, so the time stops at 0xFFFF and one
    // warning is raised.
    QTest::newRow("50 reaches the limit") << 50 << 0xFFFF << QStringList{"Some limits were reached!"} << false;
    // One message, naming why nothing changed.
    QTest::newRow("programs beyond the image")
        << 25 << 1000
        << QStringList{"No time was rescaled!\n\nProgram steps limit exceed!\nThe programs hold 8991 steps; the "
                       "limit is 8192."}
        << true;
}

void tst_time_rescale_dlg::okRescalesTheImage()
{
    QFETCH(int, position);
    QFETCH(int, fadeUp);
    QFETCH(QStringList, messages);
    QFETCH(bool, overfull);
    // Nine programs of 999 steps make the 8991 steps the expected message names, above its limit
    // of 8192; fadeUp then stays at 1000 although the row's position is 25.
    if (overfull)
        for (int P = 0; P < 9; ++P)
            controller->programs.setStepCount(P, 999);
    dialogRecorder rec;
    timeRescaleDlg d(nullptr);
    d.hsScale->setValue(position);
    d.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const fadeTimes t = fadeTimes::read(controller->configImage + img::sceneTimesOf(0));
    QCOMPARE(int(t.fadeUp), fadeUp);
    // The second field must come through every rescale unchanged, including the clipped and
    // refused ones.
    QCOMPARE(int(t.duration), 0xFFFF);
    QCOMPARE(rec.texts(), messages);
    // For rows without messages this loop runs zero times; otherwise each box must be a warning
    // titled Time scaling with the dialog as its parent.
    for (const dialogRecorder::entry& e : rec.entries) {
        QCOMPARE(e.title, QStringLiteral("Time scaling"));
        QCOMPARE(e.icon, QMessageBox::Warning);
        QCOMPARE(e.parent, &d);
    }
}

void tst_time_rescale_dlg::cancelChangesNothing()
{
    dialogRecorder rec;
    // A byte copy of the whole image, img::SIZE bytes, so a write anywhere after Cancel is caught,
    // not only in scene 0's times.
    std::vector<uint8_t> before(controller->configImage, controller->configImage + img::SIZE);
    timeRescaleDlg d(nullptr);
    // Position 50 would clip scene 0 and raise a warning on Ok, so Cancel has a change to leave
    // out.
    d.hsScale->setValue(50);
    d.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(std::equal(before.begin(), before.end(), controller->configImage));
    QVERIFY(rec.entries.isEmpty());
}

QTEST_MAIN(tst_time_rescale_dlg)
#include "tst_time_rescale_dlg.moc"
