#pragma once
// Choosing a colour: what every colour button calls. Replaceable, so that tests answer it in
// place of a user.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "colour/colour_database.h"
#include "config/preferences.h"
#include "ui/message_dialog.h"
#include "platform/special_folders.h"

class QWidget;

namespace tsl {

// The chosen 0x00BBGGRR colour, or nothing when the user cancelled.
using ColourChooser = std::function<std::optional<std::uint32_t>(QWidget* parent, std::uint32_t colour)>;

// This platform's colour dialog alone, without the named colours.
std::optional<std::uint32_t> choosePlainColour(QWidget* parent, std::uint32_t colour);

// What the chooser with the named colours needs from the program. Each dialog it runs is a
// function here, so that tests answer them.
struct ColourChooserServices {
  Preferences* prefs = nullptr;  // ColourTableFile (the Open box changes it) and FileTipDelay
  EnvironmentLookup env = processEnvironment;
  // The named colours installed with the program, listed until the user's own table exists.
  std::filesystem::path shippedTable;
  std::function<void()> openHelp = [] {};            // the manual at "#COLORS"
  std::function<void()> playNavigationSound = [] {};
  // A lone OK box here reports a table that could not be written or moved: an error.
  std::function<MessageAnswer(QWidget* parent, MessageKind kind, const QString& text)> message =
      [](QWidget* parent, MessageKind kind, const QString& text) {
        const MessageLook look = kind == MessageKind::Ok ? MessageLook{MessageTone::Error, QStringLiteral("Color table")}
                                                         : MessageLook{};
        return showMessage(parent, kind, text, {}, look).answer;
      };
  // The name for a new colour (COMMONAddColourBox); nothing on Cancel.
  std::function<std::optional<QString>(QWidget* parent, std::uint32_t colour)> askColourName;
  // The file name of the table to use (COMMONOpenColourTableBox); nothing on Cancel.
  std::function<std::optional<std::string>(QWidget* parent, const std::vector<ColourTableChoice>& tables,
                                           const std::string& current, const std::function<void()>& help)>
      chooseTable;
  std::function<bool(const QString& file)> moveToTrash;
  // Whether Shift is held now; the swatch palette opens when it is.
  std::function<bool()> shiftHeld;

  ColourChooserServices();  // the real dialogs, trash and keyboard
  std::string tableFileName() const;
  ColourDatabasePaths paths() const;
};

// With Shift held, the swatch palette at the window under the pointer; when Shift is no longer
// held as it closes, its choice is the answer. Otherwise the chooser with the named colours.
std::optional<std::uint32_t> chooseColour(QWidget* parent, std::uint32_t colour,
                                          const ColourChooserServices& services);
ColourChooser colourChooser(ColourChooserServices services);

}  // namespace tsl
