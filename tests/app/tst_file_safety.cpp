// Files as they come from outside, and files the program leaves behind: every
// reader that takes a whole file into memory refuses one beyond its bound at
// once and changes nothing; every writer writes only a regular file and
// leaves a device, a named pipe or a folder (or a link to one) alone, writes
// what its reader reads back as written, or says why, and on a disk that
// fails it (full, or a folder the user may not write in) says why and
// leaves the earlier file as it was.

#include "app/gui_class.h"
#include "app/startup.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "editors/scenes/dmx_sheet.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/project_text.h"
#include "model/time_codes.h"
#include "model/v_project.h"
#include "program_rig.h"
#include "seams/regular_file.h"
#include "settings/asettings_ired_tab.h"
#include "support/project_fixture.h"
#include "support/write_failures.h"
#include "xml/xml_node.h"
#include "xml/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file made longer than `size` bytes by a hole: nothing of the length
// is on the disk.
bool growTo(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.resize(size);
}

const QByteArray libraryText = "<contents>Fixtures library</contents>\n"
                               "<item nr=\"1\">\n<provider>P</provider>\n<model>M</model>\n"
                               "<geometry shape=\"circle\">\n<diameter>20</diameter>\n</geometry>\n"
                               "<dmx>\n<range>1</range>\n<channel nr=\"1\">\n<function>dimmer</function>\n"
                               "</channel>\n</dmx>\n</item>\n";
const QByteArray projectText = "<contents>visualisation project</contents>\n<devices>\n<device nr=\"1\">\n"
                               "<library>1</library>\n<dmx>1</dmx>\n<geometry>\n<x>10</x>\n<y>10</y>\n"
                               "</geometry>\n</device>\n</devices>\n";

// What a reader may change, as text, to compare before and after.
QString stateOf(programRig& r)
{
    kv310_controller_class& c = *r.controller;
    QStringList s;
    s << r.window->windowTitle() << c.sceneDescriptions[0] << c.projectFileName;
    s << QString::number(img::getU32(c.configImage, img::sunTableOf(0)), 16);
    s << QString::number(c.rcuAddress) << QString::number(c.rcuKeyCodes[3]);
    v_project& vp = *r.project;
    s << vp.libraryFile << QString::number(vp.fixtures.size());
    if (vp.libraryTree)
        s << QString::number(vp.libraryTree->nodes.size());
    for (arecord_settings_widget* page :
         {static_cast<arecord_settings_widget*>(r.window->sceneEditor),
          static_cast<arecord_settings_widget*>(r.window->maskEditor)}) {
        s << QString::number(page->sheetColumns.size());
        if (!page->sheetColumns.empty())
            s << QString::number(page->sheetColumns.front()->number);
    }
    return s.join(QLatin1Char('|'));
}

asettings_ired_tab* rcuTab(programRig& r)
{
    return r.window->findChild<asettings_ired_tab*>();
}

void readSheet(arecord_settings_widget* page, const QString& path)
{
    // A click, even on the checked button, drops the sheet read before.
    if (!page->sheetImportButton->isChecked())
        page->sheetImportButton->click();
    page->sheetFileEdit->setText(path);
    page->chooseFile();
}

// One reader: its bound, a file of its kind to start the big one with, and
// how the user reads it.
struct boundedReader {
    int limitMB;
    std::function<QByteArray(programRig&)> start;
    std::function<void(programSession&, const QString&)> read;
};

QHash<QString, boundedReader> readers()
{
    QHash<QString, boundedReader> table;
    table.insert(QStringLiteral("configuration"),
                 {fileLimit::configurationMB,
                  [](programRig& r) {
                      const QString path = QDir::current().filePath(QStringLiteral("start.31xcfg"));
                      r.controller->write_confDataToFile(path, false);
                      return contentOf(path);
                  },
                  [](programSession& s, const QString& path) { s.rig->controller->read_confDataFromFile(path); }});
    table.insert(QStringLiteral("fixture library"),
                 {fileLimit::fixtureLibraryMB, [](programRig&) { return libraryText; },
                  [](programSession& s, const QString& path) {
                      s.rig->window->libraryFileEdit->setText(path);
                      s.rig->window->readLibrary();
                  }});
    table.insert(QStringLiteral("visual project"),
                 {fileLimit::visualProjectMB, [](programRig&) { return projectText; },
                  [](programSession& s, const QString& path) {
                      s.rig->window->projectFileEdit->setText(path);
                      s.rig->window->readProject();
                  }});
    table.insert(QStringLiteral("remote-control settings"),
                 {fileLimit::rcuFileMB,
                  [](programRig&) {
                      return QByteArray("<sysaddress>9</sysaddress>\n<buttons>\n <button nr=\"3\">\n  <code>4</code>\n"
                                        " </button>\n</buttons>\n");
                  },
                  [](programSession& s, const QString& path) { rcuTab(*s.rig)->readRcuFile(path); }});
    table.insert(QStringLiteral("sun times"),
                 {fileLimit::sunTimesMB, [](programRig&) { return QByteArray("1;5:00;20:00\n2;5:01;20:01\n"); },
                  [](programSession& s, const QString& path) {
                      s.rec.answerFile(path);
                      QMetaObject::invokeMethod(s.rig->window.get(), "getSunEventsTimes");
                  }});
    const QByteArray sheet = "KVO DMX sheet\nscene;5\nC1;200\n";
    table.insert(QStringLiteral("scene sheet"),
                 {fileLimit::dmxSheetMB, [sheet](programRig&) { return sheet; },
                  [](programSession& s, const QString& path) { readSheet(s.rig->window->sceneEditor, path); }});
    table.insert(QStringLiteral("mask sheet"),
                 {fileLimit::dmxSheetMB, [sheet](programRig&) { return QByteArray(sheet).replace("scene", "mask"); },
                  [](programSession& s, const QString& path) { readSheet(s.rig->window->maskEditor, path); }});
    table.insert(QStringLiteral("upgrade"),
                 {fileLimit::upgradeFileMB,
                  [](programRig&) { return contentOf(QStringLiteral(KV_TEST_DATA "/firmware_uniform.upg")); },
                  [](programSession& s, const QString& path) { s.rig->controller->upgradeFirmware(path); }});
    return table;
}

// What a name stands for before a write: a named pipe, a folder, or a link
// to one of them. Never a real device: a test must not write to one.
enum class target { pipe, folder, linkToPipe, linkToFolder };

// Makes `name` in the working directory what the row asks for; the pipe or
// folder a link leads to lies beside it.
bool makeTarget(const QString& name, target kind)
{
    const QString real = kind == target::linkToPipe || kind == target::linkToFolder
                             ? name + QStringLiteral(".behind")
                             : name;
    const bool pipe = kind == target::pipe || kind == target::linkToPipe;
    if (pipe ? ::mkfifo(QFile::encodeName(real).constData(), 0600) != 0 : !QDir::current().mkdir(real))
        return false;
    return real == name || QFile::link(real, name);
}

// The type of what the name is itself (a link is not followed), and of what it leads to.
QString nodeTypes(const QString& name)
{
    struct stat own, behind;
    if (::lstat(QFile::encodeName(name).constData(), &own) != 0)
        return QStringLiteral("missing");
    QString types = QString::number(own.st_mode & S_IFMT, 8);
    if (::stat(QFile::encodeName(name).constData(), &behind) == 0)
        types += QLatin1Char('/') + QString::number(behind.st_mode & S_IFMT, 8);
    if (S_ISLNK(own.st_mode))
        types += QLatin1Char('>') + QFileInfo(name).symLinkTarget();
    return types;
}

// A writer: how the user writes to `name`, and the message its failure shows.
struct guardedWriter {
    std::function<void(programSession&, const QString&)> write;
    std::function<QStringList(const QString&)> messages;
};

void exportSheet(arecord_settings_widget* page, const QString& path)
{
    page->sheetExportButton->click();
    page->sheetFromBox->setValue(1);
    page->sheetToBox->setValue(2);
    page->sheetFileEdit->setText(path);
    page->chooseFile();
    page->migrate();
}

