#pragma once
// The colour chooser as the shell's windows use it: the program's preferences, its manual and
// its sounds.
#include "colour/colour_chooser.h"

class QWidget;

namespace tsl {

struct ShellContext;

// `owner` parents the questions the chooser asks; both must outlive the chooser.
ColourChooserServices shellColourServices(ShellContext& shell, QWidget* owner);
ColourChooser shellColourChooser(ShellContext& shell, QWidget* owner);

}  // namespace tsl
