#include "ui/x11_selection_reader.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QMetaObject>

#include "ui/clipboard_transfer.h"

namespace tsl {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

xcb_atom_t intern(xcb_connection_t* c, const std::string& name) {
  std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

PropertyReply getProperty(xcb_connection_t* c, bool remove, xcb_window_t window, xcb_atom_t property,
                          std::uint32_t offset, std::uint32_t longs) {
  return PropertyReply(xcb_get_property_reply(
      c, xcb_get_property(c, remove, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset, longs), nullptr));
}

std::span<const std::uint8_t> valueOf(xcb_get_property_reply_t* reply) {
  return {static_cast<const std::uint8_t*>(xcb_get_property_value(reply)),
          static_cast<std::size_t>(std::max(xcb_get_property_value_length(reply), 0))};
}

int eventType(const xcb_generic_event_t* e) { return e->response_type & 0x7F; }

}  // namespace

struct X11SelectionReader::Worker {
  struct Job {
    bool fetch = false;
    std::vector<std::string> decodable;
    std::function<void(Picture)> done;
  };
  enum class Wait { Got, TimedOut, Abandoned };
  enum class Answer { Data, Refused, NoAnswer, Abandoned };

  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE, window = XCB_WINDOW_NONE;
  xcb_atom_t clipboard = 0, targetsAtom = 0, incr = 0, property = 0, timeProperty = 0;
  Limits limits;
  QObject* owner = nullptr;
  std::function<void(Targets)> report;  // queued to the owner's thread
  int wake[2] = {-1, -1};

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  bool stop = false;
  std::thread thread;

  ~Worker() {
    if (thread.joinable()) {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      changed.notify_all();
      poke();
      thread.join();
    }
    if (c) xcb_disconnect(c);
    for (int fd : wake)
      if (fd >= 0) ::close(fd);
  }

  bool connect(const QByteArray& display) {
    c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (!c || xcb_connection_has_error(c)) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    root = screen->root;
    clipboard = intern(c, "CLIPBOARD");
    targetsAtom = intern(c, "TARGETS");
    incr = intern(c, "INCR");
    property = intern(c, "TSL_CLIPBOARD");
    timeProperty = intern(c, "TSL_CLIPBOARD_TIME");
    if (!clipboard || !targetsAtom || !incr || !property || !timeProperty) return false;
    makeWindow();
    return !xcb_connection_has_error(c);
  }

  // Invisible; it only receives the owner's answers.
  void makeWindow() {
    window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, window, root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
  }

  // A transfer given up half way: the owner may still write into the old window, never into
  // the one the next request uses.
  void replaceWindow() {
    xcb_destroy_window(c, window);
    makeWindow();
  }

  // Wakes a wait; a full pipe already will.
  void poke() {
    if (wake[1] >= 0 && ::write(wake[1], "x", 1) < 0) return;
  }

