#include "app/ExportDialog.h"

#include <FL/Fl_Native_File_Chooser.H>

#include "geometry/Sections.h"

ExportDialog::ExportDialog(std::function<bool(const ExportOptions&)> exportWith) : exportWith_(std::move(exportWith)) {
  Window = new Fl_Double_Window(420, 230, "Export blade");
  Units = new Fl_Choice(130, 15, 100, 22, "Units");
  Units->add("mm");
  Units->add("m");
  Units->value(0);
  Units->tooltip("Millimetres or metres, in the file's coordinates and its unit declaration");
  Blades = new Fl_Choice(130, 45, 100, 22, "Blades");
  Blades->add("all");
  Blades->add("one");
  Blades->value(0);
  Blades->tooltip("Every blade, or the first blade of each rotor");
  Hub = new Fl_Check_Button(250, 45, 150, 22, "with hub");
  Hub->tooltip("One solid a rotor: the blades fused with a hub of the spinner diameter (STEP and STL)");
  Sections = new Fl_Value_Input(130, 75, 100, 22, "Sections");
  Sections->bounds(kLeastSections, kMostSections);
  Sections->step(1);
  Sections->value(40);
  Sections->tooltip("Sections a blade, from the hub to the tip (2 to 1000)");
  Tolerance = new Fl_Value_Input(130, 105, 100, 22, "STL tolerance");
  Tolerance->value(0.05);
  Tolerance->tooltip("How far the STL mesh may stray from the solid [mm] (0.001 to 10)");
  SectionsDir = new Fl_Input(130, 135, 190, 22, "Section folder");
  SectionsDir->tooltip("A folder for one airfoil coordinate file a section (empty: none)");
  Browse = new Fl_Button(325, 135, 80, 22, "Browse...");
  Browse->tooltip("Choose the section folder");
  Browse->callback(
      [](Fl_Widget*, void* data) {
        Fl_Native_File_Chooser chooser;
        chooser.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
        chooser.title("Section folder");
        if (chooser.show() == 0 && chooser.filename()) static_cast<Fl_Input*>(data)->value(chooser.filename());
      },
      SectionsDir);
  Export = new Fl_Button(215, 190, 100, 26, "Export...");
  Export->labelfont(FL_HELVETICA_BOLD);
  Export->tooltip("Choose the file: .step or .stp (solids), .stl (mesh) or .csv (section table)");
  Export->callback(
      [](Fl_Widget*, void* self) {
        auto* d = static_cast<ExportDialog*>(self);
        if (d->exportWith_(d->Options())) d->Window->hide();
      },
      this);
  Close = new Fl_Button(320, 190, 85, 26, "Close");
  Close->tooltip("Close without exporting");
  Close->callback([](Fl_Widget*, void* self) { static_cast<ExportDialog*>(self)->Window->hide(); }, this);
  Window->end();
}

ExportDialog::~ExportDialog() { delete Window; }

void ExportDialog::Open() { Window->show(); }

ExportOptions ExportDialog::Options() const {
  ExportOptions o;
  o.metres = Units->value() == 1;
  o.allBlades = Blades->value() == 0;
  o.hub = Hub->value() != 0;
  o.sections = int(Sections->value());
  o.tolerance = Tolerance->value();
  o.sectionsDir = SectionsDir->value();
  return o;
}
