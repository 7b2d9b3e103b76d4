/*
 * Drives the program's main window through a programSession to check how the scene, mask and
 * program pages open another configuration file to copy from. A test first writes that
 * configuration with write_confDataToFile into the session's directory. It then types the path
 * into a page's file box, clicks open, and checks the page's copySource, its alternate copy button
 * and its source description box. Answers for file choosers are queued on the session's
 * dialogRecorder with answerFile before the click that needs them, and the shown texts are read
 * back with texts(). init builds a fresh session for every test function and cleanup destroys it,
 * so no opened source or queued answer carries over.
 */
#include "app/gui_class.h"
#include "app/clear_conf_dialog.h"
#include "app/right_panel_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "model/kv310_controller.h"
#include "model/other_configuration.h"
#include "program_rig.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

// Other configurations opened to copy from, in the program's window: one at
// a time for all pages together.
class tst_copy_sources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void oneOtherConfigurationAtATime();
    void everyBrowseOffersTheFilesTheProgramReads_data();
    void everyBrowseOffersTheFilesTheProgramReads();
    void theSourceDescriptionFollowsTheShow_data();
    void theSourceDescriptionFollowsTheShow();

private:
    // Rebuilt by init for every test function and dropped by cleanup; each test reaches the
    // window, the controller and the dialog recorder through it.
    std::unique_ptr<programSession> session;
};

void tst_copy_sources::init()
{
    session = std::make_unique<programSession>();
}

void tst_copy_sources::cleanup()
{
    session.reset();
}

void tst_copy_sources::oneOtherConfigurationAtATime()
{
    // The other configuration is written into the session's directory; the inner scope holds the
    // writing controller only while it saves.
    const QString path = session->dir.filePath(QStringLiteral("other.31xcfg"));
    {
        kv310_controller_class other;
        // Only the first scene description is set, so the description box can be checked against
        // it right after the open.
        other.sceneDescriptions[0] = QStringLiteral("from the other show");
        other.write_confDataToFile(path, false);
    }
    gui_class& w = *session->rig->window;
    ascene_settings_widget* scenes = w.sceneEditor;
    amask_settings_widget* masks = w.maskEditor;
    const QString title = w.windowTitle();

    scenes->fileEdit->setText(path);
    // copySource->show() returns the opened configuration: non-null while the page holds one, null
    // once it is released.
    scenes->openFileButton->click();
    QVERIFY(scenes->copySource->show());
    QVERIFY(scenes->altCopyButton->isEnabled());
    QCOMPARE(scenes->sourceDescriptionEdit->text(), QStringLiteral("from the other show"));

    // Opening one on the mask page releases the scene page's.
    masks->fileEdit->setText(path);
    masks->openFileButton->click();
    QVERIFY(!scenes->copySource->show());
    QVERIFY(!scenes->altCopyButton->isEnabled());
    QVERIFY(masks->copySource->show());
    QVERIFY(masks->altCopyButton->isEnabled());

    // And the program page's, when it holds one.
    aprogram_settings_widget* programs = w.programEditor;
    programs->fileEdit->setText(path);
    programs->openButton->click();
    QVERIFY(!masks->copySource->show());
    QVERIFY(!masks->altCopyButton->isEnabled());
    // The QPointer turns null when the object it watches is destroyed, so it proves that opening
    // on another page destroys the program page's source rather than only disabling it.
    const QPointer<kv310_controller_class> watch(programs->copySource->show());
    QVERIFY(!watch.isNull());
    // The path typed earlier is still in the scene page's file box, so this click reopens the same
    // file there.
    scenes->openFileButton->click();
    QVERIFY(watch.isNull());
    QVERIFY(!programs->copySource->show());
    QVERIFY(!programs->altCopyButton->isEnabled());
    QVERIFY(scenes->copySource->show());

    scenes->releaseButton->click();
    QVERIFY(!scenes->copySource->show());
    QVERIFY(!scenes->altCopyButton->isEnabled());
    // Opening and releasing sources leaves the window title as it was before the first open.
    QCOMPARE(w.windowTitle(), title);
    // Four opens were made (scene, mask, program, scene again), and each one gives one success
    // message.
    QCOMPARE(session->rec.texts().count(QStringLiteral("Data read from file\n    successful!")), 4);
}

