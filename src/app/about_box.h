#pragma once
// The About box and the banner about the full paint program. Their texts and the banner's
// picture come from the family resource bundle.
class QWidget;

namespace tsl {

struct ShellContext;

inline constexpr char kFamilyRoot[] = "/family";  // where the bundle's files appear

void showAboutBox(QWidget* parent, ShellContext& shell);
// Close clears ShowStartupBanner; Web page opens the manual's page on the full program.
void showBanner(QWidget* parent, ShellContext& shell);

}  // namespace tsl
