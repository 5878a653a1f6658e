#pragma once
// The hourglass while the program works; the cursor before it comes back however the scope ends.
#include <QCursor>
#include <QGuiApplication>

namespace tsl {

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tsl
