#include "base/TempFile.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

std::string MakeTempFile(const std::string& stem, const std::string& suffix) {
  std::string path = TempDir() + "/" + stem + "-XXXXXX" + suffix;
  const int fd = mkstemps(path.data(), int(suffix.size()));
  if (fd < 0) return "";
  close(fd);
  return path;
}

std::string MakeTempFolder(const std::string& stem) {
  std::string path = TempDir() + "/" + stem + "-XXXXXX";
  return mkdtemp(path.data()) ? path : "";
}

void RemoveTempFolder(const std::string& folder) {
  if (folder.empty()) return;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") std::remove((folder + "/" + name).c_str());
    }
    closedir(d);
  }
  rmdir(folder.c_str());
}
