// The window's seams: where core notices become message boxes, and where
// file dialogs are asked. Tests replace the chooser to run unattended.
#pragma once
#include <functional>
#include <string>

namespace dialogs {

enum class Kind { Open, Save };

// Returns the chosen path, or "" when the user cancelled.
using Chooser = std::function<std::string(Kind kind, const char* startDir)>;

Chooser SetChooser(Chooser chooser);
std::string Choose(Kind kind, const char* startDir = nullptr);

// Sends core notices to fl_message (information) and fl_alert (errors).
void ShowNoticesInBoxes();

}  // namespace dialogs

// Shows a dialog of the given Fl_Native_File_Chooser type and copies the
// chosen path into dst (room for 256 characters, cut to fit); dst is left
// alone when the user cancels.
void Browse(char* dst, int type);
