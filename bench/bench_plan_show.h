#pragma once

// The world of a plan benchmark: quiet dialogs, a controller, a visual
// project and a main window whose field is 2000 x 1000 without a
// background picture, published as main publishes them for as long as it
// lives.

#include "bench_dialogs.h"

#include "model/globals.h"
#include "model/kv310_controller.h"
#include "model/v_project.h"
#include "seams/gui_base.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>

namespace benchPlan {

constexpr int FIELD_WIDTH = 2000;
constexpr int FIELD_HEIGHT = 1000;

class fieldWindow : public gui_base_class {
public:
    void setProjectField(xml_node*) override {}
    projectFieldTexts projectField() const override
    {
        projectFieldTexts t;
        t.width = QString::number(FIELD_WIDTH);
        t.height = QString::number(FIELD_HEIGHT);
        return t;
    }
    void readSettings(xml_node*) override {}
    void showDeviceDst(bool) override {}
    void showDeviceCalibration(int) override {}
    void setEventsTabEnabled(int, bool) override {}
};

struct planShow {
    planShow()
    {
        theController = &controller;
        theVisualProject = &project;
        theMainWindow = &mainWindow;
    }
    ~planShow()
    {
        theMainWindow = nullptr;
        theVisualProject = nullptr;
        theController = nullptr;
    }
    planShow(const planShow&) = delete;
    planShow& operator=(const planShow&) = delete;

    // Reads a project description as a configuration file's text is read.
    void read(QString text)
    {
        QTextStream in(&text, QIODevice::ReadOnly);
        controller.readProjectXml(in, 0);
        QCoreApplication::sendPostedEvents();
    }

    benchDialogs::installedQuietDialogs dialogs;
    kv310_controller_class controller;
    v_project project;
    fieldWindow mainWindow;
};

} // namespace benchPlan
