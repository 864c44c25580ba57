#include "video/headless_display.h"

#include "video/colour_tables.h"

HeadlessDisplay::HeadlessDisplay(std::uint32_t paletteNumber) {
  DisplaySurface surface;
  surface.depth = 32;
  surface.paletteNumber = paletteNumber;
  BuildColourTables(surface);
}

void HeadlessDisplay::ShowFrame() {
  ++framesShown_;
  if (messageFramesLeft_ > 0 && --messageFramesLeft_ == 0) message_.clear();
}

void HeadlessDisplay::ShowMessage(const std::string& text) {
  message_ = text;
  messageFramesLeft_ = kMessageFrames;
}
