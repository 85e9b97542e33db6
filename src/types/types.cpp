#include "types/types.h"

namespace takro {

namespace {
RunStateBase* first = nullptr;  // constant-initialized: there before any group registers
}  // namespace

RunStateBase::RunStateBase() noexcept : next_(first) { first = this; }

void ResetSharedState() {
  for (RunStateBase* g = first; g; g = g->next_) g->Restart();
}

}  // namespace takro
