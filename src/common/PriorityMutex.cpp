/*
 * Wraps one pthread mutex created with the priority-inheritance protocol. Construction and lock
 * report failures as std::system_error, while unlock and try_lock report nothing; try_lock gives
 * false for any nonzero result.
 */
#include "common/PriorityMutex.h"

#include <system_error>

PriorityMutex::PriorityMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  const int error = pthread_mutex_init(&mutex_, &attributes);
  // The attribute object is needed only while the mutex is initialised, so it is destroyed before
  // the error check.
  pthread_mutexattr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "pthread_mutex_init");
}

PriorityMutex::~PriorityMutex() { pthread_mutex_destroy(&mutex_); }

void PriorityMutex::lock() {
  if (const int error = pthread_mutex_lock(&mutex_); error != 0)
    throw std::system_error(error, std::generic_category(), "pthread_mutex_lock");
}

void PriorityMutex::unlock() { pthread_mutex_unlock(&mutex_); }

bool PriorityMutex::try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
