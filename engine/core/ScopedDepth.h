#pragma once
// How deep a function is in calls of itself: a function that keeps a working list between calls uses
// it only at depth 1 and a list of its own when a call it made comes back in.

namespace engine {

class ScopedDepth {
 public:
  explicit ScopedDepth(int& depth) : depth_(++depth) {}
  ~ScopedDepth() { --depth_; }
  ScopedDepth(const ScopedDepth&) = delete;
  ScopedDepth& operator=(const ScopedDepth&) = delete;
  /// True for the outermost call.
  bool outermost() const { return depth_ == 1; }

 private:
  int& depth_;
};

}  // namespace engine
