#include "video/gd_library.h"

#include <dlfcn.h>

namespace {

struct Loaded {
  GdLibrary functions{};
  std::string error;
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && error.empty()) error = std::string("libgd has no ") + name;
  return function != nullptr;
}

Loaded LoadOnce() {
  Loaded loaded;
  // Kept open for the rest of the run: the functions are used until exit.
  void* handle = dlopen(QARNEL_GD_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    loaded.error = std::string("cannot load ") + QARNEL_GD_SONAME + (why != nullptr ? std::string(": ") + why : "");
    return loaded;
  }
  GdLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  const bool all = Resolve(handle, "gdImageCreate", f.imageCreate, e) & Resolve(handle, "gdImageDestroy", f.imageDestroy, e) &
                   Resolve(handle, "gdImageColorAllocate", f.colorAllocate, e) &
                   Resolve(handle, "gdImageSetPixel", f.setPixel, e) & Resolve(handle, "gdImagePngPtr", f.pngPtr, e) &
                   Resolve(handle, "gdFree", f.free, e);
  if (!all) dlclose(handle);
  return loaded;
}

}  // namespace

const GdLibrary* LoadGdLibrary(std::string& reason) {
  static const Loaded loaded = LoadOnce();  // thread-safe once
  if (!loaded.error.empty()) {
    reason = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}
