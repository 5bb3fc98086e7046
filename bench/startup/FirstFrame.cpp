// Times how long a program takes from its start to its first frame on the X server, against a
// bare Qt window on the same server, alternating the two; prints both medians and their ratio.
// Beside the time on the clock it reports the processor time the program used until then (all
// its threads, from its CPU-time clock), which a busy machine does not inflate.
//
// The first frame is the first drawing into a window the program created: the tool watches the
// root window for new windows, asks the DAMAGE extension to report the first drawing into each,
// and stops the clock at the first report. Qt windows have no background of their own, so the
// server draws nothing into them before the program does.
//
// Usage: kestrava-first-frame PAIRS BARE_PROGRAM PROGRAM [ARGUMENT...]   (DISPLAY must be set)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What one start showed: milliseconds on the clock and of processor time to the first frame.
struct Start {
  double wall_ms;
  double cpu_ms;
};

// The processor time process pid has used so far, in milliseconds: its CPU-time clock counts
// every thread, the ones that have already ended too (a per-thread sum from /proc would miss
// work a program hands to a short-lived thread).
double CpuMs(pid_t pid) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return 0;
  return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}
constexpr int kTimeoutMs = 20000;

struct FreeEvent {
  void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) return;
    damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    ready_ = true;
  }
  ~Display() { xcb_disconnect(connection_); }

  bool Ready() const { return ready_; }

  // From starting argv to its first frame; nothing when it shows none in time.
  std::optional<Start> FirstFrame(char** argv) {
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execv(argv[0], argv);
      std::perror(argv[0]);
      _exit(127);
    }
    std::optional<Start> result;
    while (!result) {
      Event event = Next(start);
      if (!event) break;
      const int type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
        if (created->parent != root_) continue;
        xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
      } else if (type == damage_event_) {
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result = Start{wall, CpuMs(child)};
      }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    // The program's windows and their damage records are gone with it; so are their events.
    Sync();
    while (Event rest{xcb_poll_for_event(connection_)}) {
    }
    return result;
  }

 private:
  Event Next(Clock::time_point start) {
    for (;;) {
      if (Event event{xcb_poll_for_event(connection_)}) return event;
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      if (waited > kTimeoutMs || xcb_connection_has_error(connection_) != 0) return nullptr;
      pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&descriptor, 1, static_cast<int>(kTimeoutMs - waited));
    }
  }
  // Waits until the server has handled every request so far.
  void Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  int damage_event_ = -1;
  bool ready_ = false;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: %s PAIRS BARE_PROGRAM PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  Display display;
  if (!display.Ready()) {
    std::fprintf(stderr, "%s: no X display with the DAMAGE extension (is DISPLAY set?)\n", argv[0]);
    return 1;
  }
  const int pairs = std::atoi(argv[1]);
  char* bare[] = {argv[2], nullptr};
  char** program = argv + 3;
  // One run of each first, not counted: it fills the disk cache and the font cache.
  display.FirstFrame(bare);
  display.FirstFrame(program);
  std::vector<double> bare_wall, bare_cpu, program_wall, program_cpu;
  for (int pair = 0; pair < pairs; ++pair) {
    const std::optional<Start> a = display.FirstFrame(bare);
    const std::optional<Start> b = display.FirstFrame(program);
    if (!a || !b) {
      std::fprintf(stderr, "%s: no frame within %d ms\n", argv[0], kTimeoutMs);
      return 1;
    }
    std::printf("pair %2d: bare window %6.1f ms (processor %5.1f), program %6.1f ms (%5.1f)\n",
                pair + 1, a->wall_ms, a->cpu_ms, b->wall_ms, b->cpu_ms);
    bare_wall.push_back(a->wall_ms);
    bare_cpu.push_back(a->cpu_ms);
    program_wall.push_back(b->wall_ms);
    program_cpu.push_back(b->cpu_ms);
  }
  std::printf("median of %d pairs, clock:     bare window %5.1f ms, program %5.1f ms, ratio %.2f\n",
              pairs, Median(bare_wall), Median(program_wall),
              Median(program_wall) / Median(bare_wall));
  std::printf("median of %d pairs, processor: bare window %5.1f ms, program %5.1f ms, ratio %.2f\n",
              pairs, Median(bare_cpu), Median(program_cpu), Median(program_cpu) / Median(bare_cpu));
  return 0;
}