  void enqueue(Job job) {
    {
      std::lock_guard lock(mutex);
      // A question not yet asked is asked once, when its turn comes.
      if (!job.fetch && !jobs.empty() && !jobs.back().fetch) return;
      jobs.push_back(std::move(job));
    }
    changed.notify_one();
    poke();  // a question under way gives way to this one
  }

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return stop || !jobs.empty(); });
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      if (job.fetch) {
        Picture picture = fetch(job.decodable);
        deliver([done = std::move(job.done), p = std::make_shared<Picture>(std::move(picture))] { done(std::move(*p)); });
      } else if (auto answer = targets(Clock::now() + limits.answer, true)) {
        report(*answer);
      }
    }
  }

  void deliver(std::function<void()> call) { QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection); }

  // Stopping, or for a question that may give way, a newer request waiting.
  bool interrupted(bool abandonable) {
    std::lock_guard lock(mutex);
    return stop || (abandonable && !jobs.empty());
  }

  template <typename Match>
  Wait waitFor(Clock::time_point deadline, bool abandonable, Match match, EventPtr& out) {
    xcb_flush(c);
    for (;;) {
      while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
        EventPtr event(raw);
        if (match(event.get())) {
          out = std::move(event);
          return Wait::Got;
        }
      }
      if (xcb_connection_has_error(c)) return Wait::TimedOut;
      if (interrupted(abandonable)) return Wait::Abandoned;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return Wait::TimedOut;
      pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (::poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000))) > 0 && fds[1].revents) {
        char drain[64];
        while (::read(wake[0], drain, sizeof drain) > 0) {
        }
      }
    }
  }

  // A server timestamp for the request: the owner judges a request by it, and its answer
  // carries it back, so that a late answer to an earlier request is not taken for this one.
  std::optional<xcb_timestamp_t> serverTime(Clock::time_point deadline, bool abandonable) {
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, timeProperty, XCB_ATOM_STRING, 8, 0, nullptr);
    EventPtr e;
    const auto match = [this](const xcb_generic_event_t* ev) {
      if (eventType(ev) != XCB_PROPERTY_NOTIFY) return false;
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
      return p->window == window && p->atom == timeProperty;
    };
    if (waitFor(deadline, abandonable, match, e) != Wait::Got) return std::nullopt;
    return reinterpret_cast<const xcb_property_notify_event_t*>(e.get())->time;
  }

  Answer convert(xcb_atom_t target, Clock::time_point deadline, bool abandonable) {
    const auto time = serverTime(deadline, abandonable);
    if (!time) return interrupted(abandonable) ? Answer::Abandoned : Answer::NoAnswer;
    xcb_delete_property(c, window, property);
    xcb_convert_selection(c, window, clipboard, target, property, *time);
    EventPtr e;
    const auto match = [&](const xcb_generic_event_t* ev) {
      if (eventType(ev) != XCB_SELECTION_NOTIFY) return false;
      const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(ev);
      return n->requestor == window && n->selection == clipboard && n->target == target &&
             (n->time == *time || n->time == XCB_CURRENT_TIME);
    };
    switch (waitFor(deadline, abandonable, match, e)) {
      case Wait::Abandoned: return Answer::Abandoned;
      case Wait::TimedOut: return Answer::NoAnswer;
      case Wait::Got: break;
    }
    return reinterpret_cast<const xcb_selection_notify_event_t*>(e.get())->property == XCB_ATOM_NONE ? Answer::Refused
                                                                                                    : Answer::Data;
  }

  // None when a newer request took over.
  std::optional<Targets> targets(Clock::time_point deadline, bool abandonable) {
    switch (convert(targetsAtom, deadline, abandonable)) {
      case Answer::Abandoned: return std::nullopt;
      case Answer::NoAnswer: return Targets{false, {}};
      case Answer::Refused: return Targets{true, {}};
      case Answer::Data: break;
    }
    Targets out{true, {}};
    const PropertyReply reply = getProperty(c, true, window, property, 0, 4096);
    if (!reply || reply->format != 32) return out;
    const auto value = valueOf(reply.get());
    std::vector<xcb_atom_t> atoms(value.size() / 4);
    std::memcpy(atoms.data(), value.data(), atoms.size() * 4);
    std::sort(atoms.begin(), atoms.end());
    atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (xcb_atom_t a : atoms)
      if (a != XCB_ATOM_NONE) cookies.push_back(xcb_get_atom_name(c, a));
    for (const auto& cookie : cookies) {
      std::unique_ptr<xcb_get_atom_name_reply_t, FreeDeleter> name(xcb_get_atom_name_reply(c, cookie, nullptr));
      if (name) out.names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return out;
  }

  Picture fetch(const std::vector<std::string>& decodable) {
    const Clock::time_point end = Clock::now() + limits.transfer;
    // The owner has one limit to start answering, what it offers and the data together; then
    // as long again between two pieces.
    const Clock::time_point answerBy = std::min(Clock::now() + limits.answer, end);
    const auto step = [&] { return std::min(Clock::now() + limits.answer, end); };
    const std::optional<Targets> offered = targets(answerBy, false);
    if (!offered) return {Outcome::NoAnswer, {}, {}};  // stopping
    report(*offered);
    if (!offered->answered) return {Outcome::NoAnswer, {}, {}};
    const std::string type = choosePictureTarget(offered->names, decodable);
    if (type.empty()) return {};
    const xcb_atom_t target = intern(c, type);
    switch (convert(target, answerBy, false)) {
      case Answer::Abandoned:
      case Answer::NoAnswer: return {Outcome::NoAnswer, {}, {}};
      case Answer::Refused: return {};
      case Answer::Data: break;
    }
    Picture out = readProperty(step, end);
    if (out.outcome == Outcome::Read) out.type = type;
    return out;
  }

  // The head first, to judge the picture before the rest is copied.
  template <typename Step>
  Picture readProperty(const Step& step, Clock::time_point end) {
    const PropertyReply head = getProperty(c, false, window, property, 0, kClipboardHeadBytes / 4);
    if (!head || head->type == XCB_ATOM_NONE) return {};
    if (head->type == incr) return readIncrementally(head.get(), step, end);
    const auto first = valueOf(head.get());
    const std::uint64_t total = first.size() + std::uint64_t{head->bytes_after};
    if (clipboardDataTooLarge(first, total)) {
      xcb_delete_property(c, window, property);
      xcb_flush(c);
      return {Outcome::TooLarge, {}, {}};
    }
    Picture out{Outcome::Read, {}, {first.begin(), first.end()}};
    if (head->bytes_after == 0) {
      xcb_delete_property(c, window, property);
      xcb_flush(c);
      return out;
    }
    const PropertyReply whole =
        getProperty(c, true, window, property, 0, static_cast<std::uint32_t>((total + 3) / 4));
    if (!whole || whole->bytes_after != 0) {  // it changed under us
      xcb_delete_property(c, window, property);
      xcb_flush(c);
      return {};
    }
    const auto all = valueOf(whole.get());
    out.bytes.assign(all.begin(), all.end());
    return out;
  }

  // The owner's pieces one by one, each asked for by deleting the last; the first ones judged
  // before any more is asked for, and the whole never past what a picture at the cap needs.
  template <typename Step>
  Picture readIncrementally(xcb_get_property_reply_t* announcement, const Step& step, Clock::time_point end) {
    std::uint64_t lowerBound = 0;
    if (announcement->format == 32 && xcb_get_property_value_length(announcement) >= 4)
      std::memcpy(&lowerBound, xcb_get_property_value(announcement), 4);
    const auto giveUp = [this](Outcome outcome) {
      replaceWindow();
      return Picture{outcome, {}, {}};
    };
    if (clipboardDataTooLarge({}, lowerBound)) return giveUp(Outcome::TooLarge);
    Picture out{Outcome::Read, {}, {}};
    out.bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(lowerBound, 64u << 20)));
    bool judged = false;
    xcb_delete_property(c, window, property);  // go ahead
    const auto newValue = [this](const xcb_generic_event_t* ev) {
      if (eventType(ev) != XCB_PROPERTY_NOTIFY) return false;
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
      return p->window == window && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
    };
    for (;;) {
      EventPtr e;
      if (waitFor(step(), false, newValue, e) != Wait::Got) return giveUp(Outcome::NoAnswer);
      const PropertyReply size = getProperty(c, false, window, property, 0, 0);
      if (!size || size->type == XCB_ATOM_NONE) continue;
      const std::uint64_t piece = size->bytes_after;
      if (piece == 0) {
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        return out;
      }
      if (out.bytes.size() + piece > kMaxClipboardPictureBytes) return giveUp(Outcome::TooLarge);
      const PropertyReply data = getProperty(c, false, window, property, 0, static_cast<std::uint32_t>((piece + 3) / 4));
      if (!data || data->bytes_after != 0) return giveUp(Outcome::NoPicture);
      const auto bytes = valueOf(data.get());
      out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
      if (!judged) {
        if (clipboardDataTooLarge(out.bytes, std::max<std::uint64_t>(lowerBound, out.bytes.size())))
          return giveUp(Outcome::TooLarge);
        judged = out.bytes.size() >= kClipboardHeadBytes;
      }
      xcb_delete_property(c, window, property);  // the next piece
    }
  }
};