QHash<QString, guardedWriter> writers()
{
    QHash<QString, guardedWriter> table;
    table.insert(QStringLiteral("configuration"),
                 {[](programSession& s, const QString& name) { s.rig->controller->write_confDataToFile(name, false); },
                  [](const QString& name) {
                      return QStringList{
                          QStringLiteral("Data write to file %1\nfailed!\n\nNot a regular file").arg(name)};
                  }});
    table.insert(QStringLiteral("sun times"),
                 {[](programSession& s, const QString& name) {
                      s.rec.answerFile(name, QStringLiteral("All files (*)"));
                      QMetaObject::invokeMethod(s.rig->window.get(), "saveSunEventsTimes");
                  },
                  [](const QString& name) {
                      return QStringList{
                          QStringLiteral("Cannot open file \"%1\" to write!\nNot a regular file").arg(name)};
                  }});
    table.insert(QStringLiteral("scene sheet"),
                 {[](programSession& s, const QString& name) { exportSheet(s.rig->window->sceneEditor, name); },
                  [](const QString& name) {
                      return QStringList{QStringLiteral("Cannot open file %1 to write!\nNot a regular file").arg(name)};
                  }});
    table.insert(QStringLiteral("mask sheet"),
                 {[](programSession& s, const QString& name) { exportSheet(s.rig->window->maskEditor, name); },
                  [](const QString& name) {
                      return QStringList{QStringLiteral("Cannot open file %1 to write!\nNot a regular file").arg(name)};
                  }});
    table.insert(QStringLiteral("remote-control settings"),
                 {[](programSession& s, const QString& name) { rcuTab(*s.rig)->writeRcuFile(name); },
                  [](const QString& name) {
                      return QStringList{
                          QStringLiteral("Cannot open file \"%1\" to write!\nNot a regular file").arg(name)};
                  }});
    table.insert(QStringLiteral("language file"),
                 {[](programSession& s, const QString&) {
                      languageList.append(languageEntry{QStringLiteral("English"), QStringLiteral("en"), nullptr, nullptr});
                      languageList.append(languageEntry{QStringLiteral("Deutsch"), QStringLiteral("de"), nullptr, nullptr});
                      installedLanguage = 0;
                      QMetaObject::invokeMethod(s.rig->window.get(), "changeUiLanguage", Q_ARG(int, 1));
                  },
                  [](const QString&) {
                      return QStringList{QStringLiteral("Cannot write new language!\nNot a regular file")};
                  }});
    // The parse-error report's failure is told by the parse message.
    table.insert(QStringLiteral("parse-error report"),
                 {[](programSession& s, const QString&) {
                      s.rig->window->libraryFileEdit->setText(
                          write(QDir::current().filePath(QStringLiteral("broken.fxl")),
                                libraryText + "<item nr=\"2\">\n<provider>P</provider>\n<model>N</model> stray\n</item>\n"));
                      s.rig->window->readLibrary();
                  },
                  [](const QString& name) {
                      return QStringList{QStringLiteral("Errors parsing file\n\"%1\" occured!\nTheir report could not "
                                                        "be written to\n%2\nNot a regular file")
                                             .arg(QDir::current().filePath(QStringLiteral("broken.fxl")),
                                                  QDir::current().filePath(name))};
                  }});
    return table;
}

QString writerFileName(const QString& writer)
{
    if (writer == QLatin1String("language file"))
        return languageFileName();
    if (writer == QLatin1String("parse-error report"))
        return QStringLiteral("xml_report.log");
    return QStringLiteral("target");
}

// The messages shown, questions left out.
QStringList messagesOf(const dialogRecorder& rec)
{
    QStringList texts;
    for (const dialogRecorder::entry& e : rec.entries)
        if (e.kind == QLatin1String("message") && e.icon != QMessageBox::Question)
            texts << e.text;
    return texts;
}

// ---- Writers at the bounds of their readers ------------------------------------

const QString sendSucceeded = QStringLiteral("Config and data writing\n     successful!");
const QString readSucceeded = QStringLiteral("Configuration reading\nsuccessful!");
const QString readIncomplete =
    QStringLiteral("Configuration read from the controller,\nbut its descriptions are incomplete!");
// What the controller holds of a text the send stored in part, as its read says.
const QString readInPart = QStringLiteral("The controller holds only the beginning of the project description!\n"
                                          "When it was sent, the whole description was too big for the controller's flash "
                                          "area or too big to read back.");
const QString readPlanIncomplete =
    QStringLiteral("Configuration read from the controller,\nbut its visual project is incomplete!");
const QString readPlanLeftOut =
    QStringLiteral("Configuration read from the controller,\nbut not the fixtures and groups of its visual project!");

// A closing message with the reason it carries.
QString closing(const QString& text, const QString& why)
{
    return text + QStringLiteral("\n\n") + why;
}

// The send's reason for storing in part a text its reader would not take whole.
QString beyondTheReader(const QString& limit)
{
    return QStringLiteral("The project description would be too big to read back!\nThe limit is %1.\n"
                          "Some information will not be read back from the device!")
        .arg(limit);
}

// The read's reason for a text from the controller beyond a bound.
QString readTooBig(const QString& limit)
{
    return QStringLiteral("The project description read from the controller is too big!\nThe limit is %1.").arg(limit);
}

// The scene descriptions that are set, in their order, and the plan.
QStringList projectState(programRig& r)
{
    QStringList s;
    const kv310_controller_class& c = *r.controller;
    for (int i = 0; i < img::SCENES; ++i)
        if (!c.sceneDescriptions[size_t(i)].isEmpty())
            s << QStringLiteral("scene %1=%2").arg(i).arg(c.sceneDescriptions[size_t(i)]);
    s << QStringLiteral("plan: %1 fixtures, %2 groups").arg(r.project->fixtures.size()).arg(r.project->groups.size());
    return s;
}