void tst_copy_sources::everyBrowseOffersTheFilesTheProgramReads_data()
{
    // Each row pairs a language code with the whole filter string that every browse must pass; the
    // English row installs no translator.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("filter");
    QTest::newRow("English") << "en"
                             << "KvOrbit310+ project/config files (*.31xcfg;*cfg310v4;*.cfg310;*.kvg;*.cfg);;"
                                "All files (*)";
    QTest::newRow("Polish") << "pl"
                            << "Pliki projektu/konfiguracji KvOrbit310+ (*.31xcfg;*cfg310v4;*.cfg310;*.kvg;*.cfg);;"
                               "Wszystkie pliki (*)";
}

// "Browse" of "Another Configuration" on the scene, mask and program pages
// offers what "Read config from file" offers, in the user's language: the
// files this program saves among them.
void tst_copy_sources::everyBrowseOffersTheFilesTheProgramReads()
{
    QFETCH(QString, language);
    QFETCH(QString, filter);
    QTranslator translator;
    if (language != QLatin1String("en")) {
        // KV_CATALOGUE_DIR comes from the build; the row fails here, before any click, if the
        // language's .qm file does not load.
        QVERIFY(translator.load(QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    gui_class& w = *session->rig->window;
    // Earlier entries are cleared so that exactly the four browses below are counted.
    session->rec.clear();
    for (QPushButton* browse : {w.sceneEditor->browseFileButton, w.maskEditor->browseFileButton,
                                w.programEditor->browseButton, w.rightPanel->readFileButton}) {
        // Each chooser gets one queued empty file name, the value a cancelled chooser returns.
        session->rec.answerFile(QString());
        browse->click();
    }
    // The translator is removed before the checks, because a failing QCOMPARE returns from the
    // function early.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(session->rec.entries.size(), 4);
    for (const dialogRecorder::entry& shown : std::as_const(session->rec.entries))
        QCOMPARE(shown.filter, filter);
    // The first entry's patterns take a saved show, an old-style one, and an old project.
    const QString first = filter.section(QStringLiteral(";;"), 0, 0);
    // For the English row, first is "KvOrbit310+ project/config files
    // (*.31xcfg;*cfg310v4;*.cfg310;*.kvg;*.cfg)". The text after the first '(' has its ')' chopped
    // and is split on ';', which gives five patterns.
    const QStringList patterns = first.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(';'));
    // Each name must match one of those patterns: "show.31xcfg" matches *.31xcfg, "old.cfg310"
    // matches *.cfg310, "project.kvg" matches *.kvg, and "very-old.cfg" matches *.cfg.
    for (const char* name : {"show.31xcfg", "old.cfg310", "project.kvg", "very-old.cfg"})
        QVERIFY2(QDir::match(patterns, QString::fromLatin1(name)), name);
}

namespace {

// One value for each way the test changes the show; it names a row of
// theSourceDescriptionFollowsTheShow and picks the branches taken there.
enum class change { sheetImport, fileRead, clear, copy, otherOpened };

// The descriptions of a show's scenes or masks.
QString& description(kv310_controller_class& c, bool masks, int record)
{
    // Returns a reference, so callers assign through it; record counts from zero and is cast to
    // size_t for the containers.
    return masks ? c.maskDescriptions[size_t(record)] : c.sceneDescriptions[size_t(record)];
}

}  // namespace

// Lets QTest store change values in a data column.
Q_DECLARE_METATYPE(change)

void tst_copy_sources::theSourceDescriptionFollowsTheShow_data()
{
    QTest::addColumn<bool>("masks");
    QTest::addColumn<change>("way");
    QTest::addColumn<QString>("shown");
    // Every way runs once on the scene page and once on the mask page, and the row name carries
    // the page.
    for (const bool masks : {false, true}) {
        const char* page = masks ? "masks" : "scenes";
        QTest::addRow("%s, sheet import", page) << masks << change::sheetImport << "imported";
        QTest::addRow("%s, file read", page) << masks << change::fileRead << "read";
        QTest::addRow("%s, clear", page) << masks << change::clear << "";
        // A copy from the other configuration onto the first source record,
        // this configuration's box changed last.
        QTest::addRow("%s, copy", page) << masks << change::copy << "other one";
        // The other configuration opened and its box changed last: it stays
        // the source over a read of this configuration.
        QTest::addRow("%s, other configuration opened, then a read", page) << masks << change::otherOpened
                                                                           << "other three";
    }
}

// The box under "Current Configuration" shows the description of the first
// source record as the show holds it after every read, import, clear and
// copy: this configuration's, or the other one's while that is open and its
// first box was changed last.
void tst_copy_sources::theSourceDescriptionFollowsTheShow()
{
    QFETCH(bool, masks);
    QFETCH(change, way);
    QFETCH(QString, shown);

    // Writes a configuration whose only set descriptions are records 0 and 2 of the page's kind,
    // and returns its path. The read file leaves record 0 empty, so only record 2's "read" can
    // reach the box.
    const auto writeShow = [this, masks](const char* name, const QString& first, const QString& third) {
        kv310_controller_class show;
        description(show, masks, 0) = first;
        description(show, masks, 2) = third;
        const QString path = session->dir.filePath(QString::fromLatin1(name));
        show.write_confDataToFile(path, false);
        return path;
    };
    const QString other = writeShow("other.31xcfg", QStringLiteral("other one"), QStringLiteral("other three"));
    const QString read = writeShow("read.31xcfg", QString(), QStringLiteral("read"));
    const QString sheet = session->dir.filePath(QStringLiteral("records.csv"));
    gui_class& w = *session->rig->window;
    kv310_controller_class& c = *session->rig->controller;
    dialogRecorder& rec = session->rec;
    arecord_settings_widget* page = masks ? static_cast<arecord_settings_widget*>(w.maskEditor)
                                          : static_cast<arecord_settings_widget*>(w.sceneEditor);
    // Switches the main tab by the masks flag before the page's tools are built and their copy tab
    // is shown.
    w.tabWidget_main->setCurrentIndex(masks ? 4 : 1);
    page->ensureTools();
    page->toolTabs->setCurrentWidget(page->copyPage);
    // Records 0 and 2 of this show get their own texts, so each expected text can only come from
    // the change the row makes.
    description(c, masks, 0) = QStringLiteral("one");
    description(c, masks, 2) = QStringLiteral("three");

    if (way == change::sheetImport) {
        // A sheet of the first three records, the third described otherwise.
        description(c, masks, 2) = QStringLiteral("imported");
        // Export mode, the sheet path answered, records 1 to 3, then the action writes the sheet
        // while record 3 reads "imported". Restoring "three" afterwards means only the import can
        // bring "imported" back.
        page->sheetExportButton->click();
        rec.answerFile(sheet);
        page->sheetBrowseButton->click();
        page->sheetFromBox->setValue(1);
        page->sheetToBox->setValue(3);
        page->sheetActionButton->click();
        description(c, masks, 2) = QStringLiteral("three");
    }
    if (way == change::copy || way == change::otherOpened) {
        page->fileEdit->setText(other);
        page->openFileButton->click();
        // Right after the open, before any range is chosen, the box shows the other
        // configuration's first record.
        QCOMPARE(page->sourceDescriptionEdit->text(), QStringLiteral("other one"));
        // For copy, the other's range is record 1 alone; for otherOpened it is record 3, so the
        // box then reads "other three" and is the one changed last.
        page->altFromBox->setValue(way == change::copy ? 1 : 3);
        page->altToBox->setValue(way == change::copy ? 1 : 3);
    }
    // Setting this configuration's from box to record 3 makes its box the last one changed, which
    // otherOpened must avoid; record 3 reads "three" before the change.
    if (way != change::otherOpened) {
        page->fromSceneBox->setValue(3);
        QCOMPARE(page->sourceDescriptionEdit->text(), QStringLiteral("three"));
    }

    switch (way) {
    case change::sheetImport:
        page->sheetImportButton->click();
        rec.answerFile(sheet);
        page->sheetBrowseButton->click();
        // Checks that the chooser's answer reached the page before the import is run.
        QVERIFY(page->sheetActionButton->isEnabled());
        page->sheetActionButton->click();
        break;
    case change::fileRead:
    // otherOpened reads the same file as fileRead, yet the expected text stays the other
    // configuration's record 3, because that box was changed last.
    case change::otherOpened:
        rec.answerFile(read);
        session->rig->panel()->readFileButton->click();
        break;
    case change::clear:
        // The clear dialog gets "all" ticked and OK clicked, and the lambda returns the dialog's
        // result in place of exec.
        rec.answerExec([](QDialog* d) {
            auto* dialog = qobject_cast<clearConf_dialog*>(d);
            dialog->cbAll->setChecked(true);
            dialog->okButton->click();
            return dialog->result();
        });
        session->rig->panel()->clearButton->click();
        break;
    case change::copy:
        // Row 2 is record 3, the record the from box shows, so the copied "other one" lands where
        // the box reads.
        page->recordList->setCurrentCell(2, 0);
        page->altCopyButton->click();
        break;
    }
    // Every queued answer was taken, so each dialog the way needed did appear.
    QCOMPARE(rec.pendingAnswers(), 0);
    QCOMPARE(page->sourceDescriptionEdit->text(), shown);
}

QTEST_MAIN(tst_copy_sources)
#include "tst_copy_sources.moc"
