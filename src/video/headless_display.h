#pragma once
// A display without a window, for the runner and tests: it counts the
// presented frames and keeps the message. Nothing converts the picture:
// a hash or a screenshot reads the frame buffer itself.
#include <atomic>
#include <cstdint>
#include <string>

#include "video/display_output.h"

constexpr int kMessageFrames = 60;

class HeadlessDisplay : public DisplayOutput {
 public:
  // Builds 32-bit colour tables for the palette (the frame buffer's bytes
  // follow them).
  explicit HeadlessDisplay(std::uint32_t paletteNumber);

  void ShowFrame() override;
  void ShowMessage(const std::string& text) override;
  void ToggleFrameRate() override { showFrameRate_ = !showFrameRate_; }

  const std::string& message() const { return message_; }  // empty once its 60 frames are over
  int messageFramesLeft() const { return messageFramesLeft_; }
  // Safe to read while the emulation thread presents.
  long framesShown() const { return framesShown_.load(); }
  bool showsFrameRate() const { return showFrameRate_; }

 private:
  std::string message_;
  int messageFramesLeft_ = 0;
  std::atomic<long> framesShown_{0};
  bool showFrameRate_ = false;
};
