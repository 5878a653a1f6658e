#include "document/logout_decision.h"

namespace tsl {

LogoutStep logoutStep(bool modified, const std::function<bool()>& allowsInteraction,
                      const std::function<bool()>& allowsErrorInteraction) {
  if (!modified) return LogoutStep::Proceed;
  if (allowsInteraction()) return LogoutStep::AskToSave;
  if (allowsErrorInteraction()) return LogoutStep::AskToCancel;
  return LogoutStep::Proceed;
}

}  // namespace tsl
