#pragma once

// The cells of the program's tables whose editors the user can leave open,
// one of each kind of cell editor: the action table on every event page and
// on the sequence page (its daytime-limit editor, the clock page's action
// editor, the state-limit window), the delay time pop-up, the program steps,
// the sectors of the active scenes, the input types and the descriptions of
// the categories that files, sheets and copies carry. The tests that walk
// commands across an open editor share them: how a cell's page is shown and
// given something to edit, and what the cell edits as a show holds it.

#include "app/gui_class.h"
#include "editors/events/aevents_clock_widget.h"
#include "editors/events/aevents_conf_widget.h"
#include "editors/events/aevents_dlyd_widget.h"
#include "editors/events/aevents_dmx_widget.h"
#include "editors/events/aevents_dmxout_widget.h"
#include "editors/events/aevents_inputs_widget.h"
#include "editors/events/aevents_ired_widget.h"
#include "editors/events/aevents_source_page.h"
#include "editors/events/aevents_tableview_widget.h"
#include "editors/events/aevents_vkeys_widget.h"
#include "editors/events/asettings_inputs_widget.h"
#include "editors/programs/aprogram_conf_widget.h"
#include "editors/programs/aprogram_settings_widget.h"
#include "editors/programs/aseq_conf_widget.h"
#include "editors/programs/aseq_settings_widget.h"
#include "editors/scenes/as_conf_widget.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "model/time_codes.h"
#include "settings/asettings_descs_widget.h"
#include "widgets/cell_editor_delegate.h"
#include "cell_editing.h"
#include "program_rig.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

namespace editorCells {

constexpr int MAIN_EVENTS = 0;
constexpr int MAIN_SCENES = 1;
constexpr int MAIN_PROGRAMS = 2;
constexpr int MAIN_SEQUENCES = 3;
constexpr int MAIN_MASKS = 4;
constexpr int MAIN_ACTIVE_SCENES = 6;
constexpr int MAIN_SETTINGS = 7;
constexpr int SETTINGS_INPUTS = 0;
constexpr int SETTINGS_REMOTE_CONTROL = 3;
constexpr int SETTINGS_DESCRIPTIONS = 4;
constexpr int DELAYS_SUB_TAB = 4;

// The pages of the cells: an events sub-tab 0..6, or one of these.
constexpr int SEQUENCE_PAGE = 7;
constexpr int PROGRAM_STEPS = 8;
constexpr int SECTORS = 9;
constexpr int INPUT_TYPES = 10;
constexpr int DESCRIPTIONS = 11;
constexpr int DELAY_TIMES = 12;

// Description categories of the descriptions page, as its combo box lists them.
enum descriptionCategory { NO_CATEGORY = -1, RCU_BUTTONS = 3, SCENES = 4, MASKS = 5, PROGRAMS = 6 };

// A table with its cell: the page, the row of the page's list the editor is
// opened under, the cell, and on the descriptions page the category shown.
struct tableCell {
    const char* name;
    int page;
    int listRow;
    int column;
    descriptionCategory category = NO_CATEGORY;
};

inline const tableCell cells[] = {
    {"inputs, daytime limits", 0, 0, 3},
    {"DMX input, daytime limits", 1, 0, 3},
    {"clock, action", 2, 0, 2},
    {"internal events, daytime limits", 3, 1, 3},
    {"delays, daytime limits", 4, 0, 3},
    {"remote control, daytime limits", 5, 0, 3},
    {"DMX output, daytime limits", 6, 0, 3},
    {"sequence, daytime limits", SEQUENCE_PAGE, 0, 3},
    {"inputs, state-limit window", 0, 0, 4},
    {"DMX output, state-limit window", 6, 0, 4},
    {"delay times, delay-time pop-up", DELAY_TIMES, 0, 1},
    {"program steps, scene", PROGRAM_STEPS, 0, 0},
    {"active-scene sectors, from", SECTORS, 0, 1},
    {"input types, type", INPUT_TYPES, 0, 1},
    {"input types, description", INPUT_TYPES, 0, 2},
    {"descriptions, program", DESCRIPTIONS, 0, 1, PROGRAMS},
    {"descriptions, scene", DESCRIPTIONS, 0, 1, SCENES},
    {"descriptions, mask", DESCRIPTIONS, 0, 1, MASKS},
    {"descriptions, remote-control button", DESCRIPTIONS, 0, 1, RCU_BUTTONS},
};

inline bool isActionTable(const tableCell& cell)
{
    return cell.page <= SEQUENCE_PAGE;
}

// Whether a view under `root` still holds a cell editor open, hidden with
// its page or not.
inline bool anyEditorOpen(QWidget* root)
{
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        QList<QAbstractItemDelegate*> delegates{view->itemDelegate()};
        for (int c = 0; view->model() && c < view->model()->columnCount(); ++c)
            delegates.append(view->itemDelegateForColumn(c));
        for (QAbstractItemDelegate* d : std::as_const(delegates))
            if (auto* cells = qobject_cast<cellEditorDelegate*>(d); cells && cells->openEditor())
                return true;
    }
    return false;
}

// The cells on a session's window; the window may be rebuilt in between.
class cellRig {
public:
    explicit cellRig(programSession& s) : session(s) {}

    gui_class* window() const { return session.rig->window.get(); }
    kv310_controller_class& controller() const { return *session.rig->controller; }

