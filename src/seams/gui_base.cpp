/*
 * Holds the current main window, clears it when that window is destroyed, and forwards
 * finishOpenEdits to it.
 */
#include "gui_base.h"

gui_base_class* theMainWindow = nullptr;

gui_base_class::~gui_base_class()
{
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void finishOpenEditsOfTheWindow()
{
    if (theMainWindow)
        theMainWindow->finishOpenEdits();
}
