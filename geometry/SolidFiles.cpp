#include "geometry/SolidFiles.h"

#include <dlfcn.h>
#include <unistd.h>

#include "base/process.h"

namespace {

const char* const kModule = "tirrovel-cad.so";
using WriteSolidFilesFunction = decltype(&WriteSolidFiles);

// Never unloaded: the kernel's libraries keep state for the program's life.
// Loading it again only finds it loaded.
WriteSolidFilesFunction LoadModule(std::string& why) {
  std::string errors;
  for (const std::string& path : HelperPaths(kModule)) {
    if (access(path.c_str(), R_OK) != 0) continue;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      const auto entry = reinterpret_cast<WriteSolidFilesFunction>(dlsym(module, "TirrovelWriteSolidFiles"));
      if (entry) return entry;
    }
    const char* error = dlerror();
    errors += std::string(" ") + (error ? error : path);
  }
  why = std::string("The solids can't be written: the CAD module ") + kModule +
        (errors.empty() ? " is neither beside the program nor in ../libexec/tirrovel; reinstall Tirrovel."
                        : " could not be loaded:" + errors);
  return nullptr;
}

}  // namespace

bool WriteSolidFiles(const BladeSections& sections, const SolidFiles& files, std::string& why) {
  const WriteSolidFilesFunction write = LoadModule(why);
  return write && write(sections, files, why);
}
