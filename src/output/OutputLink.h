#pragma once

#include "output/DmxImage.h"

// An interface the output tick sends the show to. The tick calls it on its own thread after the
// DMX space's lock is released, so no call may wait: a link that needs slow work (finding a lost
// module, reconnecting) hands it to a thread of its own.
class OutputLink {
 public:
  virtual ~OutputLink() = default;

  // Whether the interface heard a beat since the previous call; the tick computes it next.
  virtual bool TakeBeat() { return false; }
  // One frame: every channel as the module would get it, blackout pairs applied.
  virtual void Send(const DmxImage::Values& frame) = 0;
  // Output pauses while the program asks whether to close, and resumes when it stays open.
  virtual void Stop() {}
  virtual void Resume() {}
};
