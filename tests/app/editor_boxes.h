#pragma once

// The boxes of the window that store what the user typed only once the edit
// is finished (Enter, or the focus leaving them): the descriptions of every
// page, the spin boxes whose keyboard tracking is off, the program's chain
// number and the DMX input limit, and the value box of the plan's
// light-control dialog. The tests that walk commands and reads across a
// box holding typed, unconfirmed text share them: how a box's page is
// shown and the box reached, what the user types, and what the box stores
// as a show holds it.

#include "app/gui_class.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_dlyd_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_source_page.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "editors/scenes/amask_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "editors/scenes/ascene_settings_widget.h"
#include "fixtures/light_effect.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "settings/asettings_dmx_in_widget.h"
#include "settings/asettings_dmx_set_widget.h"
#include "settings/asettings_dmx_widget.h"
#include "settings/asettings_ired_tab.h"
#include "visualisation/ctrl_effects.h"
#include "visualisation/kv_vgraph.h"
#include "visualisation/visual_rig.h"
#include "cell_editing.h"
#include "program_rig.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

namespace editorBoxes {

class boxRig;

// A box, how its page is shown with something to edit and the box reached,
// what the user types into it, and what it stores as a show holds it.
struct editBox {
    const char* name;
    std::function<QWidget*(boxRig&)> reach;
    const char* typed;
    std::function<QByteArray(const boxRig&, const kv310_controller_class&)> probe;
};

// The boxes on a session's window; the window may be rebuilt in between.
class boxRig {
public:
    explicit boxRig(programSession& s) : session(s) {}

    gui_class* window() const { return session.rig->window.get(); }
    kv310_controller_class& controller() const { return *session.rig->controller; }

    void showTab(int main, QTabWidget* inner = nullptr, int index = 0) const
    {
        window()->tabWidget_main->setCurrentIndex(main);
        if (inner)
            inner->setCurrentIndex(index);
    }

    // The plan in offline mode on scene 0 and the light-control dialog of
    // its first fixture: its red row's value box.
    QWidget* lightControl()
    {
        gui_class* w = window();
        w->libraryFileEdit->setText(file("lib.fxl", visualRig::libraryText()));
        w->readLibrary();
        w->projectFileEdit->setText(file("show.kvp", visualRig::projectText()));
        w->readProject();
        w->startVisMode();
        auto* plan = qobject_cast<kvVGraph_class*>(theVisualProject->graphWindow);
        if (!plan)
            return nullptr;
        theVisualProject->sceneNumber = 0;
        theVisualProject->programNumber = -1;
        plan->actOffline->trigger();
        plan->designFxt(theVisualProject->fixtures.value(0));
        if (theVisualProject->controlDialogs.isEmpty())
            return nullptr;
        QDialog* dialog = theVisualProject->controlDialogs.last();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return nullptr;
        const QList<designChnls*> rows = dialog->findChildren<designChnls*>();
        return rows.isEmpty() ? nullptr : rows.first()->sbValue;
    }

    // The event page of an events sub-tab, its current event noted.
    QWidget* eventDescription(int subTab)
    {
        showTab(0, window()->tabWidget_events, subTab);
        aevents_source_page* page = eventPageOf(window(), subTab);
        editedEvent = page->currentEvent;
        return page->descriptionEdit;
    }

