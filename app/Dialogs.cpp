#include "app/Dialogs.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>
#include <sys/stat.h>

#include <cstring>
#include <utility>

#include "base/notify.h"

namespace dialogs {
namespace {

std::string NativeChooser(const FileRequest& r) {
  Fl_Native_File_Chooser chooser;
  chooser.type(r.kind == Kind::Open ? Fl_Native_File_Chooser::BROWSE_FILE : Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
  if (!r.title.empty()) chooser.title(r.title.c_str());
  if (!r.filter.empty()) chooser.filter(r.filter.c_str());
  if (!r.folder.empty()) chooser.directory(r.folder.c_str());
  if (!r.name.empty()) chooser.preset_file(r.name.c_str());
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

int BoxAsker(const std::string& question, const char* b0, const char* b1, const char* b2) {
  return fl_choice("%s", b0, b1, b2, question.c_str());
}

Chooser& CurrentChooser() {
  static Chooser chooser = NativeChooser;
  return chooser;
}

Asker& CurrentAsker() {
  static Asker asker = BoxAsker;
  return asker;
}

}  // namespace

Chooser SetChooser(Chooser chooser) {
  Chooser old = std::move(CurrentChooser());
  CurrentChooser() = chooser ? std::move(chooser) : Chooser(NativeChooser);
  return old;
}

std::string Choose(const FileRequest& request) { return CurrentChooser()(request); }

Asker SetAsker(Asker asker) {
  Asker old = std::move(CurrentAsker());
  CurrentAsker() = asker ? std::move(asker) : Asker(BoxAsker);
  return old;
}

int Ask(const std::string& question, const char* b0, const char* b1, const char* b2) {
  return CurrentAsker()(question, b0, b1, b2);
}

bool MayReplace(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return true;
  const char* slash = std::strrchr(path.c_str(), '/');
  const std::string name = slash ? slash + 1 : path;
  return Ask("\"" + name + "\" exists already.\nDo you want to replace it?", "Cancel", "Replace") == 1;
}

void ShowNoticesInBoxes() {
  notify::SetSink([](notify::Kind kind, const std::string& text) {
    if (kind == notify::Kind::Alert)
      fl_alert("%s", text.c_str());
    else
      fl_message("%s", text.c_str());
  });
}

}  // namespace dialogs

void Browse(char* dst, int type) {
  dialogs::FileRequest r;
  r.kind = type == Fl_Native_File_Chooser::BROWSE_SAVE_FILE ? dialogs::Kind::Save : dialogs::Kind::Open;
  r.folder = "./";
  const std::string path = dialogs::Choose(r);
  if (path.empty()) return;
  std::strncpy(dst, path.c_str(), 255);
  dst[255] = '\0';
}
