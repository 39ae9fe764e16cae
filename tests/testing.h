// Helpers shared by the tests.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/notify.h"

// Collects what the core tells the user while it lives.
class CapturedNotices {
 public:
  CapturedNotices() {
    old_ = notify::SetSink([this](notify::Kind, const std::string& t) { texts.push_back(t); });
  }
  ~CapturedNotices() { notify::SetSink(std::move(old_)); }
  std::string All() const {
    std::string all;
    for (const auto& t : texts) all += t;
    return all;
  }
  std::vector<std::string> texts;

 private:
  notify::Sink old_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }
