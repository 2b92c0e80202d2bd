#pragma once
// What must be undone when a scope ends, however it ends: a flag or a mode set around a call
// is put back even when an exception passes through the call.
#include <utility>

namespace tw {

template <class Undo>
class ScopeExit {
 public:
  explicit ScopeExit(Undo undo) : undo_(std::move(undo)) {}
  ~ScopeExit() { undo_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Undo undo_;
};

}  // namespace tw
