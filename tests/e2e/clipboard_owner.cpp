// Another program holding the X11 CLIPBOARD, for the tests of Paste. It takes the clipboard,
// prints "ready" and then, by its first argument:
//   hung        answers nothing, ever (a hung program, a stuck remote clipboard);
//   bmp SIDE    offers image/bmp and serves a SIDE x SIDE 32-bit bitmap in pieces (INCR),
//               each made when it is asked for, so that a huge one costs nothing until read;
//   bigprop     offers image/bmp and serves 1 MB at once whose header says 12000 x 12000.
// After each piece it prints "served N", N the bytes handed over so far. It ends when another
// program takes the clipboard.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t kPiece = 64 * 1024;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : XCB_ATOM_NONE;
}

void put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A .bmp file of side x side at 32 bits: its header, then pixel byte i is (i * 29) & 0xFF.
class BitmapFile {
 public:
  explicit BitmapFile(std::uint32_t side) : size_(54 + std::uint64_t{side} * side * 4) {
    header_[0] = 'B', header_[1] = 'M';
    put32(header_ + 2, static_cast<std::uint32_t>(size_));
    put32(header_ + 10, 54);
    put32(header_ + 14, 40);
    put32(header_ + 18, side);
    put32(header_ + 22, side);
    header_[26] = 1;
    header_[28] = 32;
    put32(header_ + 34, static_cast<std::uint32_t>(size_ - 54));
  }
  std::uint64_t size() const { return size_; }
  void bytes(std::uint64_t from, std::uint32_t count, std::vector<std::uint8_t>& out) const {
    out.resize(count);
    for (std::uint32_t k = 0; k < count; ++k) {
      const std::uint64_t at = from + k;
      out[k] = at < 54 ? header_[at] : static_cast<std::uint8_t>(((at - 54) * 29) & 0xFF);
    }
  }

 private:
  std::uint64_t size_;
  std::uint8_t header_[54] = {};
};

struct Transfer {
  xcb_atom_t property = XCB_ATOM_NONE;
  std::uint64_t offset = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "hung" && mode != "bigprop" && !(mode == "bmp" && argc > 2)) {
    std::fprintf(stderr, "usage: clipboard_owner hung | bmp SIDE | bigprop\n");
    return 2;
  }
  const BitmapFile file(mode == "bmp" ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 12000);

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t clipboard = intern(c, "CLIPBOARD"), targets = intern(c, "TARGETS"), incr = intern(c, "INCR"),
                   bmp = intern(c, "image/bmp"), stamp = intern(c, "OWNER_STAMP");

  // The selection is taken at a server time, as an owner should.
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(c);
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  while (time == XCB_CURRENT_TIME) {
    std::unique_ptr<xcb_generic_event_t, FreeDeleter> e(xcb_wait_for_event(c));
    if (!e) return 1;
    if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
      time = reinterpret_cast<xcb_property_notify_event_t*>(e.get())->time;
  }
  xcb_set_selection_owner(c, window, clipboard, time);
  std::unique_ptr<xcb_get_selection_owner_reply_t, FreeDeleter> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
  if (!owner || owner->owner != window) return 1;
  std::printf("ready\n");
  std::fflush(stdout);

  std::map<xcb_window_t, Transfer> transfers;
  std::vector<std::uint8_t> piece;
  std::uint64_t served = 0;
  for (;;) {
    std::unique_ptr<xcb_generic_event_t, FreeDeleter> e(xcb_wait_for_event(c));
    if (!e) return 0;
    const int type = e->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) return 0;
    if (mode == "hung") continue;
    if (type == XCB_SELECTION_REQUEST) {
      const auto* req = reinterpret_cast<const xcb_selection_request_event_t*>(e.get());
      const xcb_atom_t property = req->property ? req->property : req->target;
      xcb_selection_notify_event_t answer{};
      answer.response_type = XCB_SELECTION_NOTIFY;
      answer.time = req->time;
      answer.requestor = req->requestor;
      answer.selection = req->selection;
      answer.target = req->target;
      answer.property = property;
      if (req->target == targets) {
        const xcb_atom_t offered[] = {targets, bmp};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, req->requestor, property, XCB_ATOM_ATOM, 32, 2, offered);
      } else if (req->target == bmp && mode == "bigprop") {
        for (std::uint32_t at = 0; at < 16 * kPiece; at += kPiece) {
          file.bytes(at, kPiece, piece);
          xcb_change_property(c, at == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, req->requestor, property, bmp,
                              8, kPiece, piece.data());
        }
      } else if (req->target == bmp) {
        // Pieces follow each deletion of the property; the size given is only a lower bound.
        const std::uint32_t values[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(c, req->requestor, XCB_CW_EVENT_MASK, values);
        const std::uint32_t lowerBound = static_cast<std::uint32_t>(std::min<std::uint64_t>(file.size(), kPiece));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, req->requestor, property, incr, 32, 1, &lowerBound);
        transfers[req->requestor] = Transfer{property, 0};
      } else {
        answer.property = XCB_ATOM_NONE;
      }
      xcb_send_event(c, 0, req->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
      xcb_flush(c);
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* n = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
      const auto t = transfers.find(n->window);
      if (n->state != XCB_PROPERTY_DELETE || t == transfers.end() || n->atom != t->second.property) continue;
      Transfer& transfer = t->second;
      const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPiece, file.size() - transfer.offset));
      file.bytes(transfer.offset, count, piece);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, n->window, transfer.property, bmp, 8, count, piece.data());
      transfer.offset += count;
      served += count;
      if (count == 0) transfers.erase(t);
      xcb_flush(c);
      std::printf("served %llu\n", static_cast<unsigned long long>(served));
      std::fflush(stdout);
    }
  }
}
