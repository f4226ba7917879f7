#pragma once
// One level of nesting of a reader that descends by recursion (parentheses, NOT, nested lists), for
// as long as the guard lives. Past the limit the reader refuses the text instead of using up the
// calling thread's stack: `refuse` is called, and must throw the reader's own error.
//
//   NestingGuard level(depth_, kMaxNesting, [&] { fail("zagnieżdżone zbyt głęboko"); });
namespace kv {

class NestingGuard {
 public:
  template <class Refuse>
  NestingGuard(int& depth, int limit, Refuse&& refuse) : depth_(depth) {
    if (++depth_ > limit) {
      --depth_;  // the guard is not made: no destructor gives the level back
      refuse();
    }
  }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace kv
