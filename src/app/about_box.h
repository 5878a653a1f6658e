#pragma once
// The About box and the banner about the full paint program. Their texts and the banner's
// picture come from the family resource bundle; without it they show texts of their own.
class QWidget;

namespace tsl {

struct ShellContext;

void showAboutBox(QWidget* parent, ShellContext& shell);

// Web page opens the manual's page on the full program. Shown at start-up, the banner is
// dismissed for good however it is closed (Close, Escape, the title bar), as its text
// promises; shown from the Help menu, closing it changes nothing.
enum class BannerShown { FromMenu, AtStartup };
void showBanner(QWidget* parent, ShellContext& shell, BannerShown when = BannerShown::FromMenu);

}  // namespace tsl
