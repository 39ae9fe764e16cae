// Tirrovel: the propeller design window.
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Dialogs.h"
#include "app/GUI.h"
#include "io/DataFile.h"

int main(int argc, char** argv) {
  // Numbers are read and written with the point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  int firstOwn = 1;
  Fl::args(argc, argv, firstOwn);  // the toolkit's own switches
  std::string caseFile, message;
  if (!StartupArguments(argc, argv, firstOwn, caseFile, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    const char* display = std::getenv("DISPLAY");
    if (display && *display) fl_message("%s", message.c_str());
    return 2;
  }
  dialogs::ShowNoticesInBoxes();
  TirrovelGUI* gui = new TirrovelGUI;
  gui->show(argc, argv);
  if (!caseFile.empty() && ReadInputData(caseFile.c_str(), In)) gui->Data2Gui();
  return Fl::run();
}
