#pragma once

// The roads that finish the window's open edits before they start, as the
// user takes them on a session's window: a save, the send, a read the
// controller fails and one of a missing file, the clear and the time
// rescale cancelled, a change of language (to Polish), closing (answered
// "Cancel", should the window ask).

#include "app/gui_class.h"
#include "app/right_panel_widget.h"
#include "app/startup.h"
#include "transport/protocol.h"
#include "editor_boxes.h"
#include "editor_cells.h"
#include "program_rig.h"
#include "two_languages.h"
#include "visit_rig.h"

#include <QDialog>
#include <QTranslator>

#include <memory>

namespace finishingRoads {

enum class road { save, send, failedRead, refusedRead, clear, rescale, language, close };

inline const struct {
    road way;
    const char* name;
} roads[] = {
    {road::save, "save"},
    {road::send, "send"},
    {road::failedRead, "read from the controller failed"},
    {road::refusedRead, "read of a missing file"},
    {road::clear, "clear cancelled"},
    {road::rescale, "time rescale cancelled"},
    {road::language, "language change"},
    {road::close, "window closed"},
};

inline const char* nameOf(road way)
{
    for (const auto& r : roads)
        if (r.way == way)
            return r.name;
    return "";
}

// Language > Polski, as the user picks it, and the window rebuilt.
// `installed` is the translator the session's window was built with.
inline void rebuildInPolish(programSession& s, QTranslator*& installed)
{
    s.rig->window->languageMenu->actions().at(1)->trigger();
    visit::rebuildWindow(*s.rig, installed, languageList.at(1).translator);
}

// Where the road saves to.
inline QString savedFile(const programSession& s)
{
    return s.dir.filePath(QStringLiteral("saved.31xcfg"));
}

inline void take(programSession& s, QTranslator*& installed, road way)
{
    dialogRecorder& rec = s.rec;
    right_panel_widget* panel = s.rig->panel();
    const auto cancelled = [](QDialog*) { return int(QDialog::Rejected); };
    switch (way) {
    case road::save:
        rec.answerFile(savedFile(s));
        panel->saveFileButton->click();
        break;
    case road::send:
        panel->sendButton->click();
        break;
    case road::failedRead:
        // The controller refuses to give its configuration: the show stays.
        s.rig->sim->refuse(CONFIG_READ, 1, 1);
        panel->readButton->click();
        break;
    case road::refusedRead:
        rec.answerFile(s.dir.filePath(QStringLiteral("gone.31xcfg")));
        panel->readFileButton->click();
        break;
    case road::clear:
        rec.answerExec(cancelled);
        panel->clearButton->click();
        break;
    case road::rescale:
        rec.answerExec(cancelled);
        s.rig->window->prjTimeRescale();
        break;
    case road::language:
        rebuildInPolish(s, installed);
        break;
    case road::close:
        rec.answer(2);  // "Cancel", should the window ask
        s.rig->window->close();
        break;
    }
    visit::settle();
}

// A window to walk the roads on: English and Polish offered, the simulated
// controller connected, every event page editable, input 1 described; the
// boxes and the cells of its pages.
struct roadWindow {
    std::unique_ptr<programSession> session;
    std::unique_ptr<editorBoxes::boxRig> boxes;
    std::unique_ptr<editorCells::cellRig> cells;
    QTranslator* installed = nullptr;  // the language the window was last built in

    // Whether the window opened so; `connected` false leaves the controller
    // unconnected.
    bool open(bool connected = true)
    {
        offerEnglishAndPolish();
        if (languageList.size() != 2)
            return false;
        session = std::make_unique<programSession>();
        boxes = std::make_unique<editorBoxes::boxRig>(*session);
        cells = std::make_unique<editorCells::cellRig>(*session);
        session->rig->controller->inputDescriptions[0] = QStringLiteral("door");
        return showEditableEvents(*session) && (!connected || session->rig->connect());
    }

    void close()
    {
        cells.reset();
        boxes.reset();
        session.reset();
        if (installed)
            QCoreApplication::removeTranslator(installed);
        installed = nullptr;
        for (const languageEntry& entry : std::as_const(languageList))
            delete entry.translator;
        languageList.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace finishingRoads
