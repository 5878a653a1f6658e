#pragma once
// Choosing a colour: what every colour button calls. Replaceable, so that tests answer it in
// place of a user.
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace tsl {

// The chosen 0x00BBGGRR colour, or nothing when the user cancelled.
using ColourChooser = std::function<std::optional<std::uint32_t>(QWidget* parent, std::uint32_t colour)>;

// This platform's colour dialog alone, without the named colours.
std::optional<std::uint32_t> choosePlainColour(QWidget* parent, std::uint32_t colour);

}  // namespace tsl
