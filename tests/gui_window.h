// The one main window the window tests share, shown under Xvfb, with file
// dialogs answered by the test.
#pragma once
#include <FL/Fl.H>

#include <string>

#include "app/Dialogs.h"
#include "app/GUI.h"

// Answers the next file dialogs with this path ("" cancels) and counts them.
struct DialogAnswer {
  std::string path;
  int asked = 0;
};

inline DialogAnswer& Answer() {
  static DialogAnswer answer;
  return answer;
}

inline TirrovelGUI& MainGui() {
  static TirrovelGUI* gui = [] {
    dialogs::SetChooser([](dialogs::Kind, const char*) {
      ++Answer().asked;
      return Answer().path;
    });
    auto* g = new TirrovelGUI;
    char name[] = "tirrovel";
    char* argv[] = {name, nullptr};
    g->show(1, argv);
    Fl::check();
    return g;
  }();
  return *gui;
}

// Presses a button as the user would.
inline void Press(Fl_Widget* w) {
  w->do_callback();
  Fl::check();
}
