#pragma once
// The settings window and the editor canvas, as the main window lays them out beside each other.
#include "editor/editor_window.h"
#include "editor/settings_window.h"