// The plan of `fixtures` fixtures and `groups` groups of one member; more
// fixtures than the plan takes are one more device in the project's tree,
// as the plan adds one.
void makePlan(programRig& r, int fixtures, int groups)
{
    v_project& vp = *r.project;
    QString text = QStringLiteral("\n<project>\n") + visualProjectXml(std::min(fixtures, v_project::maxFixtures))
                   + QStringLiteral("</project>\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    r.controller->readProjectXml(in, 0, QStringLiteral("plan.31xcfg"));
    if (fixtures > v_project::maxFixtures) {
        xml_node* devices = vp.projectTree->findNode(QStringLiteral("devices"));
        devices->insertNode(devices->nodes.last())->setAttr(QStringLiteral("nr"), QString::number(fixtures));
    }
    for (int g = 0; g < groups; ++g) {
        auto* group = new efGroup(QStringLiteral("g%1").arg(g));
        group->members = {vp.fixtures[g % vp.fixtures.size()]};
        vp.groups.append(group);
    }
}

// A plan of four fixtures whose library item holds nodes nested so deep
// that the project text has `depth` levels.
void nestLibrary(programRig& r, int depth)
{
    makePlan(r, 4, 2);
    xml_node* node = r.project->projectTree->findNode(QStringLiteral("library"))->findNode(QStringLiteral("item"));
    // The project, the library and the item, the nested nodes, their value.
    for (int level = 4; level < depth; ++level)
        node = node->addNode(QStringLiteral("nest"));
    node->setElement(QStringLiteral("value"), QStringLiteral("deep"));
    QString xml;
    r.controller->writeProjectXml(xml);
    QCOMPARE(writtenDepth(xml), depth);
}

void describeScenes(kv310_controller_class& c, int count, int length)
{
    for (int i = 0; i < count; ++i) {
        const QString number = QStringLiteral("scene %1 ").arg(i);
        c.sceneDescriptions[size_t(i)] = number + QString(std::max<qsizetype>(length - number.size(), 0), QLatin1Char('x'));
    }
}

QString writtenXml(const kv310_controller_class& c)
{
    QString xml;
    c.writeProjectXml(xml);
    return xml;
}

// The descriptions that stand whole before a cut: a beginning of those
// written (the plan's line dropped).
bool wholeBeforeACut(const QStringList& before, const QStringList& after)
{
    const QStringList written = before.mid(0, before.size() - 1);
    const QStringList read = after.mid(0, after.size() - 1);
    return !read.isEmpty() && read == written.mid(0, read.size());
}

// Everything but the plan.
bool allButThePlan(const QStringList& before, const QStringList& after)
{
    return after.mid(0, after.size() - 1) == before.mid(0, before.size() - 1)
           && after.last() == QLatin1String("plan: 0 fixtures, 0 groups");
}

// One writer at one bound of its reader.
struct writerAtABound {
    // Brings the show, or the file the writer rewrites, to the bound or one
    // beyond it.
    std::function<void(programSession&, const QString& path, bool beyond)> reach;
    std::function<void(programSession&, const QString& path)> write;
    // What the writer writes, as the program holds it.
    std::function<QStringList(programSession&)> state;
    // Empties what the reader fills, then reads back as the user does.
    std::function<void(programSession&, const QString& path)> readBack;
    // What was read back, when the program holds it elsewhere than `state`.
    std::function<QStringList(programSession&)> readState;
    // The messages of the write and of the read back.
    std::function<QStringList(const QString& path, bool beyond)> writeMessages;
    std::function<QStringList(bool beyond)> readMessages;
    // Whether the writer writes beyond the bound all the same (the send,
    // descriptions an import cuts); the others write nothing there.
    bool writesBeyond = false;
    // What the read back gives of what was written, when not all of it (the
    // writer said why): a beginning, all but the plan, cut descriptions.
    std::function<bool(const QStringList& written, const QStringList& read, bool beyond)> readsBack;
    QString fileName = QStringLiteral("target");
};

writerAtABound configurationAt(std::function<void(programSession&, bool)> reach,
                               std::function<QString()> limit)
{
    writerAtABound w;
    w.reach = [reach](programSession& s, const QString&, bool beyond) { reach(s, beyond); };
    w.write = [](programSession& s, const QString& path) { s.rig->controller->write_confDataToFile(path, false); };
    w.state = [](programSession& s) { return projectState(*s.rig); };
    w.readBack = [](programSession& s, const QString& path) {
        s.rig->controller->ClearConfig(CLEAR_ALL);
        s.rig->controller->read_confDataFromFile(path);
    };
    w.writeMessages = [limit](const QString& path, bool beyond) {
        return beyond ? QStringList{QStringLiteral("Data write to file %1\nfailed!\n\nA file of this project would "
                                                   "be too big to read back!\nThe limit is %2.")
                                        .arg(path, limit())}
                      : QStringList{QStringLiteral("Data write to file %1\nsuccessful!").arg(path)};
    };
    w.readMessages = [](bool) { return QStringList{QStringLiteral("Data read from file\n    successful!")}; };
    return w;
}

// The send beyond a bound names it (`limit`); the read back's one message
// says what was left out and why (`readBeyond`).
writerAtABound sendAt(std::function<void(programSession&, bool)> reach, std::function<QString()> limit,
                      std::function<QString()> readBeyond,
                      std::function<bool(const QStringList&, const QStringList&)> beyondReadsBack)
{
    writerAtABound w;
    w.reach = [reach](programSession& s, const QString&, bool beyond) { reach(s, beyond); };
    w.write = [](programSession& s, const QString&) { s.rig->controller->send_alldata(); };
    w.state = [](programSession& s) { return projectState(*s.rig); };
    w.readBack = [](programSession& s, const QString&) {
        s.rig->project->clear();
        s.rig->controller->read_alldata();
    };
    w.writeMessages = [limit](const QString&, bool beyond) {
        return QStringList{beyond ? closing(sendSucceeded, beyondTheReader(limit())) : sendSucceeded};
    };
    w.readMessages = [readBeyond](bool beyond) { return QStringList{beyond ? readBeyond() : readSucceeded}; };
    w.writesBeyond = true;
    w.readsBack = [beyondReadsBack](const QStringList& written, const QStringList& read, bool beyond) {
        return beyond ? beyondReadsBack(written, read) : read == written;
    };
    return w;
}

asettings_ired_tab* rcuTabOf(programSession& s)
{
    return s.rig->window->findChild<asettings_ired_tab*>();
}

// Scenes 1 and 2, or all of them, with times, a level and descriptions, as
// a sheet exports and imports them.
QStringList sceneState(programSession& s, int scenes)
{
    QStringList out;
    const kv310_controller_class& c = *s.rig->controller;
    for (int i = 0; i < scenes; ++i) {
        const QString& d = c.sceneDescriptions[size_t(i)];
        out << QStringLiteral("%1: C1=%2 up %3, %4 characters: %5")
                   .arg(i)
                   .arg(c.configImage[img::sceneChannelsOf(i)])
                   .arg(fadeTimes::read(c.configImage + img::sceneTimesOf(i)).fadeUp)
                   .arg(d.size())
                   .arg(d.left(40));
    }
    return out;
}

void exportScenes(programSession& s, const QString& path, int to)
{
    ascene_settings_widget* page = s.rig->window->sceneEditor;
    page->sheetExportButton->click();
    page->sheetFromBox->setValue(1);
    page->sheetToBox->setValue(to);
    page->sheetFileEdit->setText(path);
    page->chooseFile();
    if (to > 255)
        s.rec.answer(0);  // "Yes!", beyond the columns of old spreadsheets
    page->migrate();
}

void importScenes(programSession& s, const QString& path)
{
    s.rig->controller->ClearConfig(CLEAR_SCENES | CLEAR_SCENE_DESCRIPTIONS);
    readSheet(s.rig->window->sceneEditor, path);
    s.rig->window->sceneEditor->migrate();
}

// Each description cut to what an import keeps of it (they are ASCII).
bool cutOnImport(const QStringList& written, const QStringList& read)
{
    static const QRegularExpression length(QStringLiteral("(\\d+) characters"));
    QStringList cut;
    for (const QString& line : written) {
        const QRegularExpressionMatch m = length.match(line);
        const int n = std::min(m.captured(1).toInt(), dmxSheet::descriptionBytes);
        cut << QString(line).replace(m.capturedStart(1), m.capturedLength(1), QString::number(n));
    }
    return read == cut;
}

writerAtABound sheetAt(int scenes, std::function<void(programSession&, bool)> reach,
                       std::function<QStringList(const QString&, bool)> exported,
                       std::function<QStringList(bool)> imported)
{
    writerAtABound w;
    w.reach = [reach](programSession& s, const QString&, bool beyond) { reach(s, beyond); };
    w.write = [scenes](programSession& s, const QString& path) { exportScenes(s, path, scenes); };
    w.state = [scenes](programSession& s) { return sceneState(s, scenes); };
    w.readBack = [](programSession& s, const QString& path) { importScenes(s, path); };
    w.writeMessages = exported;
    w.readMessages = imported;
    w.readsBack = [](const QStringList& written, const QStringList& read, bool) { return cutOnImport(written, read); };
    return w;
}

// Descriptions of `length` characters for scenes 1..count, the first longer
// by `more`; times and a level, so that an import repairs nothing.
void fillScenes(kv310_controller_class& c, int count, int length, int more)
{
    for (int i = 0; i < count; ++i) {
        c.sceneDescriptions[size_t(i)] = QString(length + (i == 0 ? more : 0), QLatin1Char('a' + i % 26));
        c.configImage[img::sceneChannelsOf(i)] = uint8_t(200 + i % 50);
        fadeTimes t = fadeTimes::read(c.configImage + img::sceneTimesOf(i));
        t.fadeUp = 5;
        t.write(c.configImage + img::sceneTimesOf(i));
    }
}

// The language file in the writer's own form, of exactly `size` bytes,
// naming the language "xx", "Xxxxxxx".
void languageFileOf(const QString& directory, qint64 size)
{
    const QString path = QDir(directory).filePath(languageFileName());
    const auto make = [&](qsizetype pad) {
        write(path, "<ini device=\"Kv310+\">\n<pad>" + QByteArray(pad, 'p') + "</pad>\n</ini>\n");
        writeLanguageFile(directory, QStringLiteral("xx"), QStringLiteral("Xxxxxxx"));
    };
    make(10);
    make(10 + (size - QFileInfo(path).size()));
}

QHash<QString, writerAtABound> writersAtBounds()
{
    QHash<QString, writerAtABound> table;

    table.insert(QStringLiteral("configuration, entries"),
                 configurationAt(
                     [](programSession& s, bool beyond) {
                         describeScenes(*s.rig->controller, 20, 30);
                         setXmlEntryLimit(int(writtenEntries(writtenXml(*s.rig->controller))) - (beyond ? 1 : 0));
                     },
                     [] { return QStringLiteral("%1 entries (tags and attributes)").arg(xmlEntryLimit()); }));
    table.insert(QStringLiteral("configuration, fixtures"),
                 configurationAt(
                     [](programSession& s, bool beyond) {
                         makePlan(*s.rig, v_project::maxFixtures + (beyond ? 1 : 0), 2);
                         describeScenes(*s.rig->controller, 3, 20);
                     },
                     [] { return QStringLiteral("2000 fixtures"); }));
    table.insert(QStringLiteral("configuration, groups"),
                 configurationAt(
                     [](programSession& s, bool beyond) {
                         makePlan(*s.rig, 4, v_project::maxGroups + (beyond ? 1 : 0));
                         describeScenes(*s.rig->controller, 3, 20);
                     },
                     [] { return QStringLiteral("10000 groups"); }));

    table.insert(QStringLiteral("configuration, nesting"),
                 configurationAt(
                     [](programSession& s, bool beyond) {
                         nestLibrary(*s.rig, xmlMaxDepth + (beyond ? 1 : 0));
                         describeScenes(*s.rig->controller, 3, 20);
                     },
                     [] { return QStringLiteral("256 levels of nesting"); }));

    // The send stores beyond its reader's bounds what stands whole before
    // a cut, and names the bound; the read back takes that and says what it
    // left out, and why.
    table.insert(QStringLiteral("send, stored text size"),
                 sendAt(
                     [](programSession& s, bool beyond) {
                         // Longer than the area: stored compressed.
                         describeScenes(*s.rig->controller, img::SCENES, 300);
                         const qsizetype bytes = writtenXml(*s.rig->controller).toUtf8().size();
                         QVERIFY(bytes > qsizetype(img::PROJECT_AREA_SIZE));
                         setStoredTextLimit(bytes - (beyond ? 1 : 0));
                     },
                     [] { return QStringLiteral("%1 bytes").arg(storedTextLimit()); },
                     // Cut by the end of the area, as a text too big for it.
                     [] { return closing(readIncomplete, readInPart); }, wholeBeforeACut));
    table.insert(QStringLiteral("send, entries"),
                 sendAt(
                     [](programSession& s, bool beyond) {
                         describeScenes(*s.rig->controller, 40, 30);
                         setXmlEntryLimit(int(writtenEntries(writtenXml(*s.rig->controller))) - (beyond ? 1 : 0));
                     },
                     [] { return QStringLiteral("%1 entries (tags and attributes)").arg(xmlEntryLimit()); },
                     // Cut within the last entries of the text, after every description.
                     [] {
                         return closing(readPlanIncomplete,
                                        readTooBig(QStringLiteral("%1 entries (tags and attributes)").arg(xmlEntryLimit())));
                     },
                     std::equal_to<QStringList>()));
    const auto planLeftOut = [](const QString& limit) {
        return closing(readPlanLeftOut,
                       QStringLiteral("The visual project read from the controller is too big!\nThe limit is %1.").arg(limit));
    };
    table.insert(QStringLiteral("send, fixtures"), sendAt(
                                                       [](programSession& s, bool beyond) {
                                                           makePlan(*s.rig, v_project::maxFixtures + (beyond ? 1 : 0), 2);
                                                           describeScenes(*s.rig->controller, 3, 20);
                                                       },
                                                       [] { return QStringLiteral("2000 fixtures"); },
                                                       [planLeftOut] { return planLeftOut(QStringLiteral("2000 fixtures")); },
                                                       allButThePlan));
    // Every description and the plan come back; only what lies deeper in
    // the library item than the reader goes is left out.
    const QString depth = QStringLiteral("256 levels of nesting");
    table.insert(QStringLiteral("send, nesting"), sendAt(
                                                      [](programSession& s, bool beyond) {
                                                          nestLibrary(*s.rig, xmlMaxDepth + (beyond ? 1 : 0));
                                                          describeScenes(*s.rig->controller, 3, 20);
                                                      },
                                                      [depth] { return depth; },
                                                      [depth] { return closing(readPlanIncomplete, readTooBig(depth)); },
                                                      std::equal_to<QStringList>()));
    table.insert(QStringLiteral("send, groups"), sendAt(
                                                     [](programSession& s, bool beyond) {
                                                         makePlan(*s.rig, 4, v_project::maxGroups + (beyond ? 1 : 0));
                                                         describeScenes(*s.rig->controller, 3, 20);
                                                     },
                                                     [] { return QStringLiteral("10000 groups"); },
                                                     [planLeftOut] { return planLeftOut(QStringLiteral("10000 groups")); },
                                                     allButThePlan));

    // Remote-control settings of exactly the reader's bound, or one byte more.
    writerAtABound rcu;
    rcu.reach = [](programSession& s, const QString&, bool beyond) {
        kv310_controller_class& c = *s.rig->controller;
        c.rcuAddress = 7;
        for (size_t b = 0; b < c.rcuKeyCodes.size(); ++b) {
            c.rcuKeyCodes[b] = uint8_t(b);
            c.rcuKeyDescriptions[b] = QStringLiteral("x");
        }
        const QString probe = s.dir.filePath(QStringLiteral("probe.rcu"));
        QVERIFY(rcuTabOf(s)->writeRcuFile(probe));
        const qint64 room = fileLimit::bytes(fileLimit::rcuFileMB) - QFileInfo(probe).size();
        for (size_t b = 0; b < c.rcuKeyDescriptions.size(); ++b)
            c.rcuKeyDescriptions[b] = QString(1 + room / 64 + (b == 0 ? room % 64 + (beyond ? 1 : 0) : 0),
                                              QLatin1Char('a' + b % 26));
    };
    rcu.write = [](programSession& s, const QString& path) { rcuTabOf(s)->writeRcuFile(path); };
    rcu.state = [](programSession& s) {
        const kv310_controller_class& c = *s.rig->controller;
        QStringList out{QString::number(c.rcuAddress)};
        for (size_t b = 0; b < c.rcuKeyCodes.size(); ++b)
            out << QStringLiteral("%1: %2, %3 characters: %4")
                       .arg(b)
                       .arg(c.rcuKeyCodes[b])
                       .arg(c.rcuKeyDescriptions[b].size())
                       .arg(c.rcuKeyDescriptions[b].left(20));
        return out;
    };
    rcu.readBack = [](programSession& s, const QString& path) {
        kv310_controller_class& c = *s.rig->controller;
        c.rcuAddress = 0xFF;
        c.rcuKeyCodes.fill(0xFF);
        c.rcuKeyDescriptions.fill(QString());
        rcuTabOf(s)->readRcuFile(path);
    };
    rcu.writeMessages = [](const QString& path, bool beyond) {
        return beyond ? QStringList{QStringLiteral("Settings not written to \"%1\"!\nTheir file would be too big to "
                                                   "read back: the limit is 1 MB.\nShorten the button descriptions.")
                                        .arg(path)}
                      : QStringList{};
    };
    rcu.readMessages = [](bool) { return QStringList{}; };
    table.insert(QStringLiteral("remote-control settings, file size"), rcu);

    // A description the import cuts is written, and the export says how
    // many; a sheet beyond the import's file bound is not written.
    table.insert(
        QStringLiteral("DMX sheet, description bytes"),
        sheetAt(
            2, [](programSession& s, bool beyond) { fillScenes(*s.rig->controller, 2, 1024, beyond ? 1 : 0); },
            [](const QString&, bool beyond) {
                return QStringList{beyond ? QStringLiteral("2 scene(s) exported!\n1 description(s) are longer than 1024 "
                                                           "bytes: an import of this sheet will cut them.")
                                          : QStringLiteral("2 scene(s) exported!")};
            },
            [](bool beyond) {
                return QStringList{beyond ? QStringLiteral("2 scene(s) imported!\n1 description(s) were longer than "
                                                           "1024 bytes and were cut.")
                                          : QStringLiteral("2 scene(s) imported!")};
            }));
    table[QStringLiteral("DMX sheet, description bytes")].writesBeyond = true;
    table.insert(
        QStringLiteral("DMX sheet, file size"),
        sheetAt(
            img::SCENES,
            [](programSession& s, bool beyond) {
                kv310_controller_class& c = *s.rig->controller;
                fillScenes(c, img::SCENES, 1, 0);
                const QString probe = s.dir.filePath(QStringLiteral("probe.csv"));
                exportScenes(s, probe, img::SCENES);
                const qint64 room = fileLimit::bytes(fileLimit::dmxSheetMB) - QFileInfo(probe).size();
                fillScenes(c, img::SCENES, int(1 + room / img::SCENES), int(room % img::SCENES) + (beyond ? 1 : 0));
            },
            [](const QString& path, bool beyond) {
                return QStringList{
                    beyond ? QStringLiteral("The sheet was not written to %1: it would be larger than 64 MB, more "
                                            "than its import reads.\nShorten the descriptions or export fewer records.")
                                 .arg(path)
                           : QStringLiteral("10240 scene(s) exported!\n10240 description(s) are longer than 1024 "
                                            "bytes: an import of this sheet will cut them.")};
            },
            [](bool) {
                return QStringList{QStringLiteral(
                    "10240 scene(s) imported!\n10240 description(s) were longer than 1024 bytes and were cut.")};
            }));

    // The language file as the writer writes it, of exactly the bound: a
    // name as long as the one there keeps it so, a longer one passes it.
    writerAtABound language;
    language.fileName = languageFileName();
    language.reach = [](programSession& s, const QString&, bool beyond) {
        languageFileOf(s.dir.path(), fileLimit::bytes(fileLimit::languageFileMB));
        languageList.append(languageEntry{QStringLiteral("English"), QStringLiteral("en"), nullptr, nullptr});
        languageList.append(languageEntry{beyond ? QStringLiteral("Deutsch, longer") : QStringLiteral("Deutsch"),
                                          QStringLiteral("de"), nullptr, nullptr});
        installedLanguage = 0;
    };
    language.write = [](programSession& s, const QString&) {
        QMetaObject::invokeMethod(s.rig->window.get(), "changeUiLanguage", Q_ARG(int, 1));
    };
    language.state = [](programSession&) {
        return QStringList{languageList.at(1).code, languageList.at(1).name};
    };
    language.readState = [](programSession& s) {
        const languageRequest r = readLanguageFile(s.dir.path());
        return QStringList{r.code, r.name};
    };
    language.readBack = [](programSession&, const QString&) {};
    language.writeMessages = [](const QString&, bool beyond) {
        return beyond ? QStringList{QStringLiteral("Cannot write new language!\nThe language file would be too big to "
                                                   "read back: the limit is 1 MB.")}
                      : QStringList{};
    };
    language.readMessages = [](bool) { return QStringList{}; };
    table.insert(QStringLiteral("language file, file size"), language);
    return table;
}

// ---- Writers on a failing disk ---------------------------------------------------

// What a writer's failure says, in English or in Polish, for a file that
// opened and could not be written, or did not open.
using failureText =
    std::function<QString(programSession& s, const QString& path, const QString& reason, bool opened, bool polish)>;

// A writer as the user uses it, the show it writes, and what its failure
// says.
struct failingWriter {
    QString fileName = QStringLiteral("target");  // in the working directory
    std::function<void(programSession&)> prepare = [](programSession&) {};
    std::function<void(programSession&, const QString& path)> write;
    failureText failure;
    // Whether its file is under 16 kB, the size QSaveFile keeps in its
    // buffer until it commits (-1: either).
    int under16k = -1;
};

// The "Cannot open file..." of a writer when its file did not open, its
// "Cannot write file..." when a write failed; the reason on a line of its own.
failureText openOrWrite(const char* open, const char* openPl, const char* write, const char* writePl)
{
    return [=](programSession&, const QString& path, const QString& reason, bool opened, bool polish) {
        QString text = QString::fromUtf8(opened ? (polish ? writePl : write) : (polish ? openPl : open));
        if (text.contains(QLatin1String("%1")))
            text = text.arg(path);
        return text + QLatin1Char('\n') + reason;
    };
}

// Scenes whose levels do not compress: a configuration file well over 16 kB.
void noisyScenes(kv310_controller_class& c, int scenes)
{
    uint32_t x = 12345;
    for (uint32_t at = img::sceneChannelsOf(0); at < img::sceneChannelsOf(scenes); ++at) {
        x = x * 1103515245u + 12345u;
        c.configImage[at] = uint8_t(x >> 24);
    }
}

QHash<QString, failingWriter> failingWriters()
{
    QHash<QString, failingWriter> table;
    const auto configuration = [](bool oldstyle) {
        return [oldstyle](programSession& s, const QString& path) {
            if (oldstyle)
                s.rec.answer(QMessageBox::Yes);
            s.rig->controller->write_confDataToFile(path, oldstyle);
        };
    };
    const auto configurationFailed = [](programSession&, const QString& path, const QString& reason, bool,
                                        bool polish) {
        return polish ? QStringLiteral("Zapis danych do pliku %1\nnie powiódł się!\n\n%2").arg(path, reason)
                      : QStringLiteral("Data write to file %1\nfailed!\n\n%2").arg(path, reason);
    };
    failingWriter small;
    small.write = configuration(false);
    small.failure = configurationFailed;
    small.under16k = 1;
    table.insert(QStringLiteral("configuration, a show under 16 kB"), small);
    failingWriter large = small;
    large.prepare = [](programSession& s) { noisyScenes(*s.rig->controller, 100); };
    large.under16k = 0;
    table.insert(QStringLiteral("configuration, a show over 16 kB"), large);
    failingWriter oldStyle = large;
    oldStyle.write = configuration(true);
    oldStyle.under16k = -1;
    table.insert(QStringLiteral("old-style configuration"), oldStyle);

    failingWriter sun;
    sun.write = [](programSession& s, const QString& path) {
        s.rec.answerFile(path, QStringLiteral("All files (*)"));
        QMetaObject::invokeMethod(s.rig->window.get(), "saveSunEventsTimes");
    };
    sun.failure = openOrWrite("Cannot open file \"%1\" to write!", "Nie można otworzyć pliku \"%1\" do zapisu!",
                              "Cannot save times!", "Nie można zapisać godzin!");
    table.insert(QStringLiteral("sun times"), sun);

    const auto sheetFailed =
        openOrWrite("Cannot open file %1 to write!", "Nie można otworzyć pliku %1 do zapisu!", "Cannot write file %1!",
                    "Nie można zapisać pliku %1!");
    failingWriter scenes;
    scenes.write = [](programSession& s, const QString& path) { exportSheet(s.rig->window->sceneEditor, path); };
    scenes.failure = sheetFailed;
    table.insert(QStringLiteral("scene sheet"), scenes);
    failingWriter masks;
    masks.write = [](programSession& s, const QString& path) { exportSheet(s.rig->window->maskEditor, path); };
    masks.failure = sheetFailed;
    table.insert(QStringLiteral("mask sheet"), masks);

    failingWriter rcu;
    rcu.prepare = [](programSession& s) {
        kv310_controller_class& c = *s.rig->controller;
        c.rcuAddress = 7;
        for (size_t b = 0; b < c.rcuKeyCodes.size(); ++b) {
            c.rcuKeyCodes[b] = uint8_t(b);
            c.rcuKeyDescriptions[b] = QStringLiteral("button %1").arg(b);
        }
    };
    rcu.write = [](programSession& s, const QString& path) { rcuTab(*s.rig)->writeRcuFile(path); };
    rcu.failure = openOrWrite("Cannot open file \"%1\" to write!", "Nie można otworzyć pliku \"%1\" do zapisu!",
                              "Cannot write file \"%1\"!", "Nie można zapisać pliku \"%1\"!");
    table.insert(QStringLiteral("remote-control settings"), rcu);

    failingWriter language;
    language.fileName = languageFileName();
    language.write = [](programSession& s, const QString&) {
        if (languageList.isEmpty()) {
            languageList.append(languageEntry{QStringLiteral("English"), QStringLiteral("en"), nullptr, nullptr});
            languageList.append(languageEntry{QStringLiteral("Deutsch"), QStringLiteral("de"), nullptr, nullptr});
        }
        installedLanguage = 0;
        QMetaObject::invokeMethod(s.rig->window.get(), "changeUiLanguage", Q_ARG(int, 1));
    };
    language.failure = [](programSession&, const QString&, const QString& reason, bool, bool polish) {
        return (polish ? QStringLiteral("Nie można zapisać nowego języka!\n")
                       : QStringLiteral("Cannot write new language!\n"))
               + reason;
    };
    table.insert(QStringLiteral("language file"), language);

    // The report of a library that does not parse, read from the folder
    // the session started in.
    failingWriter report;
    report.fileName = QStringLiteral("xml_report.log");
    report.prepare = [](programSession& s) {
        write(s.dir.filePath(QStringLiteral("broken.fxl")),
              libraryText + "<item nr=\"2\">\n<provider>P</provider>\n<model>N</model> stray\n</item>\n");
    };
    report.write = [](programSession& s, const QString&) {
        s.rig->window->libraryFileEdit->setText(s.dir.filePath(QStringLiteral("broken.fxl")));
        s.rig->window->readLibrary();
    };
    report.failure = [](programSession& s, const QString& path, const QString& reason, bool, bool polish) {
        const QString read = s.dir.filePath(QStringLiteral("broken.fxl"));
        return (polish ? QStringLiteral("Wystąpiły błędy podczas analizy pliku\n\"%1\"!\nNie można było zapisać "
                                        "raportu o nich do pliku\n%2\n%3")
                       : QStringLiteral("Errors parsing file\n\"%1\" occured!\nTheir report could not be written "
                                        "to\n%2\n%3"))
            .arg(read, path, reason);
    };
    table.insert(QStringLiteral("parse-error report"), report);
    return table;
}

QStringList folderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// ---- A plan cut short -----------------------------------------------------------

// The entries of the plan a project text holds whole: each with its
// closing tag after it in the text.
struct wholePlan {
    int items = 0;
    QList<int> devices;
    QStringList groups;      // named groups, in order
    QList<int> selected;     // the members of a whole group "default"
    bool operator==(const wholePlan& o) const
    {
        return items == o.items && devices == o.devices && groups == o.groups && selected == o.selected;
    }
};

QString summary(const wholePlan& w)
{
    QStringList numbers;
    for (const int n : w.devices)
        numbers << QString::number(n);
    QStringList chosen;
    for (const int n : w.selected)
        chosen << QString::number(n);
    return QStringLiteral("%1 items, devices %2, groups %3, selected %4")
        .arg(w.items)
        .arg(numbers.join(QLatin1Char(',')), w.groups.join(QLatin1Char(',')), chosen.join(QLatin1Char(',')));
}

wholePlan wholeEntriesOf(const QString& text)
{
    wholePlan w;
    static const QRegularExpression open(QStringLiteral("<(item|device|group) (?:nr|name)=\"([^\"]*)\">"));
    for (auto it = open.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kind = m.captured(1);
        const qsizetype close = text.indexOf(QStringLiteral("</%1>").arg(kind), m.capturedEnd());
        if (close < 0)
            continue;
        if (kind == QLatin1String("item")) {
            ++w.items;
        } else if (kind == QLatin1String("device")) {
            w.devices << m.captured(2).toInt();
        } else if (m.captured(2) == QLatin1String("default")) {
            static const QRegularExpression member(QStringLiteral("<dev nr=\"(\\d+)\">"));
            for (auto d = member.globalMatch(QStringView(text).mid(m.capturedEnd(), close - m.capturedEnd()));
                 d.hasNext();)
                w.selected << d.next().captured(1).toInt();
        } else {
            w.groups << m.captured(2);
        }
    }
    return w;
}

// The plan as the visual project holds it after a read.
wholePlan planRead(const v_project& vp)
{
    wholePlan w;
    w.items = vp.library ? int(vp.library->nodes.size()) : 0;
    for (const lightEffect* f : vp.fixtures)
        w.devices << (f->defined ? f->number : -f->number);
    for (const efGroup* g : vp.groups)
        w.groups << g->name;
    for (const lightEffect* f : vp.fixtures)
        if (f->selected)
            w.selected << f->number;
    return w;
}

// Three fixtures of one library item, two groups and two fixtures selected,
// after a few descriptions.
void makeSmallPlan(programRig& r)
{
    makePlan(r, 3, 2);
    describeScenes(*r.controller, 3, 20);
    r.project->fixtures[0]->selected = true;
    r.project->fixtures[2]->selected = true;
}

// Where the text is cut: at the start of every line and in the middle of
// every line.
QList<qsizetype> cutsOf(const QString& text)
{
    QList<qsizetype> cuts;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        cuts << start << start + (next - start) / 2;
        start = next;
    }
    return cuts;
}

