// Starts a program and prints the milliseconds until its first window is mapped on the X
// display named by DISPLAY, and the CPU milliseconds its main thread had used by then (steadier
// than the first on a busy machine), then ends it. Exit status 1 when nothing is mapped within
// 20 s.
//
//   first_window PROGRAM [ARGUMENTS...]
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

extern char** environ;

// The CPU time of a process's main thread, from the scheduler's statistics.
double cpuMilliseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = -1e6;
  in >> nanoseconds;
  return nanoseconds / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "first_window: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "first_window: cannot start %s\n", argv[1]);
    return 2;
  }
  int status = 1;
  pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
  while (status == 1) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(x)) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      std::printf("%.1f %.1f\n", took.count(), cpuMilliseconds(pid));
      status = 0;
      break;
    }
    if (status == 1 && ::poll(&p, 1, 20000) <= 0) break;
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  xcb_disconnect(x);
  return status;
}
