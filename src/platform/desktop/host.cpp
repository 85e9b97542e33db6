/*
 * Turns the real-time clock into local time of day with a cached zone offset, flushes files with
 * fsync and sends text straight to stdout.
 */
#include "platform/desktop/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace plat::desktop {

ClockTime LocalClock::now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME_COARSE, &ts);
  // A clock set back also forces a new lookup; otherwise the later check time would keep the old
  // offset in use.
  if (!tzKnown_ || ts.tv_sec - tzCheckedAt_ >= 60 || ts.tv_sec < tzCheckedAt_) {
    std::tm tm{};
    time_t t = ts.tv_sec;
    localtime_r(&t, &tm);
    tzOffset_ = tm.tm_gmtoff;
    tzCheckedAt_ = ts.tv_sec;
    tzKnown_ = true;
  }
  long day = static_cast<long>((ts.tv_sec + tzOffset_) % 86400);
  // The remainder keeps the dividend's sign: -3600 stays -3600 and becomes 82800, which is 23:00.
  if (day < 0) day += 86400;
  ClockTime c;
  c.h = static_cast<unsigned>(day / 3600);
  c.m = static_cast<unsigned>(day / 60 % 60);
  c.s = static_cast<unsigned>(day % 60);
  c.hund = static_cast<unsigned>(ts.tv_nsec / 10000000);
  return c;
}

std::optional<std::string> SettleFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  std::optional<std::string> why;
  // The reason is copied before close, which may change errno.
  if (::fsync(fd) != 0) why = std::strerror(errno);
  ::close(fd);
  return why;
}

void DesktopBackend::plainWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace plat::desktop
