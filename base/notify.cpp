#include "base/notify.h"

#include <cstdio>
#include <utility>

namespace notify {
namespace {

void ToStderr(Kind, const std::string& text) {
  std::fputs(text.c_str(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
}

Sink& Current() {
  static Sink sink = ToStderr;
  return sink;
}

}  // namespace

Sink SetSink(Sink sink) {
  Sink old = std::move(Current());
  Current() = sink ? std::move(sink) : Sink(ToStderr);
  return old;
}

void Message(const std::string& text) { Current()(Kind::Message, text); }
void Alert(const std::string& text) { Current()(Kind::Alert, text); }

}  // namespace notify