    // Shows the page of the cell and gives it what the cell edits; the
    // table the cell is in.
    QAbstractItemView* prepare(const tableCell& cell)
    {
        gui_class* w = window();
        kv310_controller_class& c = controller();
        if (cell.page == SEQUENCE_PAGE) {
            w->tabWidget_main->setCurrentIndex(MAIN_SEQUENCES);
            clickRow(w->sequenceEditor->sequenceList, cell.listRow);
            w->sequenceEditor->stepCountBox->setValue(2);
        } else if (cell.page == PROGRAM_STEPS) {
            c.programs.setStepCount(0, 2);
            for (int s = 0; s < 2; ++s) {
                c.programs.setScene(0, s, 10 + s);
                c.programs.setDuration(0, s, fromTenths(50));
            }
        } else if (cell.page == DELAY_TIMES) {
            img::putU32(c.configImage, img::delaysOf(0), 0xFFF00000u | 50u);
        } else if (cell.page == SECTORS) {
            w->tabWidget_main->setCurrentIndex(MAIN_ACTIVE_SCENES);
            w->activeScenes->setChecked(true);
        }
        showTable(cell);
        if (isActionTable(cell)) {
            // Two actions, so that another row of the table can be clicked.
            editedEvent = actionPanelOf(cell)->panelEvent;
            giveAction(c.events, editedEvent);
            giveAction(c.events, editedEvent);
        }
        w->refresh();
        return showTable(cell);
    }

    // Shows the page of the cell again (in a rebuilt window, too).
    QAbstractItemView* showTable(const tableCell& cell)
    {
        gui_class* w = window();
        switch (cell.page) {
        case SEQUENCE_PAGE:
            w->tabWidget_main->setCurrentIndex(MAIN_SEQUENCES);
            clickRow(w->sequenceEditor->sequenceList, cell.listRow);
            clickRow(w->sequenceEditor->stepTable, 0);
            return w->sequenceEditor->actionPanel->actionTable;
        case PROGRAM_STEPS:
            w->tabWidget_main->setCurrentIndex(MAIN_PROGRAMS);
            clickRow(w->programEditor->programList, cell.listRow);
            return w->programEditor->stepTable;
        case SECTORS:
            w->tabWidget_main->setCurrentIndex(MAIN_ACTIVE_SCENES);
            w->tabWidget_actives->setCurrentIndex(0);
            return w->activeScenes->sectorTable;
        case INPUT_TYPES:
            w->tabWidget_main->setCurrentIndex(MAIN_SETTINGS);
            w->tabWidget_settings->setCurrentIndex(SETTINGS_INPUTS);
            return w->inputsSettings;
        case DELAY_TIMES:
            w->tabWidget_main->setCurrentIndex(MAIN_EVENTS);
            w->tabWidget_events->setCurrentIndex(DELAYS_SUB_TAB);
            return w->delayEvents->eventList;
        case DESCRIPTIONS:
            w->tabWidget_main->setCurrentIndex(MAIN_SETTINGS);
            w->tabWidget_settings->setCurrentIndex(SETTINGS_DESCRIPTIONS);
            w->descsSettings->categoryCombo->setCurrentIndex(cell.category);
            return w->descsSettings->descTable;
        default:
            w->tabWidget_main->setCurrentIndex(MAIN_EVENTS);
            w->tabWidget_events->setCurrentIndex(cell.page);
            clickRow(eventPageOf(w, cell.page)->eventList, cell.listRow);
            return actionPanelOf(cell)->actionTable;
        }
    }

    // What the cell edits, as the show `c` holds it (the session's show, or
    // one read from a file); for an action table, the actions of the event
    // the editor was opened on.
    QByteArray probe(const tableCell& cell, const kv310_controller_class& c) const
    {
        QByteArray out;
        if (isActionTable(cell)) {
            for (int i = 0; i < c.events.actionCount(editedEvent); ++i) {
                uint8_t bytes[24];
                c.events.action(editedEvent, i)->write(bytes);
                out.append(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
            }
            return out;
        }
        switch (cell.page) {
        case PROGRAM_STEPS: {
            programStep step;
            if (!c.programs.getStep(0, 0, step))
                return "no step";
            return QByteArray::number(step.scene);
        }
        case SECTORS:
            return QByteArray(reinterpret_cast<const char*>(c.configImage + img::asSectorRangesOf(0)), 4);
        case DELAY_TIMES:
            return QByteArray(reinterpret_cast<const char*>(c.configImage + img::delaysOf(0)), 4);
        case INPUT_TYPES:
            return QByteArray(reinterpret_cast<const char*>(c.configImage + img::inputTypesOf(0)), 4)
                   + c.inputDescriptions[0].toUtf8();
        case DESCRIPTIONS:
            switch (cell.category) {
            case RCU_BUTTONS:
                return c.rcuKeyDescriptions[0].toUtf8();
            case SCENES:
                return c.sceneDescriptions[0].toUtf8();
            case MASKS:
                return c.maskDescriptions[0].toUtf8();
            case PROGRAMS:
                return c.programDescriptions[0].toUtf8();
            case NO_CATEGORY:
                break;
            }
            return out;
        default:
            return out;
        }
    }
    QByteArray probe(const tableCell& cell) const { return probe(cell, controller()); }

    int editedEvent = -1;  // the event of an action table's cell

private:
    aevents_conf_widget* actionPanelOf(const tableCell& cell) const
    {
        gui_class* w = window();
        if (cell.page == SEQUENCE_PAGE)
            return w->sequenceEditor->actionPanel;
        return eventPageOf(w, cell.page)->actionPanel;
    }

    programSession& session;
};

}  // namespace editorCells
