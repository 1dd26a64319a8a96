#pragma once

#include <pthread.h>

// A mutex with priority inheritance: a real-time thread waiting for it lends its priority to the
// holder until the holder lets go, and the lock then passes to it before anyone else takes it
// again. Without it, the output tick can wait many milliseconds behind an ordinary thread that
// keeps taking the lock or loses its processor while holding it.
class PriorityMutex {
 public:
  PriorityMutex();
  ~PriorityMutex();
  PriorityMutex(const PriorityMutex&) = delete;
  PriorityMutex& operator=(const PriorityMutex&) = delete;

  void lock();
  void unlock();
  bool try_lock();

 private:
  pthread_mutex_t mutex_;
};
