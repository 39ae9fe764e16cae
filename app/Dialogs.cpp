#include "app/Dialogs.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstring>
#include <utility>

#include "toolkit/notify.h"

namespace dialogs {
namespace {

std::string NativeChooser(Kind kind, const char* startDir) {
  Fl_Native_File_Chooser chooser;
  chooser.type(kind == Kind::Open ? Fl_Native_File_Chooser::BROWSE_FILE : Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
  if (startDir) chooser.directory(startDir);
  switch (chooser.show()) {
    case -1:
      fl_alert("The file dialog failed: %s", chooser.errmsg());
      return "";
    case 1:
      return "";  // cancelled
    default:
      return chooser.filename() ? chooser.filename() : "";
  }
}

Chooser& Current() {
  static Chooser chooser = NativeChooser;
  return chooser;
}

}  // namespace

Chooser SetChooser(Chooser chooser) {
  Chooser old = std::move(Current());
  Current() = chooser ? std::move(chooser) : Chooser(NativeChooser);
  return old;
}

std::string Choose(Kind kind, const char* startDir) { return Current()(kind, startDir); }

void ShowNoticesInBoxes() {
  notify::SetSink([](notify::Kind kind, const std::string& text) {
    if (kind == notify::Kind::Alert) fl_alert("%s", text.c_str());
    else fl_message("%s", text.c_str());
  });
}

}  // namespace dialogs

void Browse(char* dst, int type) {
  const std::string path = dialogs::Choose(
      type == Fl_Native_File_Chooser::BROWSE_SAVE_FILE ? dialogs::Kind::Save : dialogs::Kind::Open, "./");
  if (path.empty()) return;
  std::strncpy(dst, path.c_str(), 255);
  dst[255] = '\0';
}