const QString incompleteFixtures = QStringLiteral("All fixtures should be completely defined");

}  // namespace

class tst_file_safety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void aFileBeyondItsBoundIsRefusedAtOnce_data();
    void aFileBeyondItsBoundIsRefusedAtOnce();
    void aFileWithinItsBoundIsRead();
    void aLanguageFileBeyondItsBoundIsIgnored();
    void writersLeaveWhatIsNoRegularFile_data();
    void writersLeaveWhatIsNoRegularFile();
    void writersReadBackOrSayWhy_data();
    void writersReadBackOrSayWhy();
    void aFailingDiskKeepsTheEarlierFile_data();
    void aFailingDiskKeepsTheEarlierFile();
    void theCloseRoadKeepsTheShowOnAFailingDisk();
    void failuresSayWhy_data();
    void failuresSayWhy();
    void aCutPlanKeepsOnlyWholeEntries_data();
    void aCutPlanKeepsOnlyWholeEntries();
};

void tst_file_safety::cleanup()
{
    languageList.clear();
    installedLanguage = -1;
    requestedLanguage = -1;
}

void tst_file_safety::aFileBeyondItsBoundIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("reader");
    for (const QString& name : readers().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// A file one byte beyond the bound, beginning as an honest file of its kind
// does: one warning, and the show, the visual project, the settings and the
// page's loaded sheet stay as they were.
void tst_file_safety::aFileBeyondItsBoundIsRefusedAtOnce()
{
    QFETCH(QString, reader);
    const boundedReader r = readers().value(reader);

    programSession s;
    programRig& rig = *s.rig;
    QVERIFY(rig.connect());
    // Something of every kind already there.
    rig.controller->sceneDescriptions[0] = QStringLiteral("kept");
    readers().value(QStringLiteral("fixture library")).read(s, write(s.dir.filePath(QStringLiteral("in.fxl")), libraryText));
    readers().value(QStringLiteral("visual project")).read(s, write(s.dir.filePath(QStringLiteral("in.kvp")), projectText));
    readSheet(rig.window->sceneEditor, write(s.dir.filePath(QStringLiteral("in.csv")), "x\nscene;7\n"));
    rig.controller->rcuAddress = 2;
    QCOMPARE(rig.project->fixtures.size(), 1);
    QCOMPARE(rig.window->sceneEditor->sheetColumns.size(), size_t(1));

    const QString path = write(s.dir.filePath(QStringLiteral("big")), r.start(rig));
    QVERIFY(!path.isEmpty());
    QVERIFY(growTo(path, fileLimit::bytes(r.limitMB) + 1));
    const QString before = stateOf(rig);
    const qsizetype transfers = rig.sim->log.size();
    QSignalSpy fileRead(rig.controller.get(), &kv310_controller_class::readFileFinished);
    s.rec.clear();

    r.read(s, path);

    QCOMPARE(s.rec.texts(), QStringList{QStringLiteral("File too big!\n%1\nThe limit is %2 MB.").arg(path).arg(r.limitMB)});
    QCOMPARE(s.rec.titles(), QStringList{QStringLiteral("Invalid file!")});
    QCOMPARE(s.rec.entries.last().icon, QMessageBox::Warning);
    QCOMPARE(stateOf(rig), before);
    QCOMPARE(fileRead.count(), 0);
    QCOMPARE(rig.sim->log.size(), transfers);
    QVERIFY(!QFile::exists(s.dir.filePath(QStringLiteral("xml_report.log"))));
}

// The bound is the size itself: a file of exactly that many bytes is read.
void tst_file_safety::aFileWithinItsBoundIsRead()
{
    programSession s;
    const QByteArray settings = "<sysaddress>9</sysaddress>\n<buttons>\n</buttons>\n";
    const QString path = write(s.dir.filePath(QStringLiteral("rcu")),
                               settings + QByteArray(int(fileLimit::bytes(fileLimit::rcuFileMB)) - settings.size(), '\n'));
    QCOMPARE(QFileInfo(path).size(), fileLimit::bytes(fileLimit::rcuFileMB));
    QVERIFY(rcuTab(*s.rig)->readRcuFile(path));
    QCOMPARE(int(s.rig->controller->rcuAddress), 9);
    QVERIFY(s.rec.entries.isEmpty());
}

// The language file is the exception: one too big is passed over without a
// word, as one that does not open.
void tst_file_safety::aLanguageFileBeyondItsBoundIsIgnored()
{
    QTemporaryDir dir;
    const QByteArray chosen = "<ini device=\"Kv310+\">\n <lang>de</lang>\n <lang_name>Deutsch</lang_name>\n</ini>\n";
    const QString path = dir.filePath(languageFileName());
    QVERIFY(!write(path, chosen).isEmpty());
    QCOMPARE(readLanguageFile(dir.path()).code, QStringLiteral("de"));

    // Blank lines would not keep a reader from it.
    dialogRecorder rec;
    QVERIFY(!write(path, chosen + QByteArray(int(fileLimit::bytes(fileLimit::languageFileMB)) - chosen.size() + 1, '\n'))
                 .isEmpty());
    const languageRequest request = readLanguageFile(dir.path());
    QVERIFY(request.code.isEmpty());
    QVERIFY(request.name.isEmpty());
    QVERIFY(rec.entries.isEmpty());
}

void tst_file_safety::writersLeaveWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("kind");
    const struct {
        const char* name;
        target kind;
    } kinds[] = {{"named pipe", target::pipe},
                 {"folder", target::folder},
                 {"link to a named pipe", target::linkToPipe},
                 {"link to a folder", target::linkToFolder}};
    for (const QString& w : writers().keys())
        for (const auto& k : kinds)
            QTest::newRow(qPrintable(w + QStringLiteral(", ") + QLatin1String(k.name))) << w << int(k.kind);
}

