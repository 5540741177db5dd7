#pragma once
// Holds the file writer's thread in the first write it begins until Release, so the
// writes queued behind that one stay queued while a test looks at them. Ends by
// releasing it, stopping the writer and forgetting the ledger.
#include <atomic>
#include <functional>
#include <future>

#include "platform/files/filewriter.h"
#include "platform/files/files.h"

namespace engine::testing {

class WriterGate {
 public:
  // `onOpen` runs on the writer's thread as each write begins, the held one too.
  explicit WriterGate(std::function<void()> onOpen = {}) {
    FileWriter::ForgetLedger();
    Files::SetWriteFault([this, onOpen = std::move(onOpen)](Files::WriteStep step) {
      if (step != Files::WriteStep::Open) return false;
      if (onOpen) onOpen();
      if (!holding_.exchange(true)) released_.wait();
      return false;
    });
  }
  ~WriterGate() {
    Release();
    FileWriter::Stop();
    Files::SetWriteFault({});
    FileWriter::ForgetLedger();
  }
  WriterGate(const WriterGate&) = delete;
  WriterGate& operator=(const WriterGate&) = delete;

  void Release() {
    if (!releasedOnce_) gate_.set_value();
    releasedOnce_ = true;
  }

 private:
  std::atomic<bool> holding_{false};
  std::promise<void> gate_;
  std::shared_future<void> released_ = gate_.get_future().share();
  bool releasedOnce_ = false;
};

}  // namespace engine::testing