    int editedEvent = -1;  // the event whose description an event page's box edits

private:
    QString file(const char* name, const QByteArray& content) const
    {
        QFile f(session.dir.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return f.fileName();
    }

    programSession& session;
};

using K = kv310_controller_class;

inline QByteArray word(const K& c, uint32_t offset)
{
    return QByteArray::number(img::getU16(c.configImage, offset));
}

inline QByteArray text(const QString& s)
{
    return s.toUtf8();
}

inline QByteArray eventText(const boxRig& r, const K& c)
{
    return text(c.eventDescriptions[size_t(r.editedEvent)]);
}

inline QWidget* activeScenesBox(boxRig& r, QSpinBox* as_conf_widget::*box)
{
    gui_class* w = r.window();
    r.showTab(6, w->tabWidget_actives, 0);
    w->activeScenes->setChecked(true);
    return w->activeScenes->*box;
}

inline QWidget* outputSettingsBox(boxRig& r, QSpinBox* asettings_dmx_set_widget::*box)
{
    gui_class* w = r.window();
    r.showTab(7, w->tabWidget_settings, 1);
    asettings_dmx_set_widget* panel = w->dmxOutSettings->settingsPanel;
    panel->radioButtonTriggered->setChecked(true);
    return panel->*box;
}

inline const editBox boxes[] = {
    {"scene description", [](boxRig& r) -> QWidget* {
         r.showTab(1);
         return r.window()->sceneEditor->descriptionEdit;
     }, "Finale", [](const boxRig&, const K& c) { return text(c.sceneDescriptions[0]); }},
    {"mask description", [](boxRig& r) -> QWidget* {
         r.showTab(4);
         return r.window()->maskEditor->descriptionEdit;
     }, "Wash", [](const boxRig&, const K& c) { return text(c.maskDescriptions[0]); }},
    {"program description", [](boxRig& r) -> QWidget* {
         r.showTab(2);
         return r.window()->programEditor->descriptionEdit;
     }, "Opening - third", [](const boxRig&, const K& c) { return text(c.programDescriptions[0]); }},
    {"sequence description", [](boxRig& r) -> QWidget* {
         r.showTab(3);
         return r.window()->sequenceEditor->descriptionEdit;
     }, "Chase", [](const boxRig&, const K& c) { return text(c.eventDescriptions[EVENT_SEQUENCE_START]); }},
    {"input event description", [](boxRig& r) { return r.eventDescription(0); }, "Door", eventText},
    {"DMX input event description", [](boxRig& r) { return r.eventDescription(1); }, "Fader", eventText},
    {"clock event description", [](boxRig& r) { return r.eventDescription(2); }, "Dawn", eventText},
    {"internal event description", [](boxRig& r) { return r.eventDescription(3); }, "Start", eventText},
    {"delay end description", [](boxRig& r) { return r.eventDescription(4); }, "Curtain", eventText},
    {"remote-control event description", [](boxRig& r) { return r.eventDescription(5); }, "Play", eventText},
    {"DMX output event description", [](boxRig& r) { return r.eventDescription(6); }, "Spot", eventText},
    {"remote-control button description", [](boxRig& r) -> QWidget* {
         gui_class* w = r.window();
         r.showTab(7, w->tabWidget_settings, 3);
         QTableView* buttons = w->tab_settings_ired->buttonView;
         buttons->setCurrentIndex(buttons->model()->index(0, 0));
         return w->tab_settings_ired->descriptionEdit;
     }, "Pause", [](const boxRig&, const K& c) { return text(c.rcuKeyDescriptions[0]); }},
    {"program chain number", [](boxRig& r) -> QWidget* {
         r.showTab(2);
         r.window()->programEditor->chainTypeBox->setCurrentIndex(3);  // "Internal Event"
         return r.window()->programEditor->chainNumberBox;
     }, "15", [](const boxRig&, const K& c) { return word(c, img::programChainEventOf(0)); }},
    {"program step count", [](boxRig& r) -> QWidget* {
         r.showTab(2);
         return r.window()->programEditor->stepCountBox;
     }, "7", [](const boxRig&, const K& c) { return QByteArray::number(c.programs.stepCount(0)); }},
    {"program recurrences", [](boxRig& r) -> QWidget* {
         r.controller().programs.setStepCount(0, 2);
         r.showTab(2);
         r.window()->programEditor->refresh();
         return r.window()->programEditor->recurrencesBox;
     }, "10", [](const boxRig&, const K& c) { return QByteArray::number(c.programs.recurrences(0)); }},
    {"sequence step count", [](boxRig& r) -> QWidget* {
         r.showTab(3);
         return r.window()->sequenceEditor->stepCountBox;
     }, "2", [](const boxRig&, const K& c) { return QByteArray::number(c.sequenceDelays[0].size()); }},
    {"sun delay", [](boxRig& r) -> QWidget* {
         img::putU16(r.controller().configImage, img::sunEvents, 0);  // sun events on, no delays
         r.showTab(0, r.window()->tabWidget_events, 2);
         r.window()->clockEvents->eventList->setCurrentCell(0, 0);  // "Sunrise"
         return r.window()->clockEvents->sunDelayBox;
     }, "30", [](const boxRig&, const K& c) { return QByteArray::number(int8_t(c.configImage[img::sunriseDelay])); }},
    {"active scenes' start scene", [](boxRig& r) { return activeScenesBox(r, &as_conf_widget::startSceneBox); },
     "12", [](const boxRig&, const K& c) { return word(c, img::asStartScene); }},
    {"active scenes' start event", [](boxRig& r) { return activeScenesBox(r, &as_conf_widget::startEventBox); },
     "12", [](const boxRig&, const K& c) { return word(c, img::asStartEvent); }},
    {"active scenes' control channel",
     [](boxRig& r) { return activeScenesBox(r, &as_conf_widget::controlChannelBox); }, "12",
     [](const boxRig&, const K& c) { return word(c, img::asControlChannel); }},
    {"DMX input limit", [](boxRig& r) -> QWidget* {
         r.showTab(7, r.window()->tabWidget_settings, 2);
         return r.window()->dmxInSettings->inputLimitBox;
     }, "100", [](const boxRig&, const K& c) { return word(c, img::inputChannelLimit); }},
    {"hysteresis level up",
     [](boxRig& r) { return outputSettingsBox(r, &asettings_dmx_set_widget::spinBoxHUp); }, "150",
     [](const boxRig&, const K& c) { return QByteArray::number(c.configImage[img::outputChannelsOf(0) + 3]); }},
    {"hysteresis level down",
     [](boxRig& r) { return outputSettingsBox(r, &asettings_dmx_set_widget::spinBoxHDown); }, "20",
     [](const boxRig&, const K& c) { return QByteArray::number(c.configImage[img::outputChannelsOf(0) + 2]); }},
    {"mark between frames", [](boxRig& r) { return outputSettingsBox(r, &asettings_dmx_set_widget::sbMbft); },
     "88", [](const boxRig&, const K& c) { return word(c, img::mbftCode); }},
    {"light-control value", [](boxRig& r) { return r.lightControl(); }, "200",
     [](const boxRig&, const K& c) { return QByteArray::number(c.configImage[img::sceneChannelsOf(0)]); }},
};

// The user types into the box, key by key, and neither presses Enter nor
// leaves it: the focus stays in the box.
inline void typeUnfinished(QWidget* box, const char* typed)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromUtf8(typed));
}

}  // namespace editorBoxes