// Nothing is written: the pipe gets no byte and stays a pipe, the folder and
// the links stay as they were, and the user is told as when the write fails.
void tst_file_safety::writersLeaveWhatIsNoRegularFile()
{
    QFETCH(QString, writer);
    QFETCH(int, kind);
    const guardedWriter w = writers().value(writer);

    programSession s;
    const QString name = writerFileName(writer);
    const QString path = s.dir.filePath(name);
    QVERIFY(makeTarget(path, target(kind)));
    const QString types = nodeTypes(path);
    // A reader on the pipe, so that a writer would not wait for one.
    int reader = -1;
    if (target(kind) == target::pipe || target(kind) == target::linkToPipe) {
        reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    }

    w.write(s, name == QLatin1String("target") ? path : name);

    QCOMPARE(nodeTypes(path), types);
    if (reader >= 0) {
        char byte;
        const ssize_t got = ::read(reader, &byte, 1);
        ::close(reader);
        QCOMPARE(got, ssize_t(0));
    }
    QStringList texts;
    for (const dialogRecorder::entry& e : std::as_const(s.rec.entries))
        if (e.kind == QLatin1String("message"))
            texts << e.text;
    QCOMPARE(texts, w.messages(name == QLatin1String("target") ? path : name));
}

void tst_file_safety::writersReadBackOrSayWhy_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("beyond");
    QStringList names = writersAtBounds().keys();
    names.sort();
    for (const QString& w : std::as_const(names))
        for (const bool beyond : {false, true})
            QTest::newRow(qPrintable(w + (beyond ? QStringLiteral(", one beyond") : QStringLiteral(", at the bound"))))
                << w << beyond;
}

