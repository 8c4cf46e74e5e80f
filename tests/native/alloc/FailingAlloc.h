// Makes one allocation fail on purpose, to show what a routine leaves when
// memory runs out part way. This program's operator new and delete are its
// own (malloc and free), so it is a test program of its own.
#pragma once

// While the object lives, the N-th operator new from its making on throws
// std::bad_alloc (once); the others are served.
class TFailingAlloc {
 public:
  explicit TFailingAlloc(long N);
  ~TFailingAlloc();
  TFailingAlloc(const TFailingAlloc&) = delete;
  TFailingAlloc& operator=(const TFailingAlloc&) = delete;
  bool Fired() const;  // the allocation failed
};
