// Tirrovel: the propeller design window.
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Dialogs.h"
#include "app/GUI.h"
#include "io/DataFile.h"

namespace {

const char* const kUsage =
    "Usage: tirrovel [toolkit switches] [CASE.dat]\n"
    "Opens the Tirrovel window, with the design case CASE.dat when given.\n"
    "  --help, -h      this text\n"
    "  --version, -V   the program's version\n"
    "The toolkit's switches (-display, -geometry, -scheme, ...) come first.\n"
    "Without a window: tirrovel-cli --help.\n";

bool Is(const char* arg, const char* longName, const char* shortName) {
  return std::strcmp(arg, longName) == 0 || std::strcmp(arg, shortName) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && Is(argv[1], "--help", "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && Is(argv[1], "--version", "-V")) {
    std::puts("tirrovel " TIRROVEL_VERSION);
    return 0;
  }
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
  if (!caseFile.empty() && ReadInputData(caseFile.c_str(), In)) {
    gui->Data2Gui();
    gui->MarkSaved();
  }
  RouteEventsThrough(gui);
  return Fl::run();
}