// Every writer, at each bound of its reader and one beyond: what it writes
// reads back as written, or the writer says why; a writer that cannot write
// what its reader takes writes nothing, and the file there stays. The send
// must send the show all the same: beyond a bound of the area's reader it
// stores what stands whole before a cut, and the read back says so.
void tst_file_safety::writersReadBackOrSayWhy()
{
    QFETCH(QString, writer);
    QFETCH(bool, beyond);
    const writerAtABound w = writersAtBounds().value(writer);
    const auto restore = qScopeGuard([] {
        setXmlEntryLimit(xmlMaxEntries);
        setStoredTextLimit(maxStoredText);
    });

    programSession s;
    QVERIFY(s.rig->connect());
    const QString path = s.dir.filePath(w.fileName);
    QVERIFY(!write(path, "the file there before\n").isEmpty());
    w.reach(s, path, beyond);
    const QByteArray there = contentOf(path);
    const QStringList written = w.state(s);
    s.rec.clear();

    w.write(s, path);
    QCOMPARE(messagesOf(s.rec), w.writeMessages(path, beyond));
    if (beyond && !w.writesBeyond) {
        QVERIFY(contentOf(path) == there);
        return;
    }
    s.rec.clear();
    w.readBack(s, path);
    QCOMPARE(messagesOf(s.rec), w.readMessages(beyond));
    const QStringList read = w.readState ? w.readState(s) : w.state(s);
    if (w.readsBack)
        QVERIFY2(w.readsBack(written, read, beyond), qPrintable(read.mid(0, 4).join(QLatin1Char('|'))));
    else
        QCOMPARE(read, written);
}

