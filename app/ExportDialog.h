// The "Export blade" dialog: the blade export's main options (units, one
// blade or all, hub, sections, STL tolerance, a section folder), then the
// file, whose extension says what is written.
#pragma once
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Value_Input.H>

#include <functional>

#include "geometry/Export.h"

class ExportDialog {
 public:
  // exportWith asks for the file and writes it; true when it did.
  explicit ExportDialog(std::function<bool(const ExportOptions&)> exportWith);
  ~ExportDialog();

  void Open();
  ExportOptions Options() const;

  Fl_Double_Window* Window;
  Fl_Choice *Units, *Blades;
  Fl_Check_Button* Hub;
  Fl_Value_Input *Sections, *Tolerance;
  Fl_Input* SectionsDir;
  Fl_Button *Browse, *Export, *Close;

 private:
  std::function<bool(const ExportOptions&)> exportWith_;
};
