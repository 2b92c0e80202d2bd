#pragma once
// A file that lives for one call: made with a unique name, deleted when its owner goes,
// whatever the outcome, unless it has taken the place of another file first.
#include <string>

namespace tw::win {

class TempFile {
 public:
  TempFile() = default;
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  // A new empty file in `folder` (with or without its trailing backslash) whose name
  // begins with `prefix`; an empty owner when the system cannot make one, with the
  // system's error code left for the caller.
  static TempFile CreateIn(const std::string& folder, const char* prefix);

  explicit operator bool() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Puts the file in the place of `target` in one step, replacing it. The file must lie
  // on the target's volume (beside it): a move across volumes would be a copy, and a
  // copy that fails half-way leaves neither file whole. False, with the target as it
  // was and this file still owned, when the system refuses.
  bool Replace(const std::string& target);

  // Deletes the file now.
  void Remove() noexcept;

 private:
  explicit TempFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace tw::win
