#pragma once
// The X11 CLIPBOARD of another program, read on a display connection and a thread of our own:
// Qt's clipboard asks the owner on the window's own connection and waits up to 5 s a time, so
// a hung owner froze every repaint, command update and exit. Here nothing the window does waits
// for the owner; answers come back queued to the thread that made the reader.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>

namespace tsl {

class X11SelectionReader : public QObject {
 public:
  struct Limits {
    // How long the owner may take to answer a question, to start handing over a picture (what
    // it offers and the data together), or between two pieces of a transfer.
    std::chrono::milliseconds answer{2000};
    // A whole transfer, however steadily it comes.
    std::chrono::milliseconds transfer{20000};
  };

  // The types the owner offers. `answered` is false when it did not say within the limit.
  struct Targets {
    bool answered = false;
    std::vector<std::string> names;
  };

  enum class Outcome { Read, NoPicture, NoAnswer, TooLarge };
  struct Picture {
    Outcome outcome = Outcome::NoPicture;
    std::string type;                 // the type read, when Read
    std::vector<std::uint8_t> bytes;  // as the owner sent them, within kMaxClipboardPictureBytes
  };

  // None when the display cannot be reached.
  static std::unique_ptr<X11SelectionReader> open(const QByteArray& display, Limits limits, QObject* parent = nullptr);
  static std::unique_ptr<X11SelectionReader> open(const QByteArray& display) { return open(display, Limits{}); }
  ~X11SelectionReader() override;

  // Told every offer the reader learns (or does not learn, the owner silent), whichever request
  // asked it; the last one told is the newest.
  void setTargetsListener(std::function<void(const Targets&)> listener);
  // Asks the owner what it offers. A question still unanswered is dropped when a newer one comes.
  void askTargets();
  // The picture on the clipboard in the first type choosePictureTarget gives, judged from its
  // first bytes and its announced size before the rest is copied.
  void fetchPicture(std::vector<std::string> decodable, std::function<void(Picture)> done);

 private:
  struct Worker;
  explicit X11SelectionReader(std::unique_ptr<Worker> worker, QObject* parent);
  std::unique_ptr<Worker> worker_;
  std::function<void(const Targets&)> listener_;
};

}  // namespace tsl
