/*
 * Keeps the current watcher in one pointer, which nested ShowThinking objects replace and then
 * restore in reverse order.
 */
#include "comp/report.h"

namespace takro {

namespace {
ThinkingReport quiet;
ThinkingReport* current = &quiet;
}  // namespace

ThinkingReport& REPORT() { return *current; }

ShowThinking::ShowThinking(ThinkingReport& r) : previous_(current) { current = &r; }
ShowThinking::~ShowThinking() { current = previous_; }

}  // namespace takro
