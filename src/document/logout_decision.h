#pragma once
// What the desktop session's logout does with the open document. The session manager lets a
// program ask the user only when it grants interaction, and asking for it holds up the
// logout, so it is asked for only when there is something to lose.
#include <functional>

namespace tsl {

enum class LogoutStep {
  Proceed,      // nothing to save, or no way to ask
  AskToSave,    // the usual unsaved-changes question; Cancel cancels the logout
  AskToCancel,  // only an error may be shown: ask whether to cancel the logout
};

// `allowsInteraction` and `allowsErrorInteraction` ask the session manager; each is called at
// most once, and only while the answer matters.
LogoutStep logoutStep(bool modified, const std::function<bool()>& allowsInteraction,
                      const std::function<bool()>& allowsErrorInteraction);

}  // namespace tsl