void tst_file_safety::aFailingDiskKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("earlier");
    QStringList names = failingWriters().keys();
    names.sort();
    for (const QString& w : std::as_const(names))
        for (const char* shape : {"nothing fits", "cut in the first 16 kB", "cut in the last 16 kB"})
            for (const bool earlier : {true, false})
                QTest::newRow(qPrintable(w + QStringLiteral(", ") + QLatin1String(shape)
                                         + (earlier ? QStringLiteral(", over an earlier file")
                                                    : QStringLiteral(", a new file"))))
                    << w << QString::fromLatin1(shape) << earlier;
}

// Every writer on a disk that fills while it writes (a file-size limit,
// which fails a write exactly as a full disk does): the failure is told
// with its reason, the earlier file stays byte for byte, no file is left
// beside it, and a new file is not made at all.
void tst_file_safety::aFailingDiskKeepsTheEarlierFile()
{
    QFETCH(QString, writer);
    QFETCH(QString, shape);
    QFETCH(bool, earlier);
    const failingWriter w = failingWriters().value(writer);

    programSession s;
    const QString path = s.dir.filePath(w.fileName);
    w.prepare(s);
    // The file as the writer writes it here: over its own earlier one, or new.
    w.write(s, path);
    if (earlier)
        w.write(s, path);
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 0);
    if (w.under16k >= 0)
        QCOMPARE(size < 16 * 1024, bool(w.under16k));
    const QByteArray there = earlier ? contentOf(path) : QByteArray();
    if (!earlier)
        QVERIFY(QFile::remove(path));
    const QStringList entries = folderEntries(s.dir.path());
    qint64 limit = 0;
    if (shape == QLatin1String("cut in the first 16 kB"))
        limit = std::min<qint64>(size / 2, 8 * 1024);
    else if (shape == QLatin1String("cut in the last 16 kB"))
        limit = size - 64;
    s.rec.clear();

    {
        fileSizeLimit full(limit);
        QVERIFY(full.set);
        w.write(s, path);
    }

    QCOMPARE(messagesOf(s.rec), QStringList{w.failure(s, path, QStringLiteral("File too large"), true, false)});
    QCOMPARE(QFile::exists(path), earlier);
    if (earlier)
        QVERIFY(contentOf(path) == there);
    QCOMPARE(folderEntries(s.dir.path()), entries);
}

// "Save changes?", "Save", on a disk that fails the last piece of the
// file: the failure is shown, the window stays open with the show in it,
// and the file saved before is as it was.
void tst_file_safety::theCloseRoadKeepsTheShowOnAFailingDisk()
{
    programSession s;
    kv310_controller_class& c = *s.rig->controller;
    const QString path = s.dir.filePath(QStringLiteral("show.31xcfg"));
    c.write_confDataToFile(path, false);
    const QByteArray saved = contentOf(path);
    QVERIFY(saved.size() > 0 && saved.size() < 16 * 1024);
    c.configImage[img::sceneChannelsOf(3) + 7] = 0x5A;
    s.rig->window->show();
    s.rec.clear();

    s.rec.answer(0);  // "Save"
    s.rec.answerFile(path);
    bool closed = true;
    {
        fileSizeLimit full(saved.size() / 2);
        QVERIFY(full.set);
        closed = s.rig->window->close();
    }

    QVERIFY(!closed);
    QVERIFY(s.rig->window->isVisible());
    QCOMPARE(s.rec.texts(),
             (QStringList{QStringLiteral("Save changes?"),
                          QStringLiteral("Data write to file %1\nfailed!\n\nFile too large").arg(path)}));
    QCOMPARE(c.configImage[img::sceneChannelsOf(3) + 7], uint8_t(0x5A));
    QVERIFY(c.showChanged());
    QVERIFY(contentOf(path) == saved);
    QCOMPARE(folderEntries(s.dir.path()), QStringList{QStringLiteral("show.31xcfg")});

    // Saved where the disk takes it, the window closes.
    s.rec.answer(0);
    s.rec.answerFile(s.dir.filePath(QStringLiteral("again.31xcfg")));
    QVERIFY(s.rig->window->close());
}

