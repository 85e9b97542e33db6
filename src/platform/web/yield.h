// The browser's turn: how the program, deep in a wait or a search, lets the page
// draw, read input and play sound. Asyncify unwinds the stack to the browser's
// event loop and rewinds it when the page hands control back.
#pragma once

namespace plat::web {

// Real time in milliseconds, from an arbitrary start.
double NowMs();

// Gives the browser one turn now: a task of its own, not a timer, since nested
// timers are held back to 4 ms each.
void YieldNow();

// Sleeps ms milliseconds of real time with the browser running meanwhile.
void SleepMs(double ms);

// The search asks for keys far more often than the page needs to see them:
// yields only when the last yield is at least kYieldEveryMs of real time ago.
// Returns true when it yielded.
constexpr double kYieldEveryMs = 8;
bool YieldIfDue();

// Counts the browser's turns: the page's input can only have changed when this has.
unsigned long Turns();
// Records a turn given elsewhere (the page's own waits for input).
void CountTurn();

}  // namespace plat::web
