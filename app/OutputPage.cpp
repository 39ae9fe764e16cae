// The Output page: the check line, the report and what to do with them.
#include "app/GUI.h"
#include "app/Widgets.h"

Fl_Group* TirrovelGUI::BuildOutputPage() {
  OutputTab = Page("Output", 15);
  OutputTab->hide();
  SaveResults = BoldButton(10, 420, 110, 20, "Save Results");
  SaveResults->callback((Fl_Callback*)cb_SaveResults);
  Visual = BoldButton(130, 420, 100, 20, "Visualise");
  Visual->callback((Fl_Callback*)cb_Visual);
  ExportBlade = BoldButton(240, 420, 120, 20, "Export blade...");
  ExportBlade->callback((Fl_Callback*)cb_ExportBlade);
  CheckLine = new Fl_Box(3, 24, 645, 34);
  CheckLine->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  CheckLine->labelsize(12);
  OutputText = new ReportView(3, 60, 645, 344);
  OutputText->textsize(12);
  OutputText->textfont(FL_COURIER);  // the report's columns line up in a fixed-width font
  OutputText->labelfont(FL_COURIER);
  OutputText->labelsize(12);
  ShowOutput_chk = Check(380, 420, 20, 20, "Show Output automatically", true);
  OutputTab->resizable(OutputText);
  OutputTab->end();
  return OutputTab;
}