void tst_file_safety::failuresSayWhy_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("polish");
    QStringList names = failingWriters().keys();
    names.sort();
    for (const QString& w : std::as_const(names))
        for (const bool locked : {false, true})
            for (const bool polish : {false, true})
                QTest::newRow(qPrintable(w + (locked ? QStringLiteral(", a folder the user may not write in")
                                                     : QStringLiteral(", a full disk"))
                                         + (polish ? QStringLiteral(", Polish") : QStringLiteral(", English"))))
                    << w << locked << polish;
}

// The failure in the user's language, with the system's reason: on a full
// disk the file opened and could not be written; in a folder the user may
// not write in it did not open.
void tst_file_safety::failuresSayWhy()
{
    QFETCH(QString, writer);
    QFETCH(bool, locked);
    QFETCH(bool, polish);
    const failingWriter w = failingWriters().value(writer);

    programSession s;
    w.prepare(s);
    QString folder = s.dir.path();
    std::optional<lockedFolder> lockedHere;
    if (locked) {
        lockedHere.emplace(s.dir.path(), QStringLiteral("locked"), QStringLiteral("earlier"), "before");
        folder = lockedHere->path;
        QVERIFY(!folder.isEmpty());
    }
    const QString path = QDir(folder).filePath(w.fileName);
    // Both catalogues, as a language change installs them: Qt's words the
    // reasons Qt words itself.
    QTranslator qt, program;
    if (polish) {
        QVERIFY(loadQtCatalogue(qt, QStringLiteral("pl")));
        QVERIFY(program.load(QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_pl.qm")));
        QCoreApplication::installTranslator(&qt);
        QCoreApplication::installTranslator(&program);
    }
    const auto english = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qt);
        QDir::setCurrent(s.dir.path());
    });
    QDir::setCurrent(folder);
    const QStringList entries = folderEntries(folder);
    s.rec.clear();

    if (locked) {
        unprivilegedUser user;
        QVERIFY(user.ok);
        w.write(s, path);
    } else {
        fileSizeLimit full(0);
        QVERIFY(full.set);
        w.write(s, path);
    }

    const QString reason = locked ? (polish ? QStringLiteral("Brak uprawnień") : QStringLiteral("Permission denied"))
                                  : (polish ? QStringLiteral("Plik jest za duży") : QStringLiteral("File too large"));
    QCOMPARE(messagesOf(s.rec), QStringList{w.failure(s, path, reason, !locked, polish)});
    QCOMPARE(folderEntries(folder), entries);
}

void tst_file_safety::aCutPlanKeepsOnlyWholeEntries_data()
{
    QTest::addColumn<bool>("fromController");
    QTest::newRow("configuration file") << false;
    QTest::newRow("controller, stored in part") << true;
}

// A project text cut short, at the start and in the middle of every line of
// a small plan: a configuration file whose text ends early, or the text the
// send stored in part where the reader's entries end (at every entry limit
// up to the whole text). The plan read holds only the entries of the plan
// that stand whole before the cut, every fixture in it complete, and the
// read says in one message what it left out, never that a fixture is not
// completely defined.
void tst_file_safety::aCutPlanKeepsOnlyWholeEntries()
{
    QFETCH(bool, fromController);
    const auto restore = qScopeGuard([] { setXmlEntryLimit(xmlMaxEntries); });

    programSession s;
    kv310_controller_class& c = *s.rig->controller;
    v_project& vp = *s.rig->project;
    makeSmallPlan(*s.rig);
    // The file read cuts the text as the save wrote it, with the file's name.
    const QString path = s.dir.filePath(QStringLiteral("cut.31xcfg"));
    c.write_confDataToFile(path, false);
    const QByteArray file = contentOf(path);
    const QString text = writtenXml(c);
    const qsizetype textOffset = file.indexOf(text.toUtf8());
    QVERIFY(textOffset > 0);
    const wholePlan written = wholeEntriesOf(text);
    QCOMPARE(summary(written), QStringLiteral("1 items, devices 1,2,3, groups g0,g1, selected 1,3"));
    const QString fileIncomplete = QStringLiteral("Data read from file,\nbut its descriptions are incomplete!");
    const QString filePlanIncomplete = QStringLiteral("Data read from file,\nbut its visual project is incomplete!");

    // Each cut with the entry limit it was made and is read with.
    QList<std::pair<QString, int>> cuts;
    if (fromController) {
        const int entries = int(writtenEntries(text));
        QStringList seen;
        for (int limit = 1; limit < entries; ++limit) {
            setXmlEntryLimit(limit);
            QString why;
            QVERIFY(!c.storeProjectDescription(&why));
            const char* area = reinterpret_cast<const char*>(c.configImage + img::projectArea);
            QVERIFY(QByteArray(area, 10) == "<partial>\n");
            const QString cut = QString::fromUtf8(area + 10, qsizetype(std::strlen(area + 10)));
            cuts.append({cut, limit});
            seen << cut;
        }
        seen.removeDuplicates();
        // The cuts fall at many lines, inside each kind of entry of the plan.
        QVERIFY2(seen.size() > text.count(QLatin1Char('\n')) / 2, qPrintable(QString::number(seen.size())));
        for (const QString& kind : {QStringLiteral("item"), QStringLiteral("device"), QStringLiteral("group")}) {
            const QString opening = QLatin1Char('<') + kind + QLatin1Char(' ');
            const QString closingTag = QStringLiteral("</") + kind + QLatin1Char('>');
            QVERIFY2(std::any_of(seen.cbegin(), seen.cend(),
                                 [&](const QString& cut) { return cut.count(opening) > cut.count(closingTag); }),
                     qPrintable(kind));
        }
    } else {
        for (const qsizetype cut : cutsOf(text))
            cuts.append({text.left(cut), xmlMaxEntries});
    }

    for (const auto& [cut, limit] : std::as_const(cuts)) {
        const wholePlan expected = wholeEntriesOf(cut);
        const bool descriptionsWhole = cut.contains(QLatin1String("</descriptions>"));
        vp.clear();
        s.rec.clear();
        setXmlEntryLimit(limit);
        if (fromController) {
            // The area as the send stored it, read with the same limit.
            const QByteArray area = "<partial>\n" + cut.toUtf8() + '\0';
            std::memcpy(c.configImage + img::projectArea, area.constData(), size_t(area.size()));
            QString why;
            const projectTaken taken = c.loadStoredProjectDescription(&why);
            QCOMPARE(int(taken), int(descriptionsWhole ? projectTaken::planIncomplete : projectTaken::incomplete));
            QVERIFY2(why.startsWith(QLatin1String("The project description read from the controller is too big!")),
                     qPrintable(why));
            QCOMPARE(s.rec.texts(), QStringList());
        } else {
            QVERIFY(!write(path, file.left(textOffset + cut.toUtf8().size())).isEmpty());
            c.read_confDataFromFile(path);
            QCOMPARE(s.rec.texts(), QStringList{descriptionsWhole ? filePlanIncomplete : fileIncomplete});
        }
        const QString where = QStringLiteral("cut after \"%1\"").arg(cut.right(40));
        QVERIFY2(planRead(vp) == expected,
                 qPrintable(where + QStringLiteral(": ") + summary(planRead(vp)) + QStringLiteral(" instead of ")
                            + summary(expected)));
        for (const QString& t : s.rec.texts())
            QVERIFY2(!t.contains(incompleteFixtures), qPrintable(where));
    }
}

QTEST_MAIN(tst_file_safety)
#include "tst_file_safety.moc"
