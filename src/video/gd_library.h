#pragma once
// libgd, loaded when the first PNG is made. The library brings some fifty
// image-codec libraries with it whose loading costs about 10 ms at every
// start, more than a thousand frames of a headless run, and most runs never
// write a picture.
#include <gd.h>

#include <string>

struct GdLibrary {
  decltype(&gdImageCreate) imageCreate;
  decltype(&gdImageDestroy) imageDestroy;
  decltype(&gdImageColorAllocate) colorAllocate;
  decltype(&gdImageSetPixel) setPixel;
  decltype(&gdImagePngPtr) pngPtr;
  decltype(&gdFree) free;
};

// The loaded library, or nullptr with the reason in `reason` (the library
// is looked for once per run).
const GdLibrary* LoadGdLibrary(std::string& reason);