std::unique_ptr<X11SelectionReader> X11SelectionReader::open(const QByteArray& display, Limits limits, QObject* parent) {
  auto worker = std::make_unique<Worker>();
  if (!worker->connect(display)) return nullptr;
  worker->limits = limits;
  std::unique_ptr<X11SelectionReader> reader(new X11SelectionReader(std::move(worker), parent));
  Worker& w = *reader->worker_;
  w.owner = reader.get();
  w.report = [&w, self = reader.get()](Targets t) {
    w.deliver([self, t = std::move(t)] {
      if (self->listener_) self->listener_(t);
    });
  };
  w.thread = std::thread([&w] { w.run(); });
  return reader;
}

X11SelectionReader::X11SelectionReader(std::unique_ptr<Worker> worker, QObject* parent)
    : QObject(parent), worker_(std::move(worker)) {}

X11SelectionReader::~X11SelectionReader() { worker_.reset(); }

void X11SelectionReader::setTargetsListener(std::function<void(const Targets&)> listener) {
  listener_ = std::move(listener);
}

void X11SelectionReader::askTargets() { worker_->enqueue(Worker::Job{}); }

void X11SelectionReader::fetchPicture(std::vector<std::string> decodable, std::function<void(Picture)> done) {
  worker_->enqueue(Worker::Job{true, std::move(decodable), std::move(done)});
}

}  // namespace tsl
