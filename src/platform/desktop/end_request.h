// The signals that ask the program to end (Ctrl-C, kill, a hang-up): noted, and the game's waits woken, so that the front end ends it through its own way out.
#pragma once

namespace plat::endreq {

// Makes the pipe that wakes a wait when a signal comes; false when it cannot.
bool Open();
// Closes the pipe; no handler of this file may be left on by then.
void Close();

// Ctrl-C (INT), kill (TERM) and a hang-up (HUP) ask the program to end, each unless
// whoever started the program has it ignored (nohup, a shell without job control).
// A second request means the program is not getting to its way out: atOnce runs (it
// must be fit for a signal handler) and the program ends at once with 128 + the
// number of that signal.
void CatchRequests(void (*atOnce)() = nullptr);
// sig asks the program to end in the same way, provided no one else has taken it or
// ignores it.
void AlsoCatch(int sig);
// Every signal caught here back to its default; those ignored from the start stay so.
void Release();

// The signal that asked the program to end; 0 while none has.
int Requested();

// The end of the pipe that a wait looks at: readable after any signal handled here.
int WakeFd();
// Makes the pipe readable; fit for a signal handler.
void Wake();
// Empties the pipe once a wait has woken.
void DrainWake();

// Installs handler on sig unless whoever started the program has sig ignored.
void CatchUnlessIgnored(int sig, void (*handler)(int));

}  // namespace plat::endreq
